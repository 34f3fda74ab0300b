#pragma once
// The player files: Vexlar4.clb for games against the computer and Vexlar4.net for LAN games.
//
// Exactly 17 lines of fixed width: lines 1-5 the club (one player record per line, best rating first; an
// unused line is 37 "#", a space and 21 "#"), lines 6-15 the top ten (name and cycle score, best first), line
// 16 a marker line starting with the bytes 0xA9 "}", and line 17 the integrity line: a Russian-installation
// flag, the installation label, and three checksums over the 583 bytes of lines 1 to 16.

#include "engine/rating.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace vexlar {

inline constexpr int kClubSize = 5;
inline constexpr int kTopTenSize = 10;
inline constexpr int kPlayerFileLines = 17;
inline constexpr int kRecordWidth = 59;
inline constexpr int kTopTenWidth = 26;
inline constexpr int kTrailerWidth = 28;
inline constexpr int kGamesPerCycle = 30;

// The label of an installation whose starts are not reported to the statistics service.
inline const QByteArray kUnreportedLabel = "NRP";
// The label of a fresh installation.
inline const QByteArray kDefaultLabel = "VQ4";

// One player of the club (a line of 59 characters).
struct PlayerEntry {
    QString name;      // at most 20 characters
    double rating = 0; // -99.99 .. 99.99
    int games = 0;
    int cycleScore = 0; // score of the current 30-game cycle
    QString password;   // at most 5 characters

    friend bool operator==(const PlayerEntry&, const PlayerEntry&) = default;
};

QByteArray formatPlayerEntry(const PlayerEntry& entry);
// nullopt for an unused line or a line that is not a record.
std::optional<PlayerEntry> parsePlayerEntry(const QByteArray& line);
QByteArray unusedRecordLine();

// A line of the top ten as it stands in the file: the name (characters 1 to 20, padding kept) and the cycle
// score (characters 21 to 26). `place` is 1..10; a missing or short line gives what it has.
struct TopTenLine {
    QString name;
    QString score;
};
TopTenLine topTenLineOf(const QList<QByteArray>& playerFileLines, int place);

// The password code: each of five characters (padded with spaces) as the three digits of its byte + 234.
QByteArray encodePassword(const QString& password);
QString decodePassword(QByteArrayView code);

struct PlayerFileCheck {
    enum class Status { Correct, Missing, Incorrect };
    Status status = Status::Missing;
    QByteArray label;          // characters 7-9 of the integrity line
    bool russian = false;      // the installation is in Russian
    bool writeBlocked = false; // read-only (the program cannot write the file or its folder)
};

// The whole file in memory. Changes are made here and written once with save().
class PlayerFile {
public:
    // A fresh file: an empty club, an empty top ten, a fresh integrity line.
    static PlayerFile fresh(bool russian, const QByteArray& label = kDefaultLabel);
    // Reads and checks a file; nullopt when it is missing or incorrect.
    static std::optional<PlayerFile> load(const QString& path);
    static std::optional<PlayerFile> fromLines(const QList<QByteArray>& lines);
    // Checks the 17 lines: widths, the 0xA9 "}" line and the three checksums.
    static bool isCorrect(const QList<QByteArray>& lines);

    const QList<QByteArray>& lines() const { return m_lines; }
    std::optional<PlayerEntry> player(int slot) const; // slot 1..5
    QByteArray label() const { return m_lines[16].mid(6, 3); }
    bool russian() const { return m_lines[16].startsWith('1'); }

    // Removes player 1..5; the others move up. Slot 6 (a new player) and anything else change nothing.
    void removePlayer(int slot);
    // Puts `entry` in place of player 1..5, where it stays (a changed name keeps its place in the club).
    void replacePlayer(int slot, const PlayerEntry& entry);
    // Records a finished game: on the last game of a 30-game cycle the cycle score enters the top ten (the
    // place 1..10 is returned, 0 when it did not) and the entry's cycle score restarts at 0; then the entry
    // takes its place in the club by rating. The caller removes the player's old record first.
    int recordGameResult(PlayerEntry& entry);

    // Rewrites the file atomically with a fresh integrity line.
    bool save(const QString& path);

private:
    void refreshIntegrity();
    QList<QByteArray> m_lines;
};

// The integrity line's three sums over the 583 bytes of lines 1 to 16: all bytes, even positions, positions
// divisible by three.
std::array<int, 3> playerFileChecksums(const QList<QByteArray>& lines);

// The start-up check of one player file.
PlayerFileCheck CheckPlayerFile(const QString& path);

} // namespace vexlar
