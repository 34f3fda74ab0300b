// libFuzzer target: the options file reader must take any bytes without crashing or reading out of bounds.
#include "settings/options.h"
#include "settings/text_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const vexlar::Options options = vexlar::parseOptions(vexlar::splitLines(bytes));
    if (vexlar::formatOptions(options).size() != vexlar::kOptionsLines)
        std::abort();
    return 0;
}
