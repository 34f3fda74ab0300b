#include "history.h"

#include "engine/rating.h"
#include "settings/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>

namespace vexlar {
namespace {

constexpr int kChecksummedColumns = 99;
constexpr int kChecksumLineWidth = 30;
// 840 lines of 116 bytes and a little more: anything far larger is not one of ours.
constexpr qint64 kMaxHistoryBytes = 256 * 1024;
// Another writer holds the history for the moment it takes to rewrite one file.
constexpr int kHistoryLockWaitMs = 5000;
constexpr char kHistoryLockName[] = "Vexlar4.lck";

// A game line goes to disk only when it reads back as one line of its width: a control byte (a line feed
// in a name above all) would cut it and invalidate the whole file.
bool isWholeGameLine(const QByteArray& line) {
    return line.size() == kGameLineWidth && std::none_of(line.begin(), line.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20;
           });
}

// The three sums over columns 1..99: all bytes, even columns, columns divisible by three.
std::array<long long, 3> lineSums(const QByteArray& line) {
    return positionSums(QByteArrayView(line).first(std::min<qsizetype>(line.size(), kChecksummedColumns)));
}

QByteArray withChecksums(QByteArray first99) {
    for (long long s : lineSums(first99))
        first99 += rightAligned(QByteArray::number(s), 5, '0');
    return first99;
}

char kindLetter(GameKind kind) {
    switch (kind) {
    case GameKind::Local:
        return 'L';
    case GameKind::ClubAccount:
        return 'A';
    case GameKind::Tournament:
        return 'T';
    case GameKind::Lan:
        return 'N';
    }
    return 'L';
}

bool isTrailer(const QByteArray& line) {
    return line.startsWith('$') && line.size() > 113;
}

std::array<long long, 3> fileSums(const QList<QByteArray>& linesWithTrailer) {
    std::array<long long, 3> totals{};
    for (const QByteArray& line : linesWithTrailer) {
        const auto s = lineSums(line);
        for (std::size_t k = 0; k < 3; ++k)
            totals[k] += s[k];
    }
    return totals;
}

QByteArray checksumLine(const QList<QByteArray>& linesWithTrailer) {
    QByteArray out;
    for (long long t : fileSums(linesWithTrailer))
        out += rightAligned(QByteArray::number(t), 10, '0');
    return out;
}

} // namespace

QByteArray formatHistoryRating(double rating) {
    return QByteArray::fromStdString(formatRating(10, rating));
}

// The date in the locale's short form; a form too long for the ten columns (the C locale writes
// "12 Dec 2026") would lose its year, so those dates are written as day.month.year instead.
QByteArray historyDate(const QDate& date) {
    QByteArray text = toCp1251(QLocale().toString(date, QLocale::ShortFormat));
    if (text.size() > 10)
        text = date.toString("dd.MM.yyyy").toLatin1();
    return rightAligned(text, 10);
}

QByteArray formatGameLine(const HisStr& r, const QDateTime& when) {
    QByteArray line;
    line += rightAligned(when.time().toString("HH:mm").toLatin1(), 5);
    line += historyDate(when.date());
    line += leftAligned(toCp1251(r.HName), 51);
    line += rightAligned(QByteArray::number(r.HKon), 3);
    line += rightAligned(QByteArray::number(r.HRes), 10);
    line += formatHistoryRating(r.HRei);
    line += kindLetter(r.Ac) + QByteArray(9, '#');
    return withChecksums(line);
}

QByteArray historyTrailerLine() {
    return withChecksums(leftAligned(QByteArray("$\xA9}"), kChecksummedColumns, '#'));
}

QString historyFileName(int number) {
    return QString("Vexlar4_I%1.hst").arg(number, 4, 10, QChar('0'));
}

QString historyFilePath(const QString& historyDir, int number) {
    return historyDir + '/' + historyFileName(number);
}

bool validateHistoryLines(const QList<QByteArray>& lines, int* games) {
    qsizetype trailer = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isTrailer(lines[i])) {
            trailer = i;
            break;
        }
        if (lines[i].size() <= 113)
            return false;
    }
    if (trailer < 0 || trailer + 1 >= lines.size())
        return false;
    const QByteArray& sums = lines[trailer + 1];
    if (sums.size() < kChecksumLineWidth)
        return false;
    const auto expected = fileSums(lines.mid(0, trailer + 1));
    for (std::size_t k = 0; k < 3; ++k) {
        const auto stored = parseDecimal(sums.mid(qsizetype(10 * k), 10));
        if (!stored || *stored != expected[k])
            return false;
    }
    if (games)
        *games = int(trailer);
    return true;
}

HistoryFileInfo validateHistoryFile(const QString& path) {
    HistoryFileInfo info;
    const auto lines = readLines(path, kMaxHistoryBytes);
    if (!lines)
        return info;
    info.valid = validateHistoryLines(*lines, &info.games);
    info.lastModified = QFileInfo(path).lastModified();
    return info;
}

HistoryWriteResult appendToHistory(const QString& historyDir, const HisStr& record, const QDateTime& when,
                                   int maxFiles) {
    HistoryWriteResult result;
    const QByteArray gameLine = formatGameLine(record, when);
    if (!isWholeGameLine(gameLine) || !QDir().mkpath(historyDir))
        return result;
    // Two writers at once (two programs, or the program and the command-line tool) would each append to the
    // file as they read it, and the later rename would drop the other's game.
    QLockFile lock(QDir(historyDir).filePath(kHistoryLockName));
    if (!lock.tryLock(kHistoryLockWaitMs))
        return result;
    QList<QByteArray> lines;
    for (int number = 1; number <= maxFiles && result.fileNumber == 0; ++number) {
        const QString path = historyFilePath(historyDir, number);
        const FileLines read = readFileLines(path, kMaxHistoryBytes);
        // A file that is there but cannot be read may well hold good games: it is never replaced.
        if (read.status == FileStatus::Unreadable)
            return result;
        int games = 0;
        if (read.status != FileStatus::Read || !validateHistoryLines(read.lines, &games)) {
            result.fileNumber = number; // written afresh, replacing whatever is there
        } else if (games < kGamesPerHistoryFile) {
            result.fileNumber = number;
            lines = read.lines.mid(0, games);
        }
    }
    if (result.fileNumber == 0)
        return result; // every file is valid and full
    result.path = historyFilePath(historyDir, result.fileNumber);
    lines << gameLine << historyTrailerLine();
    lines << checksumLine(lines);
    result.ok = writeLinesAtomically(result.path, lines);
    return result;
}

int removeLeftoverHistoryTemporaries(const QString& historyDir) {
    static const QRegularExpression historyName(QStringLiteral("^Vexlar4_I\\d{4}\\.hst$"));
    QLockFile lock(QDir(historyDir).filePath(kHistoryLockName));
    if (!QFileInfo::exists(historyDir) || !lock.tryLock(kHistoryLockWaitMs))
        return 0;
    return removeLeftoverTemporaries(historyDir,
                                     [](const QString& name) { return historyName.match(name).hasMatch(); });
}

QList<HistoryFileEntry> listHistoryFiles(const QString& historyDir) {
    QList<HistoryFileEntry> files;
    for (int number = 1; number <= kMaxHistoryFiles; ++number) {
        const HistoryFileInfo info = validateHistoryFile(historyFilePath(historyDir, number));
        if (!info.valid)
            break;
        files << HistoryFileEntry{number, info.lastModified, info.games};
    }
    return files;
}

QList<HistoryRow> readHistoryRows(const QString& path) {
    const auto lines = readLines(path, kMaxHistoryBytes);
    return lines ? parseHistoryRows(*lines) : QList<HistoryRow>{};
}

QList<HistoryRow> parseHistoryRows(const QList<QByteArray>& lines) {
    QList<HistoryRow> rows;
    for (const QByteArray& line : lines) {
        if (isTrailer(line) || line.size() < kGameLineWidth)
            break;
        HistoryRow row;
        row.time = fromCp1251(line.mid(0, 5));
        row.date = fromCp1251(line.mid(5, 10));
        row.player = fromCp1251(line.mid(15, 51));
        row.games = fromCp1251(line.mid(66, 3));
        row.result = fromCp1251(line.mid(69, 10));
        row.rating = fromCp1251(line.mid(79, 10));
        switch (line[89]) {
        case 'N':
            row.kind = GameKind::Lan;
            break;
        case 'A':
            row.kind = GameKind::ClubAccount;
            break;
        case 'T':
            row.kind = GameKind::Tournament;
            break;
        default:
            row.kind = GameKind::Local;
            break;
        }
        rows << row;
    }
    return rows;
}

} // namespace vexlar
