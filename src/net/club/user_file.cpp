#include "net/club/user_file.h"

#include "settings/scrambler.h"
#include "settings/text_file.h"

#include <QDir>

namespace vexlar::club {

namespace {

// A user file is three short lines; anything much larger is not one.
constexpr qint64 kMaxUserFileBytes = 4096;

} // namespace

QString userFilePath(const QString& sharedDir) {
    return QDir(sharedDir).filePath(QString::fromLatin1(kUserFileName));
}

QString scramblePassword(const QString& password) {
    return scramble(password, kAccountKey);
}

QString unscramblePassword(const QString& scrambled) {
    return unscramble(scrambled, kAccountKey);
}

std::optional<UserFileLogin> readUserFile(const QString& path) {
    const auto lines = readLines(path, kMaxUserFileBytes);
    if (!lines || lines->size() < 3 || lines->at(0) != kUserFileHeader)
        return std::nullopt;
    UserFileLogin login;
    login.nick = fromCp1251(lines->at(1));
    login.password = unscramblePassword(fromCp1251(lines->at(2)));
    // Blanks, "#" and "$" separate the service's fields; a password never holds them.
    for (QChar& ch : login.password)
        if (ch == u' ' || ch == u'#' || ch == u'$')
            ch = u'-';
    if (login.nick.isEmpty() || login.password.isEmpty())
        return std::nullopt;
    return login;
}

bool writeUserFile(const QString& path, const QString& nick, const QString& password) {
    return writeLinesAtomically(
        path, {QByteArray(kUserFileHeader), toCp1251(nick), toCp1251(scramblePassword(password))});
}

} // namespace vexlar::club
