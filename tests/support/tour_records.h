#pragma once
// Tournament table records as the tests write them by hand, apart from the program's own formatting, so that
// a fault there cannot hide in the tests.

#include "engine/deal.h"
#include "engine/random.h"
#include "engine/wire.h"

#include <QByteArray>
#include <cstdint>

namespace vexlar::test {

// A 50-byte record: `payload`, "#" up to byte 49, and `last` at byte 50 (a seat digit, "0" from the server).
inline QByteArray record(const QByteArray& payload, char last) {
    return payload + QByteArray(49 - payload.size(), '#') + last;
}

// The 74-byte deal message of a deck shuffled with `seed`.
inline QByteArray dealBytes(std::uint64_t seed) {
    Random r(seed);
    return QByteArray::fromStdString(formatDealMessage({shuffleDeck(r), false}));
}

} // namespace vexlar::test
