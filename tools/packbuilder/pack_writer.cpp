#include "pack_writer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdio>

namespace packbuilder {

using vexlar::packs::ResourceKind;

PackWriter::PackWriter(QDir folder, QString packFileName)
    : m_dir(std::move(folder))
    , m_packFile(std::move(packFileName)) {
    for (const char* kind : vexlar::packs::kKindFolders)
        m_dir.mkpath(QLatin1String(kind));
}

namespace {

QByteArray encoded(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return bytes;
}

} // namespace

bool PackWriter::addPng(const QString& name, const QImage& image) {
    const QImage out =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Quality 30 is zlib level 6: within a few per cent of the smallest files at a third of the time.
    return add(ResourceKind::Png, name, encoded(out, "png", 30), "png");
}

bool PackWriter::addJpeg(const QString& name, const QImage& image, int quality) {
    return add(ResourceKind::Jpeg, name,
               encoded(image.convertToFormat(QImage::Format_RGB32), "jpeg", quality), "jpg");
}

bool PackWriter::addGif(const QString& name, const QByteArray& gif) {
    return add(ResourceKind::Gif, name, gif, "gif");
}

bool PackWriter::add(ResourceKind kind, const QString& name, const QByteArray& bytes, const char* ext) {
    const QString file =
        vexlar::packs::kindFolder(kind) + QLatin1Char('/') + name + QLatin1Char('.') + QLatin1String(ext);
    for (const Entry& e : m_entries)
        if (e.kind == kind && e.name == name) {
            std::fprintf(stderr, "vexlar_packbuilder: %s made twice in %s\n", qPrintable(name),
                         qPrintable(m_packFile));
            m_ok = false;
            return false;
        }
    QSaveFile out(m_dir.filePath(file));
    if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
        !out.commit()) {
        std::fprintf(stderr, "vexlar_packbuilder: cannot write %s\n", qPrintable(m_dir.filePath(file)));
        m_ok = false;
        return false;
    }
    m_entries.push_back({kind, name, file});
    return true;
}

QString PackWriter::qrcPath() const {
    QString base = m_packFile;
    base.truncate(base.lastIndexOf(QLatin1Char('.')));
    return m_dir.filePath(base + QStringLiteral(".qrc"));
}

bool PackWriter::finish() {
    QByteArray text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n";
    for (const char* kindName : vexlar::packs::kKindFolders) {
        const QString prefix = vexlar::packs::packRoot(m_packFile) + QLatin1String(kindName);
        QByteArray files;
        for (const Entry& e : m_entries)
            if (vexlar::packs::kindFolder(e.kind) == QLatin1String(kindName))
                files += "    <file alias=\"" + e.name.toUtf8() + "\">" + e.file.toUtf8() + "</file>\n";
        if (!files.isEmpty())
            text += "<qresource prefix=\"" + prefix.toUtf8() + "\">\n" + files + "</qresource>\n";
    }
    text += "</RCC>\n";
    QSaveFile file(qrcPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text) != text.size() ||
        !file.commit()) {
        std::fprintf(stderr, "vexlar_packbuilder: cannot write %s\n", qPrintable(qrcPath()));
        return false;
    }
    return m_ok;
}

} // namespace packbuilder
