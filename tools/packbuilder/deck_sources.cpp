#include "deck_sources.h"

#include <QPainter>
#include <cstdio>

namespace packbuilder {

QString sourceFile(Source source) {
    switch (source) {
    case Source::Standard:
        return QStringLiteral("svg-standard/standard.svgz");
    case Source::Egyptians:
        return QStringLiteral("svg-ancient-egyptians/Ancient_Egyptians.svgz");
    case Source::Dondorf:
        return QStringLiteral("svg-dondorf/dondorf.svgz");
    case Source::Paris:
        return QStringLiteral("svg-gm-paris/paris.svgz");
    case Source::JollyRoyal:
        return QStringLiteral("svg-jolly-royal/jolly-royal.svgz");
    case Source::NicuOrnamental:
        return QStringLiteral("svg-nicu-ornamental/ornamental.svgz");
    case Source::NicuWhite:
        return QStringLiteral("svg-nicu-white/white.svgz");
    case Source::Oxygen:
        return QStringLiteral("svg-oxygen/oxygen.svgz");
    case Source::OxygenAir:
        return QStringLiteral("svg-oxygen-air/oxygen-air.svgz");
    case Source::OxygenWhite:
        return QStringLiteral("svg-oxygen-white/oxygen-white.svgz");
    case Source::Penguins:
        return QStringLiteral("svg-penguins/penguins.svgz");
    case Source::Tigullio:
        return QStringLiteral("svg-tigullio-international/tigullio-international.svgz");
    case Source::XSkatFrench:
        return QStringLiteral("svg-xskat-french/french.svgz");
    case Source::XSkatGerman:
        return QStringLiteral("svg-xskat-german/german.svgz");
    }
    return {};
}

bool sourceIsNarrow(Source source) {
    switch (source) {
    case Source::Dondorf:
    case Source::Paris:
    case Source::Tigullio:
    case Source::XSkatFrench:
    case Source::XSkatGerman:
        return true;
    default:
        return false;
    }
}

QString cardElement(int suit, int rank) {
    static const char* const suits[] = {"heart", "diamond", "club", "spade"};
    static const char* const ranks[] = {"9", "10", "jack", "queen", "king", "1"};
    return QLatin1String(ranks[rank - 1]) + QLatin1Char('_') + QLatin1String(suits[suit - 1]);
}

SourceDecks::SourceDecks(QDir deckFolder)
    : m_folder(std::move(deckFolder)) {}

SourceDecks::~SourceDecks() = default;

QSvgRenderer* SourceDecks::renderer(Source source) {
    auto it = m_renderers.find(source);
    if (it == m_renderers.end()) {
        auto r = std::make_unique<QSvgRenderer>(m_folder.filePath(sourceFile(source)));
        if (!r->isValid()) {
            std::fprintf(stderr, "vexlar_packbuilder: cannot read the card deck %s\n",
                         qPrintable(m_folder.filePath(sourceFile(source))));
            m_ok = false;
        }
        it = m_renderers.emplace(source, std::move(r)).first;
    }
    return it->second->isValid() ? it->second.get() : nullptr;
}

QRectF SourceDecks::bounds(Source source, const QString& id) {
    QSvgRenderer* r = renderer(source);
    return r ? r->boundsOnElement(id) : QRectF();
}

QImage SourceDecks::card(Source source, const QString& id, QSize size) {
    const auto key = std::make_tuple(source, id, size.width(), size.height());
    if (auto it = m_cache.find(key); it != m_cache.end())
        return it->second;
    QSvgRenderer* r = renderer(source);
    if (!r || !r->elementExists(id)) {
        std::fprintf(stderr, "vexlar_packbuilder: %s has no card %s\n", qPrintable(sourceFile(source)),
                     qPrintable(id));
        m_ok = false;
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    r->render(&p, id, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    image.convertTo(QImage::Format_ARGB32);
    m_cache.emplace(key, image);
    return image;
}

} // namespace packbuilder
