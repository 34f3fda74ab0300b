/*
 * Pixel routines for pack pictures: a pixel-centre ellipse test with the colour inversion built on
 * it, a bilinear resize and a four-neighbour flood fill. Inverting the same ellipse twice restores
 * a face, so masking and unmasking are one call. Each routine first converts to a 32-bit format so
 * that scan lines can be read as QRgb values.
 */
#include "pack_images.h"

#include <algorithm>
#include <vector>

namespace vexlar::packs {

EllipseBox faceMaskEllipse(bool large, bool wideDeck) {
    if (!large)
        return {10, 10, 59, 84};
    return wideDeck ? EllipseBox{10, 10, 136, 188} : EllipseBox{10, 10, 116, 188};
}

// For (10, 10, 59, 84) the radii are 24.5 and 37 around (34.5, 47). Pixel (10, 47) gives dx =
// -0.98 and lies inside. A box with no width or height contains nothing.
bool insideEllipse(const EllipseBox& box, int x, int y) {
    const double rx = (box.right - box.left) / 2.0;
    const double ry = (box.bottom - box.top) / 2.0;
    if (rx <= 0 || ry <= 0)
        return false;
    const double dx = (x + 0.5 - (box.left + rx)) / rx;
    const double dy = (y + 0.5 - (box.top + ry)) / ry;
    return dx * dx + dy * dy <= 1.0;
}

QImage invertEllipse(QImage image, const EllipseBox& box) {
    if (image.isNull())
        return image;
    // In a 32-bit format each scan line is an array of QRgb. The loop is clipped to the picture,
    // and the XOR flips red, green and blue while alpha stays.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int top = std::max(box.top, 0);
    const int bottom = std::min(box.bottom, image.height());
    const int left = std::max(box.left, 0);
    const int right = std::min(box.right, image.width());
    for (int y = top; y < bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = left; x < right; ++x)
            if (insideEllipse(box, x, y))
                line[x] ^= 0x00ffffffu;
    }
    return image;
}

QImage maskFaceForPack(QImage face, bool large, bool wideDeck) {
    return invertEllipse(std::move(face), faceMaskEllipse(large, wideDeck));
}

QImage unmaskFace(QImage face, bool large, bool wideDeck) {
    return invertEllipse(std::move(face), faceMaskEllipse(large, wideDeck));
}

namespace {

// Every format not listed here is accepted and converted to ARGB32 before scaling.
bool isRgbOrRgba(QImage::Format format) {
    switch (format) {
    case QImage::Format_Invalid:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_Alpha8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return false;
    default:
        return true;
    }
}

int toByte(double value) {
    return std::clamp(layout::rnd(value), 0, 255);
}

} // namespace

ScaleOutcome ScalePng(QImage& image, int newWidth, int newHeight) {
    const int oldWidth = image.width();
    const int oldHeight = image.height();
    // A 1-pixel source has no neighbour to blend with (the step below would divide by zero).
    if (oldWidth <= 1 || oldHeight <= 1 || newWidth <= 1 || newHeight <= 1)
        return ScaleOutcome::TooSmall;
    if (!isRgbOrRgba(image.format()))
        return ScaleOutcome::UnsupportedFormat;

    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage result(newWidth, newHeight, QImage::Format_ARGB32);
    // Dividing by old - 1 follows the game's step. Scaling 3 columns to 4 gives stepX = 2, so tx
    // 0..3 read sx 0, 0.5, 1 and 1.5. The last column is then a blend of source columns 1 and 2,
    // never column 2 alone.
    const double stepX = double(newWidth) / (oldWidth - 1);
    const double stepY = double(newHeight) / (oldHeight - 1);
    for (int ty = 0; ty < newHeight; ++ty) {
        const double sy = ty / stepY;
        // sy stays below oldHeight - 1 for every ty; the clamp only guards against rounding.
        const int iy = std::min(int(sy), oldHeight - 2);
        const double fy = sy - iy;
        const QRgb* const rows[2] = {reinterpret_cast<const QRgb*>(source.constScanLine(iy)),
                                     reinterpret_cast<const QRgb*>(source.constScanLine(iy + 1))};
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(ty));
        for (int tx = 0; tx < newWidth; ++tx) {
            const double sx = tx / stepX;
            const int ix = std::min(int(sx), oldWidth - 2);
            const double fx = sx - ix;
            // The four weights sum to 1; toByte rounds each channel and clamps it to a byte.
            const double w[2][2] = {{(1 - fx) * (1 - fy), fx * (1 - fy)}, {(1 - fx) * fy, fx * fy}};
            double b = 0, g = 0, r = 0, a = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const QRgb p = rows[j][ix + i];
                    b += qBlue(p) * w[j][i];
                    g += qGreen(p) * w[j][i];
                    r += qRed(p) * w[j][i];
                    a += qAlpha(p) * w[j][i];
                }
            out[tx] = qRgba(toByte(r), toByte(g), toByte(b), toByte(a));
        }
    }
    // image is replaced only here, so a refused picture comes back unchanged.
    image = result;
    return ScaleOutcome::Scaled;
}

void floodFillSurface(QImage& image, QPoint start, QRgb surface, QRgb replacement) {
    if (!image.valid(start))
        return;
    // Alpha is ignored when comparing. Refusing a replacement that equals the surface keeps the
    // loop from matching and refilling its own pixels without end.
    const auto same = [](QRgb a, QRgb b) { return (a & 0x00ffffffu) == (b & 0x00ffffffu); };
    if (!same(image.pixel(start), surface) || same(surface, replacement))
        return;
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // An explicit stack keeps large areas off the call stack. Neighbours outside the picture are
    // pushed anyway and skipped when popped.
    std::vector<QPoint> pending{start};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (!image.valid(p) || !same(image.pixel(p), surface))
            continue;
        image.setPixel(p, replacement);
        pending.insert(pending.end(),
                       {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
}

} // namespace vexlar::packs
