#include "net/news/news_files.h"

#include "settings/text_file.h"

#include <QFileInfo>
#include <limits>

namespace vexlar::news {

namespace {

// A message or news number: a whole decimal that fits; anything else counts as 0.
int numberOf(const QList<QByteArray>& lines, int index) {
    if (index >= lines.size())
        return 0;
    const std::optional<long long> n = parseDecimal(lines[index]);
    return n && *n >= 0 && *n <= std::numeric_limits<int>::max() ? int(*n) : 0;
}

bool flagOf(const QList<QByteArray>& lines, int index) {
    return index < lines.size() && lines[index].trimmed() == "1";
}

} // namespace

ChatFile readChatFile(const QString& path) {
    if (!QFileInfo::exists(path))
        writeChatFile(path, ChatFile{1, false, false});
    const QList<QByteArray> lines = readLines(path, 4096).value_or(QList<QByteArray>{});
    return {numberOf(lines, 0), flagOf(lines, 1), flagOf(lines, 2)};
}

bool writeChatFile(const QString& path, const ChatFile& file) {
    return writeLinesAtomically(
        path, {QByteArray::number(file.seen), file.newestAtBottom ? "1" : "0", file.openOnNew ? "1" : "0"});
}

int readNewsFile(const QString& path) {
    return numberOf(readLines(path, 4096).value_or(QList<QByteArray>{}), 0);
}

bool writeNewsFile(const QString& path, int lastOpened) {
    return writeLinesAtomically(path, {QByteArray::number(lastOpened)});
}

} // namespace vexlar::news
