// vexlar_cardart: renders the program's own pictures into PNG files and writes the resource lists that
// compile them into the program: the cards from an SVG deck, the other pictures (plates, frames, arrows,
// pointers, cloth, clock) from the hand-drawn SVG sources in src/presentation/artwork/svg.
//
//   vexlar_cardart --deck standard.svgz --out DIR      card pictures and DIR/vexlar_cards.qrc
//   vexlar_cardart --pictures SVGDIR --cards CARDDIR --out DIR
//                                                      other pictures and DIR/vexlar_pictures.qrc; the
//                                                      main menu's are composed from the cards in CARDDIR
//   vexlar_cardart --out DIR --sheet FILE.png           a contact sheet of the card pictures already in DIR
//   vexlar_cardart --out DIR --preview FILE.png         the other pictures in DIR laid out on the cloth
//   vexlar_cardart --out DIR --menu-preview FILE.png    the main menu's pictures in DIR, titles in every
//   colour
//
// The deck must name its elements as the kdegames card decks do: "9_heart", "10_club", "jack_spade",
// "queen_diamond", "king_heart", "1_club" (the ace), "back", and the plain suit shapes "heart", "diamond",
// "club", "spade".

#include "presentation/artwork/artwork_names.h"
#include "render.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>

using namespace vexlar;
using namespace vexlar::artwork;
using namespace cardart;

namespace {

const char* const kDeckSuits[] = {"heart", "diamond", "club", "spade"};     // by suit number 1..4
const char* const kDeckRanks[] = {"9", "10", "jack", "queen", "king", "1"}; // by rank value 1..6

// A suit shape kept at its own proportions, centred in `size` with `margin` pixels around it.
QImage renderSign(QSvgRenderer& deck, const QString& id, QSize size, double margin) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRectF bounds = deck.boundsOnElement(id);
    const double room = size.width() - 2 * margin;
    const double scale = room / std::max(bounds.width(), bounds.height());
    const QSizeF drawn = bounds.size() * scale;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    deck.render(
        &p, id,
        QRectF(QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn));
    return image;
}

// The small sign: no partly covered pixels, since the table keys out the grey exactly and a blended edge
// would show as a grey seam on the cloth. Each pixel is either the shape's colour or the key colour.
QImage keyedSign(const QImage& sign) {
    QImage out(sign.size(), QImage::Format_RGB32);
    const QImage straight = sign.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = straight.pixel(x, y);
            out.setPixel(x, y, qAlpha(c) >= 128 ? qRgb(qRed(c), qGreen(c), qBlue(c)) : kSignKeyColour);
        }
    return out;
}

bool renderAll(QSvgRenderer& deck, const QDir& out) {
    Writer writer(out, QStringLiteral("vexlar_cards.qrc"), QStringLiteral("/vexlar/cards"));
    bool ok = true;
    const QSize slot(kSmallFaceSize.width() + 2, kSmallFaceSize.height() + 2);

    for (const Suit suit : kAllSuits)
        for (int rank = 1; rank <= kRankCount; ++rank) {
            const Card card(rank, suit);
            const QString id = QStringLiteral("%1_%2").arg(QLatin1String(kDeckRanks[rank - 1]),
                                                           QLatin1String(kDeckSuits[int(suit) - 1]));
            if (!deck.elementExists(id)) {
                std::fprintf(stderr, "vexlar_cardart: the deck has no element %s\n", qPrintable(id));
                return false;
            }
            ok &= writer.save(faceName(card, false), smallInside(renderElement(deck, id, slot)));
            ok &= writer.save(faceName(card, true), renderElement(deck, id, kLargeFaceSize));
        }

    for (int index = 1; index <= kOwnBackCount; ++index) {
        ok &= writer.save(backName(index, false), smallInside(paintBack(index, deck, slot)));
        ok &= writer.save(backName(index, true), paintBack(index, deck, kLargeFaceSize));
    }

    for (const Suit suit : kAllSuits) {
        const QString id = QLatin1String(kDeckSuits[int(suit) - 1]);
        ok &= writer.save(suitSignName(suit, false), keyedSign(renderSign(deck, id, kSmallSignSize, 1.5)));
        ok &= writer.save(suitSignName(suit, true),
                          renderSign(deck, id, kLargeSignSize, 3).convertToFormat(QImage::Format_ARGB32));
    }
    return ok && writer.writeResourceList();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the program's own pictures."));
    parser.addHelpOption();
    const QCommandLineOption deckOption(QStringLiteral("deck"), QStringLiteral("SVG deck to render from."),
                                        QStringLiteral("file"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder of the pictures."),
                                       QStringLiteral("folder"));
    const QCommandLineOption sheetOption(QStringLiteral("sheet"),
                                         QStringLiteral("Also write a contact sheet of the pictures."),
                                         QStringLiteral("file"));
    const QCommandLineOption picturesOption(
        QStringLiteral("pictures"), QStringLiteral("Folder of the SVG sources of the other pictures."),
        QStringLiteral("folder"));
    const QCommandLineOption previewOption(QStringLiteral("preview"),
                                           QStringLiteral("Also write a preview of the other pictures."),
                                           QStringLiteral("file"));
    const QCommandLineOption cardsOption(
        QStringLiteral("cards"),
        QStringLiteral("Folder of the rendered card pictures the menu's pictures use."),
        QStringLiteral("folder"));
    const QCommandLineOption menuPreviewOption(
        QStringLiteral("menu-preview"), QStringLiteral("Also write a preview of the main menu's pictures."),
        QStringLiteral("file"));
    parser.addOptions(
        {deckOption, outOption, sheetOption, picturesOption, cardsOption, previewOption, menuPreviewOption});
    parser.process(app);
    const bool anyWork = parser.isSet(deckOption) || parser.isSet(sheetOption) ||
                         parser.isSet(picturesOption) || parser.isSet(previewOption) ||
                         parser.isSet(menuPreviewOption);
    if (parser.isSet(picturesOption) && !parser.isSet(cardsOption))
        parser.showHelp(2);
    if (!parser.isSet(outOption) || !anyWork)
        parser.showHelp(2);

    QDir out(parser.value(outOption));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "vexlar_cardart: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    if (parser.isSet(deckOption)) {
        QSvgRenderer deck(parser.value(deckOption));
        if (!deck.isValid()) {
            std::fprintf(stderr, "vexlar_cardart: cannot read the deck %s\n",
                         qPrintable(parser.value(deckOption)));
            return 1;
        }
        if (!renderAll(deck, out))
            return 1;
    }
    if (parser.isSet(picturesOption) &&
        !renderPictures(QDir(parser.value(picturesOption)), QDir(parser.value(cardsOption)), out))
        return 1;
    if (parser.isSet(previewOption) && !picturePreview(out.path()).save(parser.value(previewOption), "PNG")) {
        std::fprintf(stderr, "vexlar_cardart: cannot write %s\n", qPrintable(parser.value(previewOption)));
        return 1;
    }
    if (parser.isSet(menuPreviewOption) &&
        !menuPreview(out.path()).save(parser.value(menuPreviewOption), "PNG")) {
        std::fprintf(stderr, "vexlar_cardart: cannot write %s\n",
                     qPrintable(parser.value(menuPreviewOption)));
        return 1;
    }
    if (parser.isSet(sheetOption) && !contactSheet(out.path()).save(parser.value(sheetOption), "PNG")) {
        std::fprintf(stderr, "vexlar_cardart: cannot write %s\n", qPrintable(parser.value(sheetOption)));
        return 1;
    }
    return 0;
}
