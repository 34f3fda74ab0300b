#include "card_painter.h"

#include "artwork/artwork.h"

#include <QPainter>
#include <QPainterPath>

namespace vexlar {

using layout::ImageMode;

QImage roundedCard(const QImage& large, QSize size, double cardScale) {
    if (large.isNull() || large.size() == size)
        return large;
    QImage card = large.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Only the rounded rectangle stays; the corners let the table show through.
    const double corner = layout::rnd(8 * cardScale);
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), corner / 2, corner / 2);
    }
    QPainter p(&card);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask);
    return card;
}

void drawSlotOutline(QPainter& painter, QPoint at) {
    const int x = at.x();
    const int y = at.y();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(x + 2, y, x + 68, y);
    painter.drawLine(x + 2, y + 95, x + 68, y + 95);
    painter.drawLine(x, y + 2, x, y + 93);
    painter.drawLine(x + 70, y + 2, x + 70, y + 93);
    painter.restore();
}

CardPictures CardPictures::load(const layout::CardMetrics& metrics, double cardScale, int back) {
    std::array<QImage, kDeckSize + 1> faces;
    for (int index = 1; index <= kDeckSize; ++index)
        faces[std::size_t(index)] = artwork::cardFace(Card::fromIndex(index), metrics.mode);
    return fromPictures(metrics, cardScale, faces, artwork::cardBack(back, metrics.mode != ImageMode::Small));
}

CardPictures CardPictures::fromPictures(const layout::CardMetrics& metrics, double cardScale,
                                        const std::array<QImage, kDeckSize + 1>& faces, const QImage& back) {
    CardPictures pictures;
    pictures.m_metrics = metrics;
    const bool small = metrics.mode == ImageMode::Small;
    const QSize size = pictures.slotSize();
    auto fit = [&](const QImage& picture) { return small ? picture : roundedCard(picture, size, cardScale); };
    for (int index = 1; index <= kDeckSize; ++index)
        pictures.m_faces[std::size_t(index)] = fit(faces[std::size_t(index)]);
    pictures.m_back = fit(back);
    return pictures;
}

const QImage& CardPictures::face(Card card) const {
    if (card.isEmpty() || card.index() < 1 || card.index() > kDeckSize)
        return m_none;
    return m_faces[std::size_t(card.index())];
}

void CardPictures::drawPicture(QPainter& painter, QPoint at, const QImage& picture) const {
    if (m_metrics.mode == ImageMode::Small) {
        drawSlotOutline(painter, at);
        painter.drawImage(at + QPoint(1, 1), picture);
    } else {
        painter.drawImage(at, picture);
    }
}

void CardPictures::draw(QPainter& painter, QPoint at, Card card, bool faceUp) const {
    if (card.isEmpty())
        return;
    drawPicture(painter, at, faceUp ? face(card) : m_back);
}

} // namespace vexlar
