#pragma once
// Collects the pictures of one pack as files in a folder and writes the resource list that rcc compiles into
// the pack: every picture under the pack's root folder, in the folder of its kind, by its bare name
// ("/QivCards06A/png/Ch09Med"), exactly where the loaders look (presentation/packs/pack_names.h).

#include "presentation/packs/pack_names.h"

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <vector>

namespace packbuilder {

class PackWriter {
public:
    // `folder` receives the pictures and `<pack file name without extension>.qrc`.
    PackWriter(QDir folder, QString packFileName);

    // PNG, well compressed; the alpha channel is kept only when the picture has one.
    bool addPng(const QString& name, const QImage& image);
    bool addJpeg(const QString& name, const QImage& image, int quality);
    bool addGif(const QString& name, const QByteArray& gif);

    // Writes the resource list; false when it cannot be written or a picture failed before.
    bool finish();

    QString qrcPath() const;
    const QString& packFileName() const { return m_packFile; }

    struct Entry {
        vexlar::packs::ResourceKind kind;
        QString name;
        QString file; // relative to the folder
    };
    const std::vector<Entry>& entries() const { return m_entries; }
    QString filePath(const Entry& entry) const { return m_dir.filePath(entry.file); }

private:
    bool add(vexlar::packs::ResourceKind kind, const QString& name, const QByteArray& bytes, const char* ext);

    QDir m_dir;
    QString m_packFile;
    std::vector<Entry> m_entries;
    bool m_ok = true;
};

} // namespace packbuilder
