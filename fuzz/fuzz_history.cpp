// libFuzzer target: the history file validation and the window's reading of rows.
#include "records/history.h"
#include "settings/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> lines = vexlar::splitLines(bytes);
    int games = 0;
    (void)vexlar::validateHistoryLines(lines, &games);
    (void)vexlar::parseHistoryRows(lines);
    return 0;
}
