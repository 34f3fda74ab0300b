#include "table_painter.h"

#include "engine/deal.h"
#include "presentation/artwork/artwork.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <algorithm>

namespace vexlar {
namespace {

using layout::rnd;

// The plate's cells, cut from the plate to erase a value before it is written again.
constexpr QRect kCellA(15, 15, 30, 31);  // the star
constexpr QRect kCellB(45, 15, 65, 31);  // the total
constexpr QRect kCellD(15, 50, 35, 31);  // the order
constexpr QRect kCellE(55, 50, 45, 31);  // the deal score, or the turn pointer
constexpr QRect kCellF(105, 50, 35, 31); // the tricks
constexpr int kPanelWidth = 155;

// The deal panel's ivory field runs from x 10 to 100 of its 110 base units; its lines keep clear of the
// field's edge by three units.
constexpr int kDealTextLeft = 13;
constexpr int kDealTextRight = 97;
// A speech plate is 160 base units wide; its text keeps five clear of each rounded end.
constexpr int kSpeechTextRoom = 150;

QRect scaled(const QRect& r, double s) {
    return QRect(rnd(r.x() * s), rnd(r.y() * s), rnd(r.width() * s), rnd(r.height() * s));
}

QString signedText(int value) {
    return value > 0 ? "+" + QString::number(value) : QString::number(value);
}

// The font made smaller, a pixel at a time, until the text is at most `width` pixels wide.
QFont shrunkToWidth(QFont font, const QString& text, int width) {
    while (font.pixelSize() > 6 && QFontMetrics(font).boundingRect(text).width() > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

class PanelPainter {
public:
    PanelPainter(QImage& image, const layout::Scale& scale, const FontRoles& fonts)
        : m_painter(&image)
        , m_scale(scale.card)
        , m_fonts(fonts)
        , m_plate(scale.width == layout::kBaseWidth && scale.height == layout::kBaseHeight
                      ? artwork::picture(u"TabloSm")
                      : artwork::picture(u"TabloBg", image.size())) {
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }

    void plate() {
        m_painter.setCompositionMode(QPainter::CompositionMode_Source);
        m_painter.drawImage(0, 0, m_plate);
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    void erase(const QRect& baseCell) {
        const QRect cell = scaled(baseCell, m_scale);
        m_painter.setCompositionMode(QPainter::CompositionMode_Source);
        m_painter.drawImage(cell.topLeft(), m_plate, cell);
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    // Bold decor text centred between base x0 and x1, its top at base y. A text wider than the cell it
    // belongs to is written smaller, so that erasing the cell always takes all of it away.
    void write(const QString& text, QColor colour, int height, int x0, int x1, int y, const QRect& baseCell) {
        const QRect cell = scaled(baseCell, m_scale);
        m_painter.setFont(shrunkToWidth(m_fonts.font(TextRole::Decor, height * m_scale, true, text), text,
                                        cell.width() - 2));
        m_painter.setPen(colour);
        m_painter.setClipRect(cell);
        const QRect band(rnd(x0 * m_scale), rnd(y * m_scale), rnd((x1 - x0) * m_scale), rnd(40 * m_scale));
        m_painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop, text);
        m_painter.setClipping(false);
    }

    void picture(QStringView name, const QRect& baseRect) {
        const QRect r = scaled(baseRect, m_scale);
        m_painter.drawImage(r, artwork::picture(name, r.size()));
    }

private:
    QPainter m_painter;
    double m_scale;
    const FontRoles& m_fonts;
    QImage m_plate;
};

} // namespace

// The table's font names come from the options file and name Windows fonts; each gets the free font that
// looks most like it.
static void installFontStandIns() {
    static const bool installed = [] {
        QFont::insertSubstitutions("Comic Sans MS", {"Comic Neue", "DejaVu Sans"});
        QFont::insertSubstitutions("FixedSys", {"DejaVu Sans Mono", "Liberation Mono"});
        QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
        QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
        return true;
    }();
    Q_UNUSED(installed);
}

QFont FontRoles::font(TextRole role, double height, bool bold) const {
    installFontStandIns();
    const auto i = std::size_t(role);
    QFont f(names[i]);
    f.setPixelSize(std::max(1, rnd(height * percent[i] / 100.0)));
    f.setBold(bold);
    return f;
}

QFont FontRoles::font(TextRole role, double height, bool bold, const QString& text) const {
    return wholeTextFont(font(role, height, bold), text);
}

bool fontHasAllLetters(const QFont& font, const QString& text) {
    // The font file the font resolves to, without the fallback fonts QFontMetrics would consult.
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    for (const char32_t c : text.toUcs4()) {
        // Blanks and control characters are laid out whatever the font; they never call in another one.
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control)
            continue;
        if (!raw.supportsCharacter(c))
            return false;
    }
    return true;
}

// The stand-ins, most alike first: WenQuanYi Micro Hei has Cyrillic, Chinese, Japanese and Korean letters in
// one plain rounded sans-serif design; DejaVu Sans Mono the Cyrillic of the fixed-pitch roles.
QFont wholeTextFont(const QFont& font, const QString& text) {
    installFontStandIns();
    if (fontHasAllLetters(font, text))
        return font;
    const bool fixed = QFontInfo(font).fixedPitch();
    static const QStringList proportional{QStringLiteral("WenQuanYi Micro Hei"),
                                          QStringLiteral("DejaVu Sans")};
    static const QStringList fixedPitch{QStringLiteral("DejaVu Sans Mono"),
                                        QStringLiteral("WenQuanYi Micro Hei Mono")};
    for (const QString& family : fixed ? fixedPitch : proportional) {
        QFont standIn = font;
        standIn.setFamilies({family});
        standIn.setFamily(family);
        if (fontHasAllLetters(standIn, text))
            return standIn;
    }
    return font;
}

QFont narrowedToWidth(QFont font, const QString& text, int width, int smallest) {
    while (font.pixelSize() > smallest && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QColor tricksColour(int tricks, int order) {
    if (tricks < order)
        return QColor(128, 0, 0); // maroon
    if (tricks == order)
        return QColor(0, 128, 0); // green
    return QColor(0, 0, 128);     // navy
}

void drawSeatPanel(QImage& image, const layout::Scale& scale, const FontRoles& fonts,
                   const SeatPanelValues& v) {
    using namespace panel;
    PanelPainter p(image, scale, fonts);
    if (v.plate)
        p.plate();

    if (v.total != kUntouched) {
        p.erase(kCellB);
        if (v.total != kErase)
            p.write(signedText(v.total), Qt::red, 26, 0, kPanelWidth, 17, kCellB);
    }
    if (v.order != kUntouched) {
        p.erase(kCellD);
        if (v.order != kErase)
            p.write(QString::number(v.order), QColor(0, 0, 128), 24, 15, 51, 53, kCellD);
    }
    if (v.dealScore != kUntouched) {
        p.erase(kCellE);
        if (v.dealScore != kErase)
            p.write(signedText(v.dealScore), Qt::blue, 24, 55, 100, 53, kCellE);
    }
    if (v.tricks != kUntouched) {
        p.erase(kCellF);
        if (v.tricks != kErase)
            p.write(QString::number(v.tricks), tricksColour(v.tricks, v.order), 24, 105, 141, 53, kCellF);
    }

    // The turn pointer: up beside the side seats, pointing right for the top and bottom seats. The small
    // table draws the pixel-sharp small pointers as they are; larger windows stretch the large ones.
    const bool side = v.seat == 1 || v.seat == 3;
    const bool smallTable = scale.width == layout::kBaseWidth && scale.height == layout::kBaseHeight;
    if (v.marker == 1 && side)
        p.picture(smallTable ? u"Hand_Up" : u"Hand_UpB", QRect(67, 49, 20, 30));
    else if (v.marker == 1)
        p.picture(smallTable ? u"Hand_Right" : u"Hand_RightB", QRect(62, 54, 30, 20));
    else if (v.marker == 2)
        p.erase(kCellE);

    if (v.starMode == 1 || v.starMode == 2)
        p.erase(kCellA);
    if (v.starMode == 1)
        p.picture(u"ZvezdaBSm", QRect(17, 17, 26, 26));
}

namespace {

bool largeWindow(const layout::Scale& scale) {
    return scale.width > layout::kBaseWidth || scale.height > layout::kBaseHeight;
}

QStringView plateName(char colour, bool large) {
    switch (colour) {
    case 'g':
        return large ? u"SPGreenB" : u"SPGreen";
    case 'r':
        return large ? u"SPRedB" : u"SPRed";
    case 'y':
        return large ? u"SPYellowB" : u"SPYellow";
    case 'o':
        return large ? u"SPFioletB" : u"SPFiolet";
    default:
        return large ? u"SPBlueB" : u"SPBlue";
    }
}

} // namespace

int speechTextHeight(const QString& text, const layout::Scale& scale, const FontRoles& fonts) {
    for (int height : {18, 16}) {
        const QFontMetrics metrics(fonts.font(TextRole::Serif, height * scale.card, true, text));
        if (metrics.horizontalAdvance(text) <= kSpeechTextRoom * scale.card)
            return height;
    }
    return 14;
}

void drawSpeechPlate(QImage& plate, const QImage& background, const layout::Scale& scale,
                     const FontRoles& fonts, const QString& text, char colour) {
    QPainter p(&plate);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, background);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (text.isEmpty())
        return;
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawImage(0, 0, artwork::picture(plateName(colour, largeWindow(scale)), plate.size()));
    // Past the smallest of the three sizes a text is made smaller still rather than run over the ends.
    const QFont font =
        fonts.font(TextRole::Serif, speechTextHeight(text, scale, fonts) * scale.card, true, text);
    p.setFont(shrunkToWidth(font, text, rnd(kSpeechTextRoom * scale.card)));
    p.setPen(Qt::white);
    p.drawText(plate.rect(), Qt::AlignCenter, text);
}

QRect turnMarkArea(const QRect& plate, const layout::Scale& scale) {
    const int margin = std::max(3, rnd(5 * scale.card));
    return plate.adjusted(-margin, -margin, margin, margin);
}

void drawTurnMark(QPainter& painter, const QRect& plate, const layout::Scale& scale) {
    const QRect area = turnMarkArea(plate, scale);
    const int band = std::max(2, rnd(3 * scale.card));
    const QColor lit = QColor::fromRgb(kTurnMarkColour);
    painter.fillRect(QRect(area.left(), area.top(), area.width(), band), lit);
    painter.fillRect(QRect(area.left(), area.bottom() + 1 - band, area.width(), band), lit);
    painter.fillRect(QRect(area.left(), area.top(), band, area.height()), lit);
    painter.fillRect(QRect(area.right() + 1 - band, area.top(), band, area.height()), lit);
}

void drawDealPanel(QImage& panel, const layout::Scale& scale, const FontRoles& fonts,
                   const QString& roundText, int dealNo) {
    QPainter p(&panel);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0,
                largeWindow(scale) ? artwork::picture(u"RamkaABBg", panel.size())
                                   : artwork::picture(u"RamkaABSm"));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const double s = scale.card;
    const int lineHeight = rnd(30 * s);
    const QString round = roundText + ' ' + QString::number(dealNo);
    p.setFont(shrunkToWidth(fonts.font(TextRole::Decor, 24 * s, false, round), round,
                            rnd((kDealTextRight - kDealTextLeft) * s)));
    p.setPen(Qt::blue);
    p.drawText(QRect(0, rnd(15 * s), panel.width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop, round);
    if (dealNo >= 1 && dealNo <= kDealsPerGame) {
        p.setPen(Qt::red);
        p.drawText(QRect(0, rnd(40 * s), panel.width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(cardsInDeal(dealNo)));
    }
    const QImage arrow = artwork::picture(dealNo <= 8 ? u"ArrowYUp" : u"ArrowBDown");
    p.drawImage(panel.width() / 2 - 24, panel.height() / 2 + rnd(17 * s) - 24, arrow);
}

} // namespace vexlar
