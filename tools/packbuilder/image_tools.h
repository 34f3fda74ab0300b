#pragma once
// Small pixel tools the picture generators share: deterministic noise for textures, colour mixing, and the
// recolourings that turn one source deck into several different-looking decks.

#include <QColor>
#include <QImage>
#include <cstdint>
#include <functional>

namespace packbuilder {

// A hash of integer coordinates and a seed, spread over 0..1. The same arguments always give the same value,
// so every picture comes out the same on every build.
double hashNoise(int x, int y, std::uint32_t seed);

// Smooth value noise at (x, y) with features `cell` pixels apart, 0..1.
double valueNoise(double x, double y, double cell, std::uint32_t seed);

// Fractal noise: `octaves` layers of value noise, each half the size and half the weight of the one before,
// 0..1.
double fractalNoise(double x, double y, double cell, int octaves, std::uint32_t seed);

QColor mix(const QColor& a, const QColor& b, double t);
QColor scaled(const QColor& c, double factor); // lighter above 1, darker below; alpha kept
int clampByte(double v);

// Applies `f` to the colour of every pixel (straight, not premultiplied); alpha stays.
QImage mapColours(const QImage& image, const std::function<QRgb(QRgb)>& f);

// How a deck of another look comes out of a source deck's pictures.
struct Recolour {
    enum class Kind {
        None,
        HueShift, // hues within `hueFrom`..`hueTo` degrees turn by `amount` degrees
        Duotone,  // brightness mapped from `dark` to `light` (sepia, gold on black, ...)
        Multiply, // every pixel multiplied by `light`, a tint of the card stock
        SwapRedBlue,
        Saturate, // saturation scaled by `amount` (0 grey, 1 as is, above 1 livelier)
        DarkTo,   // black and near-black pixels become `dark`: black ink printed in another colour
    };
    Kind kind = Kind::None;
    double amount = 0;
    int hueFrom = 0;
    int hueTo = 360;
    QColor dark;
    QColor light;
};

QImage recoloured(const QImage& image, const Recolour& recolour);

// Pixels near white (every channel at least `threshold`, little colour) take the colour of the same pixel
// of `stock`: a card rendered on white paper put on another paper.
QImage replacePaper(const QImage& card, const QImage& stock, int threshold = 236);

// Cheap deterministic grain: each pixel lightened or darkened by up to `amount` (0..1) of noise.
void addGrain(QImage& image, double amount, std::uint32_t seed);

} // namespace packbuilder
