#pragma once
// The online tournament's figures of an account, kept by the service: the sum of the player's game totals
// (Score), the games he finished (Kon) and his rating, round(Score / Kon + Kon / 30) (0 before his first
// game). Only the service writes them, from the games its own tables refereed.

#include "server/storage.h"

#include <QString>

namespace vexlar::service {

struct TourFigures {
    qint64 score = 0, kon = 0, rating = 0;
};

qint64 tourRating(qint64 score, qint64 kon);
TourFigures loadTourFigures(Storage& storage, const QString& key);
// One more game with `total` for the account; false when the database refused it.
bool addTourGame(Storage& storage, const QString& key, qint64 total);

} // namespace vexlar::service
