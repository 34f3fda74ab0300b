#pragma once
// The operator's commands, run by the same program on the same storage as the service (another process may
// be serving meanwhile): crediting Qivs that were paid for, the newest news number, pausing the chat or the
// world tables, the tournament server's state and greeting, and the list of accounts.

#include "server/storage.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vexlar::service {

// Adds `amount` (may be negative, never below zero or beyond 32 bits) to the account's balance; the new
// balance, or nothing when there is no such account or the balance would leave its range.
std::optional<qint64> addQivs(Storage& storage, const QString& nick, qint64 amount);
bool setNewsNumber(Storage& storage, int number); // 0..99999
bool setPause(Storage& storage, bool chat, bool on);
// The tournament server on ("Y") or off ("N"), and its greeting (1..200 characters).
bool setTourState(Storage& storage, bool on);
bool setTourGreeting(Storage& storage, const QString& greeting);
// One line per account: nick, city, country, Qivs, games of this game, registered at.
QStringList listAccounts(Storage& storage);

// Runs `qivs add NICK N`, `news set N`, `pause chat|world on|off`, `tour on|off`, `tour greeting TEXT` or
// `accounts list`: what to print and the
// exit code (0 done, 1 refused, 2 not a command).
struct CommandResult {
    int exitCode = 0;
    QString output;
};
CommandResult runOperatorCommand(Storage& storage, const QStringList& words);

} // namespace vexlar::service
