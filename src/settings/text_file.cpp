#include "text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace vexlar {

QString fromCp1251(QByteArrayView bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

QByteArray toCp1251(QStringView text) {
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

std::optional<QList<QByteArray>> readLines(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > maxBytes)
        return std::nullopt;
    const QByteArray content = file.read(maxBytes + 1);
    if (content.size() > maxBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return splitLines(content);
}

bool writeLinesAtomically(const QString& path, const QList<QByteArray>& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QByteArray& line : lines) {
        if (file.write(line) != line.size() || file.write("\r\n", 2) != 2) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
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
