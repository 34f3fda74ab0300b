#include "game_folders.h"

#include "text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/stat.h>

namespace vexlar {

GameFolders::GameFolders(const QString& gameDir)
    : m_gameDir(QDir::cleanPath(QDir(gameDir).absolutePath())) {}

GameFolders GameFolders::resolve(const QString& dataDir) {
    if (!dataDir.isEmpty())
        return GameFolders(dataDir);
    const QString fromEnvironment = qEnvironmentVariable(kDataDirVariable);
    if (!fromEnvironment.isEmpty())
        return GameFolders(fromEnvironment);
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + "/.local/share";
    return GameFolders(dataHome + "/qiv-games/vexlar4");
}

QString GameFolders::sharedDir() const {
    return QFileInfo(m_gameDir).absolutePath();
}

QString GameFolders::file(const QString& name) const {
    return m_gameDir + '/' + name;
}

GameFolderClaim::GameFolderClaim() = default;
GameFolderClaim::GameFolderClaim(GameFolderClaim&&) noexcept = default;
GameFolderClaim& GameFolderClaim::operator=(GameFolderClaim&&) noexcept = default;
GameFolderClaim::~GameFolderClaim() = default;

namespace {

bool isEmptyFolder(const QString& path) {
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

bool GameFolders::prepareFirstStart(bool russian) const {
    const QFileInfo game(m_gameDir);
    if (game.exists() && !(game.isDir() && isEmptyFolder(m_gameDir)))
        return true;
    const QString parent = sharedDir();
    if (!QDir().mkpath(parent))
        return false;
    // A first start killed before its rename left its staging folder behind; this first start replaces it.
    const QString stagingPrefix = QFileInfo(m_gameDir).fileName() + QStringLiteral(".first-start-");
    for (const QString& name : QDir(parent).entryList({stagingPrefix + '*'}, QDir::Dirs | QDir::Hidden))
        if (name.size() == stagingPrefix.size() + 6)
            QDir(QDir(parent).filePath(name)).removeRecursively();
    QTemporaryDir staging(QDir(parent).filePath(stagingPrefix + QStringLiteral("XXXXXX")));
    if (!staging.isValid())
        return false;
    const GameFolders staged(staging.path());
    PlayerFile club = PlayerFile::fresh(russian);
    PlayerFile lan = PlayerFile::fresh(russian);
    if (!club.save(staged.clubFile()) || !lan.save(staged.lanFile()))
        return false;
    // The staging folder is private while it is filled; the game folder gets the permissions a plain mkdir
    // would give it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(QFile::encodeName(staging.path()).constData(), 0777 & ~mask) != 0)
        return false;
    // rename(2) puts a folder in place of a missing or an empty one in one step.
    if (std::rename(QFile::encodeName(staging.path()).constData(),
                    QFile::encodeName(m_gameDir).constData()) == 0) {
        staging.setAutoRemove(false);
        return true;
    }
    // Another program's first start may have won the race: its folder is as good as ours.
    return QFileInfo(m_gameDir).isDir() && !isEmptyFolder(m_gameDir);
}

GameFolderClaim GameFolders::claim() const {
    GameFolderClaim claim;
    auto lock = std::make_unique<QLockFile>(file(kLockFileName));
    // Held for the program's life, so it never grows stale by age; a lock whose program is gone is stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        claim.lock = std::move(lock);
    else
        claim.heldByAnother = lock->error() == QLockFile::LockFailedError;
    return claim;
}

int GameFolders::removeLeftoverTemporaries() const {
    const int rewrites = vexlar::removeLeftoverTemporaries(m_gameDir, [](const QString& name) {
        return name == QLatin1String(kOptionsFileName) || name == QLatin1String(kClubFileName) ||
               name == QLatin1String(kLanFileName);
    });
    return rewrites + vexlar::removeLeftoverTemporaries(
                          gifDir(), [](const QString& name) { return name.endsWith(QLatin1String(".gif")); });
}

} // namespace vexlar
