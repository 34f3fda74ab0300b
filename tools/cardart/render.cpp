// The two ways a deck card becomes one of our pictures.

#include "render.h"

#include <QPainter>

namespace cardart {

QImage renderElement(QSvgRenderer& deck, const QString& id, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    deck.render(&p, id, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage smallInside(const QImage& card) {
    QImage out(card.width() - 2, card.height() - 2, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(QPoint(-1, -1), card);
    return out;
}

} // namespace cardart
