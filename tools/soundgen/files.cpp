#include "files.h"

#include <fstream>

namespace soundgen {

namespace {

// Byte by byte: GCC 12 warns wrongly about a range insert into a vector that was only reserved.
void put(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(tag[i]));
}
void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

} // namespace

std::vector<std::uint8_t> waveFile(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    put(out, "RIFF");
    putLittle(out, 36 + dataBytes, 4);
    put(out, "WAVE");
    put(out, "fmt ");
    putLittle(out, 16, 4);
    putLittle(out, 1, 2); // PCM
    putLittle(out, 1, 2); // mono
    putLittle(out, std::uint32_t(sampleRate), 4);
    putLittle(out, std::uint32_t(sampleRate) * 2, 4); // bytes per second
    putLittle(out, 2, 2);                             // bytes per frame
    putLittle(out, 16, 2);                            // bits per sample
    put(out, "data");
    putLittle(out, dataBytes, 4);
    for (std::int16_t s : samples)
        putLittle(out, std::uint16_t(s), 2);
    return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

bool writeFile(const std::string& path, const std::string& text) {
    return writeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

} // namespace soundgen
