// The face painter. Every length is a fraction of the card's width W or height H, so one design draws the
// 71 x 96 small card, the 146 x 198 wide and the 126 x 198 narrow large card alike.

#include "faces.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace packbuilder {

namespace {

// Used only for the angles of the ace's wreath and sunburst, which are in radians.
constexpr double kPi = 3.14159265358979;

// Builds the card's rounded outline; paintFace uses it both as the clip for everything painted and
// as the edge line drawn last.
QPainterPath cardOutline(QSizeF size) {
    QPainterPath path;
    // The corner radius grows with the card but never falls below 2.5 pixels: 71 wide gives 3.9,
    // 146 wide gives about 8.0.
    const double r = std::max(2.5, size.width() * 0.055);
    // The half-pixel inset and the one-pixel-smaller rectangle put a one-pixel pen centred on the
    // outermost pixels, so the edge line is neither cut off nor blurred across two pixels.
    path.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), r, r);
    return path;
}

// ---------------------------------------------------------------------------------------------------------
// Paper and border

QImage paperPicture(const FaceDesign& d, QSize size, std::uint32_t seed) {
    // Paints the paper pixel by pixel: a vertical blend from paperTop to paperBottom, multiplied
    // by a shade near 1 that the paper kind sets. The seed lets each card's texture differ. Every
    // pixel is written opaque with qRgb, so the result has no transparency.
    QImage image(size, QImage::Format_ARGB32);
    const int w = size.width(), h = size.height();
    // On the large card unit is 1; on the 96-high small card it is about 0.485, so dividing by
    // unit keeps texture features the same fraction of the card.
    const double unit = h / 198.0; // texture features keep their size on the large and the small card
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The h > 1 guard avoids dividing by zero on a one-pixel-tall picture; the blend runs from
        // 0 at the top row to 1 at the bottom row.
        const QColor base = mix(d.paperTop, d.paperBottom, h > 1 ? double(y) / (h - 1) : 0);
        for (int x = 0; x < w; ++x) {
            double shade = 1.0;
            switch (d.paper) {
            case Paper::Plain:
                // Plain paper gets only a faint per-pixel grain, at most a fraction of a percent
                // either way.
                shade += (hashNoise(x, y, seed) - 0.5) * 0.012;
                break;
            case Paper::Linen: {
                // Linen crosses two sine waves, one along x and one along y; their product, less
                // 0.25, gives a fine woven check, and grain is added on top.
                const double warp = std::sin(x * 2.1 / unit) * 0.5 + 0.5;
                const double weft = std::sin(y * 2.1 / unit) * 0.5 + 0.5;
                shade += (warp * weft - 0.25) * 0.05 + (hashNoise(x, y, seed) - 0.5) * 0.03;
                break;
            }
            case Paper::Parchment: {
                const double blotch = fractalNoise(x / unit, y / unit, 40, 4, seed);
                // ex and ey are each pixel's distance to the nearer side, as a fraction of the
                // width or height.
                const double ex = std::min(x, w - 1 - x) / double(w), ey = std::min(y, h - 1 - y) / double(h);
                // Times 9, then clamped, edge reaches 1 about 11% of the way in. Nearer the border
                // the paper darkens by up to 7%, which browns the edges.
                const double edge = std::clamp(std::min(ex, ey) * 9, 0.0, 1.0);
                shade += (blotch - 0.5) * 0.14 - (1 - edge) * 0.07 + (hashNoise(x, y, seed) - 0.5) * 0.025;
                break;
            }
            case Paper::Silk: {
                // Silk runs slanted bands of sheen along x * 0.6 + y, about 18 units per radian,
                // with grain that repeats every two pixels across.
                const double sheen = std::sin((x * 0.6 + y) / (18 * unit)) * 0.5 + 0.5;
                shade += (sheen - 0.5) * 0.07 + (hashNoise(x / 2, y, seed) - 0.5) * 0.015;
                break;
            }
            case Paper::Marble: {
                const double n = fractalNoise(x / unit, y / unit, 50, 5, seed);
                // The noise bends the sine bands so the veins wander.
                const double vein = std::abs(std::sin((x + y * 0.7) / (22 * unit) + n * 9));
                // pow(vein, 0.2) stays close to 1 except where vein is near zero, so the
                // darkening, up to 16%, gathers in thin veins.
                shade += (std::pow(vein, 0.2) - 1) * 0.16 + (n - 0.5) * 0.05;
                break;
            }
            }
            // Each channel is the base colour times the shade.
            line[x] = qRgb(clampByte(base.red() * shade), clampByte(base.green() * shade),
                           clampByte(base.blue() * shade));
        }
    }
    return image;
}

// Draws the border the design names, in proportions of the card. Line and Double are strokes,
// Inset fills the margin, Corners and Band add ornament. The brush is cleared first so the
// outlines are not filled.
void paintBorder(QPainter& p, const FaceDesign& d, QSizeF size) {
    const double w = size.width(), h = size.height();
    const double unit = h / 198.0;
    // The border's corner radius is 4% of the width, but never below 2 pixels.
    const double r = std::max(2.0, w * 0.04);
    p.setBrush(Qt::NoBrush);
    switch (d.border) {
    case Border::None:
        break;
    case Border::Line:
        p.setPen(QPen(d.borderColour, std::max(0.8, 1.2 * unit)));
        // The inset is 3.5% of the width on all four sides; the height is reduced by the same
        // width-based amount, so the top and bottom margins match the side ones.
        p.drawRoundedRect(QRectF(w * 0.035, w * 0.035, w * 0.93, h - w * 0.07), r, r);
        break;
    case Border::Double:
        p.setPen(QPen(d.borderColour, std::max(0.8, 2.0 * unit)));
        // An outer line at 3% and a thinner inner line at 6%, in the second border colour, with a
        // smaller corner radius so the two stay parallel.
        p.drawRoundedRect(QRectF(w * 0.03, w * 0.03, w * 0.94, h - w * 0.06), r, r);
        p.setPen(QPen(d.borderColour2, std::max(0.6, 0.9 * unit)));
        p.drawRoundedRect(QRectF(w * 0.06, w * 0.06, w * 0.88, h - w * 0.12), r * 0.7, r * 0.7);
        break;
    case Border::Inset: { // a coloured margin all round, the paper showing inside
        QPainterPath outer = cardOutline(size);
        QPainterPath inner;
        inner.addRoundedRect(QRectF(w * 0.045, w * 0.045, w * 0.91, h - w * 0.09), r, r);
        // Subtracting the inner rounded rectangle from the card outline leaves a ring, which is
        // filled as the coloured margin.
        p.fillPath(outer.subtracted(inner), d.borderColour);
        p.setPen(QPen(d.borderColour2, std::max(0.6, 1.0 * unit)));
        p.drawPath(inner);
        break;
    }
    case Border::Corners: { // flourishes in the four corners
        p.setPen(QPen(d.borderColour, std::max(0.7, 1.3 * unit), Qt::SolidLine, Qt::RoundCap));
        // One curl is drawn for the top-left corner; bit 1 mirrors it left to right and bit 2
        // mirrors it top to bottom, so corner 3 is mirrored both ways.
        for (int corner = 0; corner < 4; ++corner) {
            p.save();
            if (corner & 1) {
                p.translate(w, 0);
                p.scale(-1, 1);
            }
            if (corner & 2) {
                p.translate(0, h);
                p.scale(1, -1);
            }
            // The curl's arms run 30% of the width along each edge, starting at 4% in.
            const double s = w * 0.3;
            QPainterPath curl;
            curl.moveTo(w * 0.04, w * 0.04 + s);
            curl.lineTo(w * 0.04, w * 0.1);
            curl.quadTo(w * 0.04, w * 0.04, w * 0.1, w * 0.04);
            curl.lineTo(w * 0.04 + s, w * 0.04);
            curl.moveTo(w * 0.04 + s * 0.55, w * 0.04);
            curl.cubicTo(w * 0.04 + s * 0.55, w * 0.13, w * 0.2, w * 0.1, w * 0.17, w * 0.17);
            p.drawPath(curl);
            p.setBrush(d.borderColour2);
            p.drawEllipse(QPointF(w * 0.17, w * 0.17), w * 0.012, w * 0.012);
            p.setBrush(Qt::NoBrush);
            p.restore();
        }
        break;
    }
    case Border::Band: { // a patterned band of small lozenges along the edges
        // The band lies between two rectangles: the outer one 3.5% of the width in from the edge,
        // the inner one 5% further in.
        const double inset = w * 0.035, band = w * 0.05;
        p.setPen(QPen(d.borderColour, std::max(0.7, 1.0 * unit)));
        p.drawRect(QRectF(inset, inset, w - 2 * inset, h - 2 * inset));
        p.drawRect(QRectF(inset + band, inset + band, w - 2 * (inset + band), h - 2 * (inset + band)));
        p.setPen(Qt::NoPen);
        p.setBrush(d.borderColour2);
        const double step = band * 1.4;
        const auto lozenge = [&](QPointF c) {
            const double s = band * 0.34;
            p.drawPolygon(
                QPolygonF{c + QPointF(0, -s), c + QPointF(s, 0), c + QPointF(0, s), c + QPointF(-s, 0)});
        };
        // Lozenges every 1.4 band widths along the top and the bottom, centred in the band.
        for (double x = inset + band; x < w - inset - band * 0.5; x += step) {
            lozenge(QPointF(x, inset + band / 2));
            lozenge(QPointF(x, h - inset - band / 2));
        }
        // The side columns start one step below the top row and stop short of the bottom band, so
        // the corners are not filled twice.
        for (double y = inset + band + step; y < h - inset - band; y += step) {
            lozenge(QPointF(inset + band / 2, y));
            lozenge(QPointF(w - inset - band / 2, y));
        }
        p.setBrush(Qt::NoBrush);
        break;
    }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Indices and pips

QPainterPath textPath(const QString& text, const QFont& font) {
    // The text sits on a baseline at y = 0, so its glyphs have negative y; callers place the path
    // by its bounding box.
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

// The index colour, if the design sets one, overrides the suit's own colour; suit is 1..4.
QColor inkOf(const FaceDesign& d, int suit) {
    return d.indexColour.value_or(d.suits.colours[std::size_t(suit - 1)]);
}

// The index of one top corner, the left one or the right one; the caller turns the painter round for the
// bottom corners.
void paintIndex(QPainter& p, const FaceDesign& d, int suit, int rank, QSizeF size, bool right) {
    // Scales the rank label so that a capital K would be capHeight tall, places it in its column
    // at the top, and puts a suit sign below it.
    const double w = size.width(), h = size.height();
    QFont font;
    font.setFamily(d.indexFont);
    font.setBold(d.indexBold);
    font.setItalic(d.indexItalic);
    // Text is laid out at 100 pixels and scaled to size afterwards, so the size does not depend on
    // the font's pixel steps.
    font.setPixelSize(100);
    const QString label = d.rankLabels[std::size_t(rank - 1)];
    QPainterPath text = textPath(label, font);
    // The letters' height is measured on a capital, so every rank stands the same height.
    const QRectF capital = textPath(QStringLiteral("K"), font).boundingRect();
    // The small card is 96 high and the large ones 198, so 120 separates them.
    const bool small = h < 120;
    // For example, the small card with indexScale 1 gets max(8.2, 8.83) = 8.83 pixels; the large
    // card gets 198 * 0.082 = 16.2.
    const double capHeight = (small ? std::max(8.2, h * 0.092) : h * 0.082) * d.indexScale;
    double sx = capHeight / capital.height();
    const double sy = sx;
    // On the small 71-wide card with indexScale 1 this allows 12.1 pixels for the label's width.
    const double maxWidth = w * (small ? 0.17 : 0.15) * std::max(1.0, d.indexScale * 0.9);
    const QRectF tb = text.boundingRect();
    // Only the horizontal scale shrinks, so a label that is too wide keeps the cap height.
    if (tb.width() * sx > maxWidth) // "10" in a wide typeface: pressed narrower
        sx = maxWidth / tb.width();
    // column is the x of the label's centre; for a right-hand corner it is mirrored from the right
    // edge.
    double column = w * (small ? 0.105 : 0.09) * std::max(1.0, d.indexScale * 0.85);
    if (right)
        column = w - column;
    const double top = h * (small ? 0.035 : 0.03);
    QTransform t;
    // After the scale, this moves the label's horizontal centre onto column and the capital's top
    // onto top, whatever the label's own extent.
    t.translate(column - tb.center().x() * sx, top - capital.top() * sy);
    t.scale(sx, sy);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The halo is a thick round-joined stroke drawn under the fill, so it shows only around the
    // letters.
    if (d.indexHalo.alpha() > 0)
        p.strokePath(t.map(text), QPen(d.indexHalo, std::max(1.0, capHeight * 0.16), Qt::SolidLine,
                                       Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(t.map(text), inkOf(d, suit));
    p.restore();
    // The suit sign is slightly narrower than the cap height and sits a small gap below the
    // letters, centred on the same column.
    const double pip = capHeight * (small ? 0.95 : 0.85);
    const double pipTop = top + capHeight + h * (small ? 0.02 : 0.018);
    paintSuit(p, d.suits, suit, QRectF(column - pip / 2, pipTop, pip, pip));
}

// The loop paints two corners, or four when fourCorners is set.
void paintIndices(QPainter& p, const FaceDesign& d, int suit, int rank, QSizeF size) {
    // Top left, bottom right, then top right and bottom left: the bottom corners are the top ones turned
    // round the card's centre.
    for (int corner = 0; corner < (d.fourCorners ? 4 : 2); ++corner) {
        p.save();
        // Translating to the far corner and turning 180 degrees turns the card round its centre,
        // so the top-corner code lands in the bottom corner.
        if (corner == 1 || corner == 3) {
            p.translate(size.width(), size.height());
            p.rotate(180);
        }
        // Corners 2 and 3 use the right-hand column: corner 2 is the top right, and corner 3,
        // turned round, is the bottom left.
        paintIndex(p, d, suit, rank, size, corner >= 2);
        p.restore();
    }
}

// Pip centres of the nine and the ten as fractions of the card, in the classic layout.
std::vector<QPointF> pipPlaces(int rank, bool narrow) {
    // Eight side pips in four rows, plus one centre pip for the nine or two for the ten. The
    // narrow card pulls the side columns in a little.
    const double left = narrow ? 0.3 : 0.31, right = 1 - left;
    std::vector<QPointF> places;
    // Rows at 20%, 40%, 60% and 80% of the height.
    const double rows[] = {0.2, 0.4, 0.6, 0.8};
    for (const double y : rows) {
        places.emplace_back(left, y);
        places.emplace_back(right, y);
    }
    // Rank 1 is the nine, with one pip in the centre; rank 2 is the ten, with centre pips at 30%
    // and 70%.
    if (rank == 1)
        places.emplace_back(0.5, 0.5);
    else {
        places.emplace_back(0.5, 0.3);
        places.emplace_back(0.5, 0.7);
    }
    return places;
}

// Places each pip at its fractional position and draws the suit sign centred there.
void paintPips(QPainter& p, const FaceDesign& d, int suit, int rank, QSizeF size) {
    const double w = size.width(), h = size.height();
    // 126 / 198 = 0.64 counts as narrow; 146 / 198 = 0.74 and 71 / 96 = 0.74 do not.
    const bool narrow = w / h < 0.7;
    // On the 146 x 198 card: min(25.6, 25.7) = 25.6 pixels, times pipScale.
    const double pip = std::min(w * (narrow ? 0.2 : 0.175), h * 0.13) * d.pipScale;
    for (const QPointF& f : pipPlaces(rank, narrow)) {
        const QPointF c(f.x() * w, f.y() * h);
        p.save();
        p.translate(c);
        // The nine's centre pip, at exactly 0.5, stays upright.
        if (f.y() > 0.5) // the lower pips stand on their heads
            p.rotate(180);
        paintSuit(p, d.suits, suit, QRectF(-pip / 2, -pip / 2, pip, pip));
        p.restore();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Aces

QPainterPath crownPath(const QRectF& r, int points) {
    // Builds the crown outline as one shape: a base band, a zigzag of points with lower valleys
    // between them (the outermost points sit lower), and a ball on each point.
    QPainterPath crown;
    const double base = r.bottom(), band = r.height() * 0.28;
    crown.moveTo(r.left(), base);
    crown.lineTo(r.left(), base - band);
    for (int i = 0; i < points; ++i) {
        // The points are spread over points - 1 gaps, so points must be at least 2; the callers
        // pass 3 or 5.
        const double x0 = r.left() + r.width() * i / (points - 1.0);
        const double peak = (i == 0 || i == points - 1) ? r.top() + r.height() * 0.18 : r.top();
        if (i > 0) {
            const double xm = r.left() + r.width() * (i - 0.5) / (points - 1.0);
            // Each valley lies midway between two points, a little above the base band.
            crown.lineTo(xm, base - band - r.height() * 0.12);
        }
        crown.lineTo(x0, peak + r.height() * 0.1);
    }
    crown.lineTo(r.right(), base);
    crown.closeSubpath();
    for (int i = 0; i < points; ++i) {
        const double x0 = r.left() + r.width() * i / (points - 1.0);
        const double peak = (i == 0 || i == points - 1) ? r.top() + r.height() * 0.18 : r.top();
        // The balls are separate subpaths; the winding fill rule and simplified() merge them with
        // the outline, so one stroke traces the whole crown.
        crown.addEllipse(QPointF(x0, peak + r.height() * 0.06), r.height() * 0.08, r.height() * 0.08);
    }
    crown.setFillRule(Qt::WindingFill);
    return crown.simplified();
}

// Fills the crown with a gradient that is lighter at the top and darker at the base, outlines it
// in a darker gold, and sets three jewels on the band.
void paintCrown(QPainter& p, const QRectF& r, const QColor& gold, const QColor& jewel, int points = 5) {
    const QPainterPath crown = crownPath(r, points);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, scaled(gold, 1.35));
    g.setColorAt(0.6, gold);
    g.setColorAt(1, scaled(gold, 0.65));
    p.fillPath(crown, g);
    p.setPen(QPen(scaled(gold, 0.5), std::max(0.5, r.height() * 0.025)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(jewel);
    // The jewels sit 14% of the height above the base, at a quarter, half and three quarters of
    // the width.
    const double band = r.bottom() - r.height() * 0.14;
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(r.left() + r.width() * (0.25 + 0.25 * i), band), r.height() * 0.07,
                      r.height() * 0.07);
    p.setBrush(Qt::NoBrush);
}

// Draws the ace's ornament under the painter's save, then the large central suit sign last, so the
// sign always lies on top of the ornament.
void paintAce(QPainter& p, const FaceDesign& d, int suit, QSizeF size) {
    const double w = size.width(), h = size.height();
    const QPointF c(w / 2, h / 2);
    const double unit = h / 198.0;
    // The plain ace's sign is 42% of the width, times pipScale. Each style below sets its own
    // size, which leaves pipScale out.
    double pip = w * 0.42 * d.pipScale;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (d.ace) {
    case AceStyle::Plain:
        break;
    case AceStyle::Ring:
        // A thick and a thin ring around the sign.
        pip = w * 0.34;
        p.setPen(QPen(d.accent, 2.2 * unit));
        p.drawEllipse(c, w * 0.34, w * 0.34);
        p.setPen(QPen(d.accent, 0.8 * unit));
        p.drawEllipse(c, w * 0.3, w * 0.3);
        break;
    case AceStyle::Wreath: {
        pip = w * 0.32;
        const double radius = w * 0.33;
        p.setPen(Qt::NoPen);
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 11; ++i) {
                // Angle pi/2 points straight down. The eleven leaves on each side run from 0.35 to
                // 2.65 radians away from it, leaving gaps at the bottom and the top of the wreath.
                const double a = kPi / 2 + side * (0.35 + i * 0.23);
                const QPointF at = c + QPointF(std::cos(a) * radius, std::sin(a) * radius);
                p.save();
                p.translate(at);
                // Each leaf is turned from its radial direction, the two sides in mirror, so the
                // leaves lie along the ring.
                p.rotate(a * 180 / kPi + (side > 0 ? 60 : 120));
                p.setBrush(i % 2 ? d.accent : scaled(d.accent, 0.75));
                p.drawEllipse(QPointF(0, 0), w * 0.055, w * 0.022);
                p.restore();
            }
        break;
    }
    case AceStyle::Sunburst: {
        pip = w * 0.36;
        p.setPen(Qt::NoPen);
        QColor ray = d.accent;
        ray.setAlpha(110);
        p.setBrush(ray);
        for (int i = 0; i < 24; ++i) {
            // 24 thin triangles, each pi/40 radians wide, alternating between lengths of 0.36 and
            // 0.44 of the width, in the translucent accent colour.
            const double a0 = i * 2 * kPi / 24, a1 = a0 + kPi / 40;
            const double r = w * (i % 2 ? 0.36 : 0.44);
            p.drawPolygon(QPolygonF{c, c + QPointF(std::cos(a0) * r, std::sin(a0) * r),
                                    c + QPointF(std::cos(a1) * r, std::sin(a1) * r)});
        }
        break;
    }
    case AceStyle::Crowned:
        pip = w * 0.36;
        // The crown sits above the sign, its bottom at 0.3 of the width above the centre, with
        // jewels in the suit's colour.
        paintCrown(p, QRectF(c.x() - w * 0.18, c.y() - w * 0.52, w * 0.36, w * 0.22), d.accent,
                   d.suits.colours[std::size_t(suit - 1)]);
        break;
    case AceStyle::Medallion: {
        pip = w * 0.3;
        QRadialGradient g(c - QPointF(w * 0.08, w * 0.08), w * 0.4);
        g.setColorAt(0, scaled(d.accent, 1.5));
        g.setColorAt(1, d.accent);
        p.setBrush(g);
        p.setPen(QPen(scaled(d.accent, 0.55), 1.6 * unit));
        p.drawEllipse(c, w * 0.3, w * 0.3);
        // The inner disc is filled in the paper's top colour, so the sign sits on a paper-coloured
        // field inside the gold ring.
        p.setBrush(d.paperTop);
        p.setPen(QPen(scaled(d.accent, 0.55), 0.8 * unit));
        p.drawEllipse(c, w * 0.23, w * 0.23);
        pip = w * 0.28;
        break;
    }
    case AceStyle::Framed: {
        pip = w * 0.36;
        const QRectF frame(c.x() - w * 0.3, c.y() - h * 0.26, w * 0.6, h * 0.52);
        p.setPen(QPen(d.accent, 1.6 * unit));
        p.drawRect(frame);
        p.setPen(QPen(d.accent, 0.7 * unit));
        p.drawRect(frame.adjusted(w * 0.03, w * 0.03, -w * 0.03, -w * 0.03));
        p.setPen(Qt::NoPen);
        p.setBrush(d.accent);
        for (const QPointF& corner :
             {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
            p.drawEllipse(corner, w * 0.025, w * 0.025);
        break;
    }
    }
    // Restoring here drops the pens and brushes the style set before the sign is drawn.
    p.restore();
    paintSuit(p, d.suits, suit, QRectF(c.x() - pip / 2, c.y() - pip / 2, pip, pip));
}

// ---------------------------------------------------------------------------------------------------------
// Courts

QRectF courtBox(QSizeF size) {
    // The court picture's area: from 19% to 81% across and from 10% to 90% down.
    const double w = size.width(), h = size.height();
    return QRectF(w * 0.19, h * 0.1, w * 0.62, h * 0.8);
}

QPainterPath courtShape(const CourtDesign& c, const QRectF& box) {
    QPainterPath path;
    switch (c.frame) {
    case CourtFrame::Oval:
        // The oval is 4% wider than the box on each side and 2% shorter at the top and the bottom.
        path.addEllipse(
            box.adjusted(-box.width() * 0.04, box.height() * 0.02, box.width() * 0.04, -box.height() * 0.02));
        break;
    case CourtFrame::Arch: {
        // A rectangle whose top is a half circle as wide as the box.
        const double r = box.width() / 2;
        path.moveTo(box.left(), box.bottom());
        path.lineTo(box.left(), box.top() + r);
        path.arcTo(QRectF(box.left(), box.top(), box.width(), 2 * r), 180, -180);
        path.lineTo(box.right(), box.bottom());
        path.closeSubpath();
        break;
    }
    case CourtFrame::Heart: {
        // The heart is 8% wider than the box on each side. Its point is at the bottom and its
        // notch at 13% of its height.
        const double l = box.left() - box.width() * 0.08, w = box.width() * 1.16;
        const double t = box.top() + box.height() * 0.04, h = box.height() * 0.94;
        path.moveTo(l + w * 0.5, t + h);
        path.cubicTo(l + w * 0.2, t + h * 0.72, l, t + h * 0.5, l, t + h * 0.28);
        path.cubicTo(l, t + h * 0.1, l + w * 0.14, t, l + w * 0.28, t);
        path.cubicTo(l + w * 0.4, t, l + w * 0.47, t + h * 0.06, l + w * 0.5, t + h * 0.13);
        path.cubicTo(l + w * 0.53, t + h * 0.06, l + w * 0.6, t, l + w * 0.72, t);
        path.cubicTo(l + w * 0.86, t, l + w, t + h * 0.1, l + w, t + h * 0.28);
        path.cubicTo(l + w, t + h * 0.5, l + w * 0.8, t + h * 0.72, l + w * 0.5, t + h);
        path.closeSubpath();
        break;
    }
    // Any other frame, including None, clips to the plain box.
    default:
        path.addRect(box);
        break;
    }
    return path;
}

// The source deck's court card cut to `crop` and laid over `box`, covering it.
void paintSourceCourt(QPainter& p, const CourtDesign& c, int suit, int rank, const QRectF& box,
                      SourceDecks& sources) {
    // Renders the source deck's card just large enough that the crop region covers the box, then
    // centres the crop's centre on the box's centre.
    const QString id = cardElement(suit, rank);
    const QRectF b = sources.bounds(c.source, id);
    // A card the source deck does not have yields empty bounds, and nothing is drawn.
    if (b.isEmpty())
        return;
    const double aspect = b.width() / b.height();
    // The art is rendered at device pixels, then drawn through a 1 / deviceScale scale, so it
    // stays sharp on the small face.
    const double deviceScale = p.transform().m11(); // the painter may be scaled for the small face
    // hs is the rendered card's height. It is the larger of the two heights needed for the crop to
    // fill the box vertically and horizontally. For example, with a box of 90.5 x 158.4, a crop
    // 0.8 wide and 0.5 high and an aspect of 0.7, hs = max(316.8, 161.6) = 316.8.
    const double hs = std::max(box.height() / c.crop.height(), box.width() / (c.crop.width() * aspect));
    const QSize renderSize(int(std::lround(aspect * hs * deviceScale)), int(std::lround(hs * deviceScale)));
    QImage art = sources.card(c.source, id, renderSize);
    if (art.isNull())
        return;
    art = recoloured(art, c.recolour);
    // The crop is in fractions of the card: x is multiplied by the rendered width and y by the
    // rendered height.
    const QPointF cropCentre((c.crop.center().x()) * aspect * hs, c.crop.center().y() * hs);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moving the crop's centre onto the box's centre lets the court clip cut away the rest.
    p.translate(box.center() - cropCentre);
    p.scale(1 / deviceScale, 1 / deviceScale);
    p.drawImage(QPointF(0, 0), art);
    p.restore();
}

// Draws the upper half of a double-ended court with `half` and the lower half turned round.
template <typename F> void doubleEnded(QPainter& p, const QRectF& box, F half) {
    // Calls half twice with the same upper-half rectangle; the second pass draws through a turned
    // painter.
    for (int end = 0; end < 2; ++end) {
        p.save();
        if (end == 1) {
            // Translating by twice the centre and then turning 180 degrees maps each point q to 2c
            // - q, a half turn about the box's centre.
            p.translate(box.center() * 2);
            p.rotate(180);
        }
        // Intersecting keeps the court shape's clip; after the turn, the upper-half clip covers
        // the lower half, so the two ends meet at the middle.
        p.setClipRect(QRectF(box.left(), box.top(), box.width(), box.height() / 2), Qt::IntersectClip);
        half(QRectF(box.left(), box.top(), box.width(), box.height() / 2));
        p.restore();
    }
}

// The rank label as a large letter in the suit's colour with a shade and an accent outline, a
// small suit sign in the half's lower right, and a crown over the queen and the king.
void paintLetterCourt(QPainter& p, const FaceDesign& d, int suit, int rank, const QRectF& box) {
    const QColor ink = d.suits.colours[std::size_t(suit - 1)];
    doubleEnded(p, box, [&](const QRectF& half) {
        QFont font;
        // DejaVu Serif is used when the design names no court font.
        font.setFamily(d.court.font.isEmpty() ? QStringLiteral("DejaVu Serif") : d.court.font);
        font.setBold(true);
        font.setPixelSize(100);
        QPainterPath letter = textPath(d.rankLabels[std::size_t(rank - 1)], font);
        const QRectF lb = letter.boundingRect();
        // The letter is scaled to fit 70% of the half's height and 60% of its width, whichever is
        // tighter.
        const double s = std::min(half.height() * 0.7 / lb.height(), half.width() * 0.6 / lb.width());
        QTransform t;
        // The letter's centre sits a tenth of the width left of the middle and 60% of the way
        // down, leaving room for the suit sign at the right.
        t.translate(half.center().x() - half.width() * 0.1, half.top() + half.height() * 0.6);
        t.scale(s, s);
        t.translate(-lb.center().x(), -lb.center().y());
        letter = t.map(letter);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The shade is the letter offset by 2% of the half's height, in translucent black, filled
        // first so the letter covers most of it.
        p.fillPath(letter.translated(half.height() * 0.02, half.height() * 0.02), QColor(0, 0, 0, 60));
        QLinearGradient g(letter.boundingRect().topLeft(), letter.boundingRect().bottomLeft());
        g.setColorAt(0, scaled(ink, 1.3));
        g.setColorAt(1, scaled(ink, 0.75));
        p.fillPath(letter, g);
        p.setPen(QPen(d.accent, std::max(0.6, half.height() * 0.012)));
        p.drawPath(letter);
        const double pip = half.height() * 0.26;
        paintSuit(p, d.suits, suit, QRectF(half.right() - pip * 1.15, half.bottom() - pip * 1.25, pip, pip));
        // Ranks 4 and 5 are the queen and the king; the king gets five points and the queen three.
        if (rank >= 4)
            paintCrown(p,
                       QRectF(letter.boundingRect().center().x() - half.width() * 0.17,
                              letter.boundingRect().top() - half.height() * 0.2, half.width() * 0.34,
                              half.height() * 0.18),
                       d.accent, ink, rank == 5 ? 5 : 3);
        p.restore();
    });
}

// A beret with a band and a long curling feather: the jack's emblem, in `box`.
void paintPlumedCap(QPainter& p, const QRectF& box, const QColor& cap, const QColor& gold) {
    // The cap is the upper part of an ellipse, with a gold band and a button in front. The feather
    // is drawn first, so the cap covers its root.
    const double w = box.width(), h = box.height();
    QPainterPath feather;
    feather.moveTo(box.left() + w * 0.55, box.top() + h * 0.55);
    feather.cubicTo(box.left() + w * 0.6, box.top() + h * 0.1, box.left() + w * 0.85, box.top(), box.right(),
                    box.top() + h * 0.02);
    feather.cubicTo(box.left() + w * 0.9, box.top() + h * 0.2, box.left() + w * 0.75, box.top() + h * 0.35,
                    box.left() + w * 0.62, box.top() + h * 0.58);
    feather.closeSubpath();
    p.fillPath(feather, gold);
    p.setPen(QPen(scaled(gold, 0.55), std::max(0.5, h * 0.02)));
    p.drawPath(feather);
    QPainterPath crown;
    crown.addEllipse(QRectF(box.left() + w * 0.08, box.top() + h * 0.38, w * 0.84, h * 0.42));
    QPainterPath lower;
    lower.addRect(QRectF(box.left(), box.top() + h * 0.62, w, h));
    // Cutting away everything below 62% of the height flattens the ellipse's underside where the
    // band goes.
    crown = crown.subtracted(lower);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, scaled(cap, 1.3));
    g.setColorAt(1, scaled(cap, 0.75));
    p.fillPath(crown, g);
    p.drawPath(crown);
    const QRectF band(box.left() + w * 0.12, box.top() + h * 0.6, w * 0.76, h * 0.16);
    p.setBrush(gold);
    p.drawRoundedRect(band, h * 0.05, h * 0.05);
    p.setBrush(cap);
    // The button is drawn with the current outline pen, which was set for the feather.
    p.drawEllipse(QPointF(band.center().x(), band.center().y()), h * 0.055, h * 0.055);
    p.setBrush(Qt::NoBrush);
}

// A crown or a cap in the upper part of each half, with a suit sign below it.
void paintEmblemCourt(QPainter& p, const FaceDesign& d, int suit, int rank, const QRectF& box) {
    const QColor ink = d.suits.colours[std::size_t(suit - 1)];
    doubleEnded(p, box, [&](const QRectF& half) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF emblem(half.center().x() - half.width() * 0.4, half.top() + half.height() * 0.08,
                            half.width() * 0.8, half.height() * 0.46);
        // The king's crown fills the emblem area; the queen's is narrower by 14% on each side and
        // lower; the jack gets the plumed cap in the suit's colour.
        if (rank == 5)
            paintCrown(p, emblem, d.accent, ink, 5);
        else if (rank == 4)
            paintCrown(
                p, emblem.adjusted(emblem.width() * 0.14, emblem.height() * 0.1, -emblem.width() * 0.14, 0),
                d.accent, ink, 3);
        else
            paintPlumedCap(p, emblem, ink, d.accent);
        // The suit sign is a third of the half's height and starts 60% of the way down.
        const double pip = half.height() * 0.32;
        paintSuit(p, d.suits, suit,
                  QRectF(half.center().x() - pip / 2, half.top() + half.height() * 0.6, pip, pip));
        p.restore();
    });
}

void paintChessCourt(QPainter& p, const FaceDesign& d, int suit, int rank, const QRectF& box) {
    // Indexed by rank - 3, so ranks 3, 4 and 5 give the knight, the queen and the king; any other
    // rank would fall outside the table.
    static const char16_t pieces[] = {u'\u265E', u'\u265B', u'\u265A'}; // knight, queen, king
    const QColor ink = d.suits.colours[std::size_t(suit - 1)];
    doubleEnded(p, box, [&](const QRectF& half) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(100);
        QPainterPath piece = textPath(QString(QChar(pieces[rank - 3])), font);
        const QRectF pb = piece.boundingRect();
        // The piece is fitted into 78% of the half's height or 70% of its width, then centred just
        // below the half's middle.
        const double s = std::min(half.height() * 0.78 / pb.height(), half.width() * 0.7 / pb.width());
        QTransform t;
        t.translate(half.center().x(), half.top() + half.height() * 0.52);
        t.scale(s, s);
        t.translate(-pb.center().x(), -pb.center().y());
        piece = t.map(piece);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(piece.translated(half.height() * 0.025, half.height() * 0.025), QColor(0, 0, 0, 50));
        // This gradient runs from left to right, lighter to darker, unlike the vertical gradients
        // of the other courts.
        QLinearGradient g(piece.boundingRect().topLeft(), piece.boundingRect().topRight());
        g.setColorAt(0, scaled(ink, 1.35));
        g.setColorAt(1, scaled(ink, 0.7));
        p.fillPath(piece, g);
        p.setPen(QPen(d.accent, std::max(0.5, half.height() * 0.012)));
        p.drawPath(piece);
        p.restore();
    });
}

// A round-faced bust in each half: shoulders in the suit's colour, a collar, a face with eyes,
// cheeks and a smile, and headgear by rank.
void paintCartoonCourt(QPainter& p, const FaceDesign& d, int suit, int rank, const QRectF& box) {
    const QColor ink = d.suits.colours[std::size_t(suit - 1)];
    doubleEnded(p, box, [&](const QRectF& half) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double u = half.height();
        const QPointF head(half.center().x(), half.top() + u * 0.48);
        const double r = u * 0.23;
        const QPen line(QColor(40, 30, 30), std::max(0.6, u * 0.018), Qt::SolidLine, Qt::RoundCap);
        // Shoulders in the suit's colour.
        QPainterPath body;
        // The shoulders run 2 pixels past the half's bottom, so the clip, not the path, ends them
        // at the middle line and no gap shows between the two ends.
        body.moveTo(half.left() + half.width() * 0.04, half.bottom() + 2);
        body.cubicTo(half.left() + half.width() * 0.06, head.y() + r * 0.9,
                     half.right() - half.width() * 0.06, head.y() + r * 0.9,
                     half.right() - half.width() * 0.04, half.bottom() + 2);
        body.closeSubpath();
        p.fillPath(body, ink);
        p.setPen(line);
        p.drawPath(body);
        // A collar and a row of buttons down the front.
        QPainterPath collar;
        collar.moveTo(head.x() - r * 0.9, head.y() + r * 1.0);
        collar.quadTo(head.x(), head.y() + r * 1.7, head.x() + r * 0.9, head.y() + r * 1.0);
        collar.quadTo(head.x(), head.y() + r * 1.25, head.x() - r * 0.9, head.y() + r * 1.0);
        p.fillPath(collar, QColor(250, 250, 245));
        p.drawPath(collar);
        p.setBrush(d.accent);
        for (int i = 0; i < 2; ++i)
            p.drawEllipse(QPointF(head.x(), head.y() + r * (1.65 + i * 0.45)), r * 0.09, r * 0.09);
        p.setBrush(Qt::NoBrush);
        // The hair is painted before the face, so the face covers all of it but the fringe around
        // it.
        if (rank == 4) { // the queen's hair falls behind her face
            p.setBrush(QColor(200, 140, 40));
            p.drawEllipse(head + QPointF(0, r * 0.35), r * 1.3, r * 1.3);
        }
        p.setBrush(QColor(252, 214, 180));
        p.drawEllipse(head, r, r * 1.05);
        p.setBrush(QColor(40, 30, 30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(head + QPointF(-r * 0.38, -r * 0.1), r * 0.1, r * 0.13);
        p.drawEllipse(head + QPointF(r * 0.38, -r * 0.1), r * 0.1, r * 0.13);
        p.setBrush(QColor(240, 120, 120, 120));
        p.drawEllipse(head + QPointF(-r * 0.55, r * 0.25), r * 0.17, r * 0.11);
        p.drawEllipse(head + QPointF(r * 0.55, r * 0.25), r * 0.17, r * 0.11);
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        // Qt's arc angles are in sixteenths of a degree: 200 to 340 degrees is the lower part of
        // the ellipse, a smile.
        p.drawArc(QRectF(head.x() - r * 0.4, head.y(), r * 0.8, r * 0.5), 200 * 16, 140 * 16);
        // The beard is filled without an outline and hangs below the chin; the king's crown sits
        // well above the head.
        if (rank == 5) { // the king's beard and crown
            QPainterPath beard;
            beard.moveTo(head.x() - r * 0.85, head.y() + r * 0.2);
            beard.quadTo(head.x(), head.y() + r * 1.9, head.x() + r * 0.85, head.y() + r * 0.2);
            beard.quadTo(head.x(), head.y() + r * 0.9, head.x() - r * 0.85, head.y() + r * 0.2);
            p.fillPath(beard, QColor(150, 100, 60));
            paintCrown(p, QRectF(head.x() - r * 0.8, head.y() - r * 1.85, r * 1.6, r * 0.95), d.accent, ink,
                       5);
        } else if (rank == 4) {
            paintCrown(p, QRectF(head.x() - r * 0.55, head.y() - r * 1.6, r * 1.1, r * 0.65), d.accent, ink,
                       3);
        } else { // the jack's cap with a feather
            QPainterPath cap;
            cap.moveTo(head.x() - r * 1.05, head.y() - r * 0.45);
            cap.cubicTo(head.x() - r * 0.9, head.y() - r * 1.6, head.x() + r * 0.9, head.y() - r * 1.6,
                        head.x() + r * 1.05, head.y() - r * 0.45);
            cap.closeSubpath();
            p.fillPath(cap, scaled(ink, 0.8));
            p.drawPath(cap);
            // The jack's feather is a single thick accent line, slanting up to the right from the
            // cap.
            p.setPen(QPen(d.accent, std::max(0.8, u * 0.035), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(head + QPointF(r * 0.5, -r * 1.1), head + QPointF(r * 1.3, -r * 1.9));
        }
        p.restore();
    });
}

// A headdress of feathers over a patterned band: a full bonnet for the king, five feathers for the queen,
// two for the jack.
void paintFeatherCourt(QPainter& p, const FaceDesign& d, int suit, int rank, const QRectF& box) {
    const QColor ink = d.suits.colours[std::size_t(suit - 1)];
    doubleEnded(p, box, [&](const QRectF& half) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double u = half.height();
        const QPointF root(half.center().x(), half.top() + u * 0.72);
        // The king has 11 feathers over 150 degrees, the queen 5 over 80, the jack 2 over 40; the
        // longer feathers go to the king.
        const int feathers = rank == 5 ? 11 : rank == 4 ? 5 : 2;
        const double spread = rank == 5 ? 150 : rank == 4 ? 80 : 40;
        const double length = u * (rank == 5 ? 0.6 : 0.55);
        for (int i = 0; i < feathers; ++i) {
            // The feathers are spread evenly from -spread/2 to +spread/2. With 5 over 80 degrees
            // they lie at -40, -20, 0, 20 and 40; the count check avoids dividing by zero for a
            // single feather.
            const double angle = feathers == 1 ? 0 : -spread / 2 + spread * i / (feathers - 1);
            p.save();
            p.translate(root);
            p.rotate(angle);
            QPainterPath feather;
            feather.moveTo(0, 0);
            feather.cubicTo(length * 0.14, -length * 0.3, length * 0.12, -length * 0.8, 0, -length);
            feather.cubicTo(-length * 0.12, -length * 0.8, -length * 0.14, -length * 0.3, 0, 0);
            p.fillPath(feather, QColor(250, 244, 228));
            p.save();
            p.setClipPath(feather);
            // Clipped to the feather, this strip colours its top quarter or so, alternating
            // between the suit's colour and near black.
            p.fillRect(QRectF(-length, -length * 1.05, 2 * length, length * 0.3),
                       i % 2 ? ink : QColor(30, 24, 20));
            p.restore();
            p.setPen(QPen(QColor(90, 60, 40), std::max(0.4, u * 0.008)));
            p.drawPath(feather);
            p.drawLine(QPointF(0, 0), QPointF(0, -length * 0.9));
            p.restore();
        }
        // The band: a zigzag of coloured triangles, the suit in a roundel in the middle.
        const QRectF band(half.left() + half.width() * 0.12, root.y() - u * 0.05, half.width() * 0.76,
                          u * 0.16);
        p.setPen(QPen(QColor(90, 50, 30), std::max(0.5, u * 0.01)));
        p.setBrush(d.borderColour2);
        p.drawRect(band);
        p.setPen(Qt::NoPen);
        const int teeth = 8;
        for (int i = 0; i < teeth; ++i) {
            const double x = band.left() + band.width() * i / teeth;
            // Eight triangles point up from the band's bottom edge, alternating between the border
            // colour and cream, over the band's second-colour fill.
            p.setBrush(i % 2 ? d.borderColour : QColor(250, 240, 220));
            p.drawPolygon(QPolygonF{{x, band.bottom()},
                                    {x + band.width() / teeth / 2, band.top()},
                                    {x + band.width() / teeth, band.bottom()}});
        }
        p.setBrush(QColor(250, 244, 228));
        p.setPen(QPen(QColor(90, 50, 30), std::max(0.5, u * 0.01)));
        p.drawEllipse(band.center(), u * 0.13, u * 0.13);
        paintSuit(p, d.suits, suit,
                  QRectF(band.center().x() - u * 0.085, band.center().y() - u * 0.085, u * 0.17, u * 0.17));
        p.restore();
    });
}

// A parrot's head in profile, facing left: a round head in the suit's plumage (scarlet, golden, green or
// blue macaw), a white cheek patch with the eye, the big hooked beak, a crest of three feathers; the queen
// wears a small crown, the king a large one, the jack a feather in his crest.
void paintParrotCourt(QPainter& p, const FaceDesign& d, int suit, int rank, const QRectF& box) {
    // The head colour, by suit: scarlet for hearts, golden for diamonds, green for clubs, blue for
    // spades. The wing table gives each suit a contrasting second colour.
    static const std::array<QColor, 4> plumage{QColor(214, 36, 40), QColor(246, 180, 24), QColor(40, 150, 64),
                                               QColor(34, 96, 196)};
    static const std::array<QColor, 4> wing{QColor(34, 96, 196), QColor(34, 120, 200), QColor(230, 60, 40),
                                            QColor(246, 196, 30)};
    const QColor body = plumage[std::size_t(suit - 1)];
    const QColor second = wing[std::size_t(suit - 1)];
    doubleEnded(p, box, [&](const QRectF& half) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double u = half.height();
        // The head sits a little right of the middle, which leaves room for the beak on its left.
        const QPointF head(half.center().x() + half.width() * 0.08, half.top() + u * 0.55);
        const double r = u * 0.24;
        const QPen line(QColor(40, 30, 30), std::max(0.6, u * 0.016), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin);
        p.setPen(line);
        // Shoulders and a wing in the second colour.
        QPainterPath shoulders;
        shoulders.moveTo(half.left() + half.width() * 0.12, half.bottom() + 2);
        shoulders.cubicTo(half.left() + half.width() * 0.2, head.y() + r * 0.6,
                          half.right() - half.width() * 0.1, head.y() + r * 0.4,
                          half.right() - half.width() * 0.04, half.bottom() + 2);
        shoulders.closeSubpath();
        p.fillPath(shoulders, body);
        QPainterPath wingPath;
        // The wing is filled after the shoulders and before their outline, so the outline is drawn
        // over both.
        wingPath.moveTo(head.x() + r * 0.2, half.bottom() + 2);
        wingPath.cubicTo(head.x() + r * 0.5, head.y() + r * 1.0, head.x() + r * 1.6, head.y() + r * 0.9,
                         half.right() - half.width() * 0.06, half.bottom() + 2);
        wingPath.closeSubpath();
        p.fillPath(wingPath, second);
        p.drawPath(shoulders);
        // The crest: three feathers back from the crown of the head.
        for (int i = 0; i < 3; ++i) {
            QPainterPath feather;
            const QPointF root = head + QPointF(r * (0.35 + 0.12 * i), -r * 0.75);
            feather.moveTo(root);
            feather.quadTo(root + QPointF(r * (0.5 + 0.2 * i), -r * 0.9),
                           root + QPointF(r * (0.9 + 0.25 * i), -r * 0.7));
            feather.quadTo(root + QPointF(r * 0.5, -r * 0.35), root + QPointF(r * 0.15, r * 0.05));
            // The middle crest feather takes the second colour and the outer two the head's
            // colour.
            p.fillPath(feather, i == 1 ? second : body);
            p.drawPath(feather);
        }
        // The head.
        p.setBrush(body);
        p.drawEllipse(head, r, r * 0.95);
        // The white cheek with its fine lines, and the eye.
        const QPointF cheek = head + QPointF(-r * 0.3, r * 0.05);
        p.setBrush(QColor(250, 248, 240));
        p.drawEllipse(cheek, r * 0.42, r * 0.36);
        p.setPen(QPen(QColor(60, 50, 50, 140), std::max(0.4, u * 0.008)));
        for (int i = 0; i < 3; ++i)
            p.drawLine(cheek + QPointF(-r * 0.25, r * (0.02 + 0.1 * i)),
                       cheek + QPointF(r * 0.05, r * (0.06 + 0.1 * i)));
        p.setPen(line);
        p.setBrush(QColor(250, 230, 120));
        p.drawEllipse(cheek + QPointF(r * 0.05, -r * 0.12), r * 0.15, r * 0.15);
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(cheek + QPointF(r * 0.05, -r * 0.12), r * 0.07, r * 0.07);
        // The hooked beak: the upper mandible curving down over the lower one.
        const QPointF base = head + QPointF(-r * 0.78, -r * 0.05);
        QPainterPath upper;
        upper.moveTo(base + QPointF(r * 0.05, -r * 0.35));
        upper.cubicTo(base + QPointF(-r * 0.55, -r * 0.5), base + QPointF(-r * 0.85, r * 0.1),
                      base + QPointF(-r * 0.55, r * 0.55));
        upper.cubicTo(base + QPointF(-r * 0.45, r * 0.2), base + QPointF(-r * 0.2, r * 0.1),
                      base + QPointF(r * 0.05, r * 0.15));
        upper.closeSubpath();
        QPainterPath lower;
        lower.moveTo(base + QPointF(0, r * 0.15));
        lower.quadTo(base + QPointF(-r * 0.35, r * 0.25), base + QPointF(-r * 0.3, r * 0.45));
        lower.quadTo(base + QPointF(-r * 0.05, r * 0.5), base + QPointF(r * 0.1, r * 0.35));
        lower.closeSubpath();
        p.setBrush(QColor(40, 36, 40));
        // The lower mandible is drawn first, so the upper one, with its horn-coloured gradient,
        // overlaps it.
        p.drawPath(lower);
        QLinearGradient horn(base + QPointF(0, -r * 0.4), base + QPointF(-r * 0.6, r * 0.5));
        horn.setColorAt(0, QColor(245, 240, 225));
        horn.setColorAt(1, QColor(180, 170, 150));
        p.setBrush(horn);
        p.drawPath(upper);
        p.setBrush(Qt::NoBrush);
        // The crowns use the accent colour with jewels in the second colour; the king's is larger
        // and set higher.
        if (rank == 5)
            paintCrown(p, QRectF(head.x() - r * 0.55, head.y() - r * 1.75, r * 1.1, r * 0.85), d.accent,
                       second, 5);
        else if (rank == 4)
            paintCrown(p, QRectF(head.x() - r * 0.4, head.y() - r * 1.45, r * 0.8, r * 0.55), d.accent,
                       second, 3);
        else { // the jack's golden feather among the crest
            p.setPen(QPen(d.accent, std::max(0.8, u * 0.03), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(head + QPointF(r * 0.3, -r * 0.8), head + QPointF(r * 0.9, -r * 1.7));
        }
        p.restore();
    });
}

// Fills the court panel, clips the art to the court shape, draws the art the design chooses, and
// then strokes the frame unclipped.
void paintCourt(QPainter& p, const FaceDesign& d, int suit, int rank, QSizeF size, SourceDecks& sources) {
    const CourtDesign& c = d.court;
    const QRectF box = courtBox(size);
    const QPainterPath shape = courtShape(c, box);
    const double unit = size.height() / 198.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A positive panelSuitTint blends the paper's top colour toward the suit's colour by that
    // fraction; otherwise panelColour is used, and only if it is not fully transparent.
    if (c.panelSuitTint > 0)
        p.fillPath(shape, mix(d.paperTop, d.suits.colours[std::size_t(suit - 1)], c.panelSuitTint));
    else if (c.panelColour.alpha() > 0)
        p.fillPath(shape, c.panelColour);
    // Intersecting keeps the card outline's clip set by paintFace, so the art stays inside both.
    p.setClipPath(shape, Qt::IntersectClip);
    switch (c.art) {
    case CourtArt::Source:
        paintSourceCourt(p, c, suit, rank, box, sources);
        break;
    case CourtArt::Letter:
        paintLetterCourt(p, d, suit, rank, box);
        break;
    case CourtArt::Emblem:
        paintEmblemCourt(p, d, suit, rank, box);
        break;
    case CourtArt::Chess:
        paintChessCourt(p, d, suit, rank, box);
        break;
    case CourtArt::Cartoon:
        paintCartoonCourt(p, d, suit, rank, box);
        break;
    case CourtArt::Feathers:
        paintFeatherCourt(p, d, suit, rank, box);
        break;
    case CourtArt::Parrot:
        paintParrotCourt(p, d, suit, rank, box);
        break;
    }
    // Clipping is switched off so the frame's stroke is not cut in half along the shape; the
    // restore below brings back the card's clip.
    p.setClipping(false);
    if (c.frame != CourtFrame::None) {
        p.setBrush(Qt::NoBrush);
        // Oval and heart frames get a 2-unit pen and a second, thinner accent outline; other
        // frames get a 1.2-unit pen.
        const bool rounded = c.frame == CourtFrame::Oval || c.frame == CourtFrame::Heart;
        p.setPen(QPen(c.frameColour, std::max(0.8, (rounded ? 2.0 : 1.2) * unit)));
        p.drawPath(shape);
        if (c.frame == CourtFrame::Oval || c.frame == CourtFrame::Heart) {
            p.setPen(QPen(d.accent, std::max(0.5, 0.8 * unit)));
            QTransform t;
            t.translate(box.center().x(), box.center().y());
            // The second outline is the shape scaled about the box's centre, 4% wider and 2.5%
            // taller, so it runs just outside the first.
            t.scale(1.04, 1.025);
            t.translate(-box.center().x(), -box.center().y());
            p.drawPath(t.map(shape));
        }
    }
    p.restore();
}

QImage wholeFace(const FaceDesign& d, int suit, int rank, QSize size, SourceDecks& sources,
                 std::uint32_t seed) {
    // Takes the whole card from the source deck, not painted parts. A null result is returned as
    // it is.
    QImage card = sources.card(*d.whole, cardElement(suit, rank), size);
    if (card.isNull())
        return card;
    // The deck-wide recolouring comes first, then the suit's own.
    card = recoloured(card, d.wholeRecolour);
    card = recoloured(card, d.suitRecolour[std::size_t(suit - 1)]);
    if (d.wholeOnOwnPaper)
        card = replacePaper(card, paperPicture(d, size, seed));
    return card;
}

} // namespace

// Returns one face at the given size: either a source deck's whole card, with an optional top-left
// index, or a painted card of paper, border, pips, ace or court art, indices and edge, clipped to
// the rounded outline.
QImage paintFace(const FaceDesign& d, int suit, int rank, QSize size, SourceDecks& sources) {
    // The seed depends on suit, rank and height, so each card and size gets its own texture. For
    // example, suit 2, rank 3 at 198 high gives 62 + 21 + 198 = 281.
    const std::uint32_t seed = std::uint32_t(suit * 31 + rank * 7 + size.height());
    if (d.whole) {
        QImage card = wholeFace(d, suit, rank, size, sources, seed);
        // Whole cards get only the top-left index, and only when wholeLeftIndex is set and the
        // card loaded.
        if (d.wholeLeftIndex && !card.isNull()) {
            QPainter p(&card);
            paintIndex(p, d, suit, rank, QSizeF(size), false);
        }
        return card;
    }

    const QSizeF s(size);
    // Painting goes into a transparent premultiplied image, so everything outside the rounded
    // outline stays transparent.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = cardOutline(s);
    // Every step up to the edge line is clipped to the rounded outline.
    p.setClipPath(outline);
    p.drawImage(0, 0, paperPicture(d, size, seed));
    paintBorder(p, d, s);
    // Ranks 1 and 2 (nine and ten) get pips, rank 6 (the ace) its ornament, and ranks 3 to 5 the
    // court art.
    if (rank <= 2)
        paintPips(p, d, suit, rank, s);
    else if (rank == 6)
        paintAce(p, d, suit, s);
    else
        paintCourt(p, d, suit, rank, s, sources);
    // The indices are painted after the centre art, so they lie over it.
    paintIndices(p, d, suit, rank, s);
    // The edge line is drawn with clipping off, so the whole one-pixel pen shows along the
    // outline.
    p.setClipping(false);
    p.setPen(QPen(d.edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    // The painter must be ended before the image is converted.
    p.end();
    // The result is returned as non-premultiplied ARGB32.
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace packbuilder
