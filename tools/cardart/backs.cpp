// The seven backs of the program's own deck, one per weekday (Sunday's design also serves "always one").
// Back 1 is the deck's classic blue lattice, back 2 the same lattice in red; the other five are drawn here
// in the deck's card shape so that they sit well beside its faces: a white card with a thin dark outline and
// a coloured panel 4 units inside it. All drawing is in the deck's own card units (71 x 96) and scaled to the
// requested size, so the small and the large back show the same design.

#include "render.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace cardart {

namespace {

constexpr double kCardW = 71;
constexpr double kCardH = 96;
const QRectF kPanel(4, 4, kCardW - 8, kCardH - 8);

// A suit shape of the deck in one flat colour, drawn into `rect` (card units) at the device's resolution.
void drawSign(QPainter& p, QSvgRenderer& deck, const char* id, const QRectF& rect, const QColor& colour) {
    const QRectF device = p.transform().mapRect(rect);
    QImage sign(device.size().toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    sign.fill(Qt::transparent);
    {
        QPainter sp(&sign);
        sp.setRenderHint(QPainter::Antialiasing);
        deck.render(&sp, QLatin1String(id), QRectF(QPointF(0, 0), device.size()));
        sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        sp.fillRect(sign.rect(), colour);
    }
    p.save();
    p.resetTransform();
    p.drawImage(device.topLeft(), sign);
    p.restore();
}

QPainterPath panelPath() {
    QPainterPath path;
    path.addRoundedRect(kPanel, 2, 2);
    return path;
}

void diagonalLattice(QPainter& p, QSvgRenderer& deck) {
    const QColor green(18, 96, 58), pale(156, 212, 166);
    p.fillPath(panelPath(), green);
    p.setPen(QPen(pale, 0.6));
    for (double d = -kCardH; d < kCardW + kCardH; d += 5) {
        p.drawLine(QPointF(d, 0), QPointF(d + kCardH, kCardH));
        p.drawLine(QPointF(d, 0), QPointF(d - kCardH, kCardH));
    }
    const QPointF c(kCardW / 2, kCardH / 2);
    p.setPen(QPen(pale, 1.2));
    p.setBrush(green);
    p.drawEllipse(c, 15, 19);
    drawSign(p, deck, "club", QRectF(c - QPointF(8, 8), QSizeF(16, 16)), pale);
}

void harlequin(QPainter& p) {
    const QColor light(150, 24, 48), dark(92, 12, 32), gold(222, 184, 80);
    p.fillPath(panelPath(), dark);
    const double w = 9, h = 12;
    p.setPen(QPen(gold, 0.5));
    for (int row = -1; row * h / 2 < kCardH + h; ++row)
        for (int col = -1; col * w < kCardW + w; ++col) {
            const double cx = col * w + (row % 2 ? w / 2 : 0) + kPanel.left();
            const double cy = row * h / 2 + kPanel.top();
            QPolygonF diamond{QPointF(cx, cy - h / 2), QPointF(cx + w / 2, cy), QPointF(cx, cy + h / 2),
                              QPointF(cx - w / 2, cy)};
            p.setBrush((row + 8) % 4 < 2 ? light : dark);
            p.drawPolygon(diamond);
        }
}

void suitPattern(QPainter& p, QSvgRenderer& deck) {
    p.fillPath(panelPath(), QColor(24, 36, 104));
    const char* const suits[] = {"spade", "heart", "club", "diamond"};
    const QColor pale(206, 214, 244);
    const double step = 9, size = 5.5;
    int n = 0;
    for (int row = 0; kPanel.top() + 2 + row * step < kPanel.bottom(); ++row)
        for (int col = 0; kPanel.left() + 2 + col * step < kPanel.right(); ++col) {
            const double x = kPanel.left() + 2.5 + col * step + (row % 2 ? step / 2 : 0);
            const double y = kPanel.top() + 2 + row * step;
            if (x + size > kPanel.right() - 1)
                continue;
            drawSign(p, deck, suits[(n++ + row) % 4], QRectF(x, y, size, size), pale);
        }
}

void rings(QPainter& p) {
    const QColor teal(0, 112, 122), foam(214, 240, 236);
    QRectF r = kPanel;
    for (int i = 0; r.width() > 6; ++i) {
        QPainterPath path;
        path.addRoundedRect(r, 2.5, 2.5);
        p.fillPath(path, i % 2 ? foam : teal);
        r.adjust(2.2, 2.2, -2.2, -2.2);
    }
}

void rosette(QPainter& p, QSvgRenderer& deck) {
    const QColor purple(74, 28, 104), gold(226, 190, 96);
    p.fillPath(panelPath(), purple);
    p.setPen(QPen(gold, 0.45));
    p.setBrush(Qt::NoBrush);
    const double r = 6;
    for (double y = kPanel.top(); y <= kPanel.bottom() + r; y += r)
        for (double x = kPanel.left(); x <= kPanel.right() + r; x += r)
            p.drawEllipse(QPointF(x, y), r, r);
    const QPointF c(kCardW / 2, kCardH / 2);
    p.setPen(QPen(gold, 1.2));
    p.setBrush(purple);
    p.drawEllipse(c, 17, 23);
    const char* const suits[] = {"spade", "heart", "club", "diamond"};
    const QPointF spots[] = {{0, -11}, {10, 0}, {0, 11}, {-10, 0}};
    for (int i = 0; i < 4; ++i)
        drawSign(p, deck, suits[i], QRectF(c + spots[i] - QPointF(4.5, 4.5), QSizeF(9, 9)), gold);
}

} // namespace

QImage paintBack(int index, QSvgRenderer& deck, QSize size) {
    if (index <= 2) {
        const QImage classic = renderElement(deck, QStringLiteral("back"), size);
        return index == 1 ? classic : classic.rgbSwapped(); // the blue lattice turned red
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / kCardW, size.height() / kCardH);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, kCardW - 1, kCardH - 1), 3, 3);
    p.setClipPath(panelPath());
    switch (index) {
    case 3:
        diagonalLattice(p, deck);
        break;
    case 4:
        harlequin(p);
        break;
    case 5:
        suitPattern(p, deck);
        break;
    case 6:
        rings(p);
        break;
    default:
        rosette(p, deck);
        break;
    }
    p.setClipping(false);
    p.setPen(QPen(QColor(40, 40, 40), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(panelPath());
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace cardart
