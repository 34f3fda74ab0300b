#pragma once
// What a finished local game leaves behind: the player's new rating, a line in the history, and the
// player's record in the player file (with the cycle score entering the top ten on every 30th game).

#include "engine/engine.h"
#include "records/history.h"
#include "settings/player_file.h"

#include <QDateTime>
#include <QString>

namespace vexlar {

// The person at seat 4 of a local or LAN game: a member of the club (slot 1..5 of the player file) or a new
// player (slot 0), with the record as it stood when the game began.
struct SeatedPlayer {
    int slot = 0;
    PlayerEntry entry;
};

// The engine's view of the player: games and score before this game.
PlayerRecord playerRecordOf(const SeatedPlayer& player);

struct GameResultFiles {
    QString playerFile;
    QString historyDir;
    bool playerFileBlocked = false; // read-only at start: nothing is written to it
    GameKind kind = GameKind::Local;
    QString historyName; // the name on the history line when it is not the player's (a shared table)
};

// The history line's name for the player at network seat `ownNetSeat` of a shared table: his own name at
// seat 1, otherwise the names of seats ownNetSeat, ownNetSeat - 1, ... 1 without their trailing blanks,
// joined by "/". `names` are by network seat.
QString sharedTableHistoryName(const QStringList& names, int ownNetSeat, const QString& ownName);

struct GameOutcome {
    PlayerEntry entry;           // the record after the game (cycle score already restarted after a series)
    double rating = 0;           // the rating after the game
    int cycleResult = 0;         // the score of the cycle this game ends or continues
    bool seriesComplete = false; // the game was the last of a 30-game series
    int topTenPlace = 0;         // 1..10 when the series entered the top ten
    bool historySaved = false;
    bool playerFileSaved = false; // false also when writing is blocked
};

// Records the game: the rating, the history line, then the player file (the old record removed and the new
// one put in its place by rating, written once). `gamesPlayed` counts this game.
GameOutcome recordFinishedGame(const GameResultFiles& files, const SeatedPlayer& player, int gamesPlayed,
                               int score, const QDateTime& when);

// The person left a game before its end (the pop-up "Exit to menu", or closing the program during a game).
// The game still counts as one he played: his record goes back into the player file with the games count
// raised for this game, as it was when the game began (`gamesPlayed`), while his rating and cycle score stay
// as they stood then: the game's points are what is lost. The record is put back by the same rules as after
// a finished game (its place by rating; on the last game of a cycle the cycle score enters the top ten). A
// new player thereby joins the club. True when the file was written, or when writing is blocked.
bool recordLeftGame(const GameResultFiles& files, const SeatedPlayer& player, int gamesPlayed);

} // namespace vexlar
