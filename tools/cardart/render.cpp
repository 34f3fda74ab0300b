// The two ways a deck card becomes one of our pictures, and the writer of the pictures and their resource
// list.

#include "render.h"

#include <QPainter>
#include <QSaveFile>
#include <cstdio>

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

QImage smallInside(const QImage& card) {
    QImage out(card.width() - 2, card.height() - 2, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(QPoint(-1, -1), card);
    return out;
}

} // namespace cardart
