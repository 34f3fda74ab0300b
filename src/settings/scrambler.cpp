/*
 * One routine serves both directions: a key-seeded state yields an offset per character, added to
 * scramble and subtracted to unscramble within the 95 printable codes.
 */
#include "scrambler.h"

namespace vexlar {
namespace {

constexpr int kFirst = 0x20;
constexpr int kRange = 0x7F - 0x20; // 95 printable characters

QString shift(const QString& text, std::uint32_t key, int direction) {
    QString out = text;
    std::uint32_t state = key * 2654435761u + 12345u;
    for (QChar& c : out) {
        state = state * 1103515245u + 12345u;
        const int u = c.unicode();
        if (u < kFirst || u >= kFirst + kRange)
            continue;
        const int offset = int((state >> 16) % kRange);
        // The state advances for skipped characters too, keeping both directions in step; the
        // added kRange undoes C++'s negative remainder: 'A' (65) with offset 90 becomes 60, and
        // back, (28 − 90) % 95 = −62, +95 gives 33, so 65 again.
        c = QChar(kFirst + ((u - kFirst + direction * offset) % kRange + kRange) % kRange);
    }
    return out;
}

} // namespace

QString scramble(const QString& plain, std::uint32_t key) {
    return shift(plain, key, +1);
}

QString unscramble(const QString& scrambled, std::uint32_t key) {
    return shift(scrambled, key, -1);
}

// Kept scrambled, so the addresses never stand in the program in plain text.
QString builtInWorldTopTenPath() {
    return QStringLiteral(R"(B+8,@,f_l\7X}Eaoq){KRb$|Ffm<m`b2jD6TC,<Su&%)");
}

QString builtInStatisticsPath() {
    return QStringLiteral(R"(SlylM}*"|OQ;pTABD,R:Y9S/tMkhMR]TKlc4dxkT)");
}

} // namespace vexlar
