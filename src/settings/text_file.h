#pragma once
// The program's files are 8-bit Windows-1251 text with CR LF line ends, whatever the system's locale. These
// helpers read them as lines of bytes and rewrite them atomically: a new file is written beside the old one
// and renamed over it, so a crash at any moment leaves either the old file or the new one.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace vexlar {

QString fromCp1251(QByteArrayView bytes);
// Characters Windows-1251 has no byte for become "?".
QByteArray toCp1251(QStringView text);

// The lines of a file without their line ends (CR LF, or a lone LF); nullopt when it cannot be read. Files
// larger than `maxBytes` are refused: none of the program's files is anywhere near that size.
std::optional<QList<QByteArray>> readLines(const QString& path, qint64 maxBytes = 4 * 1024 * 1024);
QList<QByteArray> splitLines(const QByteArray& content);

// Writes the lines, each followed by CR LF, to a temporary file in the same folder and renames it over
// `path`. Returns false (and leaves any old file untouched) when anything fails.
bool writeLinesAtomically(const QString& path, const QList<QByteArray>& lines);

// Right- or left-aligns `text` in a field of `width` bytes, cutting it when it is longer.
QByteArray rightAligned(const QByteArray& text, int width, char pad = ' ');
QByteArray leftAligned(const QByteArray& text, int width, char pad = ' ');

// The three integrity sums the program's files carry, over the bytes counted from position 1: all bytes, the
// bytes at even positions, and the bytes at positions divisible by three.
std::array<long long, 3> positionSums(QByteArrayView bytes);

// A whole decimal number with nothing else around it but spaces; nullopt otherwise.
std::optional<long long> parseDecimal(QByteArrayView text);

} // namespace vexlar
