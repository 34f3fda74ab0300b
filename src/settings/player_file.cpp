#include "player_file.h"

#include "text_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace vexlar {
namespace {

constexpr int kChecksumBytes = kClubSize * kRecordWidth + kTopTenSize * kTopTenWidth + kTrailerWidth; // 583
constexpr int kPasswordLength = 5;
constexpr qint64 kMaxPlayerFileBytes = 64 * 1024; // the file is 17 short lines
constexpr int kPasswordOffset = 234;
const QByteArray kMarker("\xA9}");

QByteArray emptyTopTenLine() {
    return QByteArray(kTopTenWidth, '#');
}

int widthOfLine(int index) { // 0-based line index
    if (index < kClubSize)
        return kRecordWidth;
    if (index < kClubSize + kTopTenSize)
        return kTopTenWidth;
    return kTrailerWidth;
}

// The rating field: a sign or a space, the integer part right-aligned in two characters, "," and the
// decimals. The sign may stand apart from the digits ("- 2,650000") or next to them (" -2,650000", as this
// program writes it). Anything else reads as 0.
double parseRating(QByteArrayView field) {
    QByteArray text = field.toByteArray().trimmed();
    double sign = 1;
    if (text.startsWith('-') || text.startsWith('+')) {
        sign = text.startsWith('-') ? -1 : 1;
        text = text.mid(1).trimmed();
    }
    const qsizetype comma = text.indexOf(',');
    const auto allDigits = [](QByteArrayView part) {
        return !part.isEmpty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (comma < 0 || !allDigits(QByteArrayView(text).first(comma)) ||
        !allDigits(QByteArrayView(text).sliced(comma + 1)))
        return 0.0;
    bool ok = false;
    const double v = text.replace(',', '.').toDouble(&ok);
    return ok && std::isfinite(v) ? sign * v : 0.0;
}

// A checksum field of the integrity line: exactly six digits.
std::optional<int> checksumField(QByteArrayView field) {
    if (field.size() != 6 ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return field.toByteArray().toInt();
}

// The record's own form of the rating: six decimals, right-aligned in ten characters (" -5,500000").
QByteArray formatRecordRating(double rating) {
    rating = std::clamp(rating, -kRatingLimit, kRatingLimit);
    return rightAligned(QByteArray::number(rating, 'f', 6).replace('.', ','), 10);
}

bool isUnusedRecord(const QByteArray& line) {
    return line.size() < 37 || line[36] == '#';
}

std::optional<int> topTenScore(const QByteArray& line) {
    const auto v = parseDecimal(line.mid(20, 6));
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

} // namespace

QByteArray unusedRecordLine() {
    return QByteArray(37, '#') + ' ' + QByteArray(21, '#');
}

QByteArray encodePassword(const QString& password) {
    const QByteArray bytes = leftAligned(toCp1251(password), kPasswordLength);
    QByteArray code;
    for (char c : bytes)
        code += QByteArray::number(static_cast<unsigned char>(c) + kPasswordOffset);
    return code;
}

QString decodePassword(QByteArrayView code) {
    QByteArray bytes;
    for (qsizetype i = 0; i + 3 <= code.size() && bytes.size() < kPasswordLength; i += 3) {
        const auto v = parseDecimal(code.sliced(i, 3));
        if (!v || *v < kPasswordOffset || *v > kPasswordOffset + 255)
            return {};
        bytes += char(*v - kPasswordOffset);
    }
    // The code pads the password with spaces at its end; spaces at its start belong to it.
    QString password = fromCp1251(bytes);
    while (password.endsWith(' '))
        password.chop(1);
    return password;
}

QByteArray formatPlayerEntry(const PlayerEntry& e) {
    QByteArray line = leftAligned(toCp1251(e.name), 20);
    line += formatRecordRating(e.rating);
    line += rightAligned(QByteArray::number(e.games), 7);
    line += ' ';
    line += rightAligned(QByteArray::number(e.cycleScore), 6);
    line += encodePassword(e.password);
    return line;
}

std::optional<PlayerEntry> parsePlayerEntry(const QByteArray& line) {
    if (line.size() != kRecordWidth || isUnusedRecord(line))
        return std::nullopt;
    PlayerEntry e;
    e.name = fromCp1251(line.left(20)).trimmed();
    e.rating = std::clamp(parseRating(line.mid(20, 10)), -99.99, 99.99);
    e.games = int(std::clamp(parseDecimal(line.mid(30, 7)).value_or(0), 0LL, 9'999'999LL));
    e.cycleScore = int(std::clamp(parseDecimal(line.mid(38, 6)).value_or(0), -99'999LL, 999'999LL));
    e.password = decodePassword(line.mid(44, 15));
    return e;
}

std::array<int, 3> playerFileChecksums(const QList<QByteArray>& lines) {
    QByteArray joined;
    for (int i = 0; i < kPlayerFileLines - 1 && i < lines.size(); ++i)
        joined += lines[i];
    joined = leftAligned(joined, kChecksumBytes); // a short file is incorrect anyway; never read past it
    const auto sums = positionSums(joined);
    return {int(sums[0]), int(sums[1]), int(sums[2])};
}

bool PlayerFile::isCorrect(const QList<QByteArray>& lines) {
    if (lines.size() != kPlayerFileLines)
        return false;
    for (int i = 0; i < kPlayerFileLines; ++i)
        if (lines[i].size() != widthOfLine(i))
            return false;
    if (!lines[15].startsWith(kMarker))
        return false;
    const auto sums = playerFileChecksums(lines);
    for (int k = 0; k < 3; ++k) {
        const auto stored = checksumField(QByteArrayView(lines[16]).sliced(10 + 6 * k, 6));
        if (!stored || *stored != sums[std::size_t(k)])
            return false;
    }
    return true;
}

PlayerFile PlayerFile::fresh(bool russian, const QByteArray& label) {
    PlayerFile f;
    for (int i = 0; i < kClubSize; ++i)
        f.m_lines << unusedRecordLine();
    for (int i = 0; i < kTopTenSize; ++i)
        f.m_lines << emptyTopTenLine();
    f.m_lines << kMarker + QByteArray(kTrailerWidth - 2, '#');
    f.m_lines << QByteArray(russian ? "1" : "0") + "#####" + leftAligned(label, 3, '#') + "#" +
                     QByteArray(18, '0');
    f.refreshIntegrity();
    return f;
}

std::optional<PlayerFile> PlayerFile::load(const QString& path) {
    const auto lines = readLines(path, kMaxPlayerFileBytes);
    return lines ? fromLines(*lines) : std::nullopt;
}

std::optional<PlayerFile> PlayerFile::fromLines(const QList<QByteArray>& lines) {
    if (!isCorrect(lines))
        return std::nullopt;
    PlayerFile f;
    f.m_lines = lines;
    return f;
}

std::optional<PlayerEntry> PlayerFile::player(int slot) const {
    if (slot < 1 || slot > kClubSize)
        return std::nullopt;
    return parsePlayerEntry(m_lines[slot - 1]);
}

void PlayerFile::removePlayer(int slot) {
    if (slot < 1 || slot > kClubSize)
        return;
    m_lines.removeAt(slot - 1);
    m_lines.insert(kClubSize - 1, unusedRecordLine());
    refreshIntegrity();
}

void PlayerFile::replacePlayer(int slot, const PlayerEntry& entry) {
    if (slot < 1 || slot > kClubSize)
        return;
    m_lines[slot - 1] = formatPlayerEntry(entry);
    refreshIntegrity();
}

int PlayerFile::recordGameResult(PlayerEntry& entry) {
    int place = 0;
    // The last game of a 30-game cycle: the cycle score may enter the top ten.
    if (entry.games > 0 && entry.games % kGamesPerCycle == 0) {
        for (int i = 0; i < kTopTenSize; ++i) {
            const QByteArray& line = m_lines[kClubSize + i];
            const auto score = topTenScore(line);
            if (!score || *score <= entry.cycleScore) {
                m_lines.removeAt(kClubSize + kTopTenSize - 1);
                m_lines.insert(kClubSize + i, leftAligned(toCp1251(entry.name), 20) +
                                                  rightAligned(QByteArray::number(entry.cycleScore), 6));
                place = i + 1;
                break;
            }
        }
        entry.cycleScore = 0;
    }
    // The club stays ordered by rating; an equal rating goes above the one already there.
    for (int i = 0; i < kClubSize; ++i) {
        const QByteArray& line = m_lines[i];
        if (isUnusedRecord(line) || parseRating(line.mid(20, 10)) <= entry.rating) {
            m_lines.removeAt(kClubSize - 1);
            m_lines.insert(i, formatPlayerEntry(entry));
            break;
        }
    }
    refreshIntegrity();
    return place;
}

void PlayerFile::refreshIntegrity() {
    const auto sums = playerFileChecksums(m_lines);
    QByteArray& line = m_lines[kPlayerFileLines - 1];
    line = line.left(10);
    for (int s : sums)
        line += rightAligned(QByteArray::number(s), 6, '0');
}

bool PlayerFile::save(const QString& path) {
    refreshIntegrity();
    return writeLinesAtomically(path, m_lines);
}

PlayerFileCheck CheckPlayerFile(const QString& path) {
    PlayerFileCheck check;
    const QFileInfo info(path);
    // Only a regular file is read: anything else in its place (a named pipe, a folder) is an incorrect file.
    const FileLines read = readFileLines(path, kMaxPlayerFileBytes);
    if (read.status == FileStatus::Missing) {
        check.status = PlayerFileCheck::Status::Missing;
        return check;
    }
    const auto file = read.status == FileStatus::Read ? PlayerFile::fromLines(read.lines) : std::nullopt;
    if (!file) {
        check.status = PlayerFileCheck::Status::Incorrect;
        return check;
    }
    check.status = PlayerFileCheck::Status::Correct;
    check.label = file->label();
    check.russian = file->russian();
    // A rewrite goes through a new file in the same folder, so the folder must be writable too.
    check.writeBlocked = !info.isWritable() || !QFileInfo(info.absolutePath()).isWritable();
    return check;
}

TopTenLine topTenLineOf(const QList<QByteArray>& playerFileLines, int place) {
    constexpr int kNameChars = 20;
    const QByteArray bytes = playerFileLines.value(kClubSize + place - 1);
    return {fromCp1251(bytes.left(kNameChars)), fromCp1251(bytes.mid(kNameChars, kTopTenWidth - kNameChars))};
}

} // namespace vexlar
