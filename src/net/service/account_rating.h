#pragma once
// The club account's rating for this game: the mean score per game plus one thirtieth of the games played.
// A game played for the rating is registered before it starts with a provisional penalty of 200 points, so
// a game abandoned half-way still counts as a bad one; when it ends the penalty is replaced by its result.
// The service checks every save against these same rules.

#include "service_records.h"

namespace vexlar::service {

inline constexpr int kAccountCycle = 30; // games of a cycle, and the rating's games divisor
inline constexpr double kProvisionalPenalty = 200;

// The rating after `games` more games at a provisional -200 each: with k the games before and n = k + games,
// ((x - k/30)·k - 200)/n + n/30.
double provisionalRating(double rating, int gamesBefore, int gamesAfter);
// The rating once the game with result r has replaced the provisional penalty: n/30 + (200 + (x - n/30)·n +
// r)/n.
double finishedRating(double provisionalRating, int games, int result);

// The record to save before an account game: `games` more games played (the "Number games" setting),
// the provisional rating, and the cycle's games and score sent as 0.
TQivGame startAccountGame(const TQivGame& read, int games);
// The record to save after it, from the provisional record read back: the game's result, the cycle's new
// score and the games it counted. At the end of a cycle of 30 the completed cycles go up by one, the best
// cycle score is kept and the cycle starts again from 0.
TQivGame finishAccountGame(const TQivGame& provisional, int games, int result, int cycleScore);
// True when that update completed a cycle (its score then goes to the world table of account cycles).
bool completesCycle(const TQivGame& provisional, int games);
// The Qivs a completed cycle earns by the place it reached in the world table of account cycles: 25 for the
// first place, 10 for the rest of the ten, nothing below. The service pays them itself.
constexpr int cycleReward(int place) {
    return place == 1 ? 25 : place >= 2 && place <= 10 ? 10 : 0;
}

} // namespace vexlar::service
