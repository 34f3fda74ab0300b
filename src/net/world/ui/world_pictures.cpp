#include "net/world/ui/world_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace vexlar::world {

QImage refreshPicture(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    p.setBrush(QColor(30, 120, 40));
    p.setPen(QPen(QColor(250, 250, 250), 1.2));
    p.drawEllipse(QRectF(1, 1, 22, 22));
    // Three quarters of a circle with an arrowhead at its end.
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6.5, 6.5, 11, 11), 90 * 16, 270 * 16);
    QPainterPath head;
    head.moveTo(12, 3.2);
    head.lineTo(16.2, 6.5);
    head.lineTo(12, 9.8);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(head);
    return image;
}

} // namespace vexlar::world
