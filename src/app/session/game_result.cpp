/*
 * Turns a finished or abandoned game into its records: a new rating from newRating, a history
 * line, and the player's record put back into the player file. recordFinishedGame derives the
 * outcome first, then writes the history, then the player file. A blocked or failing player file
 * therefore still leaves the history line. recordLeftGame writes only the player file, with the
 * games count raised and rating and cycle score as they stood. Both reach the file through
 * putRecordBack, which reloads it, drops the old slot and lets recordGameResult place the entry.
 */
#include "app/session/game_result.h"

#include "engine/rating.h"

namespace vexlar {

PlayerRecord playerRecordOf(const SeatedPlayer& player) {
    PlayerRecord record;
    record.name = player.entry.name.toStdString();
    record.rating = player.entry.rating;
    record.gamesPlayed = player.entry.games;
    record.score = player.entry.cycleScore;
    return record;
}

// Seat 1, or a seat beyond the list, gives the own name. For names {"Ann ", "Bob", "Cy  "} and
// ownNetSeat 3, the loop walks seats 3, 2, 1 and returns "Cy/Bob/Ann".
QString sharedTableHistoryName(const QStringList& names, int ownNetSeat, const QString& ownName) {
    if (ownNetSeat < 2 || ownNetSeat > names.size())
        return ownName;
    QStringList seats;
    for (int k = ownNetSeat; k >= 1; --k) {
        QString name = names[k - 1];
        while (name.endsWith(u' '))
            name.chop(1);
        seats << name;
    }
    return seats.join(u'/');
}

namespace {

// The player's old record leaves the club and the new one takes its place by rating: one write, so that a
// crash never leaves the player out of the file. False when the file could not be read or written.
bool putRecordBack(const QString& path, int slot, PlayerEntry& entry, int* topTenPlace) {
    auto file = PlayerFile::load(path);
    if (!file)
        return false;
    file->removePlayer(slot);
    const int place = file->recordGameResult(entry);
    if (topTenPlace)
        *topTenPlace = place;
    return file->save(path);
}

} // namespace

GameOutcome recordFinishedGame(const GameResultFiles& files, const SeatedPlayer& player, int gamesPlayed,
                               int score, const QDateTime& when) {
    GameOutcome out;
    // player.entry.games is the count before this game, while gamesPlayed already includes it.
    out.rating = newRating(player.entry.games, player.entry.rating, score, gamesPlayed);
    out.cycleResult = player.entry.cycleScore + score;
    // Because gamesPlayed counts this game, a series completes exactly on games kSeriesLength, 2 ×
    // kSeriesLength, and so on.
    out.seriesComplete = gamesPlayed % kSeriesLength == 0;

    HisStr line;
    // An empty historyName means the game was not at a shared table, so the player's own name goes
    // on the line.
    line.HName = files.historyName.isEmpty() ? player.entry.name : files.historyName;
    line.HKon = 1;
    line.HRes = score;
    line.HRei = out.rating;
    line.Ac = files.kind;
    out.historySaved = appendToHistory(files.historyDir, line, when).ok;

    out.entry = player.entry;
    out.entry.rating = out.rating;
    out.entry.games = gamesPlayed;
    out.entry.cycleScore = out.cycleResult;
    // With the file blocked, playerFileSaved stays false and topTenPlace stays 0.
    if (files.playerFileBlocked)
        return out;
    out.playerFileSaved = putRecordBack(files.playerFile, player.slot, out.entry, &out.topTenPlace);
    return out;
}

bool recordLeftGame(const GameResultFiles& files, const SeatedPlayer& player, int gamesPlayed) {
    // A blocked file counts as success, so that leaving a game never reports a failed save when
    // nothing was meant to be written.
    if (files.playerFileBlocked)
        return true;
    PlayerEntry entry = player.entry;
    entry.games = gamesPlayed;
    return putRecordBack(files.playerFile, player.slot, entry, nullptr);
}

} // namespace vexlar
