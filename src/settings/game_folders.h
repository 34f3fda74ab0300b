#pragma once
// Where the program keeps its files.
//
// The game folder ($XDG_DATA_HOME/qiv-games/vexlar4, or the folder named by --data-dir or VEXLAR4_DATA_DIR)
// holds the options file, the two player files, the history and the GIF recordings. Its parent, the shared
// folder, holds what the game shares with its sister programs: the user file, chat and news, radio lists and
// downloaded packs.

#include "player_file.h"

#include <QString>

namespace vexlar {

inline constexpr char kOptionsFileName[] = "Vexlar4.ini";
inline constexpr char kClubFileName[] = "Vexlar4.clb";
inline constexpr char kLanFileName[] = "Vexlar4.net";
inline constexpr char kHistoryFolderName[] = "History";
inline constexpr char kDataDirVariable[] = "VEXLAR4_DATA_DIR";

class GameFolders {
public:
    // `dataDir` from the command line wins over the environment variable, which wins over the default.
    static GameFolders resolve(const QString& dataDir = {});
    explicit GameFolders(const QString& gameDir);

    QString gameDir() const { return m_gameDir; }
    QString sharedDir() const;
    QString optionsFile() const { return file(kOptionsFileName); }
    QString clubFile() const { return file(kClubFileName); }
    QString lanFile() const { return file(kLanFileName); }
    QString historyDir() const { return file(kHistoryFolderName); }
    QString file(const QString& name) const;

    // On the very first start the game folder does not exist yet: create it with fresh, correct player files,
    // as an installer would. Returns false when the folder or the files could not be made. A folder that
    // already exists is left alone: from then on missing or damaged player files are reported at start.
    bool prepareFirstStart(bool russian) const;

private:
    QString m_gameDir;
};

} // namespace vexlar
