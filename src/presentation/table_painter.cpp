#include "table_painter.h"

#include "presentation/artwork/artwork.h"

#include <QFontMetrics>
#include <QPainter>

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

QRect scaled(const QRect& r, double s) {
    return QRect(rnd(r.x() * s), rnd(r.y() * s), rnd(r.width() * s), rnd(r.height() * s));
}

QString signedText(int value) {
    return value > 0 ? "+" + QString::number(value) : QString::number(value);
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
        QFont font = m_fonts.font(TextRole::Decor, height * m_scale, true);
        while (font.pixelSize() > 6 && QFontMetrics(font).boundingRect(text).width() > cell.width() - 2)
            font.setPixelSize(font.pixelSize() - 1);
        m_painter.setFont(font);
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

QFont FontRoles::font(TextRole role, double height, bool bold) const {
    const auto i = std::size_t(role);
    QFont f(names[i]);
    f.setPixelSize(std::max(1, rnd(height * percent[i] / 100.0)));
    f.setBold(bold);
    return f;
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

    // The turn pointer: up beside the side seats, pointing right for the top and bottom seats.
    const bool side = v.seat == 1 || v.seat == 3;
    if (v.marker == 1)
        p.picture(side ? u"Hand_Up" : u"Hand_Right", side ? QRect(67, 49, 20, 30) : QRect(62, 54, 30, 20));
    else if (v.marker == 2)
        p.erase(kCellE);

    if (v.starMode == 1 || v.starMode == 2)
        p.erase(kCellA);
    if (v.starMode == 1)
        p.picture(u"ZvezdaBSm", QRect(17, 17, 26, 26));
}

} // namespace vexlar
