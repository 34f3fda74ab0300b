#pragma once
// The program's files are 8-bit Windows-1251 text with CR LF line ends, whatever the system's locale. These
// helpers read them as lines of bytes and rewrite them atomically: a new file is written beside the old one
// and renamed over it, so a crash at any moment leaves either the old file or the new one.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <optional>

namespace vexlar {

QString fromCp1251(QByteArrayView bytes);
// Characters Windows-1251 has no byte for become "?".
QByteArray toCp1251(QStringView text);

// What reading a file found. Only regular files are opened: a named pipe, a device or a folder where one of
// our files belongs would block a read for ever or feed it endless bytes, so it counts as not ours.
enum class FileStatus {
    Read,       // the lines are there
    Missing,    // nothing of that name
    Unreadable, // there, but it cannot be opened or read (permissions, an I/O error)
    NotOurs,    // not a regular file, or larger than any file of ours
};
struct FileLines {
    FileStatus status = FileStatus::Missing;
    QList<QByteArray> lines;
};

// The lines of a file without their line ends (CR LF, or a lone LF). Files larger than `maxBytes` are
// refused: none of the program's files is anywhere near that size.
FileLines readFileLines(const QString& path, qint64 maxBytes = 4 * 1024 * 1024);
// The same, nullopt for anything but a file that was read.
std::optional<QList<QByteArray>> readLines(const QString& path, qint64 maxBytes = 4 * 1024 * 1024);
QList<QByteArray> splitLines(const QByteArray& content);

// Writes the lines, each followed by CR LF, to a temporary file in the same folder and renames it over
// `path`. Every byte is checked on its way to the disk (a full disk fails the write, not the rename), so
// false means the old file, if any, is untouched.
bool writeLinesAtomically(const QString& path, const QList<QByteArray>& lines);

// A rewrite killed between making its temporary file and renaming it leaves that file behind: the name of the
// file it was to replace, a dot and six letters or digits ("Vexlar4.clb.Ab12Cd"). Removes such files in `dir`
// whose replaced name `isOurs` accepts, and returns how many it removed. Call it only while no other program
// can be writing there.
int removeLeftoverTemporaries(const QString& dir, const std::function<bool(const QString&)>& isOurs);

// Right- or left-aligns `text` in a field of `width` bytes, cutting it when it is longer.
QByteArray rightAligned(const QByteArray& text, int width, char pad = ' ');
QByteArray leftAligned(const QByteArray& text, int width, char pad = ' ');

// The three integrity sums the program's files carry, over the bytes counted from position 1: all bytes, the
// bytes at even positions, and the bytes at positions divisible by three.
std::array<long long, 3> positionSums(QByteArrayView bytes);

// A whole decimal number with nothing else around it but spaces; nullopt otherwise.
std::optional<long long> parseDecimal(QByteArrayView text);

} // namespace vexlar
