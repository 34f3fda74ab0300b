#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexlar {

namespace {

// Windows-1251 agrees with ASCII below 0x80: such texts, most of what the files and the service carry, skip
// the converter, which is costly to open.
bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

QString fromCp1251(QByteArrayView bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

QByteArray toCp1251(QStringView text) {
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLatin1();
    QStringEncoder encoder("windows-1251", QStringEncoder::Flag::Stateless);
    QByteArray out;
    out.reserve(text.size());
    // Encode character by character so that one unknown character costs one "?", never the rest of the text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QByteArray b = encoder.encode(text.mid(i, len));
        if (encoder.hasError() || b.size() != 1) {
            encoder.resetState();
            b = "?";
        }
        out += b;
        i += len - 1;
    }
    return out;
}

QList<QByteArray> splitLines(const QByteArray& content) {
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

FileLines readFileLines(const QString& path, qint64 maxBytes) {
    FileLines result;
    // Opened without blocking, so that a named pipe with no writer cannot hold the program; only a regular
    // file is read from.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT || errno == ENOTDIR ? FileStatus::Missing : FileStatus::Unreadable;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        result.status = FileStatus::Unreadable;
        return result;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        ::close(fd);
        result.status = FileStatus::NotOurs;
        return result;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.status = FileStatus::Unreadable;
        return result;
    }
    const QByteArray content = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.status = FileStatus::Unreadable;
        return result;
    }
    if (content.size() > maxBytes) { // grew while it was read
        result.status = FileStatus::NotOurs;
        return result;
    }
    result.status = FileStatus::Read;
    result.lines = splitLines(content);
    return result;
}

std::optional<QList<QByteArray>> readLines(const QString& path, qint64 maxBytes) {
    FileLines read = readFileLines(path, maxBytes);
    if (read.status != FileStatus::Read)
        return std::nullopt;
    return std::move(read.lines);
}

bool writeLinesAtomically(const QString& path, const QList<QByteArray>& lines) {
    QByteArray content;
    for (const QByteArray& line : lines)
        content += line + "\r\n";
    // Unbuffered, so that every byte goes to the kernel here and a full disk fails this write: with a buffer
    // the last bytes would only be written while the file is committed, and a short file would be renamed
    // over the good one. The data is then forced to the disk and the temporary file's size compared, for
    // filesystems that only find out at that point that the space is gone.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(content) != content.size() || ::fsync(file.handle()) != 0 ||
        file.size() != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

int removeLeftoverTemporaries(const QString& dir, const std::function<bool(const QString&)>& isOurs) {
    static const QRegularExpression temporary(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QDir folder(dir);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = temporary.match(name);
        if (m.hasMatch() && isOurs(m.captured(1)) && QFile::remove(folder.filePath(name)))
            ++removed;
    }
    return removed;
}

QByteArray rightAligned(const QByteArray& text, int width, char pad) {
    if (text.size() >= width)
        return text.left(width);
    return QByteArray(width - text.size(), pad) + text;
}

QByteArray leftAligned(const QByteArray& text, int width, char pad) {
    if (text.size() >= width)
        return text.left(width);
    return text + QByteArray(width - text.size(), pad);
}

std::array<long long, 3> positionSums(QByteArrayView bytes) {
    std::array<long long, 3> sums{};
    for (qsizetype pos = 1; pos <= bytes.size(); ++pos) {
        const int b = static_cast<unsigned char>(bytes[pos - 1]);
        sums[0] += b;
        if (pos % 2 == 0)
            sums[1] += b;
        if (pos % 3 == 0)
            sums[2] += b;
    }
    return sums;
}

std::optional<long long> parseDecimal(QByteArrayView text) {
    const QByteArray trimmed = text.toByteArray().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const long long v = trimmed.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace vexlar
