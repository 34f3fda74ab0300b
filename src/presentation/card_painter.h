#pragma once
// Drawing one card slot of the table: a card face up, a card face down, or nothing.
//
// In the small mode (760 x 500) a card is a 69 x 94 picture inside a 71 x 96 slot with a black outline
// whose corners are cut by one pixel. In the scaled and large modes the card is its large picture resized
// to the slot, with rounded corners through which the table shows; no outline is drawn. The pictures are
// prepared once per window size, so painting a hand only copies them.

#include "engine/card.h"
#include "presentation/geometry.h"

#include <QImage>
#include <QPoint>
#include <array>

class QPainter;

namespace vexlar {

class CardPictures {
public:
    CardPictures() = default;
    // The program's own deck at the size `metrics` gives, with back 1..7 on the face-down cards.
    static CardPictures load(const layout::CardMetrics& metrics, double cardScale, int back);
    // Any deck's pictures by card index 1..24 (69 x 94 in the small mode, large pictures otherwise), with
    // `back` on the face-down cards; the large pictures are fitted to the slot once, here.
    static CardPictures fromPictures(const layout::CardMetrics& metrics, double cardScale,
                                     const std::array<QImage, kDeckSize + 1>& faces, const QImage& back);

    const layout::CardMetrics& metrics() const { return m_metrics; }
    QSize slotSize() const { return {m_metrics.width, m_metrics.height}; }
    // The picture drawn for a card (null for an empty card) and for the back, already at the slot's size
    // (69 x 94 in the small mode, where the outline adds the rest).
    const QImage& face(Card card) const;
    const QImage& back() const { return m_back; }

    // Draws the slot with its top-left corner at `at`: the face, or the back when `faceUp` is false.
    void draw(QPainter& painter, QPoint at, Card card, bool faceUp = true) const;

private:
    void drawPicture(QPainter& painter, QPoint at, const QImage& picture) const;

    layout::CardMetrics m_metrics;
    std::array<QImage, kDeckSize + 1> m_faces; // by deck-building index 1..24
    QImage m_back;
    QImage m_none;
};

// A large picture resized to `size` with its corners rounded off (the corner ellipse is 8 x CardScale
// pixels); returned unchanged when it already has that size.
QImage roundedCard(const QImage& large, QSize size, double cardScale);

// The small mode's slot outline: four edges with cut corners, one pixel wide.
void drawSlotOutline(QPainter& painter, QPoint at);

} // namespace vexlar
