#include "image_tools.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace packbuilder {

double hashNoise(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9e3779b9u;
    h ^= std::uint32_t(x) * 0x85ebca6bu;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return double(h) / 4294967295.0;
}

double valueNoise(double x, double y, double cell, std::uint32_t seed) {
    const double fx = x / cell, fy = y / cell;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = hashNoise(ix, iy, seed), b = hashNoise(ix + 1, iy, seed);
    const double c = hashNoise(ix, iy + 1, seed), d = hashNoise(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double fractalNoise(double x, double y, double cell, int octaves, std::uint32_t seed) {
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * valueNoise(x, y, cell, seed + std::uint32_t(i) * 7919u);
        total += weight;
        weight *= 0.5;
        cell = std::max(1.0, cell / 2);
    }
    return sum / total;
}

int clampByte(double v) {
    return std::clamp(int(std::lround(v)), 0, 255);
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor(
        clampByte(a.red() + (b.red() - a.red()) * t), clampByte(a.green() + (b.green() - a.green()) * t),
        clampByte(a.blue() + (b.blue() - a.blue()) * t), clampByte(a.alpha() + (b.alpha() - a.alpha()) * t));
}

QColor scaled(const QColor& c, double factor) {
    if (factor >= 1) // towards white
        return mix(c, QColor(255, 255, 255, c.alpha()), std::min(1.0, factor - 1));
    return QColor(clampByte(c.red() * factor), clampByte(c.green() * factor), clampByte(c.blue() * factor),
                  c.alpha());
}

QImage mapColours(const QImage& image, const std::function<QRgb(QRgb)>& f) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            if (qAlpha(c) == 0)
                continue;
            const QRgb m = f(c);
            line[x] = qRgba(qRed(m), qGreen(m), qBlue(m), qAlpha(c));
        }
    }
    return out;
}

QImage recoloured(const QImage& image, const Recolour& r) {
    switch (r.kind) {
    case Recolour::Kind::None:
        return image.convertToFormat(QImage::Format_ARGB32);
    case Recolour::Kind::SwapRedBlue:
        return image.convertToFormat(QImage::Format_ARGB32).rgbSwapped();
    case Recolour::Kind::HueShift:
        return mapColours(image, [&](QRgb c) {
            QColor q = QColor::fromRgb(c);
            const int hue = q.hsvHue();
            if (hue < 0 || q.hsvSaturation() < 40 || hue < r.hueFrom || hue > r.hueTo)
                return c;
            q.setHsv((hue + int(r.amount) + 360) % 360, q.hsvSaturation(), q.value());
            return q.rgb();
        });
    case Recolour::Kind::Duotone:
        return mapColours(image, [&](QRgb c) {
            const double l = (0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c)) / 255.0;
            return mix(r.dark, r.light, l).rgb();
        });
    case Recolour::Kind::Multiply:
        return mapColours(image, [&](QRgb c) {
            return qRgb(qRed(c) * r.light.red() / 255, qGreen(c) * r.light.green() / 255,
                        qBlue(c) * r.light.blue() / 255);
        });
    case Recolour::Kind::Saturate:
        return mapColours(image, [&](QRgb c) {
            QColor q = QColor::fromRgb(c);
            if (q.hsvHue() < 0)
                return c;
            q.setHsv(q.hsvHue(), clampByte(q.hsvSaturation() * r.amount), q.value());
            return q.rgb();
        });
    case Recolour::Kind::DarkTo:
        return mapColours(image, [&](QRgb c) {
            const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
            const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
            if (hi >= 110 || hi - lo > 50)
                return c;
            return mix(r.dark, QColor::fromRgb(c), hi / 110.0).rgb();
        });
    }
    return image;
}

QImage replacePaper(const QImage& card, const QImage& stock, int threshold) {
    QImage out = card.convertToFormat(QImage::Format_ARGB32);
    const QImage paper = stock.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height() && y < paper.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* p = reinterpret_cast<const QRgb*>(paper.constScanLine(y));
        for (int x = 0; x < out.width() && x < paper.width(); ++x) {
            const QRgb c = line[x];
            const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
            const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
            if (qAlpha(c) == 0 || lo < threshold - 30 || hi - lo > 24)
                continue;
            // Fade in over the last 30 levels so that anti-aliased edges keep their shading.
            const double t = std::clamp((lo - (threshold - 30)) / 30.0, 0.0, 1.0);
            const QRgb s = p[x];
            const double shade = lo / 255.0;
            line[x] = qRgba(clampByte(qRed(c) + (qRed(s) * shade - qRed(c)) * t),
                            clampByte(qGreen(c) + (qGreen(s) * shade - qGreen(c)) * t),
                            clampByte(qBlue(c) + (qBlue(s) * shade - qBlue(c)) * t), qAlpha(c));
        }
    }
    return out;
}

void addGrain(QImage& image, double amount, std::uint32_t seed) {
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double n = (hashNoise(x, y, seed) - 0.5) * 2 * amount * 255;
            const QRgb c = line[x];
            line[x] =
                qRgba(clampByte(qRed(c) + n), clampByte(qGreen(c) + n), clampByte(qBlue(c) + n), qAlpha(c));
        }
    }
}

} // namespace packbuilder
