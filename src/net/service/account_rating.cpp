#include "account_rating.h"

namespace vexlar::service {

double provisionalRating(double rating, int gamesBefore, int gamesAfter) {
    const double k = gamesBefore;
    const double n = gamesAfter;
    const double sum = (rating - k / kAccountCycle) * k; // the scores of the games before, as a double
    return (sum - kProvisionalPenalty) / n + n / kAccountCycle;
}

double finishedRating(double provisional, int games, int result) {
    const double n = games;
    const double sum = (provisional - n / kAccountCycle) * n;
    return n / kAccountCycle + (kProvisionalPenalty + sum + result) / n;
}

TQivGame startAccountGame(const TQivGame& read, int games) {
    TQivGame next = read;
    next.Kon = read.Kon + games;
    next.Rating = provisionalRating(read.Rating, read.Kon, next.Kon);
    next.KonL = 0;
    next.Score = 0;
    return next;
}

bool completesCycle(const TQivGame& provisional, int games) {
    return provisional.KonL + games >= kAccountCycle;
}

TQivGame finishAccountGame(const TQivGame& provisional, int games, int result, int cycleScore) {
    TQivGame next = provisional;
    next.Rating = finishedRating(provisional.Rating, provisional.Kon, result);
    if (completesCycle(provisional, games)) {
        next.Sessions = provisional.Sessions + 1;
        if (cycleScore > next.Best)
            next.Best = cycleScore;
        next.KonL = 0;
        next.Score = 0;
    } else {
        next.KonL = provisional.KonL + games;
        next.Score = cycleScore;
    }
    return next;
}

} // namespace vexlar::service
