// The two ways a deck card becomes one of our pictures, and the writer of the pictures and their resource
// list.

#include "render.h"

#include <QPainter>
#include <QSaveFile>
#include <cstdio>
#include <vector>

namespace cardart {

Writer::Writer(QDir dir, QString resourceFile, QString prefix)
    : m_dir(std::move(dir))
    , m_resourceFile(std::move(resourceFile))
    , m_prefix(std::move(prefix)) {}

bool Writer::save(const QString& name, const QImage& image) {
    if (image.isNull() || !image.save(m_dir.filePath(name + QStringLiteral(".png")), "PNG")) {
        std::fprintf(stderr, "vexlar_cardart: cannot write %s\n", qPrintable(name));
        return false;
    }
    m_names << name;
    return true;
}

bool Writer::writeResourceList() const {
    QSaveFile file(m_dir.filePath(m_resourceFile));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QByteArray text =
        "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"" + m_prefix.toUtf8() + "\">\n";
    for (const QString& name : m_names)
        text += "    <file alias=\"" + name.toUtf8() + "\">" + name.toUtf8() + ".png</file>\n";
    text += "</qresource>\n</RCC>\n";
    file.write(text);
    return file.commit();
}

QImage renderElement(QSvgRenderer& deck, const QString& id, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    deck.render(&p, id, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

namespace {

// One box pass along a line of `count` pixels `step` apart: each channel becomes the mean over 2r+1
// pixels, with transparent pixels beyond the ends.
void boxLine(QRgb* line, int count, int step, int r, std::vector<QRgb>& copy) {
    copy.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        copy[std::size_t(i)] = line[i * step];
    int sum[4] = {0, 0, 0, 0};
    const auto add = [&](int i, int sign) {
        if (i < 0 || i >= count)
            return;
        const QRgb c = copy[std::size_t(i)];
        sum[0] += sign * qAlpha(c);
        sum[1] += sign * qRed(c);
        sum[2] += sign * qGreen(c);
        sum[3] += sign * qBlue(c);
    };
    for (int i = -r; i < r; ++i)
        add(i, 1);
    const int n = 2 * r + 1;
    for (int i = 0; i < count; ++i) {
        add(i + r, 1);
        line[i * step] = qRgba(sum[1] / n, sum[2] / n, sum[3] / n, sum[0] / n);
        add(i - r, -1);
    }
}

} // namespace

QImage blurred(const QImage& image, int radius) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto* bits = reinterpret_cast<QRgb*>(out.bits());
    const int w = out.width(), h = out.height();
    const int stride = int(out.bytesPerLine() / 4);
    std::vector<QRgb> copy;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxLine(bits + y * stride, w, 1, radius, copy);
        for (int x = 0; x < w; ++x)
            boxLine(bits + x, h, stride, radius, copy);
    }
    return out;
}

QImage smallInside(const QImage& card) {
    QImage out(card.width() - 2, card.height() - 2, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(QPoint(-1, -1), card);
    return out;
}

} // namespace cardart
