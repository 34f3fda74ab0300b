#pragma once
// The user file "QivUser.qiv" in the shared folder (the one that holds the game folder): it lets the program
// log the club account in by itself at start. Three Windows-1251 lines: the header "Qiv User File", the nick,
// and the password scrambled with the account key, so that it does not stand in plain sight.

#include <QString>
#include <cstdint>
#include <optional>

namespace vexlar::club {

inline constexpr char kUserFileName[] = "QivUser.qiv";
inline constexpr char kUserFileHeader[] = "Qiv User File";
inline constexpr std::uint32_t kAccountKey = 36911;

struct UserFileLogin {
    QString nick;
    QString password; // unscrambled; blanks, "#" and "$" already turned into "-"
};

QString userFilePath(const QString& sharedDir);

// The password as the file's third line keeps it, and back.
QString scramblePassword(const QString& password);
QString unscramblePassword(const QString& scrambled);

// The login the file holds; nothing for a missing, unreadable, short or foreign file (another header), or
// one whose nick or password line is empty.
std::optional<UserFileLogin> readUserFile(const QString& path);
// Rewrites the file atomically; false when it could not be written (the old file, if any, is untouched).
bool writeUserFile(const QString& path, const QString& nick, const QString& password);

} // namespace vexlar::club
