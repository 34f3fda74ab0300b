// The pictures composed from the program's own card pictures: the main menu's emblem between the title and
// the club list and its two animations beside the menu, and the options window's animation. They take the
// large faces and backs already rendered from the deck, so the menu shows the same cards as the table.
//
// The animations are calm and loop without a seam: each ends in the picture it starts with.

#include "presentation/artwork/artwork_names.h"
#include "render.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

using namespace vexlar;
using namespace vexlar::artwork;

namespace cardart {

namespace {

QImage loadCard(const QDir& cards, const QString& name) {
    return QImage(cards.filePath(name + QStringLiteral(".png"))).convertToFormat(QImage::Format_ARGB32);
}

QImage ace(const QDir& cards, Suit suit) {
    return loadCard(cards, faceName(Card(kRankCount, suit), true));
}

// Slow at both ends: 0 at 0, 1 at 1.
double ease(double t) {
    return t * t * (3 - 2 * t);
}

// Cards already placed by their transforms, with a soft shadow falling down and to the right of each.
struct PlacedCard {
    QImage picture;
    QTransform transform; // from the picture's pixels to the frame's
    double lift = 0;      // how high the card floats: its shadow falls further and softer
};

void drawCards(QImage& frame, const QList<PlacedCard>& cards, double shadowOffset, int blur) {
    for (const PlacedCard& card : cards) {
        QImage shadow(frame.size(), QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter p(&shadow);
            p.setRenderHint(QPainter::Antialiasing);
            const double off = shadowOffset * (1 + card.lift);
            p.setTransform(card.transform * QTransform::fromTranslate(off * 0.6, off));
            QPainterPath outline;
            outline.addRoundedRect(QRectF(card.picture.rect()).adjusted(2, 2, -2, -2), 9, 9);
            p.fillPath(outline, QColor(0, 0, 0, int(120 - 40 * card.lift)));
        }
        shadow = blurred(shadow, int(blur * (1 + card.lift)));
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(0, 0, shadow);
        p.setTransform(card.transform);
        p.drawImage(0, 0, card.picture);
    }
}

// A round medallion with a suit sign: an ivory disc in a gold ring.
void medallion(QPainter& p, QPointF centre, double radius, const QImage& sign) {
    QRadialGradient gold(centre - QPointF(radius * 0.3, radius * 0.4), radius * 1.3);
    gold.setColorAt(0, QColor(255, 236, 150));
    gold.setColorAt(0.55, QColor(214, 160, 40));
    gold.setColorAt(1, QColor(120, 78, 10));
    p.setPen(QPen(QColor(70, 40, 5), 1.5));
    p.setBrush(gold);
    p.drawEllipse(centre, radius, radius);
    QRadialGradient ivory(centre - QPointF(radius * 0.25, radius * 0.3), radius);
    ivory.setColorAt(0, QColor(255, 253, 244));
    ivory.setColorAt(1, QColor(232, 220, 190));
    p.setPen(QPen(QColor(120, 80, 20), 1));
    p.setBrush(ivory);
    const double inner = radius * 0.78;
    p.drawEllipse(centre, inner, inner);
    const double s = inner * 1.3;
    p.drawImage(QRectF(centre.x() - s / 2, centre.y() - s / 2, s, s), sign);
}

// A gold rule between two points, thicker in the middle, as a path.
QPainterPath rule(QPointF a, QPointF b, double thickness) {
    const QPointF mid = (a + b) / 2;
    QPainterPath path;
    path.moveTo(a);
    path.quadTo(QPointF(mid.x(), mid.y() - thickness), b);
    path.quadTo(QPointF(mid.x(), mid.y() + thickness), a);
    return path;
}

// The emblem: the four aces fanned as a hand holds them, hearts, clubs, diamonds and spades from left to
// right, over a gold rule that carries the four suit signs in medallions, two on each side.
QImage emblem(const QDir& cards, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double w = size.width(), h = size.height();
    const double line = h * 0.5;
    const Suit suits[] = {Suit::Hearts, Suit::Clubs, Suit::Diamonds, Suit::Spades};

    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QLinearGradient gold(0, line - h * 0.05, 0, line + h * 0.05);
        gold.setColorAt(0, QColor(255, 232, 140));
        gold.setColorAt(0.5, QColor(210, 155, 35));
        gold.setColorAt(1, QColor(125, 78, 10));
        p.setPen(QPen(QColor(70, 40, 5, 220), 1.2));
        p.setBrush(gold);
        p.drawPath(rule(QPointF(w * 0.015, line), QPointF(w * 0.5, line), h * 0.07));
        p.drawPath(rule(QPointF(w * 0.5, line), QPointF(w * 0.985, line), h * 0.07));
        const double xs[] = {0.085, 0.215, 0.785, 0.915};
        for (int i = 0; i < 4; ++i)
            medallion(p, QPointF(w * xs[i], line), h * 0.19, loadCard(cards, suitSignName(suits[i], true)));
    }

    const double scale = h * 0.7 / kLargeFaceSize.height();
    const QSizeF card = QSizeF(kLargeFaceSize) * scale;
    const QPointF pivot(w / 2, h * 1.02); // the hand, just below the picture
    const double reach = pivot.y() - h * 0.06;
    QList<PlacedCard> fan;
    for (int i = 0; i < 4; ++i) {
        QTransform t;
        t.translate(pivot.x(), pivot.y());
        t.rotate(-33 + 22 * i);
        t.translate(-card.width() / 2, -reach);
        t.scale(scale, scale);
        fan << PlacedCard{ace(cards, suits[i]), t};
    }
    drawCards(image, fan, 3, 3);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A strip of `frames` frames of `frameSize`, each drawn by `draw(frame, k)`.
template <typename Draw> QImage strip(QSize frameSize, int frames, Draw draw) {
    QImage image(frameSize.width() * frames, frameSize.height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (int k = 0; k < frames; ++k) {
        QImage frame(frameSize, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        draw(frame, k);
        p.drawImage(k * frameSize.width(), 0, frame);
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Where a loop of `frames` frames stands at frame k. Each half of the loop rests for a sixth of the loop and
// then moves; the move of the first half ends where the second half's rest begins.
struct Phase {
    double t;    // progress through the half's move: 0 while resting, then rising towards 1
    bool second; // the move back
};
Phase phase(int k, int frames) {
    const int rest = frames / 6;
    const int move = frames / 2 - rest;
    const int half = frames / 2;
    const bool second = k >= half;
    const int inHalf = k % half;
    return {inHalf < rest ? 0.0 : std::min(1.0, double(inHalf - rest + 1) / (move + 1)), second};
}

// A card turning over and back: it rests on its back, lifts a little while it turns to show the ace of
// diamonds (trumps), rests, and turns on the same way round to its back again.
QImage turningCard(const QDir& cards, const ComposedSpec& spec) {
    const QImage face = ace(cards, Suit::Diamonds).mirrored(true, false);
    const QImage back = loadCard(cards, backName(1, true));
    const QSizeF card = QSizeF(kLargeFaceSize) * 0.62;
    return strip(spec.frameSize, spec.frames, [&](QImage& frame, int k) {
        const Phase ph = phase(k, spec.frames);
        const double turn = ease(ph.t);
        const double angle = 180 * turn + (ph.second ? 180 : 0);
        const double lift = std::sin(std::numbers::pi * turn) * 0.5;
        const double grow = 1 + 0.08 * lift;
        const bool showsFace = std::cos(angle * std::numbers::pi / 180) < 0;
        QTransform t;
        t.translate(spec.frameSize.width() / 2.0 - 3, spec.frameSize.height() / 2.0 - 4 - 8 * lift);
        t.scale(grow, grow);
        t.rotate(angle, Qt::YAxis);
        t.translate(-card.width() / 2, -card.height() / 2);
        t.scale(card.width() / kLargeFaceSize.width(), card.height() / kLargeFaceSize.height());
        drawCards(frame, {PlacedCard{showsFace ? face : back, t, lift}}, 4, 3);
    });
}

// A small stack of cards cut: it splits, the lower half sliding to the left and the upper half lifted over
// to the right; after a moment the left half is lifted back onto the middle and the right half slides in
// under it. The halves are apart when they change which one lies on top, and the backs all look alike, so
// the stack ends as it began.
QImage cut(const QDir& cards, const ComposedSpec& spec) {
    const QImage back = loadCard(cards, backName(2, true));
    constexpr int kHalf = 3; // cards in each half
    const double scale = 0.47;
    const QSizeF card = QSizeF(kLargeFaceSize) * scale;
    const double w = spec.frameSize.width(), h = spec.frameSize.height();
    const QPointF middle(w / 2 - card.width() / 2, h / 2 - card.height() / 2 + 12);
    const double apart = card.width() / 2 + 5; // how far each half moves from the middle
    const QPointF step(-0.5, -2.2);            // from one card of the stack to the next one up
    const auto placed = [&](QPointF at, double angle) {
        QTransform t;
        t.translate(at.x() + card.width() / 2, at.y() + card.height() / 2);
        t.rotate(angle);
        t.translate(-card.width() / 2, -card.height() / 2);
        t.scale(scale, scale);
        return t;
    };
    // A rest, the split, a pause, the joining, each a share of the loop.
    const int rest = spec.frames / 8, move = spec.frames * 5 / 16, pause = spec.frames - 2 * rest - 2 * move;
    const auto progress = [&](int k, int start) {
        return ease(std::clamp(double(k - start + 1) / (move + 1), 0.0, 1.0));
    };
    return strip(spec.frameSize, spec.frames, [&](QImage& frame, int k) {
        const double split = progress(k, rest);
        const double join = progress(k, rest + move + pause);
        const double out = split - join; // 0 together, 1 apart
        // The half that is lifted arcs up on its way; it changes the levels it lies on as it goes.
        const auto half = [&](double side, double level, double arc, double tilt) {
            QList<PlacedCard> cardsOfHalf;
            const QPointF at = middle + QPointF(side * apart * out, -22 * arc);
            for (int i = 0; i < kHalf; ++i)
                cardsOfHalf << PlacedCard{back, placed(at + step * (level + i), tilt * out), 0.6 * arc};
            return cardsOfHalf;
        };
        const double upperArc = std::sin(std::numbers::pi * split) * (join == 0 ? 1 : 0);
        const double lowerArc = std::sin(std::numbers::pi * join);
        // The upper half comes down to the table on the right, and lies under the other when they join.
        const QList<PlacedCard> upper = half(1, kHalf * (1 - split), upperArc, 5);
        const QList<PlacedCard> lower = half(-1, kHalf * join, lowerArc, -4);
        const bool upperOnTop = join == 0;
        drawCards(frame, upperOnTop ? lower : upper, 2.5, 2);
        drawCards(frame, upperOnTop ? upper : lower, 2.5, 2);
    });
}

// A king and his queen fanned from a point under them, the queen behind, leaning out of the menu towards
// the window's edge (`lean` -1 to the left, 1 to the right); a gold medallion of their suit below.
QImage courtPair(const QDir& cards, QSize size, Suit suit, int lean) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double w = size.width(), h = size.height();
    const double scale = w * 0.66 / kLargeFaceSize.width();
    const QSizeF card = QSizeF(kLargeFaceSize) * scale;
    const QPointF pivot(w / 2, h * 0.66);
    QList<PlacedCard> pair;
    const int ranks[] = {4, 5}; // the queen behind, the king in front
    for (int i = 0; i < 2; ++i) {
        QTransform t;
        t.translate(pivot.x(), pivot.y());
        t.rotate(lean * (i == 0 ? 9 : -4));
        t.translate(-card.width() / 2 + lean * (i == 0 ? 6 : -4), -card.height() * 0.92);
        t.scale(scale, scale);
        pair << PlacedCard{loadCard(cards, faceName(Card(ranks[i], suit), true)), t};
    }
    drawCards(image, pair, 3, 3);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    medallion(p, QPointF(w / 2, h * 0.82), w * 0.16, loadCard(cards, suitSignName(suit, true)));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The four aces fan out from a point under them and close again; frame kAceFanOpenFrame shows the fan wide
// open. Small cards with a thin grey edge and a light shadow, for the options window's side.
QImage aceFan(const QDir& cards, const ComposedSpec& spec) {
    std::array<QImage, 4> aces;
    for (std::size_t i = 0; i < aces.size(); ++i)
        aces[i] = ace(cards, kAllSuits[i]);
    const QPointF pivot(spec.frameSize.width() / 2.0, spec.frameSize.height() - 14);
    return strip(spec.frameSize, spec.frames, [&](QImage& frame, int k) {
        const double spread =
            0.5 + 0.5 * std::cos(2 * std::numbers::pi * (k - kAceFanOpenFrame) / spec.frames);
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (std::size_t i = 0; i < aces.size(); ++i) {
            p.save();
            p.translate(pivot);
            p.rotate((double(i) - 1.5) * 17.0 * spread);
            const QRectF card(-20, -86 - 6 * spread, 40, 55);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 50));
            p.drawRoundedRect(card.translated(1.5, 1.5), 3, 3);
            QPainterPath round;
            round.addRoundedRect(card, 3, 3);
            p.setClipPath(round);
            p.drawImage(card, aces[i]);
            p.setClipping(false);
            p.setPen(QPen(QColor(70, 70, 70), 0.8));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(card, 3, 3);
            p.restore();
        }
    });
}

} // namespace

QImage paintComposed(const ComposedSpec& spec, const QDir& cards) {
    switch (spec.kind) {
    case Composition::Emblem:
        return emblem(cards, spec.frameSize);
    case Composition::TurningCard:
        return turningCard(cards, spec);
    case Composition::Cut:
        return cut(cards, spec);
    case Composition::RedCourt:
        return courtPair(cards, spec.frameSize, Suit::Hearts, -1);
    case Composition::BlackCourt:
        return courtPair(cards, spec.frameSize, Suit::Spades, 1);
    case Composition::AceFan:
        return aceFan(cards, spec);
    }
    return {};
}

} // namespace cardart
