#include "game_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

bool GameFolders::prepareFirstStart(bool russian) const {
    if (QFileInfo::exists(m_gameDir))
        return true;
    if (!QDir().mkpath(m_gameDir))
        return false;
    PlayerFile club = PlayerFile::fresh(russian);
    PlayerFile lan = PlayerFile::fresh(russian);
    return club.save(clubFile()) && lan.save(lanFile());
}

} // namespace vexlar
