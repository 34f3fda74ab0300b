/*
 * Supplies and paints a seat's move clock. turnTimerPlate scales the pack's picture to the
 * requested size without keeping its aspect ratio, or draws a plate of its own. drawTurnTimer then
 * draws that plate unscaled at the rectangle's top-left corner, so the plate should be made at the
 * rectangle's size.
 */
#include "turn_timer.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace vexlar {

namespace {

// A rounded plate lit from the top, with a darker rim: yellow for the calm clock, red for the urgent one.
QImage drawnPlate(bool urgent, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The corners outside the rounded plate must stay transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = urgent ? QColor(200, 30, 30) : QColor(250, 215, 60);
    QLinearGradient light(0, 0, 0, size.height());
    light.setColorAt(0, face.lighter(140));
    light.setColorAt(0.5, face);
    light.setColorAt(1, face.darker(140));
    // The one-pixel inset keeps the 1.5-pixel rim stroke inside the image.
    const QRectF plate = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    // Corner radius is a third of the height. A 24-pixel plate gets 8-pixel corners.
    const double radius = size.height() / 3.0;
    p.setPen(QPen(face.darker(220), 1.5));
    p.setBrush(light);
    p.drawRoundedRect(plate, radius, radius);
    return image;
}

} // namespace

QImage turnTimerPlate(bool urgent, QSize size, const QImage& fromPack) {
    if (fromPack.isNull())
        return drawnPlate(urgent, size);
    return fromPack.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void drawTurnTimer(QPainter& p, const QRect& r, int seconds, bool urgent, const QImage& plate, QFont font) {
    p.drawImage(r.topLeft(), plate);
    // The font is taken by value, so making it bold leaves the caller's font as it was.
    font.setBold(true);
    p.setFont(font);
    p.setPen(urgent ? QColor(255, 240, 80) : QColor(190, 0, 0));
    p.drawText(r, Qt::AlignCenter, QString::number(seconds));
}

} // namespace vexlar
