/*
 * Finds pack files in an ordered list of folders and mounts one into Qt's resource system under a
 * fresh root. The result is an OpenPack that reads files and images through ':' paths under that
 * root. An OpenPack unregisters its mount when destroyed or assigned over, and passes it on when
 * moved. A process-wide counter tracks how many such registrations are live.
 */
#include "pack_locator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <atomic>
#include <utility>

namespace vexlar::packs {

namespace {

// Each open gets its own root, so two packs, or one file opened twice, never share paths in the
// resource tree.
std::atomic<int> g_nextMapRoot{1};
std::atomic<int> g_openPacks{0};

QString uniqueMapRoot() {
    return QStringLiteral("/vexlar-pack-%1").arg(g_nextMapRoot.fetch_add(1));
}

const char* imageFormat(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Png:
        return "PNG";
    case ResourceKind::Jpeg:
        return "JPEG";
    case ResourceKind::Gif:
        return "GIF";
    }
    return nullptr;
}

} // namespace

int openPackCount() {
    return g_openPacks.load();
}

OpenPack::OpenPack(QString filePath, QString packFileName, QString mapRoot)
    : m_filePath(std::move(filePath))
    , m_packFileName(std::move(packFileName))
    , m_mapRoot(std::move(mapRoot)) {
    ++g_openPacks;
}

// The registration passes to the new object together with its root, so the count does not change;
// the source is left with empty fields.
OpenPack::OpenPack(OpenPack&& other) noexcept
    : m_filePath(std::exchange(other.m_filePath, {}))
    , m_packFileName(std::exchange(other.m_packFileName, {}))
    , m_mapRoot(std::exchange(other.m_mapRoot, {})) {}

OpenPack& OpenPack::operator=(OpenPack&& other) noexcept {
    if (this != &other) {
        // Releasing first frees the pack this object held; the self check keeps it from
        // unregistering the pack it is about to take.
        release();
        m_filePath = std::exchange(other.m_filePath, {});
        m_packFileName = std::exchange(other.m_packFileName, {});
        m_mapRoot = std::exchange(other.m_mapRoot, {});
    }
    return *this;
}

OpenPack::~OpenPack() {
    release();
}

void OpenPack::release() {
    if (!isOpen())
        return;
    // Unregistering is keyed by the same file path and root that were given at registration.
    QResource::unregisterResource(m_filePath, m_mapRoot);
    m_mapRoot.clear();
    --g_openPacks;
}

QString OpenPack::path(ResourceKind kind, QStringView name) const {
    return QLatin1Char(':') + m_mapRoot + resourcePath(m_packFileName, kind, name);
}

bool OpenPack::contains(ResourceKind kind, QStringView name) const {
    return isOpen() && !name.isEmpty() && QFileInfo(path(kind, name)).isFile();
}

// Reads by plain name under the pack's root without a resource kind, unlike data and image.
QByteArray OpenPack::file(QStringView name) const {
    if (!isOpen() || name.isEmpty())
        return {};
    QFile file(QLatin1Char(':') + m_mapRoot + packRoot(m_packFileName) + name.toString());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray OpenPack::data(ResourceKind kind, QStringView name) const {
    if (!contains(kind, name))
        return {};
    QFile file(path(kind, name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage OpenPack::image(ResourceKind kind, QStringView name) const {
    const QByteArray bytes = data(kind, name);
    if (bytes.isEmpty())
        return {};
    // The format hint comes from the kind; a missing or empty entry gives a null image.
    return QImage::fromData(bytes, imageFormat(kind));
}

PackLocator::PackLocator(QStringList folders) {
    for (QString& folder : folders)
        if (!folder.isEmpty())
            m_folders.append(std::move(folder));
}

PackLocator PackLocator::standard(const QString& gameDir, const QString& sharedDir) {
    QStringList folders{gameDir, sharedDir, installedFolder()};
    // applicationDirPath needs an application object, so without one the folder beside the
    // executable is left out.
    if (QCoreApplication::instance())
        folders << QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                   QLatin1String("/../share/vexlar4/packs"));
#ifdef VEXLAR_BUILD_PACKS_DIR
    folders << QStringLiteral(VEXLAR_BUILD_PACKS_DIR);
#endif
    // The order sets priority: find and open take the first folder that holds the file. Empty
    // folder names are dropped by the constructor.
    return PackLocator(folders);
}

QString PackLocator::installedFolder() {
    return QStringLiteral(VEXLAR_PACK_INSTALL_DIR);
}

QString PackLocator::find(QStringView packFileName) const {
    if (packFileName.isEmpty())
        return {};
    for (const QString& folder : m_folders) {
        const QString candidate = QDir(folder).filePath(packFileName.toString());
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

OpenPack PackLocator::open(QStringView packFileName) const {
    if (packFileName.isEmpty())
        return {};
    for (const QString& folder : m_folders) {
        const QString candidate = QDir(folder).filePath(packFileName.toString());
        if (!QFileInfo(candidate).isFile())
            continue;
        // A file that Qt cannot register does not end the search; the next folder is tried, and
        // each attempt uses a new root number.
        const QString mapRoot = uniqueMapRoot();
        if (QResource::registerResource(candidate, mapRoot))
            return OpenPack(candidate, packFileName.toString(), mapRoot);
    }
    return {};
}

} // namespace vexlar::packs
