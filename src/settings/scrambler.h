#pragma once
// The string scrambler that keeps the service addresses out of plain sight in the program and in its options
// file. Each printable ASCII character (space to tilde) is shifted within that range by a key stream drawn
// from the numeric key, so the scrambled text is printable, fits on one line and reads back exactly. Other
// characters pass unchanged. It hides text from a casual look; it is not encryption.

#include <QString>
#include <cstdint>

namespace vexlar {

QString scramble(const QString& plain, std::uint32_t key);
QString unscramble(const QString& scrambled, std::uint32_t key);

// Keys of the stored service paths.
inline constexpr std::uint32_t kWorldTopTenKey = 6911;
inline constexpr std::uint32_t kStatisticsKey = 6923;

// The built-in service paths, as the options file stores them (scrambled).
QString builtInWorldTopTenPath();
QString builtInStatisticsPath();

} // namespace vexlar
