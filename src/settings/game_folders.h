#pragma once
// Where the program keeps its files.
//
// The game folder ($XDG_DATA_HOME/qiv-games/vexlar4, or the folder named by --data-dir or VEXLAR4_DATA_DIR)
// holds the options file, the two player files, the history and the GIF recordings. Its parent, the shared
// folder, holds what the game shares with its sister programs: the user file, chat and news, radio lists and
// downloaded packs.

#include "player_file.h"

#include <QString>
#include <memory>

class QLockFile;

namespace vexlar {

inline constexpr char kOptionsFileName[] = "Vexlar4.ini";
inline constexpr char kClubFileName[] = "Vexlar4.clb";
inline constexpr char kLanFileName[] = "Vexlar4.net";
inline constexpr char kHistoryFolderName[] = "History";
inline constexpr char kGifFolderName[] = "GIFGame"; // the deals recorded as animated GIF files
inline constexpr char kDataDirVariable[] = "VEXLAR4_DATA_DIR";
inline constexpr char kLockFileName[] = "Vexlar4.lck";

// The game folder held by this program for its life (see GameFolders::claim).
struct GameFolderClaim {
    bool heldByAnother = false;      // another running program has it: this one must stop
    std::unique_ptr<QLockFile> lock; // held while it lives; null when the folder cannot take a lock file
    GameFolderClaim();
    GameFolderClaim(GameFolderClaim&&) noexcept;
    GameFolderClaim& operator=(GameFolderClaim&&) noexcept;
    ~GameFolderClaim();
};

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
    QString gifDir() const { return file(kGifFolderName); }
    QString file(const QString& name) const;

    // On the very first start the game folder does not exist yet (or is there but empty): create it with
    // fresh, correct player files, as an installer would. The folder is made whole under a temporary name
    // beside it and then renamed into place, so a first start killed half-way leaves no folder that could
    // never start. Returns false when the folder or the files could not be made; nothing is left behind
    // then. A folder that holds anything is left alone: from then on missing or damaged player files are
    // reported at start.
    bool prepareFirstStart(bool russian) const;

    // Takes the game folder for this program's life: two programs on one folder would each rewrite the
    // player files and the history from what they read earlier, and lose the other's games. A lock held by a
    // program that no longer runs is taken over. A folder that cannot hold the lock file (read-only) is not
    // claimed, and not refused either: nothing is written there anyway.
    GameFolderClaim claim() const;

    // Removes what rewrites killed before their rename left behind in the game folder (the options file's
    // and the player files' temporary files) and the GIF recordings being written when the program stopped.
    // Call it while holding the claim.
    int removeLeftoverTemporaries() const;

private:
    QString m_gameDir;
};

} // namespace vexlar
