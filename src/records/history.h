#pragma once
// History files: every finished game leaves one line in History/Vexlar4_I0001.hst and its successors.
//
// A file holds up to 840 game lines of 114 bytes, a trailer line and a checksum line. Every game line and the
// trailer carry three checksums of their first 99 bytes; the checksum line adds them up over the file. A file
// whose bytes were changed by hand no longer validates: it ends the list of files, and the next game saved
// replaces it with a fresh file.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace vexlar {

inline constexpr int kGamesPerHistoryFile = 840;
inline constexpr int kMaxHistoryFiles = 9999;
inline constexpr int kGameLineWidth = 114;

enum class GameKind : std::uint8_t { Local = 0, ClubAccount = 1, Tournament = 2, Lan = 3 };

// One finished game as handed to the writer.
struct HisStr {
    QString HName;   // the player's name (at a shared table the seat names joined by "/")
    int HKon = 1;    // games the line stands for
    int HRes = 0;    // the game's result
    double HRei = 0; // the rating after the game
    GameKind Ac = GameKind::Local;
};

// "hh:mm" and the short date of `when` in the default locale, then the record's fields and the checksums.
QByteArray formatGameLine(const HisStr& record, const QDateTime& when);
QByteArray formatHistoryRating(double rating); // "     -1,50"
QByteArray historyDate(const QDate& date);
QByteArray historyTrailerLine();

QString historyFileName(int number); // Vexlar4_I0001.hst
QString historyFilePath(const QString& historyDir, int number);

struct HistoryFileInfo {
    bool valid = false;
    int games = 0;
    QDateTime lastModified;
};
HistoryFileInfo validateHistoryFile(const QString& path);
// The same check on lines already read; `games` is set for a valid file.
bool validateHistoryLines(const QList<QByteArray>& lines, int* games = nullptr);

struct HistoryWriteResult {
    bool ok = false;
    int fileNumber = 0; // the file the line went to
    QString path;
};
// Appends the game to the first valid file with room, or replaces the first file that is not valid. Fails
// (and changes nothing) when the game's line would not be one line of 114 bytes, when a history file is there
// but cannot be read, when another writer holds the history folder for longer than a few seconds, when the
// file cannot be written, or when all 9999 files are valid and full (the caller shows "Cann`t save
// history!").
// `maxFiles` is the number of file names in use (9999; tests use fewer).
HistoryWriteResult appendToHistory(const QString& historyDir, const HisStr& record, const QDateTime& when,
                                   int maxFiles = kMaxHistoryFiles);

// Removes the temporary files of history rewrites that were killed before their rename (see
// removeLeftoverTemporaries); returns how many. Waits for a writer that is at work.
int removeLeftoverHistoryTemporaries(const QString& historyDir);

// The history window's list: valid files from 0001 up, stopping at the first one that is not valid.
struct HistoryFileEntry {
    int number = 0;
    QDateTime lastModified;
    int games = 0;
};
QList<HistoryFileEntry> listHistoryFiles(const QString& historyDir);

// One row of the history window's table: the fields as stored, with their spaces.
struct HistoryRow {
    QString time, date, player, games, result, rating;
    GameKind kind = GameKind::Local;
};
QList<HistoryRow> readHistoryRows(const QString& path);
QList<HistoryRow> parseHistoryRows(const QList<QByteArray>& lines);

} // namespace vexlar
