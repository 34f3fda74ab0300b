#pragma once
// Finding a pack and reading pictures out of it.
//
// A pack is looked up by its file name in a list of folders, in order: the game folder, the shared folder
// (its parent, where the maker's games share their downloaded packs), then the installed data folder. The
// first copy that opens is used; a file that is there but is no resource file counts as absent and the
// search goes on. An open pack is registered with Qt's resource system under a map root of its own, so two
// packs (or two copies of one) never shadow each other, and it is released as soon as its pictures have
// been copied: an OpenPack is meant to live for one load.

#include "pack_names.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace vexlar::packs {

// A registered pack. Reading copies: what it returns stays valid after the pack is released.
class OpenPack {
public:
    OpenPack() = default; // not open
    OpenPack(QString filePath, QString packFileName, QString mapRoot);
    OpenPack(OpenPack&& other) noexcept;
    OpenPack& operator=(OpenPack&& other) noexcept;
    OpenPack(const OpenPack&) = delete;
    OpenPack& operator=(const OpenPack&) = delete;
    ~OpenPack();

    bool isOpen() const { return !m_mapRoot.isEmpty(); }
    QString filePath() const { return m_filePath; } // the copy that was opened

    // The bytes of a resource, empty when the pack has no such resource of that kind.
    QByteArray data(ResourceKind kind, QStringView name) const;
    bool contains(ResourceKind kind, QStringView name) const;
    // The bytes of a resource kept right under the pack's root folder (the voice pack's clips), empty when
    // the pack has none of that name.
    QByteArray file(QStringView name) const;
    // A picture decoded from a PNG or JPEG resource, null when missing or undecodable.
    QImage image(ResourceKind kind, QStringView name) const;

    // Unregisters the pack now (the destructor does it otherwise).
    void release();

private:
    QString path(ResourceKind kind, QStringView name) const;

    QString m_filePath;
    QString m_packFileName;
    QString m_mapRoot;
};

class PackLocator {
public:
    // The folders to search, in order. Empty entries are skipped.
    explicit PackLocator(QStringList folders);
    // The game's search list: the game folder, the shared folder, then installedFolder(), the data folder
    // beside the program (<program folder>/../share/vexlar4/packs) and, run from a build tree, the packs the
    // build made.
    static PackLocator standard(const QString& gameDir, const QString& sharedDir);
    // Where an installation keeps the packs it ships (read-only).
    static QString installedFolder();

    const QStringList& folders() const { return m_folders; }

    // The path of the first copy of the file in the search folders, empty when there is none.
    QString find(QStringView packFileName) const;
    // Opens the first copy that registers; not open when no copy does.
    OpenPack open(QStringView packFileName) const;
    OpenPack open(Pack pack) const { return open(packFileName(pack)); }

private:
    QStringList m_folders;
};

// How many packs are registered at this moment. Loads release every pack they open, so between two loads
// this is 0.
int openPackCount();

} // namespace vexlar::packs
