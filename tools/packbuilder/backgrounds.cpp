// The table backgrounds. Each pattern is drawn once at the largest window's size and shrunk for the small
// window, so both show the same table. The colours are kept in the middle tones, with the edges a little
// darker, so that the cards, the score plates and the white texts stand out on every one of them.

#include "backgrounds.h"

#include "image_tools.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace packbuilder {

namespace packs = vexlar::packs;

namespace {

constexpr double kPi = 3.14159265358979;
// Every pattern is drawn in the units of this small size; kLarge is exactly twice it on both
// sides, so shrinking a large picture to kSmall halves each side without distortion.
const QSize kSmall(760, 500);
const QSize kLarge(1520, 1000);

// The middle tone of each colour of the options window's list: green, red, orange, yellow, light blue, dark
// blue, violet.
QColor baseColour(int colour) {
    // The colour index is clamped to 0..6 before the lookup, so a value out of range falls back to
    // an end of the list: -1 gives the green, 9 the violet.
    static const QColor colours[] = {QColor(24, 112, 52),  QColor(140, 26, 32),  QColor(186, 88, 22),
                                     QColor(184, 146, 34), QColor(40, 128, 188), QColor(22, 42, 112),
                                     QColor(92, 42, 132)};
    return colours[std::clamp(colour, 0, 6)];
}

using PixelFunction = std::function<QColor(double x, double y)>;

// Fills the picture pixel by pixel; x and y are in the small window's units (0..760, 0..500), whatever
// the picture's size, so textures keep their look at both sizes.
void fillPixels(QImage& image, const PixelFunction& f) {
    // Maps a pixel to small-window units using the width alone. For kLarge the scale is 760 / 1520
    // = 0.5, so pixel (1000, 800) becomes (500, 400). The height uses the same factor, so a
    // picture is expected to have kSmall's proportions.
    const double scale = double(kSmall.width()) / image.width();
    for (int y = 0; y < image.height(); ++y) {
        // Reading the line as QRgb relies on the Format_RGB32 picture that paintBackground
        // creates.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = f(x * scale, y * scale).rgb();
    }
}

// Darker towards the edges and corners.
double vignette(double x, double y) {
    // Normalises so the window's centre is (0, 0) and the middle of each edge is ±1.
    const double dx = (x - 380) / 380, dy = (y - 250) / 250;
    // Worked values: the centre gives 1. The middle of a side edge gives 1 - 0.22 * 0.5^1.3 ≈
    // 0.91. A corner gives (1 + 1) / 2 = 1, so 1 - 0.22 = 0.78.
    return 1 - 0.22 * std::pow(std::min(1.0, (dx * dx + dy * dy) / 2), 1.3);
}

QColor shade(const QColor& c, double f) {
    // Multiplies each channel by f, so f above 1 lightens and below 1 darkens. The result is built
    // from r, g and b only, so it is opaque whatever alpha c had.
    return QColor(clampByte(c.red() * f), clampByte(c.green() * f), clampByte(c.blue() * f));
}

QColor feltAt(const QColor& base, double x, double y, std::uint32_t seed) {
    // x * 2 is truncated, so at the large size each pixel gets its own fibre value, and at the
    // small size each value spans half a unit.
    const double fibre = hashNoise(int(x * 2), int(y * 2), seed) - 0.5;
    // The seed is offset by one so the broad clouds do not follow the same hash as the fine
    // fibres.
    const double cloud = fractalNoise(x, y, 90, 3, seed + 1) - 0.5;
    return shade(base, (1 + fibre * 0.07 + cloud * 0.1) * vignette(x, y));
}

void paintOverlay(QImage& image, const std::function<void(QPainter&)>& draw) {
    // The painter works on the picture it was given and finishes when it is destroyed on return,
    // so the overlay is complete before the caller uses the picture.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The painter is scaled by picture width / 760, so overlays use the same small-window units as
    // fillPixels; at kLarge the factor is 2.
    const double s = double(image.width()) / kSmall.width();
    p.scale(s, s);
    draw(p);
}

QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

} // namespace

// Patterns 1..9 each have their own case, and any other number falls to the ornament. The picture
// is always Format_RGB32, which fillPixels needs.
QImage paintBackground(int pattern, int colour, QSize size) {
    const QColor base = baseColour(colour);
    const QColor light = scaled(base, 1.3), dark = scaled(base, 0.55);
    // The colour stays below 13 after clamping, so each pattern and colour pair gets its own seed;
    // pattern 2 with colour 3 gives 29.
    const std::uint32_t seed = std::uint32_t(pattern * 13 + colour);
    QImage image(size, QImage::Format_RGB32);
    switch (pattern) {
    case 1: // Sun: a glow in the middle with rays all round
        fillPixels(image, [&](double x, double y) {
            const double dx = x - 380, dy = y - 250;
            // The distance is divided by 450, about the centre-to-corner distance sqrt(380² +
            // 250²) ≈ 455, so r is close to 1 in the corners.
            const double r = std::sqrt(dx * dx + dy * dy) / 450;
            const double angle = std::atan2(dy, dx);
            // cos(angle * 18) has 18 peaks around the circle, one per ray.
            const double ray = 0.5 + 0.5 * std::cos(angle * 18);
            const double glow = std::exp(-r * r * 3.2);
            // At the centre glow is 1, so t = 0.9 + 0.13 * ray, which can exceed 1 before the
            // clamp.
            const double t = std::clamp(0.15 + glow * 0.75 + ray * 0.13 * (1 - r * 0.6), 0.0, 1.0);
            return shade(mix(dark, light, t), 1 + (hashNoise(int(x * 2), int(y * 2), seed) - 0.5) * 0.03);
        });
        break;
    case 2: // Felt
        fillPixels(image, [&](double x, double y) { return feltAt(base, x, y, seed); });
        break;
    case 3: // Gradient: light in the middle, deep at the edges
        fillPixels(image, [&](double x, double y) {
            // The light spot sits a little above the middle. With radii 520 and 400, r reaches
            // only about 0.93 in the top corners and 0.99 in the bottom ones, so the min never
            // cuts in inside the window.
            const double dx = (x - 380) / 520, dy = (y - 230) / 400;
            const double r = std::min(1.0, std::sqrt(dx * dx + dy * dy));
            const QColor c = mix(light, dark, std::pow(r, 1.25));
            return shade(c, 1 + (hashNoise(int(x * 2), int(y * 2), seed) - 0.5) * 0.02); // no banding
        });
        break;
    case 4: // Cloth: a twill weave of coloured threads
        fillPixels(image, [&](double x, double y) {
            const double period = 4;
            // The cloth is cut into 4-unit tiles. Adding 4 and taking the modulo again keeps the
            // index in 0..3 even for a negative sum, and two of every four diagonals put the warp
            // on top, which makes the twill steps.
            const int tx = int(std::floor(x / period)), ty = int(std::floor(y / period));
            const bool warpOver = ((tx + ty) % 4 + 4) % 4 < 2;
            const double fx = x / period - tx, fy = y / period - ty;
            // Each thread is brightest across its middle and falls to 0 at the tile edges, running
            // across x for warp and across y for weft.
            const double thread = warpOver ? std::sin(fx * kPi) : std::sin(fy * kPi);
            const double slub =
                fractalNoise(warpOver ? x : x * 0.1, warpOver ? y * 0.1 : y, 12, 2, seed) - 0.5;
            const double f = (0.82 + 0.2 * thread + slub * 0.1) * (warpOver ? 1.0 : 0.93);
            return shade(base, f * vignette(x, y));
        });
        break;
    case 5: // Carpet: a tone-on-tone lattice of rosettes over a fibrous pile
        fillPixels(image, [&](double x, double y) { return feltAt(base, x, y, seed); });
        paintOverlay(image, [&](QPainter& p) {
            const double step = 76;
            p.setPen(QPen(withAlpha(light, 90), 2.5));
            p.setBrush(Qt::NoBrush);
            // The lattice starts one step outside the window so the diamonds and rosettes are cut
            // at the edges instead of stopping short. Every other row is moved half a step.
            for (double y = -step; y < 500 + step; y += step)
                for (double x = -step; x < 760 + step; x += step) {
                    const QPointF c(x + (int(y / step) % 2 ? step / 2 : 0), y);
                    p.drawPolygon(QPolygonF{c + QPointF(0, -step / 2), c + QPointF(step / 2, 0),
                                            c + QPointF(0, step / 2), c + QPointF(-step / 2, 0)});
                    p.setBrush(withAlpha(dark, 110));
                    for (int i = 0; i < 8; ++i) {
                        p.save();
                        p.translate(c);
                        p.rotate(i * 45);
                        p.drawEllipse(QRectF(-4, -16, 8, 14));
                        p.restore();
                    }
                    p.setBrush(withAlpha(light, 120));
                    p.drawEllipse(c, 4, 4);
                    p.setBrush(Qt::NoBrush);
                }
        });
        break;
    case 6: { // Tree: stained wooden planks
        fillPixels(image, [&](double x, double y) {
            const double plankHeight = 100;
            const int plank = int(std::floor(y / plankHeight));
            // Each plank gets its own offset and noise seed, so the grain does not line up across
            // the seams.
            const double offset = hashNoise(plank, 0, seed) * 500;
            const double n = fractalNoise(x * 0.25 + offset, y * 3, 30, 3, seed + std::uint32_t(plank));
            const double grain =
                0.5 + 0.5 * std::sin((y + n * 40) * 0.55 + std::sin((x + offset) * 0.01) * 3);
            const double ring = std::pow(grain, 6);
            double f = 0.88 + n * 0.18 - ring * 0.16;
            const double fy = y - plank * plankHeight;
            // The top 1.2 units of a plank are darkened to 0.55 as the seam, and the units up to 3
            // are lightened by 1.08 as its lit edge.
            if (fy < 1.2) // the seam between two planks
                f *= 0.55;
            else if (fy < 3)
                f *= 1.08;
            // The colour is stained by mixing 28 % of a brown into the base.
            return shade(mix(base, QColor(120, 80, 40), 0.28), f * vignette(x, y));
        });
        break;
    }
    case 7: // Casino: felt inside a padded rail, a gold line and the four suits in the middle
        fillPixels(image, [&](double x, double y) { return feltAt(base, x, y, seed); });
        paintOverlay(image, [&](QPainter& p) {
            const QRectF table(8, 8, 744, 484);
            QPainterPath rail;
            rail.addRect(QRectF(0, 0, 760, 500));
            QPainterPath inner;
            // The opening is the table inset by 16, that is (24, 24, 712, 452) with 120-unit
            // corners. The rail is the whole window minus this opening.
            inner.addRoundedRect(table.adjusted(16, 16, -16, -16), 120, 120);
            QLinearGradient leather(0, 0, 0, 500);
            leather.setColorAt(0, QColor(70, 40, 26));
            leather.setColorAt(0.5, QColor(40, 22, 14));
            leather.setColorAt(1, QColor(60, 34, 22));
            p.fillPath(rail.subtracted(inner), leather);
            p.setPen(QPen(QColor(255, 255, 255, 40), 2));
            // A faint white line one unit lower marks the inner lip of the rail.
            p.drawPath(inner.translated(0, 1));
            p.setPen(QPen(QColor(222, 186, 90, 200), 2.5));
            // The gold line is inset 34 from the table, giving (42, 42, 676, 416).
            p.drawRoundedRect(table.adjusted(34, 34, -34, -34), 104, 104);
            p.setPen(QPen(withAlpha(light, 140), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(380, 250), 70, 70);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(30);
            p.setFont(font);
            p.setPen(withAlpha(light, 150));
            const QString suits = QString::fromUtf8("♥♦♣♠");
            for (int i = 0; i < 4; ++i) {
                // The angles start at -π/2, the top, and turn by a quarter each time. With y
                // pointing down this puts ♥ at the top, ♦ on the right, ♣ at the bottom and ♠ on
                // the left, each in a 40 × 40 box 46 units from the centre.
                const double a = -kPi / 2 + i * kPi / 2;
                p.drawText(QRectF(380 + std::cos(a) * 46 - 20, 250 + std::sin(a) * 46 - 20, 40, 40),
                           Qt::AlignCenter, suits.mid(i, 1));
            }
        });
        break;
    case 8: // Pattern: a small repeating motif, printed light on the colour
        fillPixels(image, [&](double x, double y) {
            return shade(base, (1 + (hashNoise(int(x * 2), int(y * 2), seed) - 0.5) * 0.04) * vignette(x, y));
        });
        paintOverlay(image, [&](QPainter& p) {
            const double step = 38;
            for (double y = 0; y < 500 + step; y += step)
                for (double x = 0; x < 760 + step; x += step) {
                    // lround guards against rounding error in the summed y, so the odd rows are
                    // still moved half a step.
                    const bool odd = int(std::lround(y / step)) % 2;
                    const QPointF c(x + (odd ? step / 2 : 0), y);
                    p.setPen(Qt::NoPen);
                    p.setBrush(withAlpha(light, 70));
                    for (int i = 0; i < 4; ++i) {
                        p.save();
                        p.translate(c);
                        p.rotate(i * 90 + 45);
                        p.drawEllipse(QRectF(-3.5, -12, 7, 11));
                        p.restore();
                    }
                    p.setBrush(withAlpha(dark, 120));
                    p.drawEllipse(c, 2.5, 2.5);
                    p.setPen(QPen(withAlpha(dark, 70), 1));
                    p.drawLine(c + QPointF(step / 2 - 3, 0), c + QPointF(step / 2 + 3, 0));
                }
        });
        break;
    case 9: // Silk: long soft folds catching the light, over fine threads
        fillPixels(image, [&](double x, double y) {
            const double n = fractalNoise(x, y, 320, 2, seed);
            const double phase = (x * 0.35 + y) / 85 + n * 3.2;
            const double fold = 0.5 + 0.5 * std::sin(phase) * std::cos(phase * 0.37 + x / 400);
            // fold * fold * (3 - 2 * fold) is a smoothstep, which sharpens the highlights while
            // keeping 0 and 1 fixed.
            const double sheen = fold * fold * (3 - 2 * fold);
            // The thread noise depends only on y, so it gives fine horizontal lines.
            const double thread = (hashNoise(0, int(y * 2.5), seed) - 0.5) * 0.025;
            return shade(mix(dark, light, 0.28 + 0.6 * sheen), (1 + thread) * vignette(x, y));
        });
        break;
    default: // Ornament: damask scrolls round a rosette, tone on tone
        fillPixels(image, [&](double x, double y) {
            const double dx = (x - 380) / 520, dy = (y - 250) / 400;
            const double r = std::min(1.0, std::sqrt(dx * dx + dy * dy));
            return shade(mix(scaled(base, 1.12), scaled(base, 0.7), r),
                         1 + (hashNoise(int(x * 2), int(y * 2), seed) - 0.5) * 0.02);
        });
        paintOverlay(image, [&](QPainter& p) {
            const QColor ink = withAlpha(light, 95), deep = withAlpha(dark, 110);
            // Scrolls along the edges, mirrored into every corner.
            for (int corner = 0; corner < 4; ++corner) {
                p.save();
                // Bit 0 mirrors horizontally and bit 1 vertically. Corners 0..3 are therefore
                // top-left, top-right, bottom-left and bottom-right, with the same paths drawn
                // once in each.
                if (corner & 1) {
                    p.translate(760, 0);
                    p.scale(-1, 1);
                }
                if (corner & 2) {
                    p.translate(0, 500);
                    p.scale(1, -1);
                }
                p.setBrush(Qt::NoBrush);
                for (int k = 0; k < 3; ++k) {
                    QPainterPath scroll;
                    // The three scrolls step 26 units inwards and thin from 3.5 to 1.5. The middle
                    // one uses the darker ink.
                    const double o = 20 + k * 26;
                    scroll.moveTo(o, 250);
                    scroll.cubicTo(o, 120, o + 40, o + 10, 180 + k * 30, o);
                    scroll.cubicTo(250, o - 5, 290, o + 30, 270, o + 50);
                    scroll.cubicTo(255, o + 65, 230, o + 55, 240, o + 38);
                    p.setPen(QPen(k == 1 ? deep : ink, 3.5 - k, Qt::SolidLine, Qt::RoundCap));
                    p.drawPath(scroll);
                }
                for (int i = 0; i < 6; ++i) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(ink);
                    p.save();
                    // Six leaves along the corner's diagonal, 9 units apart, each turned 20° more
                    // than the last.
                    p.translate(60 + i * 9, 60 + i * 9);
                    p.rotate(45 + i * 20);
                    p.drawEllipse(QRectF(-4, -12, 8, 24));
                    p.restore();
                }
                p.restore();
            }
            // The rosette in the middle: rings of petals.
            const QPointF c(380, 250);
            for (int ring = 0; ring < 3; ++ring) {
                // The rings have 8, 16 and 24 petals at radii 40, 78 and 116. Each ring is turned
                // 11° further to stagger the petals.
                const int petals = 8 + ring * 8;
                const double radius = 40 + ring * 38;
                p.setPen(QPen(ring == 1 ? deep : ink, 1.5));
                p.setBrush(withAlpha(ring == 1 ? dark : light, 35));
                for (int i = 0; i < petals; ++i) {
                    p.save();
                    p.translate(c);
                    p.rotate(360.0 * i / petals + ring * 11);
                    // A petal reaches from the ring's radius inwards to 0.38 of it, so the three
                    // rings overlap a little.
                    p.drawEllipse(QRectF(-radius * 0.16, -radius, radius * 0.32, radius * 0.62));
                    p.restore();
                }
            }
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(ink, 2));
            // The two circles at 150 and 158 enclose the outer ring, whose petals end at 116.
            p.drawEllipse(c, 150, 150);
            p.setPen(QPen(deep, 1));
            p.drawEllipse(c, 158, 158);
        });
        break;
    }
    return image;
}

bool writeBackgrounds(PackWriter& writer, const std::vector<int>& patterns, std::vector<Labelled>* sheet) {
    // Failures are gathered with &=, so one failed write does not stop the rest, but the result
    // still reports it.
    bool ok = true;
    for (const int pattern : patterns)
        for (int colour = 0; colour < packs::kBackgroundColours; ++colour) {
            // The program's own cloth is skipped, so the pack holds every other pattern and colour
            // pair.
            if (pattern == packs::kOwnBackgroundPattern && colour == packs::kOwnBackgroundColour)
                continue; // the program's own cloth
            // The large picture is painted first and the small one shrunk from it, so both sizes
            // show the same texture and overlay.
            const QImage large = paintBackground(pattern, colour, kLarge);
            const QImage small = large.scaled(kSmall, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // The small picture is written at quality 90 and the large one at 86. Only the small
            // picture goes to the sheet.
            ok &= writer.addJpeg(packs::backgroundName(pattern, colour, false), small, 90);
            ok &= writer.addJpeg(packs::backgroundName(pattern, colour, true), large, 86);
            if (sheet)
                sheet->push_back({packs::backgroundName(pattern, colour, false), small});
        }
    return ok;
}

} // namespace packbuilder
