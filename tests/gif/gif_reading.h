#pragma once
// Reading GIF files back with Qt's own reader, which composes every frame onto the canvas as a viewer shows
// it, and comparing pictures.

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <cmath>
#include <cstdlib>

namespace vexlar::test {

struct DecodedGif {
    QList<QImage> frames;
    QList<int> delaysMs;
    bool valid = false;
};

inline DecodedGif decodeGif(QByteArray bytes) {
    DecodedGif out;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    out.valid = reader.canRead();
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        out.frames << frame.convertToFormat(QImage::Format_RGB32);
        out.delaysMs << reader.nextImageDelay();
    }
    return out;
}

inline DecodedGif decodeGifFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeGif(file.readAll());
}

// The mean difference per colour channel, 0..255.
inline double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return 255;
    double sum = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

// A table-like picture: flat cloth, a card with a frame and a letter at `card`, a score panel's gradient.
inline QImage tablePicture(QSize size, QPoint card) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(31, 122, 60));
    for (int y = 10; y < 40 && y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / size.width(), 40 + y, 200 - x * 150 / size.width()));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 34; ++x) {
            const bool edge = x == 0 || y == 0 || x == 33 || y == 47;
            const bool letter = (x > 8 && x < 14 && y > 6 && y < 30) || (y > 24 && y < 30 && x > 8 && x < 24);
            const QPoint at = card + QPoint(x, y);
            if (QRect(QPoint(0, 0), size).contains(at))
                picture.setPixel(at, edge     ? qRgb(20, 20, 20)
                                     : letter ? qRgb(200, 0, 0)
                                              : qRgb(250, 250, 245));
        }
    return picture;
}

} // namespace vexlar::test
