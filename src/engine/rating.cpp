/*
 * Computes the player's rating after a game, its text with a comma as the decimal mark, the game's
 * number within its series, and the general-score texts built from them. BuildCount feeds
 * newRating's result through formatRating, with gamesPlayed already counting the current game.
 */
#include "rating.h"

#include <cmath>
#include <cstdlib>

namespace vexlar {

double newRating(int gamesBefore, double ratingBefore, int score, int gamesAfter) {
    // With no games after, no mean is taken: the old rating is only clamped, and a NaN becomes the
    // top limit.
    if (gamesAfter <= 0)
        return std::isnan(ratingBefore) ? kRatingLimit
                                        : std::fmax(-kRatingLimit, std::fmin(kRatingLimit, ratingBefore));
    // Long double keeps the weighted sum precise before rounding. For example, 9 games at 2.0 and
    // a score of 100 give (18 + 5) / 10 = 2.3.
    const long double r = (gamesBefore * static_cast<long double>(ratingBefore) + score / 20.0L) / gamesAfter;
    const double rounded = double(std::nearbyint(r * 1'000'000.0L) / 1'000'000.0L);
    if (std::isnan(rounded) || rounded > kRatingLimit)
        return kRatingLimit;
    return rounded < -kRatingLimit ? -kRatingLimit : rounded;
}

std::string formatRating(int width, double rating) {
    const auto hundredths = static_cast<long long>(std::nearbyint(rating * 100));
    std::string digits = std::to_string(std::llabs(hundredths));
    // Short digit strings are padded so two digits always follow the comma: 5 hundredths gives
    // "0,05", and 1235 gives "12,35".
    if (hundredths == 0)
        digits = "0,00";
    else if (digits.size() == 1)
        digits = "0,0" + digits;
    else if (digits.size() == 2)
        digits = "0," + digits;
    else
        digits.insert(digits.size() - 2, ",");
    if (hundredths < 0)
        digits.insert(0, "-");
    if (int(digits.size()) < width)
        digits.insert(0, std::size_t(width) - digits.size(), ' ');
    return digits;
}

int gameOfSeries(int gamesPlayed) {
    // Adding kSeriesLength before the second modulo keeps negatives in range: -1 gives 29, 30
    // gives 30 and 31 gives 1.
    const int r = ((gamesPlayed % kSeriesLength) + kSeriesLength) % kSeriesLength;
    return r == 0 ? kSeriesLength : r;
}

TCount BuildCount(int gamesPlayed, double ratingBefore, int scoreCurrent, int scoreBegin) {
    TCount c;
    c.Count_KonAll = std::to_string(gamesPlayed);
    c.Count_KonCur = std::to_string(gameOfSeries(gamesPlayed));
    c.Count_ScoBeg = std::to_string(scoreBegin);
    c.Count_ScoCur = std::to_string(scoreCurrent);
    c.Count_ScoAll = std::to_string(scoreBegin + scoreCurrent);
    c.Count_ReiBeg = formatRating(6, ratingBefore);
    c.Count_ReiCur = formatRating(6, newRating(gamesPlayed - 1, ratingBefore, scoreCurrent, gamesPlayed));
    return c;
}

} // namespace vexlar
