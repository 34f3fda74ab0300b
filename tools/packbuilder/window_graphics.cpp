// The window-graphics pack, all in the look of the "Purple" window design: deep violet grounds with lilac
// light, gold lines and lettering.
//
//  - Form backgrounds "GForm" + tag (JPEG) at each window's size: a violet gradient, a soft glow, a faint
//    pattern of the window's own motif (suits, notes, stars, speech bubbles, ...) and a gold frame.
//  - Window icons "GIcon48" + tag (PNG strips of 48 x 48 frames): a glossy violet badge with the window's
//    sign, animated (a turning gear, a beating heart, a sweeping needle, ...); each strip loops.
//  - Title strips "GForm" + tag + "L" (a ribbon without words), titles "GForm" + tag + picture code (the
//    window's title lettered in gold, on transparent ground, to lie over the ribbon), the options window's
//    plain heading "Options" + picture code, and the history window's ribbon "GLenta590x116".
//  - Animations "GifA" .. "GifG" (GIF): small looping card scenes.
//  - "BGLilu": the purple special background at the largest window's size.
//  - "GTouch": 30 frames of a touch ripple, 100 x 100 each, on transparent ground.
//  - The club account's pictures (club_pictures.cpp).
//  - The live news's pictures (news_pictures.cpp).
//  - The online table's move clocks (clock_pictures.cpp).
//  - The online tournament's pictures (tour_pictures.cpp).

#include "window_graphics.h"

#include "clock_pictures.h"
#include "club_pictures.h"
#include "i18n/languages.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "image_tools.h"
#include "news_pictures.h"
#include "presentation/gif/gif_writer.h"
#include "suits.h"
#include "tour_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <set>

namespace packbuilder {

namespace packs = vexlar::packs;
namespace phrase_row = vexlar::phrase_row;
namespace gif = vexlar::gif;

namespace {

// Used for every angle here: the star points, the turning gear, the dial needle, the globe's
// meridians and the animations' phases.
constexpr double kPi = 3.14159265358979;
// Each frame of the side windows' animations shows this long.
constexpr int kAnimationFrameMs = 70;
// The window design's palette: the deep violet of grounds and shadows, the mid violet of badges
// and ribbons, the lilac of glows and faint motifs, and the gold of frames and lettering.
const QColor kDeep(46, 14, 78);
const QColor kViolet(112, 52, 168);
const QColor kLilac(206, 170, 250);
const QColor kGold(236, 194, 84);

// Each value has its own case in paintMotif, which strews it over a form background; the icons
// reuse Bubbles, Keys and Stars.
enum class Motif { Suits, Stars, Bubbles, Notes, Digits, Laurel, Keys, Globe, Waves, Hourglass };

// One row of kLooks. writeWindowGraphics matches `tag` against the pack's list of window tags, and
// the other fields size and decorate that window's pictures.
struct WindowLook {
    const char* tag;
    QSize size;        // the form background: the window's client area
    int titleRow;      // phrase row of the title; -1: `title` in every language
    const char* title; // the title where the phrase table has none
    Motif motif;
    // Frames in the window's icon strip. A window tag that names a non-zero frame count must agree
    // with this one, or the build stops.
    int iconFrames;
    // Both the ribbon picture and every language's title overlay are made at this size, so each
    // title lies exactly over its ribbon.
    QSize titleSize; // the ribbon and the title over it
};

// Client sizes follow the windows as designed; titles are the windows' captions.
const WindowLook kLooks[] = {
    {"About", {500, 400}, phrase_row::about, "", Motif::Stars, 24, {300, 100}},
    {"Acc1", {600, 460}, -1, "Account", Motif::Keys, 20, {300, 100}},
    {"Adv", {600, 420}, -1, "Qiv Games", Motif::Suits, 24, {300, 100}},
    {"Chat", {640, 480}, phrase_row::chat, "", Motif::Bubbles, 20, {300, 100}},
    {"Count", {640, 480}, phrase_row::generalScore, "", Motif::Digits, 20, {300, 100}},
    {"EndG", {500, 400}, phrase_row::completionOfGame, "", Motif::Laurel, 24, {360, 100}},
    {"History", {770, 530}, phrase_row::history, "", Motif::Hourglass, 30, {590, 116}},
    {"Opt", {500, 400}, phrase_row::options, "", Motif::Suits, 10, {300, 100}},
    {"Pass", {500, 460}, phrase_row::passport, "", Motif::Globe, 20, {300, 100}},
    {"Pw", {460, 360}, phrase_row::serverOrClient, "", Motif::Keys, 20, {300, 100}},
    {"Radio", {600, 420}, phrase_row::radio, "", Motif::Notes, 20, {300, 100}},
    {"ServerW", {770, 530}, -1, "World Top Ten", Motif::Globe, 30, {360, 100}},
    {"Speed", {420, 320}, phrase_row::speed, "", Motif::Waves, 20, {300, 100}},
    {"Stat", {600, 460}, -1, "World Stats", Motif::Digits, 20, {300, 100}},
    {"Thank", {500, 360}, -1, "Thank you!", Motif::Stars, 20, {300, 100}},
    {"TopTen", {640, 480}, phrase_row::topTen, "", Motif::Laurel, 24, {300, 100}},
    {"Tour", {770, 530}, -1, "Tournament", Motif::Suits, 30, {300, 100}},
    {"Wait", {420, 220}, phrase_row::pleaseWait, "", Motif::Hourglass, 20, {300, 100}},
};

// Takes the colour by value, so the constants above keep their own alpha.
QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// ---------------------------------------------------------------------------------------------------------
// Motifs, drawn in a box of about 24 x 24 units

void paintMotif(QPainter& p, Motif motif, QPointF c, double s, int variant, const QColor& colour) {
    // The transforms and brush below are undone by the restore at the end, so a call leaves the
    // painter as it found it.
    p.save();
    p.translate(c);
    // Motifs are drawn in a box of 24 units centred on the origin. This scale makes that box `s`
    // pixels wide, so s = 12 gives half size and s = 48 double.
    p.scale(s / 24, s / 24);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    switch (motif) {
    case Motif::Suits: {
        SuitLook look;
        // The motif is flat: one colour for all four suits, no highlight or rim.
        look.shaded = false;
        look.colours.fill(colour);
        // variant % 4 + 1 cycles through suits 1..4, so neighbouring strewn motifs show different
        // suits.
        paintSuit(p, look, variant % 4 + 1, QRectF(-12, -12, 24, 24));
        break;
    }
    case Motif::Stars: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten vertices, 36 degrees apart, alternate between radius 12 (points) and radius 5
            // (notches). The first one sits at -90 degrees, so a point faces straight up.
            const double r = i % 2 ? 5 : 12, a = -kPi / 2 + i * kPi / 5;
            star << QPointF(std::cos(a) * r, std::sin(a) * r);
        }
        p.drawPolygon(star);
        break;
    }
    case Motif::Bubbles: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(-12, -9, 24, 15), 6, 6);
        QPainterPath tail;
        tail.moveTo(-4, 5);
        tail.lineTo(-8, 12);
        tail.lineTo(2, 5);
        // The bubble and its tail are joined into one path and filled once. With a translucent
        // colour, two overlapping fills would leave a darker patch where the tail meets the
        // bubble.
        p.drawPath(bubble.united(tail));
        break;
    }
    case Motif::Notes:
        p.drawEllipse(QPointF(-6, 8), 5, 3.6);
        p.drawEllipse(QPointF(8, 5), 5, 3.6);
        p.drawRect(QRectF(-2.2, -11, 2, 19));
        // Two stems on the right of the note heads, joined by the slanted beam polygon below, make
        // a pair of beamed notes.
        p.drawRect(QRectF(11.8, -14, 2, 19));
        p.drawPolygon(QPolygonF{{-2.2, -11}, {13.8, -14}, {13.8, -9}, {-2.2, -6}});
        break;
    case Motif::Digits: {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(22);
        QPainterPath digit;
        // variant % 10 picks the digit, so the 60 strewn motifs cycle 0..9.
        digit.addText(0, 0, font, QString::number(variant % 10));
        // Text paths start at their baseline, so the path is shifted by its own bounding-box
        // centre to sit on the motif's centre.
        p.drawPath(digit.translated(-digit.boundingRect().center()));
        break;
    }
    case Motif::Laurel:
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 5; ++i) {
                p.save();
                // side runs -1 then +1, so the two sprays mirror each other. Each leaf climbs 5
                // units, moves 1.6 units outward and turns 8 degrees more than the one below it.
                p.translate(side * (4 + i * 1.6), 10 - i * 5);
                p.rotate(side * (30 + i * 8));
                p.drawEllipse(QRectF(-1.8, -5, 3.6, 10));
                p.restore();
            }
        break;
    case Motif::Keys:
        // The key is stroked, not filled: a ring for the bow, a shaft, and two bits hanging down.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 3));
        p.drawEllipse(QPointF(-6, 0), 5, 5);
        p.drawLine(QPointF(-1, 0), QPointF(12, 0));
        p.drawLine(QPointF(8, 0), QPointF(8, 5));
        p.drawLine(QPointF(12, 0), QPointF(12, 6));
        break;
    case Motif::Globe:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 1.6));
        p.drawEllipse(QPointF(0, 0), 11, 11);
        p.drawEllipse(QPointF(0, 0), 5, 11);
        p.drawLine(QPointF(-11, 0), QPointF(11, 0));
        p.drawLine(QPointF(-9, -6), QPointF(9, -6));
        p.drawLine(QPointF(-9, 6), QPointF(9, 6));
        break;
    case Motif::Waves:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 2));
        for (int i = 0; i < 3; ++i)
            p.drawArc(QRectF(-4 - i * 5, -4 - i * 5, 8 + i * 10, 8 + i * 10), -45 * 16, 90 * 16);
        p.setBrush(colour);
        p.drawEllipse(QPointF(0, 0), 2.5, 2.5);
        break;
    case Motif::Hourglass:
        p.drawPolygon(QPolygonF{{-8, -12}, {8, -12}, {1, 0}, {8, 12}, {-8, 12}, {-1, 0}});
        break;
    }
    p.restore();
}

// ---------------------------------------------------------------------------------------------------------
// Form backgrounds and the special background

QImage formBackground(const WindowLook& look, int number) {
    const QSize size = look.size;
    // The picture is opaque RGB32 because it is written as a JPEG, which has no transparency.
    QImage image(size, QImage::Format_RGB32);
    const double w = size.width(), h = size.height();
    // Each window's violet leans a little differently, so the windows are told apart at a glance.
    const double lean = (number % 5 - 2) * 0.05;
    const QColor top = mix(kViolet, QColor(150, 60, 150), 0.3 + lean);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double t = y / h;
            // Seeded by number + 3, so each window gets its own cloudiness.
            const double n = fractalNoise(x, y, 120, 3, std::uint32_t(number + 3)) - 0.5;
            // The vertical gradient runs from `top` towards kDeep. The noise shifts it by up to
            // about a quarter, and the clamp keeps the factor in 0..1. On the top row the factor
            // is only the noise term, on the bottom row about 0.9 plus noise.
            const QColor c = mix(top, kDeep, std::clamp(t * 0.9 + n * 0.25, 0.0, 1.0));
            // Per-pixel grain scales all three channels by the same factor near 1. clampByte keeps
            // each channel a valid byte when that factor lifts it past 255.
            const double grain = (hashNoise(x, y, std::uint32_t(number)) - 0.5) * 0.03;
            line[x] = qRgb(clampByte(c.red() * (1 + grain)), clampByte(c.green() * (1 + grain)),
                           clampByte(c.blue() * (1 + grain)));
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(w * 0.25, h * 0.15), w * 0.6);
    glow.setColorAt(0, withAlpha(kLilac, 90));
    glow.setColorAt(1, withAlpha(kLilac, 0));
    // The lilac glow is painted over the whole picture after the per-pixel ground. It is strongest
    // near the upper left, at a quarter of the width and 15% of the height, and fades out over 60%
    // of the width.
    p.fillRect(image.rect(), glow);
    // The motif strewn lightly over the window, larger and fainter towards the bottom right.
    for (int i = 0; i < 60; ++i) {
        // The window's number seeds the positions and sizes, so each window's scatter differs but
        // stays the same from build to build.
        const QPointF at(hashNoise(i, 1, std::uint32_t(number)) * w,
                         hashNoise(i, 2, std::uint32_t(number)) * h);
        // Sizes are derived from the noise value: a value of 0 gives 12 pixels, a value of 1 gives
        // 38.
        const double s = 12 + hashNoise(i, 3, std::uint32_t(number)) * 26;
        paintMotif(p, look.motif, at, s, i, withAlpha(kLilac, 22 + int(hashNoise(i, 4, 1) * 26)));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(kGold, 200), 2));
    // Two gold frames: a bolder one inset 5 pixels and a fainter one inset 10. Gold dots mark the
    // inner frame's four corners.
    p.drawRect(QRectF(5, 5, w - 10, h - 10));
    p.setPen(QPen(withAlpha(kGold, 110), 1));
    p.drawRect(QRectF(10, 10, w - 20, h - 20));
    for (const QPointF corner :
         {QPointF(10, 10), QPointF(w - 10, 10), QPointF(10, h - 10), QPointF(w - 10, h - 10)}) {
        p.setBrush(kGold);
        p.setPen(Qt::NoPen);
        p.drawEllipse(corner, 3, 3);
    }
    return image;
}

// Always called with 1520 x 1000 below. The lights and floret sizes scale by w / 1520, so the
// design keeps its proportions at other widths.
QImage specialBackground(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    const double w = size.width(), h = size.height();
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Distance is measured from a centre at half the width and 45% of the height. It is
            // weighted 1.2 across and 1.6 down, so the light pool is a wide ellipse.
            const double dx = (x - w * 0.5) / w, dy = (y - h * 0.45) / h;
            const double r = std::sqrt(dx * dx * 1.2 + dy * dy * 1.6);
            const double n = fractalNoise(x, y, 260, 4, 41) - 0.5;
            const QColor c =
                mix(QColor(150, 92, 206), QColor(36, 10, 64), std::clamp(r * 1.5 + n * 0.3, 0.0, 1.0));
            line[x] = c.rgb();
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Soft lilac lights, the way blossoms look out of focus.
    for (int i = 0; i < 90; ++i) {
        const QPointF at(hashNoise(i, 1, 9) * w, hashNoise(i, 2, 9) * h);
        // At the design width of 1520 the scale factor is 1, and radii come out between 8 and 48
        // pixels for noise values of 0 and 1.
        const double r = (8 + hashNoise(i, 3, 9) * 40) * w / 1520;
        QRadialGradient g(at, r);
        g.setColorAt(0, withAlpha(QColor(236, 206, 255), 70));
        g.setColorAt(0.7, withAlpha(QColor(200, 160, 250), 30));
        g.setColorAt(1, withAlpha(QColor(200, 160, 250), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(at, r, r);
    }
    // Lilac sprays in the corners: clusters of small four-petalled florets.
    for (int corner = 0; corner < 4; ++corner) {
        // Bit 0 of `corner` selects the right edge and bit 1 the bottom. So corner 0 is top left,
        // 1 top right, 2 bottom left and 3 bottom right.
        const QPointF base((corner & 1) ? w : 0, (corner & 2) ? h : 0);
        for (int i = 0; i < 140; ++i) {
            // The angle spans a quarter turn, and the signs on the next lines flip it so each
            // spray fans into the picture from its own corner.
            const double a = hashNoise(i, corner, 17) * kPi / 2;
            // The square root pushes distances outward, so florets are not crowded at the corner
            // point. They reach out to 17% of the width.
            const double d = std::sqrt(hashNoise(i, corner + 4, 17)) * w * 0.17;
            const QPointF at = base + QPointF(((corner & 1) ? -1 : 1) * std::cos(a) * d,
                                              ((corner & 2) ? -1 : 1) * std::sin(a) * d);
            const double r = w / 1520 * (5 + hashNoise(i, corner + 8, 17) * 3);
            const QColor petal =
                mix(QColor(214, 170, 250), QColor(160, 100, 220), hashNoise(i, corner + 12, 17));
            p.setBrush(withAlpha(petal, 200));
            for (int k = 0; k < 4; ++k) {
                p.save();
                p.translate(at);
                // Each floret gets its own rotation (i * 13 degrees), so the sprays don't look
                // stamped. The four petals are a quarter turn apart.
                p.rotate(k * 90 + i * 13);
                p.drawEllipse(QRectF(-r * 0.35, -r, r * 0.7, r));
                p.restore();
            }
            p.setBrush(QColor(250, 236, 180));
            // A pale yellow dot covers the point where the four petals meet.
            p.drawEllipse(at, r * 0.18, r * 0.18);
        }
    }
    return image;
}

// ---------------------------------------------------------------------------------------------------------
// Icons: a badge with the window's sign, frame `k` of `count`

void paintIconFrame(QPainter& p, const WindowLook& look, int k, int count, QPointF origin) {
    // k runs 0..count-1, so t never reaches 1. The last frame stops one step short of the first,
    // and the strip loops without showing the same frame twice.
    const double t = double(k) / count; // 0 .. 1, the loop's phase
    const QPointF c = origin + QPointF(24, 24);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's focus sits up and to the left of the badge's centre, lighting it from that
    // side. The badge has radius 21, inside its 48-pixel frame.
    QRadialGradient badge(c - QPointF(6, 8), 28);
    badge.setColorAt(0, QColor(190, 140, 240));
    badge.setColorAt(0.6, kViolet);
    badge.setColorAt(1, kDeep);
    p.setBrush(badge);
    p.setPen(QPen(kGold, 2));
    p.drawEllipse(c, 21, 21);
    const QString tag = QLatin1String(look.tag);
    const QColor ink = QColor(255, 236, 170);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The animation is chosen by the window's tag string. Tags not named in any branch, such as
    // About, TopTen and Tour, fall through to the turning star at the end.
    if (tag == QLatin1String("Opt")) { // a turning gear
        p.translate(c);
        p.rotate(t * 45); // eight teeth: an eighth of a turn loops
        QPainterPath gear;
        gear.addEllipse(QPointF(0, 0), 10, 10);
        for (int i = 0; i < 8; ++i) {
            QTransform r;
            r.rotate(i * 45);
            QPainterPath tooth;
            tooth.addRect(QRectF(-2.5, -14, 5, 6));
            // Each of the eight teeth is rotated into place and joined to the gear, then the
            // centre hole is cut out, so one path is filled.
            gear = gear.united(r.map(tooth));
        }
        QPainterPath hole;
        hole.addEllipse(QPointF(0, 0), 4, 4);
        p.drawPath(gear.subtracted(hole));
    } else if (tag == QLatin1String("Thank") || tag == QLatin1String("EndG")) { // a beating heart
        // sin squared of t·π is 0 at both ends of the loop and 1 halfway. So the heart swells from
        // 1 to 1.14 times its size and back exactly once per loop.
        const double beat = 1 + 0.14 * std::pow(std::sin(t * kPi), 2);
        SuitLook heart;
        heart.colours.fill(QColor(240, 60, 90));
        paintSuit(p, heart, 1, QRectF(c.x() - 11 * beat, c.y() - 10 * beat, 22 * beat, 20 * beat));
    } else if (tag == QLatin1String("Speed")) { // a dial with a sweeping needle
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 2));
        // The dial arc starts at -30 degrees and spans 240 degrees counter-clockwise, ending at
        // 210 degrees.
        p.drawArc(QRectF(c.x() - 13, c.y() - 13, 26, 26), -30 * 16, 240 * 16);
        // At t = 0 the needle points at 210 degrees. At t = 0.5 the cosine is -1, giving 210 - 240
        // = -30 degrees, and it eases back. The y offset is negated below because screen y points
        // down.
        const double a = (210 - 240 * (0.5 - 0.5 * std::cos(t * 2 * kPi))) * kPi / 180;
        p.setPen(QPen(QColor(250, 90, 90), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(std::cos(a) * 12, -std::sin(a) * 12));
    } else if (tag == QLatin1String("Stat") || tag == QLatin1String("Count")) { // bars rising and falling
        for (int i = 0; i < 4; ++i) {
            // Each bar's height swings between 6 and 18 pixels. Each bar is 0.23 of a loop ahead
            // of the one to its left, so they rise like a wave.
            const double hgt = 6 + 12 * (0.5 + 0.5 * std::sin((t + i * 0.23) * 2 * kPi));
            p.drawRect(QRectF(c.x() - 12 + i * 6.5, c.y() + 11 - hgt, 4.5, hgt));
        }
    } else if (tag == QLatin1String("Chat")) { // a speech bubble with dots appearing
        paintMotif(p, Motif::Bubbles, c + QPointF(0, -1), 26, 0, ink);
        p.setBrush(kViolet);
        for (int i = 0; i < 3; ++i)
            if (t * 4 > i)
                p.drawEllipse(c + QPointF(-6 + i * 6, -2), 1.8, 1.8);
    } else if (tag == QLatin1String("Radio") || tag == QLatin1String("Adv")) { // waves going out
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            // The three waves are a third of a loop apart. The fmod wraps each radius from 19 back
            // to 3, so the pattern repeats seamlessly.
            const double r = std::fmod(t + i / 3.0, 1.0) * 16 + 3;
            // Opacity drops linearly from 255 at radius 3 to 0 at radius 19, so a wave vanishes
            // just before it wraps back to the centre.
            p.setPen(QPen(withAlpha(ink, int(255 * (1 - (r - 3) / 16))), 2));
            p.drawArc(QRectF(c.x() - 8 - r, c.y() - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
        }
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c + QPointF(-8, 0), 3.5, 3.5);
    } else if (tag == QLatin1String("ServerW") || tag == QLatin1String("Pass")) { // a turning globe
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.6));
        p.drawEllipse(c, 13, 13);
        p.drawLine(c + QPointF(-13, 0), c + QPointF(13, 0));
        for (int i = 0; i < 3; ++i) {
            const double phase = std::fmod(t + i / 3.0, 1.0);
            // Each meridian's width follows |cos| of its phase, narrowing to a line and widening
            // again. With three meridians a third apart, the globe seems to turn.
            const double rx = 13 * std::abs(std::cos(phase * kPi));
            p.drawEllipse(c, rx, 13.0);
        }
    } else if (tag == QLatin1String("Wait") || tag == QLatin1String("History")) { // sand running down
        const double fill = t;
        QPolygonF glass{{c.x() - 9, c.y() - 13}, {c.x() + 9, c.y() - 13}, {c.x() + 1.5, c.y()},
                        {c.x() + 9, c.y() + 13}, {c.x() - 9, c.y() + 13}, {c.x() - 1.5, c.y()}};
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 1.8));
        p.drawPolygon(glass);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 210, 110));
        // The upper sand's triangle shrinks from 11 units to nothing as fill goes from 0 to 1,
        // while the lower heap grows by the same amount.
        const double top = 11 * (1 - fill);
        p.drawPolygon(QPolygonF{{c.x() - top * 0.7, c.y() - top - 1},
                                {c.x() + top * 0.7, c.y() - top - 1},
                                {c.x(), c.y() - 0.5}});
        const double bottom = 11 * fill;
        p.drawPolygon(QPolygonF{{c.x() - 8, c.y() + 12},
                                {c.x() + 8, c.y() + 12},
                                {c.x() + 8 - bottom * 0.3, c.y() + 12 - bottom * 0.6},
                                {c.x() - 8 + bottom * 0.3, c.y() + 12 - bottom * 0.6}});
        // The falling stream is drawn only while sand is left on top.
        if (fill < 0.95)
            p.drawRect(QRectF(c.x() - 0.6, c.y(), 1.2, 12));
    } else if (tag == QLatin1String("Acc1") || tag == QLatin1String("Pw")) { // a key turning in a lock
        p.translate(c);
        // The key rocks between -35 and +35 degrees. sin returns to 0 at the loop's end, so the
        // last frame leads smoothly into the first.
        p.rotate(std::sin(t * 2 * kPi) * 35);
        paintMotif(p, Motif::Keys, QPointF(0, 0), 26, 0, ink);
    } else { // a star that turns and twinkles
        p.translate(c);
        p.rotate(t * 72); // five points: a fifth of a turn loops
        // The star breathes between 0.88 and 1.12 times its size, once per loop.
        const double s = 1 + 0.12 * std::sin(t * 2 * kPi);
        p.scale(s, s);
        paintMotif(p, Motif::Stars, QPointF(0, 0), 28, 0, ink);
    }
    p.restore();
    // A gloss over the upper half of the badge.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The gloss is drawn after restore(), so none of the branches' translations or rotations apply
    // to it. It fades from 90 alpha at the top to nothing at the badge's centre.
    QLinearGradient gloss(c - QPointF(0, 20), c);
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(QRectF(c.x() - 15, c.y() - 20, 30, 18));
    p.restore();
}

QImage iconStrip(const WindowLook& look) {
    const int frames = look.iconFrames;
    const int size = packs::kWindowIconFrameSize;
    // Frame k occupies x from k * size to (k + 1) * size in one long strip. It is painted
    // premultiplied and converted to plain ARGB32 before writing.
    QImage strip(size * frames, size, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int k = 0; k < frames; ++k)
        paintIconFrame(p, look, k, frames, QPointF(k * size, 0));
    p.end();
    return strip.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------------------------------------------------
// Ribbons and lettering

QImage ribbon(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    // fold, body and top are all fractions of the height, so the ribbon scales. For a 100-pixel
    // height: fold 22, body 56 and top 22, centring the band vertically.
    const double fold = h * 0.22, body = h * 0.56, top = (h - body) / 2;
    // The ends behind, folded back.
    for (int side = 0; side < 2; ++side) {
        // Each end piece is 2.4 * fold wide (52.8 pixels at height 100), reaching under the band,
        // which starts at 1.6 * fold. The ends are painted first and dropped by 0.6 * fold, so the
        // band covers their inner parts.
        const double x0 = side ? w - fold * 2.4 : 0, x1 = side ? w : fold * 2.4;
        QPainterPath end;
        end.moveTo(side ? x1 : x0, top + fold * 0.6);
        end.lineTo(side ? x0 : x1, top + fold * 0.6);
        end.lineTo(side ? x0 : x1, top + body + fold * 0.6);
        end.lineTo(side ? x1 : x0, top + body + fold * 0.6);
        // The fifth point is set 0.8 * fold in from the outer edge at mid-height, cutting the
        // swallowtail notch into the end.
        end.lineTo(side ? x1 - fold * 0.8 : x0 + fold * 0.8, top + body / 2 + fold * 0.6);
        end.closeSubpath();
        p.fillPath(end, QColor(70, 24, 110));
        p.setPen(QPen(kGold, 1.2));
        p.drawPath(end);
    }
    QPainterPath band;
    band.addRoundedRect(QRectF(fold * 1.6, top, w - fold * 3.2, body), 4, 4);
    QLinearGradient g(0, top, 0, top + body);
    g.setColorAt(0, QColor(170, 100, 230));
    g.setColorAt(0.45, kViolet);
    g.setColorAt(1, QColor(64, 20, 104));
    p.fillPath(band, g);
    p.setPen(QPen(kGold, 2));
    p.drawPath(band);
    p.setPen(QPen(withAlpha(kGold, 150), 1));
    // The second, fainter gold line is inset 4 pixels inside the band's edge.
    p.drawRoundedRect(QRectF(fold * 1.6 + 4, top + 4, w - fold * 3.2 - 8, body - 8), 3, 3);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The words in gold letters with a dark edge and a soft shadow, centred in `box` of a transparent picture.
QImage lettering(const QString& words, QSize size, QRectF box, bool cjk) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QFont font;
    font.setFamilies(
        cjk ? QStringList{QStringLiteral("WenQuanYi Micro Hei")}
            : QStringList{QStringLiteral("DejaVu Serif"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setBold(true);
    // The text is built at 100 pixels and scaled to the box afterwards, so the glyph outlines keep
    // their detail at any box size.
    font.setPixelSize(100);
    QPainterPath text;
    text.addText(0, 0, font, words);
    QPainterPath reference;
    reference.addText(0, 0, font, QStringLiteral("Hg"));
    const QRectF b = text.boundingRect();
    // Joining the bounds of "Hg" gives every title the same ascender and descender height. Titles
    // with or without descenders then sit at the same height and scale alike.
    const QRectF lineBox = b.united(reference.boundingRect());
    // The scale is the smaller of two fits: the line box's height into the box and the words' own
    // width into the box. Long titles shrink to fit the width; short ones are limited by height.
    double s = std::min(box.height() / lineBox.height(), box.width() / b.width());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(s, s);
    // Horizontally the words are centred on their own bounds; vertically on the shared line box,
    // so the baseline doesn't jump between titles.
    t.translate(-b.center().x(), -lineBox.center().y());
    const QPainterPath path = t.map(text);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Order matters. The shadow goes down first, 2 right and 3 down. Then the dark outline, then
    // the gold fill, which covers the inner half of the outline's stroke.
    p.fillPath(path.translated(2, 3), QColor(0, 0, 0, 110));
    // The outline is 6% of the box height but never below 1.5 pixels. For the 40-pixel title box
    // used below, that gives 2.4.
    p.setPen(QPen(QColor(60, 20, 10), std::max(1.5, box.height() * 0.06), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    p.drawPath(path);
    QLinearGradient gold(0, path.boundingRect().top(), 0, path.boundingRect().bottom());
    gold.setColorAt(0, QColor(255, 246, 190));
    gold.setColorAt(0.5, kGold);
    gold.setColorAt(1, QColor(170, 110, 30));
    p.fillPath(path, gold);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString titleIn(const WindowLook& look, int language) {
    // A titleRow of -1 means the fixed English `title` is used for every language.
    QString title =
        look.titleRow >= 0 ? vexlar::PhraseIn(look.titleRow, language) : QString::fromUtf8(look.title);
    title = title.trimmed();
    // A trailing colon on the phrase is dropped, so "Options:" letters as "Options".
    if (title.endsWith(QLatin1Char(':')))
        title.chop(1);
    return title;
}

// ---------------------------------------------------------------------------------------------------------
// Animations and the touch ripple

QImage animationFrame(int animation, int k, int count, SuitLook look) {
    // The frames are opaque RGB32 because they become GIF frames.
    const QSize size(70, 70);
    const double t = double(k) / count;
    QImage frame(size, QImage::Format_RGB32);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ground(QPointF(35, 30), 50);
    ground.setColorAt(0, QColor(140, 80, 200));
    ground.setColorAt(1, kDeep);
    p.fillRect(frame.rect(), ground);
    const QPointF c(35, 35);
    // A card at `at`, turned by `angle` degrees, pressed to `widthScale` of its width (for turning over) and
    // shrunk to `scale`.
    const auto card = [&](QPointF at, double angle, double widthScale, int suit, bool face,
                          double scale = 1.0) {
        p.save();
        p.translate(at);
        p.rotate(angle);
        // widthScale presses only the horizontal axis, to fake a card turning edge-on. scale
        // shrinks both axes.
        p.scale(widthScale * scale, scale);
        const QRectF r(-12, -17, 24, 34);
        p.setPen(QPen(QColor(40, 20, 50), 1));
        if (face) {
            p.setBrush(QColor(252, 250, 244));
            p.drawRoundedRect(r, 2.5, 2.5);
            paintSuit(p, look, suit, QRectF(-7, -8, 14, 16));
        } else {
            QLinearGradient g(r.topLeft(), r.bottomRight());
            g.setColorAt(0, QColor(200, 60, 90));
            g.setColorAt(1, QColor(120, 20, 60));
            p.setBrush(g);
            p.drawRoundedRect(r, 2.5, 2.5);
            p.setPen(QPen(kGold, 0.8));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 1.5, 1.5);
        }
        p.restore();
    };
    switch (animation) {
    // Card 0 shows suits 1..4 in turn, one per half-turn.
    case 0: {                      // a card turning over and over, showing the suits one after another
        const double turn = t * 4; // four half-turns a loop
        const int half = int(turn);
        const double s = std::cos((turn - half) * kPi);
        // Traced at t = 0.1: turn = 0.4, half = 0, s = cos(0.4π) ≈ 0.31. That gives a face-up card
        // of suit 1 at 31% width. The width never goes below 0.04, so the edge-on card stays a
        // thin sliver. The face flips whenever s changes sign within a half-turn.
        card(c, 0, std::abs(s) < 0.04 ? 0.04 : std::abs(s), half % 4 + 1, (s > 0) == (half % 2 == 0));
        break;
    }
    case 1: // the four suits circling
        for (int i = 0; i < 4; ++i) {
            const double a = (t + i / 4.0) * 2 * kPi;
            // The scale swings between 0.55 and 1.05 with the sine. The suit at the front of the
            // flat 22 x 9 ellipse is largest, giving depth.
            const double scale = 0.8 + 0.25 * std::sin(a);
            const QPointF at = c + QPointF(std::cos(a) * 22, std::sin(a) * 9);
            paintSuit(p, look, i + 1, QRectF(at.x() - 9 * scale, at.y() - 9 * scale, 18 * scale, 18 * scale));
        }
        break;
    case 2: { // a fan of cards opening and closing
        // open eases 0 → 1 → 0 over the loop. The four cards spread to -33, -11, 11 and 33 degrees
        // at full opening.
        const double open = 0.5 - 0.5 * std::cos(t * 2 * kPi);
        for (int i = 0; i < 4; ++i)
            card(c + QPointF(0, 10), (i - 1.5) * 22 * open, 1, i + 1, true);
        break;
    }
    case 3: { // a deck being cut and put back
        // lift goes 0 → 1 → 0. The top card rises up to 20 right and 12 up and tilts up to 15
        // degrees, then returns onto the three-card stack.
        const double lift = std::sin(t * kPi);
        for (int i = 0; i < 3; ++i)
            card(c + QPointF(-i * 0.8, i * 0.8), 0, 1, 1, false);
        card(c + QPointF(lift * 20, -lift * 12 - 2.4), lift * 15, 1, 1, false);
        break;
    }
    case 4: { // sparkling stars round an ace of hearts
        card(c, 0, 1, 1, true);
        for (int i = 0; i < 6; ++i) {
            // The ring turns by π/3 over a loop, exactly one star spacing, so it looks continuous
            // when the GIF repeats.
            const double a = i * kPi / 3 + t * kPi / 3;
            const double tw = 0.5 + 0.5 * std::sin((t * 2 + i / 3.0) * 2 * kPi);
            paintMotif(p, Motif::Stars, c + QPointF(std::cos(a) * 27, std::sin(a) * 27), 5 + tw * 7, 0,
                       withAlpha(QColor(255, 236, 150), int(120 + tw * 135)));
        }
        break;
    }
    case 5: { // a card dealt into the middle from each side in turn
        // Each seat gets a quarter of the loop. With 32 frames, k = 10 gives t = 0.3125 and t * 4
        // = 1.25, so seat 1 deals with f = 0.25.
        const int seat = int(t * 4) % 4;
        const double f = t * 4 - int(t * 4);
        const QPointF from[] = {{35, 80}, {-10, 35}, {35, -10}, {80, 35}};
        for (int i = 0; i < seat; ++i)
            card(c + (from[i] - c) * 0.25, i * 20 - 30, 1, i + 1, true, 0.75);
        // The moving card travels from its side to its rest spot. f * 1.4, capped at 1, makes it
        // arrive at f ≈ 0.71 and wait there. Its extra turn eases from 90 degrees to 0, and it
        // shows its face once f passes 0.5.
        card(from[seat] + (c + (from[seat] - c) * 0.25 - from[seat]) * std::min(1.0, f * 1.4),
             seat * 20 - 30 + (1 - f) * 90, 1, seat + 1, f > 0.5, 0.75);
        break;
    }
    default: { // a heart beating in a ring of light
        // |sin|^3 beats twice per loop with short pulses. beat runs 1..1.18, and the halo's alpha
        // below follows it from 0 to 120.
        const double beat = 1 + 0.18 * std::pow(std::abs(std::sin(t * 2 * kPi)), 3);
        QRadialGradient halo(c, 32);
        halo.setColorAt(0, withAlpha(QColor(255, 180, 220), int(120 * (beat - 1) / 0.18)));
        halo.setColorAt(1, withAlpha(QColor(255, 180, 220), 0));
        p.setBrush(halo);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, 32, 32);
        paintSuit(p, look, 1, QRectF(c.x() - 16 * beat, c.y() - 15 * beat, 32 * beat, 30 * beat));
        break;
    }
    }
    p.end();
    return frame;
}

QImage touchStrip() {
    const int size = packs::kTouchFrameSize, frames = packs::kTouchFrames;
    QImage strip(size * frames, size, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < frames; ++k) {
        // t = (k + 1) / frames, so the last frame has t = 1 and fade = 0, leaving nothing visible
        // when the ripple ends.
        const double t = double(k + 1) / frames;
        const QPointF c(k * size + size / 2.0, size / 2.0);
        const double fade = 1 - t;
        // A bright dot at the touch, then two rings running out and fading.
        if (t < 0.4) {
            QRadialGradient dot(c, 14);
            dot.setColorAt(0, withAlpha(QColor(255, 255, 255), int(230 * (1 - t / 0.4))));
            dot.setColorAt(1, withAlpha(kLilac, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(dot);
            p.drawEllipse(c, 14, 14);
        }
        p.setBrush(Qt::NoBrush);
        for (int ring = 0; ring < 2; ++ring) {
            // The second ring starts 0.18 later than the first. It stays hidden while its own time
            // is not positive, and is gold and 30% fainter.
            const double rt = t - ring * 0.18;
            if (rt <= 0)
                continue;
            const double r = 6 + rt * 40;
            p.setPen(
                QPen(withAlpha(ring ? kGold : kLilac, int(255 * fade * (1 - ring * 0.3))), 4 * fade + 1));
            p.drawEllipse(c, r, r);
        }
        for (int i = 0; i < 8; ++i) { // sparks
            // Eight sparks 45 degrees apart, offset by 0.3 radians, fly outward from radius 10 to
            // 48 as they shrink and fade.
            const double a = i * kPi / 4 + 0.3;
            const double r = 10 + t * 38;
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(QColor(255, 240, 200), int(220 * fade)));
            p.drawEllipse(c + QPointF(std::cos(a) * r, std::sin(a) * r), 2 * fade + 0.5, 2 * fade + 0.5);
        }
    }
    p.end();
    return strip.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

bool writeWindowGraphics(PackWriter& writer, std::vector<Labelled>* sheet) {
    bool ok = true;
    // Sheet entries are collected only when a sheet was passed in; the pack itself is written
    // either way.
    const auto show = [&](const QString& name, const QImage& image) {
        if (sheet)
            sheet->push_back({name, image});
    };
    // Counts windows in the pack's tag order. The count seeds each form background's noise and
    // violet lean, so reordering the tags changes every form.
    int number = 0;
    for (const packs::WindowTag& windowTag : packs::kWindowTags) {
        const QString tag = QLatin1String(windowTag.tag);
        const WindowLook* found = nullptr;
        for (const WindowLook& candidate : kLooks)
            if (tag == QLatin1String(candidate.tag))
                found = &candidate;
        // A tag with no look, or an iconFrames count that differs from this table, stops the whole
        // build with false. An iconFrames of 0 skips that check.
        if (!found || (windowTag.iconFrames != 0 && windowTag.iconFrames != found->iconFrames)) {
            std::fprintf(stderr, "vexlar_packbuilder: no pictures for the window %s\n", windowTag.tag);
            return false;
        }
        const WindowLook& look = *found;
        const QImage form = formBackground(look, number++);
        ok &= writer.addJpeg(packs::formBackgroundName(tag), form, 90);
        show(packs::formBackgroundName(tag), form);
        const QImage icons = iconStrip(look);
        ok &= writer.addPng(packs::windowIconName(tag), icons);
        // The sheet shows only the first five icon frames (240 pixels) or fewer, rather than the
        // whole strip.
        show(packs::windowIconName(tag), icons.copy(0, 0, std::min(icons.width(), 48 * 5), 48));
        const QImage strip = ribbon(look.titleSize);
        ok &= writer.addPng(packs::titleStripName(tag), strip);
        show(packs::titleStripName(tag), strip);
        // Languages that share a picture code produce one title picture per code. The first
        // language with that code supplies the words.
        std::set<QString> codes;
        for (int language = 0; language < vexlar::kLanguageCount; ++language) {
            const QString code = vexlar::languageEntry(language).pictureCode.toString();
            if (!codes.insert(code).second)
                continue; // Japanese and Korean use the English pictures
            const QSize size = look.titleSize;
            const double fold = size.height() * 0.22;
            // The title box sits inside the ribbon's band. For a 300 x 100 ribbon, fold = 22, so
            // the box starts at x 48.4 and y 30 and measures 203.2 x 40.
            const QRectF box(fold * 2.2, size.height() * 0.3, size.width() - fold * 4.4, size.height() * 0.4);
            // Only Chinese gets the CJK-only font; every other language lists the serif font
            // first.
            QImage title = lettering(titleIn(look, language), size, box, language == vexlar::lang::Chinese);
            ok &= writer.addPng(packs::titleOverlayName(tag, code), title);
            if (tag == QLatin1String("Opt")) {
                const QImage heading = lettering(titleIn(look, language), QSize(300, 48),
                                                 QRectF(10, 6, 280, 36), language == vexlar::lang::Chinese);
                // The options window also gets a plain 300 x 48 heading per picture code, lettered
                // without a ribbon.
                ok &= writer.addPng(packs::optionsHeadingName(code), heading);
                show(packs::optionsHeadingName(code), heading);
            }
            // Only three languages' titles are shown on the sheet, composited over their ribbon as
            // the window shows them.
            if (language == vexlar::lang::English || language == vexlar::lang::Russian ||
                language == vexlar::lang::Chinese) {
                QImage shown = strip;
                QPainter p(&shown);
                p.drawImage(0, 0, title);
                p.end();
                show(packs::titleOverlayName(tag, code), shown);
            }
        }
    }
    // The history ribbon is written on its own, at the History window's title size of 590 x 116.
    const QImage historyRibbon = ribbon(QSize(590, 116));
    ok &= writer.addPng(QLatin1String(packs::kHistoryRibbon), historyRibbon);
    show(QLatin1String(packs::kHistoryRibbon), historyRibbon);

    SuitLook look;
    // Red for suits 1 and 2, near-black for 3 and 4, slightly different from SuitLook's default
    // colours.
    look.colours = {QColor(220, 30, 50), QColor(220, 30, 50), QColor(30, 20, 40), QColor(30, 20, 40)};
    for (int animation = 0; animation < packs::kAnimationCount; ++animation) {
        // Animation 5 gets 32 frames, 8 for each of its four deals; the others get 24.
        const int frames = animation == 5 ? 32 : 24;
        QList<QImage> pictures;
        QImage preview(70 * 6, 70, QImage::Format_RGB32);
        QPainter pp(&preview);
        for (int k = 0; k < frames; ++k) {
            pictures << animationFrame(animation, k, frames, look);
            // frames / 6 is 4 for 24 frames and 5 for 32. For 32 frames, k = 0, 5, ..., 25 fill
            // the six 70-pixel preview slots; the k / 5 < 6 test stops k = 30 from drawing past
            // the sixth.
            if (k % (frames / 6) == 0 && k / (frames / 6) < 6)
                pp.drawImage(70 * (k / (frames / 6)), 0, pictures.back());
        }
        pp.end();
        // The frames share their colours (one scene turning), so one palette serves them all; the radial
        // ground is a gradient, which diffusion keeps from banding.
        gif::WriterOptions options;
        options.dithering = 1.0f;
        const QByteArray bytes = gif::encodeAnimation(pictures, kAnimationFrameMs, true, options);
        // An empty encoding counts as a failure. The && keeps an empty result from being passed to
        // addGif.
        ok &= !bytes.isEmpty() && writer.addGif(packs::animationName(animation), bytes);
        show(packs::animationName(animation), preview);
    }

    // The special background is drawn at 1520 x 1000, the design width its scaling refers to.
    const QImage special = specialBackground(QSize(1520, 1000));
    ok &= writer.addJpeg(QLatin1String(packs::kSpecialBackground), special, 88);
    show(QLatin1String(packs::kSpecialBackground), special);
    const QImage touch = touchStrip();
    ok &= writer.addPng(QLatin1String(packs::kTouchStrip), touch);
    // The touch strip is transparent, so the sheet shows it over the deep violet ground, cropped
    // to its first six frames.
    QImage touchShown(touch.size(), QImage::Format_RGB32);
    touchShown.fill(kDeep);
    {
        QPainter p(&touchShown);
        p.drawImage(0, 0, touch);
    }
    show(QLatin1String(packs::kTouchStrip), touchShown.copy(0, 0, 100 * 6, 100));
    // Each `ok &=` still runs its call after an earlier failure, so every remaining writer writes
    // its pictures, and the result is false if any one failed.
    ok &= writeClubPictures(writer, sheet);
    ok &= writeNewsPictures(writer, sheet);
    ok &= writeClockPictures(writer, sheet);
    ok &= writeTourPictures(writer, sheet);
    return ok;
}

} // namespace packbuilder
