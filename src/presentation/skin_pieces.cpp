#include "skin_pieces.h"

#include "geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vexlar::skin {

using layout::rnd;

namespace {

constexpr std::array<ClassMetrics, 3> kMetrics{{
    {30, 8, 15, 25, 7, 4, 7, 10},
    {45, 13, 18, 28, 9, 5, 9, 13},
    {60, 17, 20, 30, 11, 6, 11, 15},
}};

std::size_t index(HeightClass c) {
    return std::size_t(c);
}

// The highlight band of the 29-row profile, top to bottom; the taller classes spread the same curve over
// more rows.
constexpr std::array<int, 11> kBandRed{232, 223, 215, 207, 200, 194, 188, 184, 180, 178, 176};
constexpr std::array<int, 11> kBandGreenBlue{173, 163, 153, 145, 136, 127, 117, 108, 99, 89, 80};

// Rows of a classic profile: three dark top rows, the highlight band, a dark line, the rising reds and a
// dark last row.
constexpr int kTopRows = 3;
constexpr QRgb kEdgeRed = 0xff800000;  // (128, 0, 0): the outline, top and bottom rows
constexpr QRgb kDarkLine = 0xff982424; // (152, 36, 36)

struct ProfileShape {
    int band;     // highlight rows
    int reds;     // rising red rows
    int firstRed; // the rising reds run from firstRed to lastRed
    int lastRed;
};
constexpr std::array<ProfileShape, 3> kProfileShapes{
    {{11, 13, 136, 238}, {19, 20, 136, 244}, {26, 28, 132, 246}}};

int bandValue(const std::array<int, 11>& band, int row, int rows) {
    if (rows == int(band.size()))
        return band[std::size_t(row)];
    const double s = double(row) * double(band.size() - 1) / double(rows - 1);
    const auto i = std::min(std::size_t(s), band.size() - 2);
    const double f = s - double(i);
    return rnd(band[i] * (1.0 - f) + band[i + 1] * f);
}

std::vector<QRgb> makeProfile(HeightClass c) {
    const ProfileShape& shape = kProfileShapes[index(c)];
    std::vector<QRgb> rows{kEdgeRed, qRgb(17, 0, 0), qRgb(135, 91, 91)};
    for (int i = 0; i < shape.band; ++i) {
        const int gb = bandValue(kBandGreenBlue, i, shape.band);
        rows.push_back(qRgb(bandValue(kBandRed, i, shape.band), gb, gb));
    }
    rows.push_back(kDarkLine);
    for (int i = 0; i < shape.reds; ++i) {
        // Even steps, fractions cut down: 136, 144, 153, 161, ... in the 29-row profile.
        rows.push_back(qRgb(shape.firstRed + (shape.lastRed - shape.firstRed) * i / (shape.reds - 1), 0, 0));
    }
    rows.push_back(kEdgeRed);
    return rows;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb rgbOf(QRgb c) {
    return {double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Distance of a point from the outline of a button's left end, positive inside. The end is the left part of
// a rectangle of height h open to the right, with corners of radius r.
double insideDistance(double px, double py, double h, double r) {
    if (px < r && (py < r || py > h - r)) {
        const double cy = py < r ? r : h - r;
        return r - std::hypot(px - r, py - cy);
    }
    return std::min({px, py, h - py});
}

// Draws a left end (or, far from the corners, a middle strip) by sampling each pixel 4 x 4 times; `colourAt`
// gives the colour at a height and a depth inside the outline. Edge pixels get the share of their samples
// that fall inside as alpha; fully outside pixels keep the outline's colour, so that resizing never pulls a
// dark fringe in from them.
template <class ColourAt>
QImage drawPiece(int width, int height, double radius, double xOffset, ColourAt colourAt) {
    constexpr int kSub = 4;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            Rgb sum;
            int inside = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const double px = xOffset + x + (sx + 0.5) / kSub;
                    const double py = y + (sy + 0.5) / kSub;
                    const double d = insideDistance(px, py, height, radius);
                    if (d <= 0)
                        continue;
                    const Rgb c = colourAt(py, d);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                    ++inside;
                }
            if (inside == 0) {
                const Rgb c = colourAt(y + 0.5, 0.5);
                line[x] = qRgba(rnd(c.r), rnd(c.g), rnd(c.b), 0);
            } else {
                line[x] = qRgba(rnd(sum.r / inside), rnd(sum.g / inside), rnd(sum.b / inside),
                                rnd(255.0 * inside / (kSub * kSub)));
            }
        }
    }
    return image;
}

// The classic glass: every row of the end has its profile row's colour, but the outline and the two dark
// rows under it bend round the corner and run down the side of the upper half, and the outline runs on
// round the lower half, so the highlight sits inside a dark rim while the reds glow up to the edge.
QImage classicPiece(HeightClass c, Piece which) {
    const std::vector<QRgb>& profile = classicProfile(c);
    const int h = int(profile.size());
    const int w = which == Piece::Middle ? 2 : kMetrics[index(c)].endWidth;
    const int darkRow = kTopRows + kProfileShapes[index(c)].band;
    const auto colourAt = [&](double py, double d) {
        int row = std::clamp(int(py), 0, h - 1);
        const int ring = int(d);
        if (row < darkRow && ring < kTopRows)
            row = std::min(row, ring);
        else if (row >= darkRow && ring < 1)
            row = h - 1;
        return rgbOf(profile[std::size_t(row)]);
    };
    return drawPiece(w, h, kMetrics[index(c)].endWidth - 1, which == Piece::Middle ? 1000.0 : 0.0, colourAt);
}

// The new look: a dark grey outline, a bevel that runs from white at the top to light grey at the bottom, a
// grey line, and inside it a red face with a gloss on its upper half. The face stays close to pure red so
// that the recolouring recognises all of it as face; the frame is neutral grey and keeps its colour.
QImage newLookPiece(HeightClass c, Piece which) {
    const int h = kMetrics[index(c)].nominalHeight - 1;
    const int w = which == Piece::Middle ? 2 : kMetrics[index(c)].endWidth;
    const int bevel = int(c) + 2;
    const double faceTop = bevel + 2;
    const double faceHeight = h - 2 * faceTop;
    const auto grey = [](double v) { return Rgb{v, v, v}; };
    const auto colourAt = [&](double py, double d) {
        const int ring = int(d);
        if (ring == 0)
            return grey(112);
        if (ring <= bevel)
            return grey(255 - 62 * py / h);
        if (ring == bevel + 1)
            return grey(140);
        const double u = std::clamp((py - faceTop) / faceHeight, 0.0, 1.0);
        if (u < 0.46)
            return mix({255, 112, 112}, {240, 58, 58}, u / 0.46);
        if (u < 0.86)
            return mix({214, 18, 18}, {176, 0, 0}, (u - 0.46) / 0.40);
        return mix({176, 0, 0}, {206, 24, 24}, (u - 0.86) / 0.14);
    };
    return drawPiece(w, h, kMetrics[index(c)].endWidth - 1, which == Piece::Middle ? 1000.0 : 0.0, colourAt);
}

QImage drawn(Look look, HeightClass c, Piece which) {
    if (which == Piece::Right)
        return drawn(look, c, Piece::Left).mirrored(true, false);
    return look == Look::Classic ? classicPiece(c, which) : newLookPiece(c, which);
}

} // namespace

HeightClass heightClassFor(int buttonHeight) {
    if (buttonHeight <= 30)
        return HeightClass::H29;
    return buttonHeight <= 45 ? HeightClass::H44 : HeightClass::H59;
}

const ClassMetrics& classMetrics(HeightClass heightClass) {
    return kMetrics[index(heightClass)];
}

bool isNominalHeight(int buttonHeight) {
    return buttonHeight == 30 || buttonHeight == 45 || buttonHeight == 60;
}

int endWidth(int buttonHeight) {
    const ClassMetrics& m = classMetrics(heightClassFor(buttonHeight));
    return rnd(double(m.endWidth) * buttonHeight / m.nominalHeight);
}

QString pieceName(Look look, HeightClass heightClass, Piece which) {
    static constexpr std::array<const char*, 3> kSuffix{"_L", "_R", "_2"};
    return QString(look == Look::Classic ? QLatin1Char('R') : QLatin1Char('Q')) +
           QString::number(classMetrics(heightClass).nominalHeight - 1) +
           QLatin1String(kSuffix[std::size_t(which)]);
}

const QImage& piece(Look look, HeightClass heightClass, Piece which) {
    // All eighteen pieces at once, on first use: a few thousand pixels.
    static const std::array<QImage, 18> pieces = [] {
        std::array<QImage, 18> all;
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = drawn(Look(i / 9), HeightClass(i / 3 % 3), Piece(i % 3));
        return all;
    }();
    return pieces[std::size_t(look) * 9 + index(heightClass) * 3 + std::size_t(which)];
}

const std::vector<QRgb>& classicProfile(HeightClass heightClass) {
    static const std::array<std::vector<QRgb>, 3> profiles{
        makeProfile(HeightClass::H29), makeProfile(HeightClass::H44), makeProfile(HeightClass::H59)};
    return profiles[index(heightClass)];
}

QImage scalePng(const QImage& image, int newWidth, int newHeight) {
    const int w = image.width(), h = image.height();
    if (w <= 1 || h <= 1 || newWidth <= 1 || newHeight <= 1)
        return image;
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage result(newWidth, newHeight, QImage::Format_ARGB32);
    for (int ty = 0; ty < newHeight; ++ty) {
        const double sy = double(ty) * (h - 1) / newHeight;
        const int iy = int(sy);
        const double fy = sy - iy;
        const std::array rows{reinterpret_cast<const QRgb*>(source.constScanLine(iy)),
                              reinterpret_cast<const QRgb*>(source.constScanLine(std::min(iy + 1, h - 1)))};
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(ty));
        for (int tx = 0; tx < newWidth; ++tx) {
            const double sx = double(tx) * (w - 1) / newWidth;
            const int ix = int(sx);
            const double fx = sx - ix;
            const int ix1 = std::min(ix + 1, w - 1);
            const std::array<QRgb, 4> n{rows[0][ix], rows[0][ix1], rows[1][ix], rows[1][ix1]};
            const std::array<double, 4> weight{(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            const auto channel = [&](int (*get)(QRgb)) {
                double sum = 0;
                for (std::size_t k = 0; k < 4; ++k)
                    sum += get(n[k]) * weight[k];
                return std::clamp(rnd(sum), 0, 255);
            };
            out[tx] = qRgba(channel(qRed), channel(qGreen), channel(qBlue), channel(qAlpha));
        }
    }
    return result;
}

} // namespace vexlar::skin
