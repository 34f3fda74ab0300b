#pragma once
// The player's standing: the rating, its text form, and the counters of the general-score window.
//
// The rating is the running mean of one twentieth of the game scores, kept within -99.99..99.99. Its text
// form always uses a comma as the decimal mark, whatever the locale.

#include <string>

namespace vexlar {

inline constexpr double kRatingLimit = 99.99;
inline constexpr int kSeriesLength = 30;

// The rating after a game: (gamesBefore x rating + score / 20) / gamesAfter, rounded to the nearest
// millionth (ties to even) and kept within the limits; a result that is not a number counts as the top.
double newRating(int gamesBefore, double ratingBefore, int score, int gamesAfter);

// The rating in hundredths with a comma ("12,35", "0,05", "-0,04", "0,00"), right-aligned in `width`.
std::string formatRating(int width, double rating);

// The number of the game within its 30-game series: 1..30, never 0.
int gameOfSeries(int gamesPlayed);

// The general-score record: every field is the text the window shows.
struct TCount {
    std::string Count_KonAll; // games played
    std::string Count_KonCur; // game of the current series
    std::string Count_ScoBeg; // score before this game
    std::string Count_ScoCur; // score of this game so far
    std::string Count_ScoAll; // their sum
    std::string Count_ReiBeg; // rating before this game
    std::string Count_ReiCur; // rating with this game so far
};

// The record for a local or LAN game. The current rating counts the game as if it ended now.
TCount BuildCount(int gamesPlayed, double ratingBefore, int scoreCurrent, int scoreBegin);

} // namespace vexlar
