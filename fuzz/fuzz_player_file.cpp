// libFuzzer target: the player file check, and the changes a correct file goes through after a game.
#include "settings/player_file.h"
#include "settings/text_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexlar;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> lines = splitLines(bytes);
    for (const QByteArray& line : lines)
        (void)parsePlayerEntry(line);
    auto loaded = PlayerFile::fromLines(lines);
    if (!loaded)
        return 0;
    // A correct file stays correct through removing and recording players.
    PlayerFile& file = *loaded;
    for (int slot = 1; slot <= kClubSize; ++slot)
        (void)file.player(slot);
    PlayerEntry entry{"Fuzz", 1.5, 30, 77, "pw"};
    file.removePlayer(2);
    file.recordGameResult(entry);
    if (!PlayerFile::isCorrect(file.lines()))
        std::abort();
    return 0;
}
