/*
 * Keeps each account's tournament row. addTourGame adds one game's total and one game to the count
 * inside a single transaction, then reads the sums back and stores the rating that tourRating
 * derives from them.
 */
#include "server/tour_records.h"

#include <cmath>

namespace vexlar::service {

qint64 tourRating(qint64 score, qint64 kon) {
    if (kon <= 0)
        return 0;
    // Example: a score of 300 over 30 games gives 10 + 1 = 11. A game count of 0 or less gives 0.
    return std::llround(double(score) / double(kon) + double(kon) / 30.0);
}

TourFigures loadTourFigures(Storage& storage, const QString& key) {
    auto rows = storage.run("SELECT score, kon, rating FROM tour_records WHERE nick_key = ?", {key});
    if (!rows.next())
        return {};
    return {rows.value(0).toLongLong(), rows.value(1).toLongLong(), rows.value(2).toLongLong()};
}

bool addTourGame(Storage& storage, const QString& key, qint64 total) {
    Storage::Transaction transaction(storage);
    if (!transaction.begun())
        return false;
    // Added in the database (another service process may record a game of the same account), then rated.
    if (!storage.run("INSERT INTO tour_records (nick_key, score, kon, rating) VALUES (?, ?, 1, 0) "
                     "ON CONFLICT (nick_key) DO UPDATE SET score = tour_records.score + excluded.score, "
                     "kon = tour_records.kon + 1",
                     {key, total}))
        return false;
    // Read back inside the same transaction, so the rating follows the sums just written.
    const TourFigures f = loadTourFigures(storage, key);
    // Commits only when the rating update succeeds; any earlier failure has already returned false
    // without committing.
    return storage.run("UPDATE tour_records SET rating = ? WHERE nick_key = ?",
                       {tourRating(f.score, f.kon), key}) &&
           transaction.commit();
}

} // namespace vexlar::service
