// The calendar pack's pictures, all drawn here. They are tiny (a 60 x 100 tile, 54 x 70 pictures, 26 x 26
// signs), so each is drawn at four times its size and shrunk smoothly, and every shape is bold and simple
// enough to read at its real size.
//
//  - "R_BASE": a tear-off desk-calendar page: a red band with two binder rings at the top, cream paper with
//    a soft shadow below.
//  - "R_01" .. "R_12": the signs of the zodiac as white symbols on round medallions in the colour of their
//    element (fire red, earth green, air gold, water blue).
//  - The animals: a red and gold Chinese new-year card with the animal's face in a round window and its
//    character under it.
//  - The holiday pictures: small scenes on rounded cards (flags waving on a pole, a fir tree, a cross in a
//    glow, a pumpkin lantern, ...).

#include "calendar_pictures.h"

#include "catalogue/calendar_names.h"
#include "extras/calendar/holidays.h"
#include "image_tools.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace packbuilder {

namespace cal = vexlar::calendar;

namespace {

// Used for every angle in radians here: star corners, the dragon's mane, ray fans, and the
// directions taken from path angles.
constexpr double kPi = 3.14159265358979;
// Every picture is painted at this factor and then shrunk, so each edge is averaged over a 4 x 4
// block of pixels. wavingFlag also uses it to size its flat flag image, so that one pixel column
// maps to one output pixel.
constexpr int kSuper = 4; // drawn at four times the size

using Paint = std::function<void(QPainter&)>;

// Paints in the picture's own units at four times the resolution, then shrinks smoothly.
QImage supersampled(QSize size, const Paint& paint) {
    // The canvas is the final size times four, so 26 x 26 becomes 104 x 104. It starts fully
    // transparent, so anything the painter leaves untouched stays see-through after shrinking.
    QImage big(size * kSuper, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        // The painter lives in its own block, so it has finished with the image before the image
        // is scaled. scale(kSuper) lets every painter below work in the picture's own units.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(kSuper, kSuper);
        paint(p);
    }
    // Smooth shrinking averages the supersampled pixels. The result is converted from
    // premultiplied to plain ARGB32 before it goes to the writer or the sheet.
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// Opaque unless alpha is given. A colour with alpha 0 is the convention shape() reads as "no
// outline".
QColor rgb(int r, int g, int b, int a = 255) {
    return QColor(r, g, b, a);
}

// A shape filled and outlined in a darker shade of its colour.
void shape(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline,
           double width = 0.7) {
    // A fully transparent outline colour turns the pen off instead of stroking invisibly, which is
    // why callers pass QColor(0, 0, 0, 0) for unoutlined shapes. Round caps and joins keep thin
    // corners soft after the shrink.
    p.setPen(outline.alpha() == 0 ? QPen(Qt::NoPen)
                                  : QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// Returns a path instead of drawing, so callers can unite, subtract or transform shapes before
// painting them.
QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

// closeSubpath brings the outline back to the first point, so shape() also strokes the closing
// edge.
QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

// An outlineDarker of 0 or less gives a transparent outline, which shape() turns into no pen.
// Otherwise the outline is fill.darker(outlineDarker), so the default 160 divides the fill's
// brightness by 1.6.
void oval(QPainter& p, double cx, double cy, double rx, double ry, const QColor& fill,
          double outlineDarker = 160, double width = 0.7) {
    shape(p, ellipse(cx, cy, rx, ry), fill,
          outlineDarker > 0 ? fill.darker(int(outlineDarker)) : QColor(0, 0, 0, 0), width);
}

// An eye: a dark pupil with a glint.
void eye(QPainter& p, double cx, double cy, double r = 1.7) {
    // The pupil is ten percent taller than it is wide. The glint sits up and right of centre: with
    // r = 1.7 it is a dot of radius about 0.65 at (cx + 0.6, cy - 0.68).
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(25, 20, 20));
    p.drawEllipse(QPointF(cx, cy), r, r * 1.1);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(cx + r * 0.35, cy - r * 0.4), r * 0.38, r * 0.38);
}

// The rounded pen stays set on the painter afterwards, so a later fill that does not reset the pen
// is outlined with it.
void line(QPainter& p, QPointF a, QPointF b, const QColor& colour, double width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

// Text as a path whose ink is centred on `centre` and `height` units high.
QPainterPath lettering(const QString& text, const QString& family, bool bold, QPointF centre, double height) {
    // The text is laid out at a large pixel size, so the glyph outlines are detailed before they
    // are scaled down to a few units.
    QFont font(family);
    font.setPixelSize(200);
    font.setBold(bold);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // The path's bounding rect is the ink itself, not the font's line height. Centring and height
    // therefore refer to what is actually visible.
    const QRectF box = path.boundingRect();
    // A single scale factor for both axes keeps the glyph's proportions. For example, ink 140
    // units high asked to be 12.5 high gives k of about 0.089.
    const double k = height / box.height();
    QTransform t;
    // The transform applies its steps to points in reverse order. The ink's centre is first moved
    // to the origin, then scaled by k, then moved onto centre.
    t.translate(centre.x(), centre.y());
    t.scale(k, k);
    t.translate(-box.center().x(), -box.center().y());
    return t.map(path);
}

// A five-pointed star.
QPainterPath star(QPointF c, double outer, double inner, double turn = -kPi / 2, int points = 5) {
    // The polygon has 2 * points corners, alternating between the outer and inner radius, each π /
    // points apart, starting at turn. The default -π/2 points the first tip straight up because y
    // grows downward. The sparkles and corner ornaments pass points = 4.
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        // Even indices are the tips at the outer radius; odd ones are the notches between them.
        const double r = i % 2 ? inner : outer, a = turn + i * kPi / points;
        poly << c + QPointF(std::cos(a) * r, std::sin(a) * r);
    }
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

QPainterPath heart(QPointF c, double size) {
    QPainterPath path;
    // s is half the size. The path starts at the bottom tip 0.95 s below c, and its two mirrored
    // cubics meet at the notch 0.45 s above c. Size 24 puts the tip 11.4 below c and the notch 5.4
    // above it, while the lobes bulge higher through the control points.
    const double s = size / 2;
    path.moveTo(c + QPointF(0, s * 0.95));
    path.cubicTo(c + QPointF(-s * 1.3, s * 0.1), c + QPointF(-s * 1.0, -s * 1.05), c + QPointF(0, -s * 0.45));
    path.cubicTo(c + QPointF(s * 1.0, -s * 1.05), c + QPointF(s * 1.3, s * 0.1), c + QPointF(0, s * 0.95));
    return path;
}

// ---------------------------------------------------------------------------------------------------------
// The tile page

QImage tileBase() {
    // Tile coordinates are in the tile's own units. The page rectangle leaves room above it for
    // the rings and to the right and below for the shadow.
    return supersampled(cal::kTileSize, [](QPainter& p) {
        const QRectF pageRect(2, 5, 55.5, 93);
        // A soft shadow to the lower right.
        for (int i = 3; i >= 1; --i) {
            p.setPen(Qt::NoPen);
            p.setBrush(rgb(0, 0, 0, 28));
            // Three translucent copies stepped down and right overlap, so the shadow is darkest
            // where all three cover and fades towards its outer rim. They are drawn before the
            // page, which hides everything but the offset edges.
            p.drawRoundedRect(pageRect.translated(i * 0.6, i * 0.8), 4, 4);
        }
        // The paper gradient spans the page's own height, y 5 to 98, from near white at the top to
        // a warmer cream at the foot.
        QLinearGradient paper(0, 5, 0, 98);
        paper.setColorAt(0, rgb(255, 253, 246));
        paper.setColorAt(1, rgb(244, 236, 214));
        p.setPen(QPen(rgb(150, 120, 90), 0.6));
        p.setBrush(paper);
        p.drawRoundedRect(pageRect, 4, 4);
        // The red band at the top, with a gold line under it.
        QPainterPath band;
        // The rounded rect gives the band rounded top corners. The plain rect over its lower part
        // squares off the bottom corners. simplified() merges the two into one outline, so the
        // fill has no seam.
        band.addRoundedRect(QRectF(2, 5, 55.5, 17), 4, 4);
        band.addRect(QRectF(2, 12, 55.5, 10));
        QLinearGradient red(0, 5, 0, 22);
        red.setColorAt(0, rgb(214, 52, 44));
        red.setColorAt(1, rgb(150, 18, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(red);
        p.drawPath(band.simplified());
        // A gold line just below the band's lower edge at y 22.
        line(p, QPointF(2.5, 22.2), QPointF(57, 22.2), rgb(226, 184, 82), 0.9);
        // A faint printed rule between the month's name and the sign of the zodiac.
        line(p, QPointF(8, 60), QPointF(52, 60), rgb(200, 190, 170, 90), 0.4);
        // Two binder rings through holes in the band.
        for (const double x : {16.0, 43.5}) {
            p.setPen(Qt::NoPen);
            p.setBrush(rgb(70, 10, 12));
            // A dark oval is painted first as the punched hole in the band. The ring drawn next
            // covers its middle, so the hole shows on either side of the metal.
            p.drawEllipse(QPointF(x, 11), 2.1, 1.6);
            QLinearGradient metal(x - 2, 0, x + 2, 0);
            metal.setColorAt(0, rgb(120, 120, 128));
            metal.setColorAt(0.45, rgb(245, 245, 250));
            metal.setColorAt(1, rgb(105, 105, 112));
            QPainterPath ring;
            // The ring runs from above the page (y 0.4) down into the band. Subtracting the narrow
            // slot leaves a loop of metal, and the horizontal gradient puts its bright line just
            // left of centre.
            ring.addRoundedRect(QRectF(x - 1.6, 0.4, 3.2, 11.4), 1.6, 1.6);
            QPainterPath hole;
            hole.addRoundedRect(QRectF(x - 0.6, 1.6, 1.2, 9.0), 0.6, 0.6);
            shape(p, ring.subtracted(hole), metal, rgb(80, 80, 88), 0.35);
        }
        // The lower right corner lifts a little.
        QPainterPath curl = polygon({{57.5, 88}, {57.5, 94}, {51.5, 98}});
        // The lifted corner is drawn last so it lies over the page's edge and outline. Its
        // gradient runs from the tip of the corner towards the fold.
        QLinearGradient fold(51, 98, 57, 90);
        fold.setColorAt(0, rgb(255, 250, 235));
        fold.setColorAt(1, rgb(215, 200, 170));
        shape(p, curl, fold, rgb(170, 150, 120), 0.4);
    });
}

// ---------------------------------------------------------------------------------------------------------
// The signs of the zodiac

QImage zodiacSign(int sign) {
    // Fire, earth, air, water, in turn from Aries.
    static const std::array<std::array<QColor, 2>, 4> kElements{{
        {rgb(250, 120, 70), rgb(190, 30, 30)},
        {rgb(120, 200, 90), rgb(30, 120, 50)},
        {rgb(250, 210, 90), rgb(200, 130, 20)},
        {rgb(100, 170, 250), rgb(30, 70, 180)},
    }};
    // Elements repeat every four signs, so callers pass 1 to 12. Sign 1 gives index 0 (fire), sign
    // 5 gives (5 - 1) % 4 = 0 again, and sign 12 gives 3 (water).
    const auto& colours = kElements[std::size_t((sign - 1) % 4)];
    return supersampled(cal::kZodiacSize, [&](QPainter& p) {
        // The gradient's centre is up and left of the medallion's centre (13, 13). That gives a
        // highlight there, with the dark colour towards the lower right.
        QRadialGradient ball(QPointF(10, 9), 16);
        ball.setColorAt(0, colours[0]);
        ball.setColorAt(1, colours[1]);
        shape(p, ellipse(13, 13, 12.2, 12.2), ball, colours[1].darker(150), 0.8);
        p.setPen(QPen(rgb(255, 255, 255, 110), 0.6));
        p.setBrush(Qt::NoBrush);
        // A thin translucent white ring just inside the rim reads as a bevel.
        p.drawEllipse(QPointF(13, 13), 10.6, 10.6);
        // The Unicode zodiac symbols are consecutive from U+2648 (Aries), so signs 1 to 12 pick
        // them in order; sign 7 gives U+264E.
        const QString symbol(QChar(char16_t(0x2648 + sign - 1)));
        const QPainterPath glyph =
            lettering(symbol, QStringLiteral("DejaVu Sans"), true, QPointF(13, 13.2), 12.5);
        // The glyph is first stroked in a darker shade of the element colour, shifted 0.4 right
        // and 0.5 down, as a drop shadow. The white fill drawn afterwards covers all of it but the
        // offset edge.
        p.setPen(QPen(colours[1].darker(170), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(glyph.translated(0.4, 0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(glyph);
    });
}

// ---------------------------------------------------------------------------------------------------------
// The animals: a red card with a gold frame, the face in a round window, the character underneath.

void animalFace(QPainter& p, int animal) {
    // Each case draws one face centred on the origin, reaching roughly 20 units out; animalPicture
    // moves and scales the painter first. Parts are painted back to front, so ears, horns and
    // manes come before the head that overlaps them. An animal outside 0 to 11 draws nothing.
    switch (animal) {
    case 0: { // Rat
        const QColor fur = rgb(150, 150, 160);
        // s mirrors each part across the vertical axis, a pattern every case below repeats for
        // ears, horns, whiskers and eyes.
        for (const double s : {-1.0, 1.0}) {
            oval(p, s * 10, -9, 7, 7, fur);
            oval(p, s * 10, -9, 4.3, 4.3, rgb(245, 170, 180), 0);
        }
        // The head is united with a downward triangle to form a snout. Uniting before painting
        // gives one outline around both.
        shape(p, ellipse(0, 1, 11, 10).united(polygon({{-7, 4}, {7, 4}, {0, 13}})), fur, fur.darker(160));
        oval(p, 0, 6, 5.5, 4.5, rgb(200, 200, 208), 0);
        oval(p, 0, 10.3, 2.2, 1.7, rgb(240, 120, 140));
        eye(p, -4.5, -1);
        eye(p, 4.5, -1);
        // Two whiskers per side. Their outer ends spread by 1.8 times dy while their inner ends
        // spread by only 0.3 times, so they fan outward.
        for (const double s : {-1.0, 1.0})
            for (const double dy : {-1.5, 1.5})
                line(p, QPointF(s * 4, 8 + dy * 0.3), QPointF(s * 14, 7 + dy * 1.8), rgb(80, 80, 90), 0.45);
        break;
    }
    case 1: { // Ox
        const QColor hide = rgb(150, 90, 50);
        for (const double s : {-1.0, 1.0}) {
            QPainterPath horn;
            // Each horn is a closed crescent: an outer curve from the head up to the tip at (±17,
            // -19), then an inner curve back.
            horn.moveTo(s * 6, -7);
            horn.cubicTo(s * 12, -9, s * 17, -12, s * 17, -19);
            horn.cubicTo(s * 14, -14, s * 10, -12, s * 6, -11.5);
            horn.closeSubpath();
            shape(p, horn, rgb(245, 235, 205), rgb(140, 120, 90));
            QPainterPath ear = ellipse(0, 0, 5.5, 2.8);
            QTransform t;
            // The ear ellipse is built about the origin. The transform then places it beside the
            // head and tilts it 20 degrees, mirrored by s.
            t.translate(s * 13, -3);
            t.rotate(s * 20);
            shape(p, t.map(ear), hide, hide.darker(160));
        }
        // Head and muzzle are united into one outline before painting, so no seam shows between
        // them.
        shape(p, ellipse(0, -1, 10.5, 11).united(ellipse(0, 7, 9.5, 6.5)), hide, hide.darker(170));
        oval(p, 0, 8, 8.5, 5.5, rgb(235, 180, 160));
        oval(p, -3.5, 8.5, 1.5, 1.1, rgb(90, 40, 40), 0);
        oval(p, 3.5, 8.5, 1.5, 1.1, rgb(90, 40, 40), 0);
        // A zigzag forelock, filled in a darker shade of the hide with no outline.
        QPainterPath tuft =
            polygon({{-4, -11}, {-1.5, -8}, {0, -12.5}, {1.5, -8}, {4, -11}, {3, -6}, {-3, -6}});
        shape(p, tuft, hide.darker(130), QColor(0, 0, 0, 0));
        eye(p, -5, -2.5);
        eye(p, 5, -2.5);
        break;
    }
    case 2: { // Tiger
        const QColor fur = rgb(245, 150, 40);
        for (const double s : {-1.0, 1.0}) {
            oval(p, s * 10, -9, 5, 5, fur);
            oval(p, s * 10, -9, 2.6, 2.6, rgb(70, 40, 20), 0);
        }
        oval(p, 0, 1, 13, 11.5, fur);
        oval(p, -4.6, 6, 5.6, 4.4, rgb(255, 250, 240), 0);
        oval(p, 4.6, 6, 5.6, 4.4, rgb(255, 250, 240), 0);
        oval(p, 0, 10.5, 3.5, 2, rgb(255, 250, 240), 0);
        shape(p, polygon({{-2.4, 2.5}, {2.4, 2.5}, {0, 5.2}}), rgb(200, 80, 90), rgb(120, 40, 40), 0.4);
        const QColor ink = rgb(40, 25, 20);
        // The forehead's stripes, the sign 王 that tigers carry in Chinese pictures.
        line(p, QPointF(-3, -8), QPointF(3, -8), ink, 1.1);
        line(p, QPointF(-2.5, -5.8), QPointF(2.5, -5.8), ink, 1.0);
        line(p, QPointF(-3.2, -3.6), QPointF(3.2, -3.6), ink, 1.1);
        line(p, QPointF(0, -8), QPointF(0, -3.6), ink, 1.0);
        for (const double s : {-1.0, 1.0}) {
            // The cheek stripes are wedges pointing inward, filled in ink with no outline.
            shape(p, polygon({{s * 13.2, -3}, {s * 8, -1.5}, {s * 13, 0}}), ink, QColor(0, 0, 0, 0));
            shape(p, polygon({{s * 12.6, 2}, {s * 8.5, 3.5}, {s * 12, 5}}), ink, QColor(0, 0, 0, 0));
        }
        eye(p, -5, -1, 1.6);
        eye(p, 5, -1, 1.6);
        break;
    }
    case 3: { // Rabbit
        const QColor fur = rgb(248, 248, 250);
        for (const double s : {-1.0, 1.0}) {
            QTransform t;
            t.translate(s * 5, -11);
            t.rotate(s * 12);
            // The transform lifts each ear above the head and leans it 12 degrees outward. The
            // pink inner ear is mapped by the same transform, so it stays inside the ear.
            shape(p, t.map(ellipse(0, 0, 3.8, 10.5)), fur, rgb(170, 170, 180));
            p.setPen(Qt::NoPen);
            p.setBrush(rgb(250, 180, 195));
            p.drawPath(t.map(ellipse(0, 0.8, 2.0, 8)));
        }
        oval(p, 0, 5, 11.5, 10, fur, 0);
        shape(p, ellipse(0, 5, 11.5, 10), fur, rgb(170, 170, 180));
        oval(p, -6.5, 8.5, 2.6, 1.6, rgb(255, 190, 200), 0);
        oval(p, 6.5, 8.5, 2.6, 1.6, rgb(255, 190, 200), 0);
        eye(p, -4.5, 3.5);
        eye(p, 4.5, 3.5);
        oval(p, 0, 7.6, 1.5, 1.1, rgb(240, 120, 140), 0);
        p.setPen(QPen(rgb(120, 90, 90), 0.5));
        p.setBrush(Qt::NoBrush);
        // Two lower half circles side by side form the mouth. Qt counts arc angles in sixteenths
        // of a degree, so 180 * 16 starts at 9 o'clock and sweeps half a turn through the bottom.
        p.drawArc(QRectF(-2.2, 7.8, 2.2, 2.2), 180 * 16, 180 * 16);
        p.drawArc(QRectF(0, 7.8, 2.2, 2.2), 180 * 16, 180 * 16);
        break;
    }
    case 4: { // Dragon
        const QColor scale = rgb(60, 170, 90);
        // Horns like antlers.
        for (const double s : {-1.0, 1.0}) {
            QPainterPath horn;
            // Each horn is an open path of two strokes, a curve and a tine. It is drawn twice, a
            // wide brown pen under a narrow gold one, which gives it a dark edge.
            horn.moveTo(s * 5, -8);
            horn.cubicTo(s * 7, -14, s * 8, -17, s * 11, -20);
            horn.moveTo(s * 7.5, -14.5);
            horn.lineTo(s * 12, -14);
            p.setPen(QPen(rgb(150, 110, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(horn);
            p.setPen(QPen(rgb(250, 210, 80), 1.3, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(horn);
        }
        // A red mane around the head.
        QPolygonF mane;
        // Fifteen corners alternate between radius 15.5 (even i) and 12 (odd i) over 1.1π starting
        // at 0.95π; with y down this arc runs over the top of the head. For i = 7, a = 1.5π and r
        // = 12, giving (0, -11) after the +1 shift. The closing point at (0, 2) makes a fan behind
        // the head.
        for (int i = 0; i <= 14; ++i) {
            const double a = kPi * (0.95 + i / 14.0 * 1.1);
            const double r = i % 2 ? 12 : 15.5;
            mane << QPointF(std::cos(a) * r, std::sin(a) * r + 1);
        }
        mane << QPointF(0, 2);
        QPainterPath manePath;
        manePath.addPolygon(mane);
        shape(p, manePath, rgb(220, 50, 40), rgb(140, 20, 20), 0.5);
        shape(p, ellipse(0, 0, 10.5, 10).united(ellipse(0, 7, 9.5, 6)), scale, scale.darker(170));
        oval(p, 0, 7.5, 8, 4.6, rgb(150, 220, 140), 0);
        oval(p, -3, 6.5, 1.2, 0.9, rgb(30, 60, 30), 0);
        oval(p, 3, 6.5, 1.2, 0.9, rgb(30, 60, 30), 0);
        line(p, QPointF(-4.5, 10), QPointF(4.5, 10), rgb(30, 80, 40), 0.6);
        for (const double s : {-1.0, 1.0}) {
            QPainterPath whisker;
            whisker.moveTo(s * 7, 7);
            whisker.cubicTo(s * 14, 6, s * 18, 12, s * 15, 16);
            whisker.cubicTo(s * 13, 18, s * 11, 15, s * 13, 14);
            p.setPen(QPen(rgb(240, 170, 40), 0.9, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(whisker);
            // A yellow eye with a darker rim, then a narrow vertical slit pupil painted over it.
            oval(p, s * 4.5, -2, 2.6, 2.2, rgb(255, 220, 60), 170, 0.5);
            p.setPen(Qt::NoPen);
            p.setBrush(rgb(20, 20, 20));
            p.drawEllipse(QPointF(s * 4.5, -2), 0.7, 1.9);
        }
        break;
    }
    case 5: { // Snake
        const QColor skin = rgb(90, 180, 60);
        const QColor dark = skin.darker(170);
        // The coils come first, the widest and lowest at the back, so the neck and head drawn
        // later sit in front of them.
        oval(p, 0, 15, 15, 4.5, skin, 170, 0.8);
        oval(p, 0, 10.5, 11.5, 4, skin.lighter(108), 170, 0.8);
        QPainterPath neck;
        neck.moveTo(-4, 8);
        neck.cubicTo(-5, 2, -4, -2, -3, -4);
        neck.lineTo(3, -4);
        neck.cubicTo(4, -2, 5, 2, 4, 8);
        neck.closeSubpath();
        shape(p, neck, skin, dark);
        oval(p, 0, 3, 2, 4, rgb(230, 220, 120), 0);
        shape(p, ellipse(0, -8, 8.5, 6.5), skin, dark);
        for (const double s : {-1.0, 1.0}) {
            oval(p, s * 3.6, -9.5, 2.1, 2.1, rgb(255, 230, 80), 170, 0.4);
            p.setPen(Qt::NoPen);
            p.setBrush(rgb(20, 20, 20));
            p.drawEllipse(QPointF(s * 3.6, -9.5), 0.6, 1.6);
        }
        // The forked tongue: a stem down from the mouth, then two short prongs from its end.
        p.setPen(QPen(rgb(220, 30, 40), 0.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -3), QPointF(0, 1.5));
        p.drawLine(QPointF(0, 1.5), QPointF(-1.4, 3.2));
        p.drawLine(QPointF(0, 1.5), QPointF(1.4, 3.2));
        for (const double x : {-9.0, -3.0, 3.0, 9.0})
            oval(p, x, 15.5, 1.6, 1.1, dark, 0);
        break;
    }
    case 6: { // Horse
        const QColor coat = rgb(160, 95, 50);
        for (const double s : {-1.0, 1.0})
            shape(p, polygon({{s * 3.5, -9}, {s * 8, -19}, {s * 9, -8}}), coat, coat.darker(170));
        shape(p, ellipse(0, -1, 8.5, 13).united(ellipse(0, 8, 7.5, 6)), coat, coat.darker(170));
        oval(p, 0, 9.5, 6.8, 4.5, rgb(215, 165, 130), 0);
        oval(p, -2.8, 10, 1.2, 0.9, rgb(60, 30, 20), 0);
        oval(p, 2.8, 10, 1.2, 0.9, rgb(60, 30, 20), 0);
        // A white blaze down the face, without outline.
        shape(p, polygon({{-1.4, -8}, {1.4, -8}, {1.8, 4}, {-1.8, 4}}), rgb(250, 245, 235),
              QColor(0, 0, 0, 0));
        // The forelock and the mane.
        QPainterPath lock;
        lock.moveTo(-4, -12);
        lock.cubicTo(-2, -15, 3, -15, 4, -12);
        lock.cubicTo(3, -9, 1, -7, -1, -5);
        lock.cubicTo(-1, -8, -3, -9, -4, -12);
        shape(p, lock, rgb(60, 30, 20), QColor(0, 0, 0, 0));
        eye(p, -5.5, -3, 1.6);
        eye(p, 5.5, -3, 1.6);
        break;
    }
    case 7: { // Goat
        const QColor coat = rgb(245, 240, 225);
        for (const double s : {-1.0, 1.0}) {
            QPainterPath horn;
            horn.moveTo(s * 3, -9);
            horn.cubicTo(s * 5, -18, s * 13, -19, s * 14, -12);
            horn.cubicTo(s * 12, -16, s * 7, -15, s * 6, -8);
            horn.closeSubpath();
            shape(p, horn, rgb(170, 140, 110), rgb(100, 80, 60));
            QTransform t;
            t.translate(s * 11.5, -3);
            t.rotate(s * 25);
            shape(p, t.map(ellipse(0, 0, 6, 2.6)), coat, rgb(160, 150, 130));
        }
        // The beard is drawn before the head, so only its lower part shows below the chin.
        shape(p, polygon({{-3.5, 10}, {3.5, 10}, {0, 20}}), coat, rgb(160, 150, 130));
        shape(p, ellipse(0, 0, 8.5, 11.5), coat, rgb(160, 150, 130));
        for (const double s : {-1.0, 1.0}) {
            oval(p, s * 4.2, -2.5, 2.2, 1.9, rgb(230, 190, 80), 160, 0.4);
            p.setPen(Qt::NoPen);
            p.setBrush(rgb(20, 20, 20));
            // The goat's pupils are horizontal bars, drawn as small rounded rectangles over the
            // yellow eyes.
            p.drawRoundedRect(QRectF(s * 4.2 - 1.5, -3, 3, 1), 0.5, 0.5);
        }
        oval(p, -1.6, 7.5, 1, 0.8, rgb(90, 70, 60), 0);
        oval(p, 1.6, 7.5, 1, 0.8, rgb(90, 70, 60), 0);
        break;
    }
    case 8: { // Monkey
        const QColor fur = rgb(140, 85, 45);
        const QColor face = rgb(245, 205, 160);
        for (const double s : {-1.0, 1.0}) {
            // Round ears on both sides with face-coloured insides, drawn before the head.
            oval(p, s * 13, 0, 5, 5, fur);
            oval(p, s * 13, 0, 3, 3, face, 0);
        }
        oval(p, 0, 0, 12.5, 12.5, fur);
        shape(p, polygon({{-3, -12}, {0, -16}, {1.5, -11.5}, {4, -14}, {4, -10}}), fur, fur.darker(160), 0.4);
        // The face patch is the union of two eye circles and a muzzle, so it reads as one
        // unoutlined shape.
        shape(p, ellipse(-4.5, -2, 5, 5).united(ellipse(4.5, -2, 5, 5)).united(ellipse(0, 5, 8, 6.5)), face,
              QColor(0, 0, 0, 0));
        eye(p, -4.5, -2);
        eye(p, 4.5, -2);
        oval(p, -1.2, 3.5, 0.7, 0.6, rgb(90, 50, 30), 0);
        oval(p, 1.2, 3.5, 0.7, 0.6, rgb(90, 50, 30), 0);
        p.setPen(QPen(rgb(110, 60, 40), 0.7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The smile is the arc from 200 degrees sweeping 140 counterclockwise to 340, the lower
        // part of the ellipse.
        p.drawArc(QRectF(-4, 3, 8, 5.5), 200 * 16, 140 * 16);
        break;
    }
    case 9: { // Rooster
        const QColor red = rgb(225, 35, 35);
        // The comb is three overlapping circles united into one outline.
        shape(p,
              ellipse(-5.5, -10, 3.6, 3.8)
                  .united(ellipse(0, -12.5, 4, 4.5))
                  .united(ellipse(5.5, -10, 3.6, 3.8)),
              red, red.darker(160));
        shape(p, ellipse(0, 2, 10.5, 11.5), rgb(252, 250, 245), rgb(170, 160, 150));
        oval(p, -7, 3.5, 2.2, 1.4, rgb(255, 170, 160), 0);
        oval(p, 7, 3.5, 2.2, 1.4, rgb(255, 170, 160), 0);
        // The wattle is drawn before the beak, so the beak covers its top.
        shape(p, ellipse(0, 11.5, 2.6, 3.6), red, red.darker(160));
        shape(p, polygon({{-3.2, 3}, {3.2, 3}, {0, 9.5}}), rgb(250, 190, 40), rgb(170, 110, 20), 0.5);
        line(p, QPointF(-3, 3), QPointF(3, 3), rgb(170, 110, 20), 0.5);
        eye(p, -4.6, -1.5);
        eye(p, 4.6, -1.5);
        break;
    }
    case 10: { // Dog
        const QColor coat = rgb(215, 160, 90);
        const QColor ear = rgb(120, 70, 35);
        // The head comes first, then the ears over its sides, so they hang down across the head's
        // edge.
        shape(p, ellipse(0, 1, 11, 11), coat, coat.darker(170));
        for (const double s : {-1.0, 1.0}) {
            QTransform t;
            t.translate(s * 11.5, 1);
            t.rotate(s * 18);
            shape(p, t.map(ellipse(0, 0, 4.5, 9)), ear, ear.darker(150));
        }
        // A patch around the right eye only; the eye drawn last sits on top of it.
        oval(p, 4.8, -2.5, 3.6, 3.2, rgb(150, 95, 45), 0);
        oval(p, 0, 7, 7, 5, rgb(250, 235, 210), 0);
        oval(p, 0, 4.6, 2.8, 2.1, rgb(30, 25, 25), 0);
        p.setPen(QPen(rgb(60, 40, 30), 0.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, 6.5), QPointF(0, 8.5));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(-3.2, 6.2, 3.2, 3.2), 180 * 16, 180 * 16);
        p.drawArc(QRectF(0, 6.2, 3.2, 3.2), 180 * 16, 180 * 16);
        shape(p, ellipse(0, 10.6, 1.6, 1.8), rgb(245, 120, 140), rgb(170, 70, 90), 0.4);
        eye(p, -4.8, -2.5);
        eye(p, 4.8, -2.5);
        break;
    }
    case 11: { // Pig
        const QColor skin = rgb(250, 175, 185);
        for (const double s : {-1.0, 1.0})
            shape(p, polygon({{s * 4, -9}, {s * 12, -15}, {s * 11, -5}}), skin.darker(112), skin.darker(160));
        shape(p, ellipse(0, 2, 12.5, 11.5), skin, skin.darker(160));
        oval(p, -7.5, 5, 2.6, 1.6, rgb(255, 130, 150), 0);
        oval(p, 7.5, 5, 2.6, 1.6, rgb(255, 130, 150), 0);
        // An outlined snout with two dark nostrils.
        shape(p, ellipse(0, 5.5, 5.8, 4.2), rgb(245, 140, 155), rgb(190, 90, 110));
        oval(p, -2, 5.5, 1.2, 1.7, rgb(150, 60, 80), 0);
        oval(p, 2, 5.5, 1.2, 1.7, rgb(150, 60, 80), 0);
        eye(p, -5, -2.5);
        eye(p, 5, -2.5);
        break;
    }
    default:
        break;
    }
}

QImage animalPicture(int animal) {
    // The traditional characters of the twelve animals.
    static const std::array<const char16_t*, 12> kCharacters{u"鼠", u"牛", u"虎", u"兔", u"龍", u"蛇",
                                                             u"馬", u"羊", u"猴", u"雞", u"狗", u"豬"};
    return supersampled(cal::kPictureSize, [&](QPainter& p) {
        // The card is inset by 0.6 so its outline stays inside the picture.
        const QRectF card(0.6, 0.6, 52.8, 68.8);
        QLinearGradient red(0, 0, 0, 70);
        red.setColorAt(0, rgb(215, 40, 35));
        red.setColorAt(1, rgb(140, 10, 18));
        p.setPen(QPen(rgb(120, 60, 10), 0.8));
        p.setBrush(red);
        p.drawRoundedRect(card, 4.5, 4.5);
        p.setPen(QPen(rgb(240, 196, 80), 0.9));
        p.setBrush(Qt::NoBrush);
        // A gold inner frame 1.8 units inside the card's edge.
        p.drawRoundedRect(card.adjusted(1.8, 1.8, -1.8, -1.8), 3, 3);
        // Small gold corner ornaments.
        for (const QPointF c : {QPointF(5, 5), QPointF(49, 5), QPointF(5, 65), QPointF(49, 65)})
            shape(p, star(c, 2.2, 0.9, -kPi / 2, 4), rgb(250, 210, 100), QColor(0, 0, 0, 0));
        // The window with the face.
        QRadialGradient window(QPointF(27, 24), 24);
        window.setColorAt(0, rgb(255, 250, 230));
        window.setColorAt(1, rgb(245, 215, 150));
        // The window's gold ring uses a 1.6 pen, so its inner half reaches radius 22 - 0.8 = 21.2.
        // The clip below uses exactly that radius, so the face never covers the ring.
        shape(p, ellipse(27, 27, 22, 22), window, rgb(240, 196, 80), 1.6);
        // save and restore fence the clip, translation and scale, so the lettering below is drawn
        // in card units without a clip.
        p.save();
        p.setClipPath(ellipse(27, 27, 21.2, 21.2));
        // Moves the face's origin to 1.5 below the window's centre and shrinks it to 92 percent. A
        // feature 20 units out then ends about 18.4 from there.
        p.translate(27, 28.5);
        p.scale(0.92, 0.92);
        animalFace(p, animal);
        p.restore();
        // The character is taken from kCharacters at the same index as the face, so animal must be
        // 0 to 11. It is centred below the window at y 59.5 and made 11 units high.
        const QPainterPath glyph =
            lettering(QString::fromUtf16(kCharacters[std::size_t(animal)]),
                      QStringLiteral("WenQuanYi Micro Hei"), true, QPointF(27, 59.5), 11);
        // The same shadow-then-fill as the zodiac signs: a dark red stroke shifted down and right,
        // then the gold fill.
        p.setPen(QPen(rgb(110, 0, 0), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(glyph.translated(0.4, 0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(255, 215, 90));
        p.drawPath(glyph);
    });
}

// ---------------------------------------------------------------------------------------------------------
// Holiday pictures

constexpr QRectF kCard(0.6, 0.6, 52.8, 68.8);

// The same rectangle as the animal card. Each call builds a fresh path; card() and cardBorder()
// both use it.
QPainterPath cardPath() {
    QPainterPath path;
    path.addRoundedRect(kCard, 4.5, 4.5);
    return path;
}

// The rounded card every holiday picture stands on, in a vertical gradient; the painter is clipped to it
// afterwards.
void card(QPainter& p, const QColor& top, const QColor& bottom, const QColor& border) {
    // The gradient spans the picture's full height, 0 to 70.
    QLinearGradient g(0, 0, 0, 70);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(cardPath());
    // After the fill, the painter is clipped to the card, replacing any earlier clip, so scenes
    // can run off the edge and still be cut at the rounded corners. The clip stays until
    // cardBorder() switches it off, which is why every holiday painter begins with card() and ends
    // with cardBorder().
    p.setClipPath(cardPath());
    // A border pen and no brush are left set, but the painters below set their own before drawing.
    p.setPen(QPen(border, 1.2));
    p.setBrush(Qt::NoBrush);
}

void cardBorder(QPainter& p, const QColor& border) {
    // Clipping is turned off first; otherwise the half of the border stroke outside the card's
    // path would be cut away. The border is drawn last, so it lies over the whole scene.
    p.setClipping(false);
    p.setPen(QPen(border, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cardPath());
}

// A glow of light around a point.
void glow(QPainter& p, QPointF c, double r, const QColor& colour) {
    // The gradient fades from the colour at the centre to the same colour with alpha 0 at radius
    // r. Only the alpha changes, so the edge blends in without a dark rim.
    QRadialGradient g(c, r);
    QColor clear = colour;
    clear.setAlpha(0);
    g.setColorAt(0, colour);
    g.setColorAt(1, clear);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Four-pointed stars with an inner radius of 0.3 times size and no outline.
void sparkles(QPainter& p, std::initializer_list<QPointF> at, const QColor& colour, double size) {
    for (const QPointF c : at)
        shape(p, star(c, size, size * 0.3, -kPi / 2, 4), colour, QColor(0, 0, 0, 0));
}

// A flag waving on a pole. `paintFlag` paints the flag flat into the rectangle it is given.
using FlagPaint = std::function<void(QPainter&, const QRectF&)>;

void wavingFlag(QPainter& p, const FlagPaint& paintFlag) {
    // The sky card; the clip it sets keeps the clouds, flag and pole inside the rounded card.
    card(p, rgb(170, 215, 250), rgb(235, 245, 255), rgb(90, 140, 190));
    // Clouds.
    for (const auto& [x, y, s] : {std::tuple{38.0, 58.0, 1.0}, std::tuple{14.0, 62.0, 0.8}}) {
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(255, 255, 255, 220));
        // Each cloud is three overlapping ellipses scaled by s.
        p.drawEllipse(QPointF(x, y), 8 * s, 4 * s);
        p.drawEllipse(QPointF(x - 5 * s, y + 1.5 * s), 5 * s, 3 * s);
        p.drawEllipse(QPointF(x + 5 * s, y + 1.5 * s), 5.5 * s, 3 * s);
    }
    // The flag, drawn flat, then laid on the wind column by column.
    constexpr double kFlagW = 40, kFlagH = 26;
    // The flat flag is 40 x 26 units at four times the resolution, so 160 x 104 pixels. paintFlag
    // draws into (0, 0, 40, 26) in units, because its painter is scaled too.
    const QSize flatSize(int(kFlagW * kSuper), int(kFlagH * kSuper));
    QImage flat(flatSize, QImage::Format_ARGB32_Premultiplied);
    flat.fill(Qt::transparent);
    {
        QPainter f(&flat);
        f.setRenderHint(QPainter::Antialiasing);
        f.scale(kSuper, kSuper);
        paintFlag(f, QRectF(0, 0, kFlagW, kFlagH));
    }
    // The flag's edge at the pole sits at x 9.5, and its top at y 9.
    const double left = 9.5, top = 9;
    // One strip per pixel column of the flat image.
    const int columns = flatSize.width();
    for (int c = 0; c < columns; ++c) {
        // t runs from 0 at the pole to just below 1 at the free end. The phase covers 2.2π, a
        // little over one full wave.
        const double t = double(c) / columns;
        const double phase = t * 2.2 * kPi;
        // The vertical offset grows with t, so the flag hangs nearly straight at the pole and
        // waves most at its end, at most 2.4 x 1.25 = 3 units. Column 40 has t = 0.25 and phase
        // 0.55π; sin is about 0.99, so dy is about 1.19.
        const double dy = std::sin(phase) * 2.4 * (0.25 + t);
        // The shade follows the wave's slope and grows towards the free end. At column 40 the
        // cosine is about -0.16; times 0.35 that gives -0.055, a black overlay of alpha 4.
        const double shade = std::cos(phase) * (0.25 + t * 0.4);
        // Each strip is a quarter unit wide, one output pixel at the painter's scale, plus 0.02 of
        // overlap so no seams show between strips. Its height shrinks by up to 6 percent towards
        // the free end.
        const QRectF target(left + c / double(kSuper), top + dy, 1.0 / kSuper + 0.02,
                            kFlagH * (1 - t * 0.06));
        // The source rectangle is a single pixel column of the flat image.
        p.drawImage(target, flat, QRectF(c, 0, 1, flatSize.height()));
        // A positive shade lightens with white up to alpha int(0.65 x 70) = 45; a negative one
        // darkens with black up to int(0.65 x 90) = 58.
        p.fillRect(target, shade > 0 ? rgb(255, 255, 255, int(shade * 70)) : rgb(0, 0, 0, int(-shade * 90)));
    }
    // The pole and its gold knob.
    QLinearGradient pole(6.5, 0, 9.5, 0);
    pole.setColorAt(0, rgb(120, 90, 60));
    pole.setColorAt(0.5, rgb(230, 200, 160));
    pole.setColorAt(1, rgb(100, 70, 45));
    p.setPen(Qt::NoPen);
    p.setBrush(pole);
    // The pole is drawn after the flag, so it overlaps the flag's edge by a tenth of a unit and
    // stands in front of it.
    p.drawRect(QRectF(7, 7, 2.6, 62));
    QRadialGradient knob(QPointF(7.6, 5), 3);
    knob.setColorAt(0, rgb(255, 240, 170));
    knob.setColorAt(1, rgb(200, 150, 40));
    p.setBrush(knob);
    p.drawEllipse(QPointF(8.3, 5.8), 2.6, 2.6);
    cardBorder(p, rgb(90, 140, 190));
}

void stripes(QPainter& p, const QRectF& r, std::initializer_list<QColor> colours, bool vertical) {
    // n bands each take 1 / n of the rectangle, in list order from the top or from the left.
    const int n = int(colours.size());
    int i = 0;
    p.setPen(Qt::NoPen);
    for (const QColor& c : colours) {
        p.setBrush(c);
        if (vertical)
            p.drawRect(QRectF(r.left() + r.width() * i / n, r.top(), r.width() / n + 0.05, r.height()));
        else
            p.drawRect(QRectF(r.left(), r.top() + r.height() * i / n, r.width(), r.height() / n + 0.05));
        ++i;
    }
}

void usFlag(QPainter& p, const QRectF& r) {
    const QColor red = rgb(190, 20, 40), blue = rgb(30, 40, 110);
    p.setPen(Qt::NoPen);
    // Thirteen stripes, each r.height() / 13 high, with red on even indices, so the top and bottom
    // stripes are red.
    for (int i = 0; i < 13; ++i) {
        p.setBrush(i % 2 ? QColor(Qt::white) : red);
        p.drawRect(QRectF(r.left(), r.top() + r.height() * i / 13, r.width(), r.height() / 13 + 0.05));
    }
    // The canton covers the top seven stripes and 42 percent of the width.
    const QRectF canton(r.left(), r.top(), r.width() * 0.42, r.height() * 7 / 13);
    p.setBrush(blue);
    p.drawRect(canton);
    p.setBrush(Qt::white);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            // Four rows of five stars, with odd rows shifted right by a quarter column. Dividing
            // by 5.3 rather than 5 leaves room, so the shifted last star at 4.75 / 5.3 ≈ 0.90 of
            // the canton's width stays inside it.
            const double x = canton.left() + canton.width() * (col + 0.5 + (row % 2) * 0.25) / 5.3;
            const double y = canton.top() + canton.height() * (row + 0.5) / 4;
            p.drawPath(star(QPointF(x, y), 1.25, 0.5));
        }
}

void russianFlag(QPainter& p, const QRectF& r) {
    stripes(p, r, {QColor(Qt::white), rgb(0, 57, 166), rgb(213, 43, 30)}, false);
}

void frenchFlag(QPainter& p, const QRectF& r) {
    stripes(p, r, {rgb(0, 35, 149), QColor(Qt::white), rgb(237, 41, 57)}, true);
}

void germanFlag(QPainter& p, const QRectF& r) {
    stripes(p, r, {rgb(20, 20, 20), rgb(221, 0, 0), rgb(255, 206, 0)}, false);
}

void spanishFlag(QPainter& p, const QRectF& r) {
    const QColor red = rgb(198, 11, 30), yellow = rgb(255, 196, 0);
    // Four equal bands with the middle two yellow give a red quarter, a yellow half and a red
    // quarter.
    stripes(p, r, {red, yellow, yellow, red}, false);
    // A small shield where the arms stand.
    const QRectF shield(r.left() + r.width() * 0.22, r.top() + r.height() * 0.33, r.width() * 0.13,
                        r.height() * 0.36);
    // The shield's outline: straight top and sides down to the middle, then two quadratic curves
    // meeting in a point at the bottom centre.
    QPainterPath path;
    path.moveTo(shield.topLeft());
    path.lineTo(shield.topRight());
    path.lineTo(shield.right(), shield.center().y());
    path.quadTo(shield.right(), shield.bottom(), shield.center().x(), shield.bottom());
    path.quadTo(shield.left(), shield.bottom(), shield.left(), shield.center().y());
    path.closeSubpath();
    shape(p, path, rgb(180, 30, 40), rgb(120, 80, 10), 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(240, 190, 60));
    // A gold quarter in the shield's upper right.
    p.drawRect(QRectF(shield.left() + shield.width() * 0.5, shield.top(), shield.width() * 0.5,
                      shield.height() * 0.5));
}

void unionFlag(QPainter& p, const QRectF& r) {
    const QColor blue = rgb(1, 33, 105), red = rgb(200, 16, 46);
    // The clip to r keeps the thick diagonal strokes, whose ends run past the corners, inside the
    // flag. restore drops the clip and pen again.
    p.save();
    p.setClipRect(r);
    p.fillRect(r, blue);
    const double h = r.height();
    // White diagonals h / 5 wide, red ones h / 15 over them, then a white cross h / 3 and a red
    // cross h / 5. For the 26-high flag that is 5.2, about 1.73, about 8.67 and 5.2. The crosses
    // come last, so they cover where the diagonals meet.
    p.setPen(QPen(Qt::white, h / 5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setPen(QPen(red, h / 15, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left(), r.center().y() - h / 6, r.width(), h / 3));
    p.drawRect(QRectF(r.center().x() - h / 6, r.top(), h / 3, h));
    p.setBrush(red);
    p.drawRect(QRectF(r.left(), r.center().y() - h / 10, r.width(), h / 5));
    p.drawRect(QRectF(r.center().x() - h / 10, r.top(), h / 5, h));
    p.restore();
}

// A fir tree with its star, baubles and garland.
void newYear(QPainter& p) {
    // A night-sky card; the small white dots below are stars.
    card(p, rgb(20, 40, 100), rgb(60, 90, 170), rgb(20, 30, 70));
    for (const QPointF c : {QPointF(6, 8), QPointF(46, 12), QPointF(10, 30), QPointF(47, 36), QPointF(40, 4),
                            QPointF(5, 50), QPointF(49, 55), QPointF(24, 5)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(255, 255, 255, 200));
        p.drawEllipse(c, 0.9, 0.9);
    }
    // Snow on the ground.
    p.setBrush(rgb(240, 245, 255));
    // The snow ellipse is centred below the card's bottom edge, so only its upper arc shows and
    // the card's clip cuts off the rest.
    p.drawEllipse(QPointF(27, 72), 34, 9);
    p.setBrush(rgb(110, 70, 40));
    // The trunk is drawn before the tiers, which cover its top.
    p.drawRect(QRectF(24.5, 57, 5, 7));
    const QColor green = rgb(30, 140, 60);
    for (const auto& [top, bottom, half] :
         {std::tuple{30.0, 60.0, 20.0}, std::tuple{20.0, 47.0, 15.5}, std::tuple{11.0, 35.0, 11.0}}) {
        // Each tier is a triangle from (27, top) down to a base `half` wide on each side. The
        // tiers are listed bottom first, so the smaller upper ones overlap the larger ones. The
        // horizontal gradient, lighter in the middle, is rebuilt per tier to match its width.
        QLinearGradient g(27 - half, 0, 27 + half, 0);
        g.setColorAt(0, green.darker(130));
        g.setColorAt(0.5, green.lighter(120));
        g.setColorAt(1, green.darker(140));
        shape(p, polygon({{27, top}, {27 + half, bottom}, {27 - half, bottom}}), g, rgb(10, 70, 30), 0.6);
    }
    p.setPen(QPen(rgb(250, 215, 90), 0.9));
    p.setBrush(Qt::NoBrush);
    // Garlands are arcs from 200 to 340 degrees, the lower part of each ellipse, so they sag
    // across the tree.
    p.drawArc(QRectF(14, 30, 26, 14), 200 * 16, 140 * 16);
    p.drawArc(QRectF(10, 43, 34, 16), 200 * 16, 140 * 16);
    const std::array<QColor, 4> baubles{rgb(230, 40, 40), rgb(250, 200, 40), rgb(80, 170, 250),
                                        rgb(240, 90, 200)};
    int i = 0;
    for (const QPointF c : {QPointF(21, 31), QPointF(33, 36), QPointF(17, 45), QPointF(28, 49),
                            QPointF(38, 53), QPointF(13, 56), QPointF(25, 24), QPointF(40, 44)}) {
        // Bauble colours cycle with i % 4. There are eight baubles, so each colour is used twice;
        // the fifth (i = 4) is red again.
        const QColor col = baubles[std::size_t(i++ % 4)];
        // The gradient's centre sits up and left of each bauble as a highlight.
        QRadialGradient g(c - QPointF(0.6, 0.6), 2.2);
        g.setColorAt(0, col.lighter(170));
        g.setColorAt(1, col);
        shape(p, ellipse(c.x(), c.y(), 1.8, 1.8), g, col.darker(170), 0.3);
    }
    // The glow goes under the star, which is drawn last, on top of the tree.
    glow(p, QPointF(27, 10), 8, rgb(255, 240, 150, 160));
    shape(p, star(QPointF(27, 10), 5.2, 2.2), rgb(255, 215, 60), rgb(200, 130, 20), 0.5);
    cardBorder(p, rgb(20, 30, 70));
}

// Books with a graduate's cap on top: students and knowledge.
void knowledge(QPainter& p) {
    card(p, rgb(255, 246, 220), rgb(240, 220, 180), rgb(170, 130, 80));
    // Draws one closed book lying flat. It paints a rounded cover, then a cream page block inset 2
    // at the left and 1 at the right, ruled lines, and finally a spine strip in the cover colour
    // with a gold line along it.
    const auto book = [&](QRectF r, const QColor& cover) {
        shape(
            p,
            [&] {
                QPainterPath path;
                path.addRoundedRect(r, 1, 1);
                return path;
            }(),
            cover, cover.darker(170), 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(252, 248, 235));
        p.drawRect(QRectF(r.left() + 2, r.top() + 1.2, r.width() - 3, r.height() - 2.4));
        // The ruled lines stop 1.5 above the bottom. For an 8-high book starting at y 55 they fall
        // at 57.2, 58.5, 59.8 and 61.1.
        for (double y = r.top() + 2.2; y < r.bottom() - 1.5; y += 1.3)
            line(p, QPointF(r.left() + 2.5, y), QPointF(r.right() - 1.5, y), rgb(200, 190, 170), 0.25);
        p.setBrush(cover);
        p.drawRect(QRectF(r.left(), r.top(), 2.6, r.height()));
        line(p, QPointF(r.left() + 0.8, r.top() + 2), QPointF(r.left() + 0.8, r.bottom() - 2),
             rgb(250, 210, 90), 0.5);
    };
    // Books go from the bottom up, each overlapping the one below.
    book(QRectF(7, 55, 40, 8), rgb(40, 90, 170));
    book(QRectF(10, 47, 36, 8), rgb(190, 40, 40));
    book(QRectF(8, 39, 38, 8), rgb(40, 140, 80));
    // The cap: a square board seen at an angle, the crown under it, a gold tassel.
    shape(p, polygon({{17, 28}, {37, 28}, {37, 35}, {27, 38}, {17, 35}}), rgb(40, 40, 50), rgb(10, 10, 15),
          0.5);
    // The board is a diamond drawn after the crown, so it covers the crown's top. The tassel cord
    // runs from the board's centre to (42, 25) and then down to its fringe, and the gold button
    // over the centre hides where the cord starts.
    shape(p, polygon({{27, 14}, {48, 22}, {27, 30}, {6, 22}}), rgb(50, 50, 62), rgb(10, 10, 15), 0.6);
    line(p, QPointF(27, 22), QPointF(42, 25), rgb(250, 200, 60), 0.8);
    line(p, QPointF(42, 25), QPointF(42, 33), rgb(250, 200, 60), 0.8);
    shape(p, polygon({{40.8, 32}, {43.2, 32}, {44, 37}, {40, 37}}), rgb(250, 200, 60), rgb(180, 130, 30),
          0.3);
    oval(p, 27, 22, 1.4, 0.8, rgb(250, 200, 60), 150, 0.3);
    sparkles(p, {QPointF(10, 10), QPointF(46, 10)}, rgb(240, 180, 60), 2.5);
    cardBorder(p, rgb(170, 130, 80));
}

// A gold star order with a red enamel star, on its ribbon.
void order(QPainter& p) {
    card(p, rgb(130, 20, 30), rgb(70, 5, 15), rgb(60, 0, 10));
    // The ribbon bar.
    p.setPen(Qt::NoPen);
    // The ribbon bar, with two gold stripes near its ends.
    const QRectF bar(15, 6, 24, 10);
    p.setBrush(rgb(150, 20, 35));
    p.drawRect(bar);
    p.setBrush(rgb(240, 200, 80));
    p.drawRect(QRectF(bar.left() + 2.5, bar.top(), 1.6, bar.height()));
    p.drawRect(QRectF(bar.right() - 4.1, bar.top(), 1.6, bar.height()));
    // The short gold line hangs the order from the bar.
    line(p, QPointF(27, 16), QPointF(27, 22), rgb(230, 190, 80), 1.2);
    // A warm glow behind the rays.
    glow(p, QPointF(27, 42), 22, rgb(255, 200, 80, 90));
    // A sunburst of gold rays, then the red star.
    QPolygonF rays;
    // 32 corners alternate between radius 19 (even) and 12 (odd), π/16 apart starting straight up,
    // which makes 16 gold rays.
    for (int i = 0; i < 32; ++i) {
        const double a = -kPi / 2 + i * kPi / 16, r = i % 2 ? 12 : 19;
        rays << QPointF(27 + std::cos(a) * r, 42 + std::sin(a) * r);
    }
    QPainterPath rayPath;
    rayPath.addPolygon(rays);
    QRadialGradient gold(QPointF(24, 38), 20);
    gold.setColorAt(0, rgb(255, 240, 170));
    gold.setColorAt(1, rgb(200, 140, 30));
    shape(p, rayPath, gold, rgb(140, 90, 10), 0.4);
    QRadialGradient enamel(QPointF(25, 39), 14);
    enamel.setColorAt(0, rgb(255, 90, 80));
    enamel.setColorAt(1, rgb(170, 10, 20));
    // The red enamel star (five points by default) over the rays, with a gold outline.
    shape(p, star(QPointF(27, 42.5), 14, 5.6), enamel, rgb(240, 200, 90), 0.9);
    QRadialGradient medal(QPointF(26, 41), 5);
    medal.setColorAt(0, rgb(255, 245, 190));
    medal.setColorAt(1, rgb(210, 150, 40));
    // A gold medallion at the star's centre, carrying a small red star.
    shape(p, ellipse(27, 42.5, 4.6, 4.6), medal, rgb(140, 90, 10), 0.5);
    shape(p, star(QPointF(27, 42.5), 2.6, 1.0), rgb(200, 20, 30), QColor(0, 0, 0, 0));
    cardBorder(p, rgb(60, 0, 10));
}

void hearts(QPainter& p) {
    card(p, rgb(255, 210, 225), rgb(255, 160, 190), rgb(200, 80, 120));
    // The gradient centre and the white glint both sit up and left of the heart's centre, scaled
    // by size so both hearts share the same look.
    const auto shaded = [&](QPointF c, double size, const QColor& colour) {
        QRadialGradient g(c - QPointF(size * 0.2, size * 0.25), size * 0.8);
        g.setColorAt(0, colour.lighter(150));
        g.setColorAt(1, colour);
        shape(p, heart(c, size), g, colour.darker(160), 0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(255, 255, 255, 150));
        p.drawEllipse(c + QPointF(-size * 0.25, -size * 0.2), size * 0.09, size * 0.13);
    };
    shaded(QPointF(20, 28), 24, rgb(240, 80, 130));
    // The second, larger heart is drawn after the first and overlaps it.
    shaded(QPointF(32, 41), 28, rgb(220, 20, 50));
    sparkles(p, {QPointF(9, 10), QPointF(45, 14), QPointF(44, 62), QPointF(10, 58)}, rgb(255, 255, 255, 230),
             2.6);
    cardBorder(p, rgb(200, 80, 120));
}

// The black and orange ribbon of St George, in a loop with two tails.
void georgeRibbon(QPainter& p) {
    card(p, rgb(250, 240, 220), rgb(230, 210, 175), rgb(150, 110, 60));
    // Five stripes across the ribbon, black, orange, black, orange, black: the black ribbon, then the orange
    // band two fifths wide with a black fifth cut from its middle.
    const auto ribbonStroke = [&](const QPainterPath& path) {
        // The black stroke is w + 0.6 = 9.6 wide. The orange is a stroke outline 5.4 wide minus
        // one 1.8 wide. Measured from the centre line outward, that gives black to 0.9, orange
        // from 0.9 to 2.7, and black from 2.7 to 4.8 on each side.
        const double w = 9;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(rgb(25, 20, 20), w + 0.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPath(path);
        QPainterPathStroker outer;
        outer.setWidth(w * 3 / 5);
        outer.setCapStyle(Qt::FlatCap);
        outer.setJoinStyle(Qt::RoundJoin);
        QPainterPathStroker inner;
        inner.setWidth(w / 5);
        inner.setCapStyle(Qt::FlatCap);
        inner.setJoinStyle(Qt::RoundJoin);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(245, 130, 20));
        // Subtracting the narrow stroke outline from the wider one lets the black centre show
        // through the orange instead of painting a third stroke.
        p.drawPath(outer.createStroke(path).subtracted(inner.createStroke(path)));
    };
    // Two tails crossing under the loop.
    QPainterPath left;
    left.moveTo(27, 34);
    left.cubicTo(22, 44, 17, 54, 13, 64);
    QPainterPath right;
    right.moveTo(27, 34);
    right.cubicTo(32, 44, 37, 54, 41, 64);
    // The tails are drawn before the loop, so the loop lies over their start.
    ribbonStroke(left);
    ribbonStroke(right);
    QPainterPath loop;
    loop.moveTo(27, 36);
    loop.cubicTo(10, 20, 18, 5, 27, 8);
    loop.cubicTo(36, 5, 44, 20, 27, 36);
    ribbonStroke(loop);
    // The ends are cut in a swallowtail: a notch of the card's colour in each.
    for (const QPainterPath* tail : {&left, &right}) {
        // The end point and direction of each tail are read from the path, so the notch follows
        // the curve.
        const QPointF end = tail->pointAtPercent(1);
        // angleAtPercent gives degrees counterclockwise, with 0 pointing right. The sine is
        // negated because y grows downward here.
        const double angle = tail->angleAtPercent(1) * kPi / 180;
        const QPointF along(std::cos(angle), -std::sin(angle));
        const QPointF across(-along.y(), along.x());
        p.setPen(Qt::NoPen);
        // A flat colour close to the card's gradient near its foot, which runs from (250, 240,
        // 220) at y 0 to (230, 210, 175) at y 70, so the notch reads as background.
        p.setBrush(rgb(231, 212, 178));
        // A triangle with its apex 3.5 units back inside the ribbon and its base 1.5 beyond the
        // end and 12 across, wider than the 9.6 ribbon, so it cuts a V into the end.
        p.drawPath(
            polygon({end - along * 3.5, end + along * 1.5 + across * 6, end + along * 1.5 - across * 6}));
    }
    cardBorder(p, rgb(150, 110, 60));
}

// A tulip on a curved stem.
void tulip(QPainter& p, QPointF head, QPointF root, const QColor& colour, double size) {
    // The stem is a quadratic from the root to just below the flower's centre. Its control point
    // is the midpoint pushed 2 to the right, which bends it.
    QPainterPath stem;
    stem.moveTo(root);
    stem.quadTo(QPointF((root.x() + head.x()) / 2 + 2, (root.y() + head.y()) / 2),
                head + QPointF(0, size * 0.5));
    p.setPen(QPen(rgb(40, 130, 50), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    QTransform t;
    // The leaf sits 55 percent of the way from root to head and leans towards whichever side the
    // flower lies on.
    t.translate(root.x() + (head.x() - root.x()) * 0.55, root.y() + (head.y() - root.y()) * 0.55);
    t.rotate(head.x() < root.x() ? -35 : 35);
    shape(p, t.map(ellipse(0, 0, 1.8, 5)), rgb(60, 160, 70), rgb(30, 100, 40), 0.4);
    // The flower's outline has three points across the top: the outer corners at ±0.55 s and the
    // middle one 0.6 s up. Two cubics then round the cup to its bottom, 0.55 s below head.
    QPainterPath flower;
    const double s = size;
    flower.moveTo(head + QPointF(-s * 0.55, -s * 0.45));
    flower.lineTo(head + QPointF(-s * 0.25, -s * 0.1));
    flower.lineTo(head + QPointF(0, -s * 0.6));
    flower.lineTo(head + QPointF(s * 0.25, -s * 0.1));
    flower.lineTo(head + QPointF(s * 0.55, -s * 0.45));
    flower.cubicTo(head + QPointF(s * 0.6, s * 0.3), head + QPointF(s * 0.3, s * 0.55),
                   head + QPointF(0, s * 0.55));
    flower.cubicTo(head + QPointF(-s * 0.3, s * 0.55), head + QPointF(-s * 0.6, s * 0.3),
                   head + QPointF(-s * 0.55, -s * 0.45));
    QLinearGradient g(head.x() - s / 2, 0, head.x() + s / 2, 0);
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour.darker(115));
    shape(p, flower, g, colour.darker(170), 0.5);
}

void womensDay(QPainter& p) {
    card(p, rgb(255, 245, 205), rgb(255, 220, 170), rgb(210, 140, 80));
    const QPainterPath eight =
        lettering(QStringLiteral("8"), QStringLiteral("DejaVu Sans"), true, QPointF(27, 24), 34);
    // The 8 is first stroked in white 2.4 wide, a halo reaching 1.2 outside the letter. The
    // gradient fill and thin outline then cover its inner half.
    p.setPen(QPen(rgb(255, 255, 255), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(eight);
    QLinearGradient g(0, 7, 0, 41);
    g.setColorAt(0, rgb(250, 90, 150));
    g.setColorAt(1, rgb(190, 20, 80));
    shape(p, eight, g, rgb(140, 10, 60), 0.6);
    // All three stems start near (27, 68), so they gather where the ribbon drawn next ties them.
    tulip(p, QPointF(17, 50), QPointF(26, 68), rgb(240, 50, 70), 9);
    tulip(p, QPointF(27, 46), QPointF(27, 68), rgb(250, 190, 40), 9.5);
    tulip(p, QPointF(37, 50), QPointF(28, 68), rgb(240, 100, 180), 9);
    // A ribbon round the stems.
    shape(p, polygon({{22, 61}, {32, 61}, {31, 64}, {23, 64}}), rgb(90, 130, 240), rgb(40, 70, 170), 0.4);
    cardBorder(p, rgb(210, 140, 80));
}

void shamrock(QPainter& p) {
    card(p, rgb(150, 220, 130), rgb(40, 140, 70), rgb(20, 90, 40));
    glow(p, QPointF(27, 30), 24, rgb(255, 255, 200, 120));
    QPainterPath stem;
    stem.moveTo(27, 35);
    stem.cubicTo(28, 48, 32, 56, 38, 63);
    p.setPen(QPen(rgb(20, 100, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);
    // Three heart-shaped leaves, their points meeting in the middle.
    for (const double angle : {-90.0, 30.0, 150.0}) {
        // For each leaf, the transform moves to the centre, turns by angle + 90 degrees, then
        // moves 9.5 up in the turned frame. Leaf -90 therefore points straight up, and the three
        // are 120 degrees apart. A heart of size 19 has its tip 9.025 below its centre, just short
        // of the middle.
        QTransform place;
        place.translate(27, 31);
        place.rotate(angle + 90);
        place.translate(0, -9.5);
        // The gradient is in card coordinates, not in the mapped path's, so every leaf shares the
        // same light centre where they meet.
        QRadialGradient g(QPointF(27, 31), 18);
        g.setColorAt(0, rgb(120, 220, 100));
        g.setColorAt(1, rgb(30, 150, 60));
        shape(p, place.map(heart(QPointF(0, 0), 19)), g, rgb(20, 100, 40), 0.8);
    }
    // A small dot covers the point where the three tips meet.
    oval(p, 27, 31, 1.8, 1.8, rgb(40, 130, 60), 0);
    sparkles(p, {QPointF(9, 9), QPointF(45, 55)}, rgb(255, 240, 150), 2.5);
    cardBorder(p, rgb(20, 90, 40));
}

// A jester's cap with bells over a laughing face.
void aprilFool(QPainter& p) {
    card(p, rgb(255, 240, 120), rgb(255, 200, 60), rgb(200, 130, 20));
    QRadialGradient face(QPointF(25, 42), 16);
    face.setColorAt(0, rgb(255, 240, 150));
    face.setColorAt(1, rgb(250, 190, 40));
    shape(p, ellipse(27, 45, 14, 13), face, rgb(190, 120, 20), 0.8);
    // Laughing eyes and a wide mouth.
    p.setPen(QPen(rgb(80, 40, 20), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The eyes are upper arcs from 20 to 160 degrees, read as eyes squeezed shut with laughter.
    p.drawArc(QRectF(18.5, 39, 6, 5), 20 * 16, 140 * 16);
    p.drawArc(QRectF(29.5, 39, 6, 5), 20 * 16, 140 * 16);
    QPainterPath mouth;
    // The upper curve of the mouth is shallow and the lower one deep, giving an open grin with the
    // tongue drawn inside it.
    mouth.moveTo(19, 47);
    mouth.quadTo(27, 49, 35, 47);
    mouth.quadTo(27, 60, 19, 47);
    shape(p, mouth, rgb(170, 30, 40), rgb(90, 20, 20), 0.6);
    shape(p, ellipse(27, 54.5, 3.4, 1.8), rgb(250, 120, 130), QColor(0, 0, 0, 0));
    oval(p, 17, 50, 2.4, 1.4, rgb(255, 140, 90), 0);
    oval(p, 37, 50, 2.4, 1.4, rgb(255, 140, 90), 0);
    // The cap: three floppy points in red, green and violet, a bell on each.
    const std::array<QColor, 3> colours{rgb(220, 40, 40), rgb(40, 160, 70), rgb(130, 60, 200)};
    const std::array<QPointF, 3> tips{QPointF(8, 22), QPointF(27, 6), QPointF(46, 22)};
    for (std::size_t i = 0; i < 3; ++i) {
        // Point k has its base from x 14 + 9k to 23 + 9k at y 36. The first control point is
        // pulled 6 inward for the outer points (right for k 0, left for k 2) and left straight for
        // the middle one.
        const double k = double(i);
        QPainterPath point;
        point.moveTo(14 + k * 9.0, 36);
        point.quadTo(QPointF(tips[i].x() + (i == 1 ? 0 : (i == 0 ? 6 : -6)), tips[i].y() + 12), tips[i]);
        point.quadTo(QPointF(18 + k * 9.0, 22), QPointF(23 + k * 9.0, 34));
        point.closeSubpath();
        shape(p, point, colours[i], colours[i].darker(160), 0.6);
    }
    QLinearGradient band(0, 32, 0, 37);
    band.setColorAt(0, rgb(255, 230, 120));
    band.setColorAt(1, rgb(210, 150, 30));
    // The band is drawn after the points, so it covers their bases.
    shape(
        p,
        [] {
            QPainterPath b;
            b.addRoundedRect(QRectF(12, 32, 30, 5), 2.5, 2.5);
            return b;
        }(),
        band, rgb(160, 100, 20), 0.5);
    // Bells go on last, over the ends of the points.
    for (const QPointF t : tips) {
        QRadialGradient bell(t - QPointF(0.5, 0.5), 2.6);
        bell.setColorAt(0, rgb(255, 250, 200));
        bell.setColorAt(1, rgb(220, 160, 30));
        shape(p, ellipse(t.x(), t.y(), 2.4, 2.4), bell, rgb(150, 100, 20), 0.4);
    }
    cardBorder(p, rgb(200, 130, 20));
}

// Hammer and wrench crossed before a rising sun.
void labourDay(QPainter& p) {
    card(p, rgb(255, 220, 150), rgb(150, 210, 255), rgb(90, 130, 180));
    QRadialGradient sun(QPointF(27, 50), 26);
    sun.setColorAt(0, rgb(255, 230, 90));
    sun.setColorAt(1, rgb(255, 140, 40));
    // Twelve rays between angles π and 2π in steps of π / 11, both ends included. With y down
    // these form the upper half, running from radius 19 to 26, just outside the disc of radius 17.
    for (int i = 0; i < 12; ++i) {
        const double a = kPi + i * kPi / 11;
        line(p, QPointF(27 + std::cos(a) * 19, 50 + std::sin(a) * 19),
             QPointF(27 + std::cos(a) * 26, 50 + std::sin(a) * 26), rgb(255, 170, 50), 1.6);
    }
    shape(p, ellipse(27, 50, 17, 17), sun, rgb(230, 120, 30), 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(60, 160, 70));
    // The ground is drawn after the sun and hides everything below y 58, so the sun appears to
    // rise from the horizon.
    p.drawRect(QRectF(0, 58, 54, 12));
    // The wrench.
    p.save();
    // Both tools are drawn in their own frames rotated about (27, 36), by +40 and -40 degrees, so
    // they cross there. save and restore undo each rotation.
    p.translate(27, 36);
    p.rotate(40);
    QLinearGradient steel(-2, 0, 2, 0);
    steel.setColorAt(0, rgb(150, 160, 170));
    steel.setColorAt(0.5, rgb(235, 240, 245));
    steel.setColorAt(1, rgb(120, 130, 140));
    QPainterPath wrench;
    wrench.addRoundedRect(QRectF(-2, -14, 4, 28), 1.5, 1.5);
    // The shaft is united with two round heads. Subtracting a rectangle from the top head opens
    // the jaw, and subtracting a small circle opens the ring at the bottom.
    wrench = wrench.united(ellipse(0, -15, 5, 5)).united(ellipse(0, 15, 4.2, 4.2));
    wrench = wrench.subtracted(polygon({{-2.2, -22}, {2.2, -22}, {2.2, -15}, {-2.2, -15}}));
    wrench = wrench.subtracted(ellipse(0, 15, 1.8, 1.8));
    shape(p, wrench, steel, rgb(70, 80, 90), 0.6);
    p.restore();
    // The hammer.
    p.save();
    p.translate(27, 36);
    p.rotate(-40);
    QLinearGradient wood(-2, 0, 2, 0);
    wood.setColorAt(0, rgb(150, 90, 40));
    wood.setColorAt(0.5, rgb(220, 160, 90));
    wood.setColorAt(1, rgb(130, 80, 35));
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-1.8, -10, 3.6, 26), 1.5, 1.5);
    shape(p, handle, wood, rgb(90, 50, 20), 0.5);
    QPainterPath head;
    head.addRoundedRect(QRectF(-8, -16, 16, 6.5), 1.2, 1.2);
    // The steel gradient built for the wrench is reused for the hammer head; it is read in the
    // current rotated frame.
    shape(p, head, steel, rgb(70, 80, 90), 0.6);
    p.restore();
    cardBorder(p, rgb(90, 130, 180));
}

// Three balloons on strings.
void balloons(QPainter& p) {
    card(p, rgb(120, 200, 255), rgb(220, 245, 255), rgb(60, 130, 200));
    // Two clouds, each made of two overlapping white ellipses.
    for (const auto& [x, y] : {std::pair{12.0, 58.0}, std::pair{40.0, 14.0}}) {
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(255, 255, 255, 230));
        p.drawEllipse(QPointF(x, y), 7, 3.2);
        p.drawEllipse(QPointF(x + 4, y - 1.5), 4.5, 3);
    }
    struct Balloon {
        QPointF c;
        QColor colour;
    };
    const std::array<Balloon, 3> all{{{QPointF(17, 22), rgb(240, 50, 60)},
                                      {QPointF(35, 25), rgb(60, 120, 240)},
                                      {QPointF(26, 15), rgb(255, 200, 30)}}};
    // Strings are drawn first so the balloons cover their tops. Each string runs from just below
    // its knot and ends at (27, 64), where all three meet.
    for (const Balloon& b : all) {
        QPainterPath string;
        string.moveTo(b.c + QPointF(0, 11));
        string.cubicTo(b.c + QPointF(3, 20), QPointF(24, 52), QPointF(27, 64));
        p.setPen(QPen(rgb(90, 90, 110), 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(string);
    }
    for (const Balloon& b : all) {
        QRadialGradient g(b.c - QPointF(2.5, 3), 10);
        g.setColorAt(0, b.colour.lighter(160));
        g.setColorAt(1, b.colour);
        shape(p, ellipse(b.c.x(), b.c.y(), 8, 10), g, b.colour.darker(160), 0.6);
        // A small knot triangle from 9.6 to 11.4 below each balloon's centre.
        shape(p, polygon({b.c + QPointF(-1.4, 11.4), b.c + QPointF(1.4, 11.4), b.c + QPointF(0, 9.6)}),
              b.colour, b.colour.darker(160), 0.4);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(255, 255, 255, 170));
        p.drawEllipse(b.c + QPointF(-3, -4), 1.6, 2.6);
    }
    cardBorder(p, rgb(60, 130, 200));
}

// Notes in the wind over a band of the French colours.
void musicDay(QPainter& p) {
    card(p, rgb(255, 255, 255), rgb(240, 240, 250), rgb(60, 70, 140));
    p.save();
    p.translate(27, 35);
    p.rotate(-25);
    // The band is 80 long about its rotation centre, so both ends run past the card and are cut by
    // the card's clip.
    stripes(p, QRectF(-40, -9, 80, 18), {rgb(0, 35, 149), QColor(Qt::white), rgb(237, 41, 57)}, false);
    p.restore();
    const QColor ink = rgb(20, 20, 30);
    // Two eighth notes joined by a beam, and a single one.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Note heads are tilted ellipses filled with the brush already set; no pen is used for any of
    // the notes.
    const auto head = [&](QPointF c) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(-25);
        p.drawPath(t.map(ellipse(0, 0, 4, 2.8)));
    };
    head(QPointF(14, 50));
    head(QPointF(32, 44));
    // Two stems joined at the top by a slanted beam polygon make the pair of eighth notes.
    p.drawRect(QRectF(17.2, 22, 1.5, 27));
    p.drawRect(QRectF(35.2, 16, 1.5, 27));
    p.drawPath(polygon({{17.2, 22}, {36.7, 16}, {36.7, 20.5}, {17.2, 26.5}}));
    head(QPointF(40, 61));
    p.drawRect(QRectF(43.2, 40, 1.4, 20));
    QPainterPath flag;
    flag.moveTo(44.6, 40);
    flag.cubicTo(46, 45, 51, 46, 48, 53);
    flag.cubicTo(49, 48, 46, 46, 44.6, 45);
    flag.closeSubpath();
    p.drawPath(flag);
    cardBorder(p, rgb(60, 70, 140));
}

void fireworks(QPainter& p) {
    card(p, rgb(10, 15, 50), rgb(40, 40, 110), rgb(10, 10, 40));
    struct Burst {
        QPointF c;
        double r;
        QColor colour;
    };
    for (const Burst& b :
         {Burst{QPointF(17, 18), 12, rgb(255, 70, 80)}, Burst{QPointF(38, 27), 11, rgb(120, 170, 255)},
          Burst{QPointF(22, 43), 10, rgb(255, 255, 255)}}) {
        // Each burst glows at alpha 70 of its colour, out to 1.2 times its radius.
        glow(p, b.c, b.r * 1.2, QColor(b.colour.red(), b.colour.green(), b.colour.blue(), 70));
        // Fourteen rays 2π / 14 apart. Each is a line from 0.3 to 0.85 of the radius, with a
        // lighter dot at the full radius.
        for (int i = 0; i < 14; ++i) {
            const double a = i * 2 * kPi / 14;
            const QPointF dir(std::cos(a), std::sin(a));
            line(p, b.c + dir * b.r * 0.3, b.c + dir * b.r * 0.85, b.colour, 0.7);
            p.setPen(Qt::NoPen);
            p.setBrush(b.colour.lighter(130));
            p.drawEllipse(b.c + dir * b.r, 0.9, 0.9);
        }
    }
    // The skyline of a small town below.
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(15, 15, 35));
    // The town's skyline is one polygon closed along the bottom edge, drawn over the lower bursts.
    p.drawPath(polygon({{0, 70},
                        {0, 60},
                        {6, 60},
                        {6, 56},
                        {12, 56},
                        {12, 61},
                        {18, 61},
                        {18, 53},
                        {22, 50},
                        {26, 53},
                        {26, 62},
                        {33, 62},
                        {33, 57},
                        {40, 57},
                        {40, 60},
                        {47, 60},
                        {47, 55},
                        {54, 55},
                        {54, 70}}));
    p.setBrush(rgb(255, 220, 120));
    // A few lit windows as small squares on the skyline.
    for (const QPointF w :
         {QPointF(8, 58), QPointF(20, 56), QPointF(35, 59), QPointF(49, 58), QPointF(22, 59)})
        p.drawRect(QRectF(w, QSizeF(1.4, 1.4)));
    cardBorder(p, rgb(10, 10, 40));
}

// A cherry-red guitar under a spotlight.
void guitar(QPainter& p) {
    card(p, rgb(40, 30, 60), rgb(15, 10, 25), rgb(10, 5, 20));
    // The spotlight glow lies behind the guitar, drawn before the rotation so it stays round and
    // centred.
    glow(p, QPointF(27, 40), 30, rgb(255, 230, 160, 110));
    p.save();
    p.translate(27, 36);
    p.rotate(-28);
    // Neck and head.
    QLinearGradient wood(-2, 0, 2, 0);
    wood.setColorAt(0, rgb(110, 60, 25));
    wood.setColorAt(0.5, rgb(180, 110, 50));
    wood.setColorAt(1, rgb(100, 55, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(wood);
    p.drawRect(QRectF(-2, -30, 4, 28));
    shape(p, polygon({{-3, -37}, {3, -37}, {2.4, -29}, {-2.4, -29}}), rgb(40, 25, 15), rgb(20, 10, 5), 0.4);
    // Three tuning pegs on each side of the head, 2.4 apart.
    for (int i = 0; i < 3; ++i) {
        oval(p, -3.6, -35 + i * 2.4, 0.9, 0.9, rgb(230, 230, 230), 150, 0.2);
        oval(p, 3.6, -35 + i * 2.4, 0.9, 0.9, rgb(230, 230, 230), 150, 0.2);
    }
    // The body: two lobes and a waist.
    const QPainterPath body = ellipse(0, 4, 9, 8).united(ellipse(0, 16, 12, 10.5));
    // The body is two united ellipses, the upper one smaller, so the waist forms where they meet.
    QRadialGradient finish(QPointF(-4, 8), 22);
    finish.setColorAt(0, rgb(250, 90, 80));
    finish.setColorAt(0.6, rgb(190, 20, 30));
    finish.setColorAt(1, rgb(90, 0, 10));
    shape(p, body, finish, rgb(250, 230, 200), 0.9);
    // The sound hole, over the body's upper lobe.
    oval(p, 0, 8, 3.6, 3.6, rgb(30, 15, 10), 0);
    shape(
        p,
        [] {
            QPainterPath bridge;
            bridge.addRoundedRect(QRectF(-4, 18, 8, 2), 0.6, 0.6);
            return bridge;
        }(),
        rgb(40, 25, 15), QColor(0, 0, 0, 0));
    // Four strings 1 unit apart, centred on the neck, running from the head down to the bridge.
    for (int i = 0; i < 4; ++i)
        line(p, QPointF(-1.5 + i, -36), QPointF(-1.5 + i, 19), rgb(240, 240, 230, 220), 0.25);
    p.restore();
    sparkles(p, {QPointF(9, 10), QPointF(46, 58), QPointF(44, 9)}, rgb(255, 240, 170), 2.6);
    cardBorder(p, rgb(10, 5, 20));
}

// Red poppies of remembrance.
void poppies(QPainter& p) {
    card(p, rgb(220, 225, 235), rgb(160, 170, 185), rgb(90, 100, 120));
    // Each poppy gets a stem, then four petals 90 degrees apart starting at 45 degrees, each
    // offset 0.45 r from the centre. A dark centre and eight seed dots on a ring of 0.42 r come
    // last. Every petal gets the same gradient, from dark at the centre to bright at 1.3 r.
    const auto poppy = [&](QPointF c, double r, QPointF root) {
        QPainterPath stem;
        stem.moveTo(root);
        stem.quadTo(QPointF(c.x() + 3, (c.y() + root.y()) / 2), c + QPointF(0, r * 0.6));
        p.setPen(QPen(rgb(50, 110, 50), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stem);
        for (int i = 0; i < 4; ++i) {
            const double a = i * kPi / 2 + kPi / 4;
            QRadialGradient g(c, r * 1.3);
            g.setColorAt(0, rgb(150, 10, 20));
            g.setColorAt(0.5, rgb(230, 30, 30));
            g.setColorAt(1, rgb(250, 70, 60));
            shape(p,
                  ellipse(c.x() + std::cos(a) * r * 0.45, c.y() + std::sin(a) * r * 0.45, r * 0.68, r * 0.62),
                  g, rgb(140, 10, 15), 0.5);
        }
        shape(p, ellipse(c.x(), c.y(), r * 0.3, r * 0.3), rgb(30, 25, 25), QColor(0, 0, 0, 0));
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            p.setPen(Qt::NoPen);
            p.setBrush(rgb(20, 15, 15));
            p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.42, 0.55, 0.55);
        }
    };
    QTransform t;
    t.translate(17, 55);
    t.rotate(-30);
    // The leaf is drawn before the poppies so their stems pass in front of it.
    shape(p, t.map(ellipse(0, 0, 2.4, 6)), rgb(60, 140, 60), rgb(30, 90, 30), 0.4);
    poppy(QPointF(34, 40), 11, QPointF(30, 70));
    // The second, smaller poppy is drawn later, so its stem crosses in front of the first flower
    // where they overlap.
    poppy(QPointF(16, 24), 9, QPointF(24, 70));
    cardBorder(p, rgb(90, 100, 120));
}

// A screen with code and a keyboard.
void programmer(QPainter& p) {
    card(p, rgb(60, 70, 90), rgb(25, 30, 40), rgb(10, 15, 20));
    // The monitor.
    QPainterPath frame;
    // The monitor's light frame, with the dark screen inset inside it.
    frame.addRoundedRect(QRectF(4, 8, 46, 34), 2.5, 2.5);
    shape(p, frame, rgb(200, 205, 215), rgb(100, 105, 115), 0.6);
    QLinearGradient screen(0, 11, 0, 39);
    screen.setColorAt(0, rgb(20, 40, 30));
    screen.setColorAt(1, rgb(5, 15, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(screen);
    p.drawRect(QRectF(6.5, 10.5, 41, 29));
    const QPainterPath code =
        lettering(QStringLiteral("</>"), QStringLiteral("DejaVu Sans Mono"), true, QPointF(27, 20.5), 9);
    p.setBrush(rgb(90, 250, 130));
    p.drawPath(code);
    // The code lines are given as (start x, length, y).
    for (const auto& [x, w, y] :
         {std::tuple{9.0, 18.0, 30.0}, std::tuple{12.0, 24.0, 33.0}, std::tuple{12.0, 14.0, 36.0}})
        line(p, QPointF(x, y), QPointF(x + w, y), rgb(90, 250, 130, 200), 1.0);
    // A lighter dash at the end of the last line acts as the cursor.
    line(p, QPointF(28, 36), QPointF(30, 36), rgb(220, 255, 230), 1.0);
    // The stand and the keyboard.
    shape(p, polygon({{23, 42}, {31, 42}, {33, 47}, {21, 47}}), rgb(170, 175, 185), rgb(100, 105, 115), 0.5);
    QPainterPath keyboard;
    keyboard.addRoundedRect(QRectF(6, 51, 42, 12), 1.5, 1.5);
    shape(p, keyboard, rgb(215, 220, 228), rgb(110, 115, 125), 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(150, 155, 165));
    // Three rows of ten keys, 3.9 apart, with the middle row shifted right by 1. The last key of
    // that row ends at x 46.9, inside the keyboard's right edge at 48.
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 10; ++k)
            p.drawRoundedRect(QRectF(7.6 + k * 3.9 + (row == 1 ? 1 : 0), 52.6 + row * 3.1, 3.2, 2.4), 0.4,
                              0.4);
    cardBorder(p, rgb(10, 15, 20));
}

// A steaming cup of tea and a pair of spectacles.
void olderPersons(QPainter& p) {
    card(p, rgb(255, 235, 200), rgb(240, 190, 140), rgb(170, 110, 60));
    // A pair of round spectacles.
    p.save();
    // The spectacles are drawn in a frame moved to (33.5, 17) and turned -12 degrees; restore
    // returns to card units.
    p.translate(33.5, 17);
    p.rotate(-12);
    // Two lenses 14 apart, each with a translucent gradient and a thick frame.
    for (const double x : {-7.0, 7.0}) {
        QRadialGradient lens(QPointF(x - 1.5, -1.5), 7);
        lens.setColorAt(0, rgb(255, 255, 255, 200));
        lens.setColorAt(1, rgb(200, 225, 240, 150));
        shape(p, ellipse(x, 0, 5.6, 5.2), lens, rgb(120, 70, 30), 1.3);
    }
    p.setPen(QPen(rgb(120, 70, 30), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The bridge arc between the lenses, then the two short temple ends.
    p.drawArc(QRectF(-2.2, -2.5, 4.4, 4), 20 * 16, 140 * 16);
    p.drawLine(QPointF(-12.5, -1), QPointF(-16, 3));
    p.drawLine(QPointF(12.5, -1), QPointF(16, 3));
    p.restore();
    // Steam.
    p.setPen(QPen(rgb(255, 255, 255, 210), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (const double x : {17.0, 23.0}) {
        QPainterPath steam;
        steam.moveTo(x, 38);
        steam.cubicTo(x - 3, 33, x + 3, 30, x, 24);
        p.drawPath(steam);
    }
    // The saucer, the cup and its handle.
    oval(p, 22, 62, 18, 3.6, rgb(245, 245, 250), 150, 0.6);
    p.setPen(QPen(rgb(200, 60, 60), 2.2));
    p.setBrush(Qt::NoBrush);
    // The handle ring is drawn before the cup, so the cup's body covers its left half.
    p.drawEllipse(QPointF(35, 49), 5, 5);
    QPainterPath cup;
    cup.moveTo(8, 41);
    cup.lineTo(36, 41);
    cup.cubicTo(36, 54, 31, 61, 22, 61);
    cup.cubicTo(13, 61, 8, 54, 8, 41);
    QLinearGradient porcelain(8, 0, 36, 0);
    porcelain.setColorAt(0, rgb(230, 60, 60));
    porcelain.setColorAt(0.4, rgb(250, 120, 110));
    porcelain.setColorAt(1, rgb(170, 30, 40));
    shape(p, cup, porcelain, rgb(120, 20, 25), 0.6);
    // The tea's surface: a dark oval for the rim with a lighter oval inside it.
    oval(p, 22, 41, 14, 2.6, rgb(150, 80, 30), 0);
    oval(p, 22, 41.3, 12.5, 1.9, rgb(190, 110, 40), 0);
    // A white heart painted on the cup.
    shape(p, heart(QPointF(22, 51), 7), rgb(255, 255, 255, 230), QColor(0, 0, 0, 0));
    cardBorder(p, rgb(170, 110, 60));
}

// A blackboard with letters in chalk and an apple on its ledge.
void teacher(QPainter& p) {
    card(p, rgb(250, 235, 200), rgb(225, 200, 160), rgb(140, 100, 60));
    QPainterPath board;
    board.addRoundedRect(QRectF(3.5, 8, 47, 38), 1.5, 1.5);
    shape(p, board, rgb(170, 110, 50), rgb(100, 60, 25), 0.6);
    QLinearGradient slate(0, 10, 0, 44);
    slate.setColorAt(0, rgb(40, 90, 60));
    slate.setColorAt(1, rgb(25, 60, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(slate);
    p.drawRect(QRectF(6, 10.5, 42, 33));
    const QPainterPath abc =
        lettering(QStringLiteral("ABC"), QStringLiteral("Comic Neue"), true, QPointF(26, 20), 9.5);
    p.setBrush(rgb(245, 245, 240));
    p.drawPath(abc);
    const QPainterPath sum =
        lettering(QStringLiteral("2+2=4"), QStringLiteral("Comic Neue"), true, QPointF(26, 34), 7);
    p.setBrush(rgb(250, 240, 150));
    p.drawPath(sum);
    // The ledge, a piece of chalk, the apple.
    p.setBrush(rgb(150, 95, 40));
    p.drawRect(QRectF(3, 45.5, 48, 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 44, 5, 1.6));
    QRadialGradient apple(QPointF(34, 55), 10);
    apple.setColorAt(0, rgb(255, 120, 100));
    apple.setColorAt(1, rgb(190, 20, 30));
    // The apple is three overlapping circles united into one outline, giving it its lobes.
    shape(p, ellipse(35, 58, 7.5, 7).united(ellipse(40, 58, 6.5, 6.5)).united(ellipse(31, 58, 6.2, 6.2)),
          apple, rgb(120, 10, 15), 0.6);
    line(p, QPointF(36.5, 52), QPointF(37.5, 48), rgb(110, 70, 30), 1.0);
    QTransform t;
    t.translate(40, 49.5);
    t.rotate(-30);
    shape(p, t.map(ellipse(0, 0, 3.4, 1.6)), rgb(80, 170, 60), rgb(40, 110, 30), 0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(255, 255, 255, 150));
    p.drawEllipse(QPointF(31, 55), 1.5, 2.2);
    cardBorder(p, rgb(140, 100, 60));
}

void jackOLantern(QPainter& p) {
    card(p, rgb(60, 20, 90), rgb(20, 5, 40), rgb(15, 0, 30));
    // The moon and a bat.
    glow(p, QPointF(42, 12), 12, rgb(255, 250, 200, 120));
    oval(p, 42, 12, 6.5, 6.5, rgb(255, 248, 200), 0);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(20, 5, 35));
    // A bat's silhouette as one polygon.
    p.drawPath(polygon({{10, 14}, {13, 12}, {15, 14}, {17, 12}, {20, 14}, {17, 15}, {15, 17}, {13, 15}}));
    // The pumpkin: ribbed lobes, a stalk, a glowing carved face.
    p.setBrush(rgb(70, 120, 40));
    // The stalk comes before the lobes, which cover its foot.
    p.drawPath(polygon({{25, 31}, {27, 23}, {30, 24}, {29, 31}}));
    const QColor orange = rgb(245, 130, 20);
    // The outermost pair of lobes comes first and the middle lobe last, so inner lobes overlap
    // outer ones. Each gradient is centred 2 left of its lobe as a highlight.
    for (const auto& [x, rx] : {std::pair{16.0, 10.0}, std::pair{38.0, 10.0}, std::pair{21.0, 11.0},
                                std::pair{33.0, 11.0}, std::pair{27.0, 12.0}}) {
        QRadialGradient g(QPointF(x - 2, 42), 16);
        g.setColorAt(0, orange.lighter(130));
        g.setColorAt(1, orange.darker(130));
        shape(p, ellipse(x, 46, rx, 15), g, rgb(150, 60, 10), 0.6);
    }
    const QColor light = rgb(255, 230, 90);
    // A glow over the pumpkin's middle, then the carved eyes, nose and mouth in light colour.
    glow(p, QPointF(27, 47), 14, rgb(255, 200, 60, 80));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(polygon({{16, 42}, {23, 42}, {19.5, 36}}));
    p.drawPath(polygon({{31, 42}, {38, 42}, {34.5, 36}}));
    p.drawPath(polygon({{25.5, 47}, {28.5, 47}, {27, 44}}));
    p.drawPath(polygon({{15, 50},
                        {19, 53},
                        {22, 51},
                        {25, 54},
                        {29, 54},
                        {32, 51},
                        {35, 53},
                        {39, 50},
                        {36, 57},
                        {30, 59},
                        {24, 59},
                        {18, 57}}));
    cardBorder(p, rgb(15, 0, 30));
}

// A turkey with its fan of tail feathers.
void turkey(QPainter& p) {
    card(p, rgb(255, 225, 160), rgb(230, 170, 90), rgb(150, 90, 30));
    const std::array<QColor, 5> feathers{rgb(200, 60, 30), rgb(240, 150, 30), rgb(170, 90, 40),
                                         rgb(230, 190, 60), rgb(150, 40, 30)};
    // Nine feathers spread between π + 0.15 and 2π - 0.15 in steps of (π - 0.3) / 8, so they fan
    // over the top.
    for (int i = 0; i < 9; ++i) {
        const double a = kPi + 0.15 + i * (kPi - 0.3) / 8;
        QTransform t;
        t.translate(27, 42);
        // Converts a to degrees and adds 90, so an ellipse drawn pointing up ends up pointing
        // along a. For a = 1.5π that is 360 degrees, no turn: the feather stands straight up.
        t.rotate(a * 180 / kPi + 90);
        // Colours cycle with i % 5, so feathers 5 to 8 repeat the first four colours.
        const QColor c = feathers[std::size_t(i % 5)];
        shape(p, t.map(ellipse(0, -15, 4.2, 13)), c, c.darker(160), 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(c.lighter(140));
        // A lighter spot near each feather's tip, mapped by the same transform.
        p.drawPath(t.map(ellipse(0, -24, 2, 3)));
    }
    QRadialGradient body(QPointF(25, 44), 12);
    body.setColorAt(0, rgb(170, 110, 60));
    body.setColorAt(1, rgb(100, 55, 25));
    shape(p, ellipse(27, 46, 10, 11), body, rgb(60, 30, 10), 0.6);
    shape(p, ellipse(27, 31, 5, 5.5), rgb(150, 100, 60), rgb(70, 40, 15), 0.5);
    eye(p, 25, 30, 1.1);
    eye(p, 29, 30, 1.1);
    shape(p, polygon({{25.5, 33}, {28.5, 33}, {27, 36}}), rgb(250, 190, 40), rgb(160, 110, 20), 0.3);
    shape(p, ellipse(28.6, 36.5, 1.3, 2.8), rgb(220, 30, 30), rgb(140, 10, 10), 0.3);
    line(p, QPointF(24, 56), QPointF(23, 62), rgb(220, 150, 40), 1.2);
    line(p, QPointF(30, 56), QPointF(31, 62), rgb(220, 150, 40), 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(180, 130, 60));
    p.drawRect(QRectF(0, 62, 54, 8));
    cardBorder(p, rgb(150, 90, 30));
}

// Painted eggs in a nest of grass, with catkins.
void easter(QPainter& p) {
    card(p, rgb(220, 245, 255), rgb(255, 250, 220), rgb(120, 160, 90));
    // A branch of pussy willow behind, its catkins on both sides.
    QPainterPath twig;
    twig.moveTo(5, 48);
    twig.cubicTo(16, 30, 30, 16, 48, 6);
    p.setPen(QPen(rgb(110, 60, 40), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(twig);
    // Six catkins at t = i / 6.6, from about 0.15 to about 0.91 along the twig, alternating sides.
    for (int i = 1; i <= 6; ++i) {
        const double t = i / 6.6;
        const QPointF at = twig.pointAtPercent(t);
        const double side = i % 2 ? 1 : -1;
        QTransform place;
        place.translate(at.x(), at.y());
        // angleAtPercent is counterclockwise, while rotate turns clockwise with y down, so its
        // negative lines up with the twig. ±55 degrees angles each catkin off to alternating
        // sides, and the ellipse is offset 2.4 along that direction so it grows outward from the
        // twig.
        place.rotate(-twig.angleAtPercent(t) + side * 55);
        shape(p, place.map(ellipse(2.4, 0, 2.6, 1.7)), rgb(238, 238, 230), rgb(150, 150, 140), 0.3);
    }
    // Each egg is two cubics between its top and bottom points; the control points at the bottom
    // reach out 1.1 rx against 1.05 rx at the top, so it is a little fuller below. Its pattern is
    // clipped to the egg and fenced with save and restore.
    const auto egg = [&](QPointF c, double rx, double ry, const QColor& colour, const QColor& pattern) {
        QPainterPath e;
        e.moveTo(c.x(), c.y() - ry);
        e.cubicTo(c.x() + rx * 1.05, c.y() - ry, c.x() + rx * 1.1, c.y() + ry, c.x(), c.y() + ry);
        e.cubicTo(c.x() - rx * 1.1, c.y() + ry, c.x() - rx * 1.05, c.y() - ry, c.x(), c.y() - ry);
        QRadialGradient g(c - QPointF(rx * 0.3, ry * 0.4), ry * 1.6);
        g.setColorAt(0, colour.lighter(150));
        g.setColorAt(1, colour);
        shape(p, e, g, colour.darker(170), 0.6);
        p.save();
        // IntersectClip keeps the card's clip as well, and restore then brings back the card's
        // clip alone.
        p.setClipPath(e, Qt::IntersectClip);
        p.setPen(QPen(pattern, 1.1));
        p.setBrush(Qt::NoBrush);
        QPainterPath wave;
        wave.moveTo(c.x() - rx * 1.2, c.y());
        // Six half-waves, each 0.4 rx long, alternate 1.6 up and down. Together they span 2.4 rx
        // starting at -1.2 rx, a little past both sides, so the clip cuts the wave's ends.
        for (int i = 0; i < 6; ++i)
            wave.quadTo(c.x() - rx * 1.2 + (i + 0.5) * rx * 0.4, c.y() + (i % 2 ? 1.6 : -1.6),
                        c.x() - rx * 1.2 + (i + 1) * rx * 0.4, c.y());
        p.drawPath(wave);
        p.drawLine(QPointF(c.x() - rx, c.y() - ry * 0.45), QPointF(c.x() + rx, c.y() - ry * 0.45));
        p.drawLine(QPointF(c.x() - rx, c.y() + ry * 0.45), QPointF(c.x() + rx, c.y() + ry * 0.45));
        p.setPen(Qt::NoPen);
        p.setBrush(pattern);
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(c.x() + i * rx * 0.5, c.y() - ry * 0.7), 0.7, 0.7);
        p.restore();
    };
    egg(QPointF(16, 45), 8.5, 11, rgb(210, 30, 40), rgb(255, 220, 80));
    egg(QPointF(38, 46), 8, 10.5, rgb(50, 110, 220), rgb(255, 255, 255));
    // The middle egg is drawn last, so it stands in front of the other two.
    egg(QPointF(27, 51), 8.5, 11, rgb(250, 190, 30), rgb(200, 40, 40));
    // The grass of the nest in front.
    p.setPen(QPen(rgb(60, 150, 50), 1.1, Qt::SolidLine, Qt::RoundCap));
    // 26 blades 1.8 apart, from x 4 to 49. The tips lean by -1.5, 0 or 1.5 by i % 3 and end at
    // heights from 57 to 60.9 by i % 4.
    for (int i = 0; i < 26; ++i) {
        const double x = 4 + i * 1.8;
        p.drawLine(QPointF(x, 69), QPointF(x + ((i % 3) - 1) * 1.5, 57 + (i % 4) * 1.3));
    }
    cardBorder(p, rgb(120, 160, 90));
}

// The Orthodox cross in a glow, over a church's onion dome.
void orthodoxCross(QPainter& p) {
    card(p, rgb(120, 170, 240), rgb(230, 240, 255), rgb(60, 100, 170));
    glow(p, QPointF(27, 22), 22, rgb(255, 245, 190, 200));
    // Sixteen pale rays π/8 apart around the cross's glow, running from radius 10 to 22.
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        line(p, QPointF(27 + std::cos(a) * 10, 22 + std::sin(a) * 10),
             QPointF(27 + std::cos(a) * 22, 22 + std::sin(a) * 22), rgb(255, 240, 170, 150), 0.8);
    }
    // The dome and its drum.
    QPainterPath dome;
    dome.moveTo(27, 38);
    dome.cubicTo(33, 44, 40, 48, 38, 56);
    dome.lineTo(16, 56);
    dome.cubicTo(14, 48, 21, 44, 27, 38);
    QLinearGradient gilt(16, 0, 38, 0);
    gilt.setColorAt(0, rgb(190, 130, 30));
    gilt.setColorAt(0.4, rgb(255, 230, 130));
    gilt.setColorAt(1, rgb(170, 110, 20));
    shape(p, dome, gilt, rgb(130, 80, 10), 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(245, 245, 240));
    // The white drum below the dome, with three dark arched windows.
    p.drawRect(QRectF(15, 56, 24, 14));
    p.setBrush(rgb(70, 90, 140));
    for (const double x : {19.0, 26.0, 33.0})
        p.drawRoundedRect(QRectF(x - 1.2, 59, 2.4, 6), 1.2, 1.2);
    // The cross: a short top bar, the main bar, and the slanting foot bar.
    QPainterPath cross;
    // The cross is built from three bars and a slanting parallelogram. They are united and
    // simplified into one outline, so the overlaps show no inner edges.
    cross.addRect(QRectF(25.8, 6, 2.4, 33));
    cross.addRect(QRectF(23, 10, 8, 2));
    cross.addRect(QRectF(19, 16, 16, 2.4));
    cross = cross.united(polygon({{21, 28.5}, {33, 24.5}, {33, 26.7}, {21, 30.7}}));
    shape(p, cross.simplified(), gilt, rgb(120, 70, 10), 0.6);
    cardBorder(p, rgb(60, 100, 170));
}

// The Latin cross in a stained-glass window.
void catholicCross(QPainter& p) {
    card(p, rgb(70, 40, 110), rgb(30, 15, 60), rgb(20, 10, 40));
    QPainterPath window;
    window.moveTo(8, 66);
    window.lineTo(8, 24);
    window.cubicTo(8, 10, 18, 5, 27, 5);
    window.cubicTo(36, 5, 46, 10, 46, 24);
    window.lineTo(46, 66);
    window.closeSubpath();
    p.save();
    // The panes and glow are clipped to the arched window, on top of the card's clip.
    p.setClipPath(window, Qt::IntersectClip);
    const std::array<QColor, 6> glass{rgb(60, 110, 220), rgb(220, 50, 60),  rgb(250, 200, 60),
                                      rgb(70, 170, 90),  rgb(150, 80, 200), rgb(80, 190, 230)};
    int n = 0;
    // A 7 x 4 grid of panes. The colour index is (row * 5 + col * 7 + n) % 6, where n counts panes
    // 0 to 27. For row 0, column 1, n is 1: (0 + 7 + 1) % 6 = 2, yellow.
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 4; ++col) {
            p.setPen(Qt::NoPen);
            p.setBrush(glass[std::size_t((row * 5 + col * 7 + n++) % 6)]);
            p.drawRect(QRectF(8 + col * 9.5, 4 + row * 9.2, 9.5, 9.2));
        }
    // A bright glow inside the clip lightens the panes behind the cross.
    glow(p, QPointF(27, 30), 20, rgb(255, 250, 210, 230));
    p.restore();
    p.setPen(QPen(rgb(30, 20, 30), 0.6));
    p.setBrush(Qt::NoBrush);
    // The lead lines between panes are drawn after restore, so they lie over the glass.
    for (int col = 1; col < 4; ++col)
        p.drawLine(QPointF(8 + col * 9.5, 5), QPointF(8 + col * 9.5, 66));
    for (int row = 1; row < 7; ++row)
        p.drawLine(QPointF(8, 4 + row * 9.2), QPointF(46, 4 + row * 9.2));
    p.setPen(QPen(rgb(200, 160, 80), 1.4));
    // The gold outline of the arch, drawn over the lead lines.
    p.drawPath(window);
    QLinearGradient gilt(20, 0, 34, 0);
    gilt.setColorAt(0, rgb(190, 130, 30));
    gilt.setColorAt(0.45, rgb(255, 235, 150));
    gilt.setColorAt(1, rgb(170, 110, 20));
    QPainterPath cross;
    // A long upright and one crossbar, merged by simplified() into a single outline.
    cross.addRect(QRectF(24.6, 12, 4.8, 44));
    cross.addRect(QRectF(15, 22, 24, 4.6));
    shape(p, cross.simplified(), gilt, rgb(110, 60, 10), 0.7);
    cardBorder(p, rgb(20, 10, 40));
}

// The star of Bethlehem over a lit candle with holly.
void christmas(QPainter& p) {
    card(p, rgb(15, 30, 80), rgb(40, 60, 130), rgb(10, 20, 50));
    for (const QPointF c : {QPointF(8, 8), QPointF(46, 10), QPointF(12, 30), QPointF(44, 34), QPointF(6, 46),
                            QPointF(48, 50)}) {
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(255, 255, 255, 200));
        p.drawEllipse(c, 0.8, 0.8);
    }
    glow(p, QPointF(27, 15), 14, rgb(255, 250, 200, 170));
    // An eight-pointed star with a long lower ray.
    QPolygonF rays;
    // Sixteen corners π/8 apart starting straight up. Odd corners have radius 2.2; even ones have
    // 9 when i % 4 == 0 and 5.5 otherwise, so the four straight rays are long and the diagonals
    // short. i = 8 points straight down (a = π/2) and is lengthened to 13.
    for (int i = 0; i < 16; ++i) {
        const double a = -kPi / 2 + i * kPi / 8;
        double r = i % 2 ? 2.2 : (i % 4 == 0 ? 9 : 5.5);
        if (i == 8)
            r = 13;
        rays << QPointF(27 + std::cos(a) * r, 15 + std::sin(a) * r);
    }
    QPainterPath starPath;
    starPath.addPolygon(rays);
    shape(p, starPath, rgb(255, 235, 120), rgb(220, 170, 40), 0.4);
    // The candle with its flame.
    QLinearGradient wax(21, 0, 33, 0);
    wax.setColorAt(0, rgb(200, 30, 40));
    wax.setColorAt(0.4, rgb(250, 90, 90));
    wax.setColorAt(1, rgb(160, 20, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(wax);
    // The candle body, then the wick above it.
    p.drawRect(QRectF(22.5, 43, 9, 20));
    line(p, QPointF(27, 43), QPointF(27, 40.5), rgb(40, 30, 20), 0.6);
    // The flame's glow is drawn before the flame.
    glow(p, QPointF(27, 37), 8, rgb(255, 220, 120, 160));
    QPainterPath flame;
    flame.moveTo(27, 32);
    flame.cubicTo(29.5, 36, 29.5, 40, 27, 41);
    flame.cubicTo(24.5, 40, 24.5, 36, 27, 32);
    shape(p, flame, rgb(255, 210, 80), rgb(240, 130, 30), 0.4);
    // Holly leaves and berries at its foot.
    for (const double s : {-1.0, 1.0}) {
        // Two holly leaves mirrored at the candle's foot, tilted 20 degrees outward; the berries
        // are drawn over them.
        QTransform t;
        t.translate(27 + s * 9, 64);
        t.rotate(s * 20);
        shape(p, t.map(ellipse(0, 0, 7, 3)), rgb(40, 140, 60), rgb(20, 80, 30), 0.5);
    }
    for (const QPointF c : {QPointF(25, 63), QPointF(29, 63.5), QPointF(27, 61)})
        shape(p, ellipse(c.x(), c.y(), 1.7, 1.7), rgb(220, 20, 30), rgb(120, 0, 10), 0.3);
    cardBorder(p, rgb(10, 20, 50));
}

using PicturePaint = void (*)(QPainter&);

// Wraps a plain painter function in supersampled's callback; the function pointer is captured by
// value.
QImage holidayPicture(PicturePaint paint) {
    return supersampled(cal::kPictureSize, [paint](QPainter& p) { paint(p); });
}

// The flag painter is stored in the lambda, so the resulting image shows it waving in wavingFlag's
// sky card.
QImage flagPicture(FlagPaint flag) {
    return supersampled(cal::kPictureSize, [flag](QPainter& p) { wavingFlag(p, flag); });
}

// Every picture the holiday table names.
const std::map<QString, std::function<QImage()>>& holidayPainters() {
    // Built once, on the first call. Each entry draws its picture only when it is called, so a
    // lookup costs nothing until the image is needed. writeCalendar reports any name from
    // cal::holidayPictures() that is missing here.
    static const std::map<QString, std::function<QImage()>> painters{
        {"R_NEWYEAR", [] { return holidayPicture(newYear); }},
        {"R_USAFLAG", [] { return flagPicture(usFlag); }},
        {"R_RUSZNAN", [] { return holidayPicture(knowledge); }},
        {"R_RUSORDN", [] { return holidayPicture(order); }},
        {"R_RUSFLAG", [] { return flagPicture(russianFlag); }},
        {"R_LOVE000", [] { return holidayPicture(hearts); }},
        {"R_RUSGEOR", [] { return holidayPicture(georgeRibbon); }},
        {"R_8MARCH0", [] { return holidayPicture(womensDay); }},
        {"R_USAPATR", [] { return holidayPicture(shamrock); }},
        {"R_1April0", [] { return holidayPicture(aprilFool); }},
        {"R_1May000", [] { return holidayPicture(labourDay); }},
        {"R_ISPFLAG", [] { return flagPicture(spanishFlag); }},
        {"R_FRAFLAG", [] { return flagPicture(frenchFlag); }},
        {"R_BABY000", [] { return holidayPicture(balloons); }},
        {"R_FRAMUS0", [] { return holidayPicture(musicDay); }},
        {"R_USA4JUL", [] { return holidayPicture(fireworks); }},
        {"R_USAELVI", [] { return holidayPicture(guitar); }},
        {"R_WAR0000", [] { return holidayPicture(poppies); }},
        {"R_ALLPROG", [] { return holidayPicture(programmer); }},
        {"R_OLD0000", [] { return holidayPicture(olderPersons); }},
        {"R_DEUFLAG", [] { return flagPicture(germanFlag); }},
        {"R_TEACHER", [] { return holidayPicture(teacher); }},
        {"R_ENGFLAG", [] { return flagPicture(unionFlag); }},
        {"R_HALLO00", [] { return holidayPicture(jackOLantern); }},
        {"R_USABLAG", [] { return holidayPicture(turkey); }},
        {"R_PASHA00", [] { return holidayPicture(easter); }},
        {"R_PRAKRES", [] { return holidayPicture(orthodoxCross); }},
        {"R_ROGDEST", [] { return holidayPicture(christmas); }},
        {"R_KATKRES", [] { return holidayPicture(catholicCross); }},
    };
    return painters;
}

// A picture on the tile page, where the menu shows it.
QImage onPage(const QImage& base, const QImage& picture, QPoint at) {
    // The base is converted to premultiplied format for painting; base itself stays unchanged for
    // the next picture.
    QImage tile = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&tile);
    // The picture is drawn over the page at the menu position given by the caller.
    p.drawImage(at, picture);
    return tile;
}

} // namespace

QImage calendarPicture(const QString& name) {
    // Names are tried in order: the tile base, then the twelve zodiac names, then the twelve
    // animal names, then the holiday map. The first match wins.
    if (name == QLatin1String(cal::kTileBase))
        return tileBase();
    // The zodiac name list is indexed from 0 while signs count from 1.
    for (int sign = 1; sign <= 12; ++sign)
        if (name == QLatin1String(cal::kZodiacPictures[std::size_t(sign - 1)]))
            return zodiacSign(sign);
    for (int animal = 0; animal < 12; ++animal)
        if (name == QLatin1String(cal::kAnimalPictures[std::size_t(animal)]))
            return animalPicture(animal);
    const auto& painters = holidayPainters();
    const auto found = painters.find(name);
    // A name no list or map knows yields a null QImage, which writeCalendar treats as a missing
    // picture.
    return found == painters.end() ? QImage() : found->second();
}

bool writeCalendar(PackWriter& writer, std::vector<Labelled>* sheet) {
    // good starts true and is ANDed with each step, so one failure does not stop the remaining
    // pictures from being written, but the return value still reports it.
    bool good = true;
    // The page is painted once, written, and then reused as the background of every preview on the
    // sheet.
    const QImage base = tileBase();
    good &= writer.addPng(QLatin1String(cal::kTileBase), base);
    if (sheet)
        sheet->push_back({QLatin1String(cal::kTileBase), base});
    // Each name is drawn through calendarPicture, the same path callers by name use.
    const auto add = [&](const QString& name, QPoint at) {
        const QImage picture = calendarPicture(name);
        // A name with no picture is reported on stderr and marks failure, but the remaining names
        // are still handled.
        if (picture.isNull()) {
            std::fprintf(stderr, "vexlar_packbuilder: no picture is drawn for %s\n", qPrintable(name));
            good = false;
            return;
        }
        good &= writer.addPng(name, picture);
        // The sheet receives the picture composed onto the tile page at its position, while the
        // pack receives the bare picture.
        if (sheet)
            sheet->push_back({name, onPage(base, picture, at)});
    };
    // Zodiac signs first, then animals, then the holiday names.
    for (const char* sign : cal::kZodiacPictures)
        add(QLatin1String(sign), cal::kZodiacAt);
    for (const char* animal : cal::kAnimalPictures)
        add(QLatin1String(animal), cal::kPictureAt);
    for (const QString& holiday : cal::holidayPictures())
        add(holiday, cal::kPictureAt);
    // True only if every name had a picture and every addPng call succeeded.
    return good;
}

} // namespace packbuilder
