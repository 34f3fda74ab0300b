#pragma once
// Writing the generated sounds: WAVE files of 16-bit mono samples, and bytes as they are.

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// A canonical 44-byte-header PCM WAVE file.
std::vector<std::uint8_t> waveFile(const std::vector<std::int16_t>& samples, int sampleRate);

// False when the file could not be written.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool writeFile(const std::string& path, const std::string& text);

} // namespace soundgen
