/*
 * Carries out operator commands given as a list of words. runOperatorCommand checks the word list
 * against each command form in turn, checks any number in it, and calls one storage helper. That
 * helper either writes the accounts table or one named row of the switches table. Each writing
 * helper succeeds only when exactly one row changed, so an unknown account or a switch row that
 * does not exist counts as a refusal. Crediting Qivs updates the balance and reads it back inside
 * one transaction, so the printed balance is the one just written.
 */
#include "server/operator_commands.h"

#include "server/requests.h"
#include "server/service.h"

#include <limits>

namespace vexlar::service {

std::optional<qint64> addQivs(Storage& storage, const QString& nick, qint64 amount) {
    // Every early return below skips commit, so this call never commits a partial change.
    Storage::Transaction transaction(storage);
    if (!transaction.begun())
        return std::nullopt;
    // The amount is bound three times because each "?" is a separate placeholder: once to add,
    // twice for the two range checks.
    auto updated =
        storage.run("UPDATE accounts SET qivs = qivs + ? WHERE nick_key = ? AND qivs + ? >= 0 AND "
                    "qivs + ? <= ?",
                    {amount, nick.toLower(), amount, amount, qint64(std::numeric_limits<qint32>::max())});
    // A failed statement and a statement that matched no row are both refusals.
    if (!updated || updated.affected() != 1)
        return std::nullopt;
    qint64 balance = 0;
    {
        // The balance is read back inside the same transaction, so it includes the update just
        // made. The block closes the result before commit.
        auto rows = storage.run("SELECT qivs FROM accounts WHERE nick_key = ?", {nick.toLower()});
        if (!rows.next())
            return std::nullopt;
        balance = rows.value(0).toLongLong();
    }
    // Even when the update succeeded, a failed commit gives nothing rather than a balance.
    return transaction.commit() ? std::optional(balance) : std::nullopt;
}

namespace {

// The switch is only updated, never inserted, so a name that has no row in switches gives false.
bool setSwitch(Storage& storage, const char* name, const QString& value) {
    auto rows =
        storage.run("UPDATE switches SET value = ? WHERE name = ?", {value, QString::fromLatin1(name)});
    return rows && rows.affected() == 1;
}

} // namespace

bool setNewsNumber(Storage& storage, int number) {
    // The range is checked here as well as in runOperatorCommand. Because of short-circuit
    // evaluation, storage is never touched for a number outside 0..99999.
    return number >= 0 && number <= 99999 && setSwitch(storage, switches::kNews, QString::number(number));
}

bool setPause(Storage& storage, bool chat, bool on) {
    // The service side reads a pause as on only when the value is exactly "1".
    return setSwitch(storage, chat ? switches::kPauseChat : switches::kPauseWorld, on ? "1" : "0");
}

bool setTourState(Storage& storage, bool on) {
    // readServerInfo and takeSeat treat the tournament as on only for exactly "Y".
    return setSwitch(storage, switches::kTourState, on ? "Y" : "N");
}

bool setTourGreeting(Storage& storage, const QString& greeting) {
    // simplified() trims the ends and collapses inner whitespace, so "  a   b " is stored as "a
    // b". A greeting made only of blanks becomes empty and is refused. The 200 limit applies to
    // the simplified text.
    const QString text = greeting.simplified();
    return !text.isEmpty() && text.size() <= 200 && setSwitch(storage, switches::kTourGreeting, text);
}

QStringList listAccounts(Storage& storage) {
    QStringList lines;
    // The LEFT JOIN keeps accounts that have no record for this game, and COALESCE lists them as
    // games=0. The lines are ordered by the lowercased nick key.
    auto rows =
        storage.run("SELECT a.nick, a.city, a.country2, a.qivs, COALESCE(g.kon, 0), a.created "
                    "FROM accounts a LEFT JOIN game_records g ON g.nick_key = a.nick_key AND g.game = ? "
                    "ORDER BY a.nick_key",
                    {QString::fromLatin1(kGamePrefix)});
    while (rows.next())
        lines << QStringLiteral("%1 %2 %3 qivs=%4 games=%5 registered=%6")
                     .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString())
                     .arg(rows.value(3).toLongLong())
                     .arg(rows.value(4).toLongLong())
                     .arg(rows.value(5).toString());
    return lines;
}

// Each command form needs an exact word count, except "tour greeting", which takes every word
// after it. Exit code 2 means the words were not a valid command, 1 means storage refused it, 0
// means it was done.
CommandResult runOperatorCommand(Storage& storage, const QStringList& words) {
    // toLongLong fails on empty text, on non-digits and on values beyond 64 bits, and all of these
    // give nothing.
    const auto number = [](const QString& text) -> std::optional<qint64> {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        return ok ? std::optional(value) : std::nullopt;
    };
    if (words.size() == 4 && words[0] == u"qivs" && words[1] == u"add") {
        const std::optional<qint64> amount = number(words[3]);
        // Zero and any magnitude above 2147483647 are refused before storage is reached. A
        // negative amount such as "-5" is allowed and debits the account.
        if (!amount || *amount == 0 || std::abs(*amount) > std::numeric_limits<qint32>::max())
            return {2, QStringLiteral("qivs add: the amount is a non-zero whole number")};
        const std::optional<qint64> balance = addQivs(storage, words[2], *amount);
        // addQivs cannot tell an unknown nick from a balance that would leave its range, so the
        // message names both.
        if (!balance)
            return {1, QStringLiteral("qivs add: no account %1, or its balance would leave 0..2147483647")
                           .arg(words[2])};
        return {0, QStringLiteral("%1 has %2 Qivs").arg(words[2]).arg(*balance)};
    }
    if (words.size() == 3 && words[0] == u"news" && words[1] == u"set") {
        const std::optional<qint64> n = number(words[2]);
        if (!n || *n < 0 || *n > 99999)
            return {2, QStringLiteral("news set: the number is 0..99999")};
        return setNewsNumber(storage, int(*n))
                   ? CommandResult{0, QStringLiteral("news %1").arg(*n)}
                   : CommandResult{1, QStringLiteral("news set: storage refused")};
    }
    // Only the exact words chat/world and on/off are accepted; anything else falls through to
    // "unknown command".
    if (words.size() == 3 && words[0] == u"pause" && (words[1] == u"chat" || words[1] == u"world") &&
        (words[2] == u"on" || words[2] == u"off")) {
        return setPause(storage, words[1] == u"chat", words[2] == u"on")
                   ? CommandResult{0, QStringLiteral("%1 pause %2").arg(words[1], words[2])}
                   : CommandResult{1, QStringLiteral("pause: storage refused")};
    }
    // "tour on" and "tour off" have exactly two words, so they never reach the greeting branch
    // below.
    if (words.size() == 2 && words[0] == u"tour" && (words[1] == u"on" || words[1] == u"off"))
        return setTourState(storage, words[1] == u"on")
                   ? CommandResult{0, QStringLiteral("tournament %1").arg(words[1])}
                   : CommandResult{1, QStringLiteral("tour: storage refused")};
    // The words after "greeting" are joined back with single blanks. Requiring at least three
    // words means a greeting has at least one word.
    if (words.size() >= 3 && words[0] == u"tour" && words[1] == u"greeting")
        return setTourGreeting(storage, words.mid(2).join(u' '))
                   ? CommandResult{0, QStringLiteral("greeting set")}
                   : CommandResult{2, QStringLiteral("tour greeting: 1..200 characters")};
    // An empty accounts table gives empty output with exit code 0.
    if (words.size() == 2 && words[0] == u"accounts" && words[1] == u"list")
        return {0, listAccounts(storage).join(u'\n')};
    // The right command words with the wrong word count also end here.
    return {2, QStringLiteral("unknown command: %1").arg(words.join(u' '))};
}

} // namespace vexlar::service
