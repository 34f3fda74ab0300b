/*
 * Answers the game program's HTTP requests. handle routes each path either to a script, whose form
 * body is parsed into a Request and dispatched by answer, or to a fixed page, a stored photo or a
 * file from the data folder. Each operation reads and writes storage directly and returns a short
 * text reply: numbers are framed by "$", records end with "*", and most refusals are "no#".
 * Password checks go through authenticate, which spends about the same hashing time whether or not
 * the nick exists. Updates that must hold together run in a Storage::Transaction, on PostgreSQL
 * after locking the rows; world tables are cached per game until a generation counter moves on.
 */
#include "server/service.h"

#include "i18n/countries.h"
#include "net/account_rules/account_rules.h"
#include "net/service/account_rating.h"
#include "net/service/service_address.h"
#include "server/tour_records.h"
#include "settings/text_file.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <array>
#include <cmath>
#include <limits>

namespace vexlar::service {

namespace {

// Script replies are declared as windows-1251, and stored texts are converted with toCp1251 before
// they go into a reply.
constexpr char kScriptType[] = "text/plain; charset=windows-1251";
// The refusal marker returned whenever an operation declines, whatever the reason.
constexpr char kRefused[] = "no#";

// A game record's rating rules (net/service/account_rating.h): a start adds 1..30 games and a provisional
// result of -200 per start; the finish replaces it by the game's result, which no game can push beyond 10000.
constexpr int kMaxGamesPerStart = 30;
// The largest size of a result derived from a finish; saveGameRecord refuses any beyond it.
constexpr qint64 kMaxGameResult = 10000;
// The same 32-bit ceiling the operator's crediting uses. A transfer that would push the recipient
// past it is refused.
constexpr qint64 kMaxBalance = std::numeric_limits<qint32>::max();
// The limit for each contact field, counted on the decoded text.
constexpr qsizetype kMaxContactLength = 100;
// The length limit for a world or chat entry's R9 and R10.
constexpr qsizetype kMaxWorldText = 80;
// The limit applies to the absolute value of a submitted score.
constexpr qint64 kMaxWorldScore = 10'000'000;
// The limit for each R1..R12 value of a finished-game report.
constexpr qint64 kMaxReportedValue = 100'000;
// The width and the height each have this limit in pixels. Both are read from the image header
// before the image is decoded.
constexpr int kPhotoMaxSide = 1024;
// A station list is a few hundred lines; a file far beyond that is not one.
constexpr qint64 kMaxStationList = 1024 * 1024;

// The tolerance is relative: 1e-6 of the expected value, and never less than 1e-6. For example, an
// expected 1500 allows 0.0015 either way, and an expected 0.2 allows 0.000001.
bool ratingsAgree(double sent, double expected) {
    return std::abs(sent - expected) <= 1e-6 * std::max(1.0, std::abs(expected));
}

QByteArray num(qint64 value) {
    return QByteArray::number(value);
}

// A number reply: the client reads the digits after the last "$" that is not the final character.
QByteArray numberReply(qint64 value) {
    // For example, 42 gives "$42$". The trailing "$" is the final character, so the client reads
    // "42".
    return "$" + num(value) + "$";
}

// A text that travels between blanks in a reply: nothing that separates or ends a field or a record.
bool isWireText(QStringView text, qsizetype maxLength) {
    // Refuses empty text, text over maxLength, any control character or blank (code at most a
    // space), and the separators $ * ~ #. Such a text cannot split or end a field in the reply.
    if (text.isEmpty() || text.size() > maxLength)
        return false;
    for (const QChar ch : text)
        if (ch.unicode() <= u' ' || QStringView(u"$*~#").contains(ch))
            return false;
    return true;
}

// A stored text that may be empty, as it goes between blanks: "x" stands for nothing.
QByteArray wire(const QString& text) {
    // The "x" keeps a blank-separated reply at a fixed word count when a field is empty.
    return text.isEmpty() ? QByteArray("x") : toCp1251(text);
}

// The reserved texts the old program sends as "#" when it has nothing: they mean empty.
QString optionalText(const FormFields& f, const QByteArray& name) {
    // Only a value of exactly "#" is mapped to empty; any other text is returned unchanged.
    const QString text = f.text(name);
    return text == u"#" ? QString() : text;
}

// The lowercased nick is the key of every account lookup, so "Ann" and "ann" are one account.
QString nickKey(const QString& nick) {
    return nick.toLower();
}

QString now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// An empty fourth member means the body is sent as it is, not a file.
HttpResponse text(int status, const QByteArray& body, const QByteArray& type = "text/plain; charset=utf-8") {
    return {status, type, body, {}};
}

} // namespace

// NaN, infinity and any magnitude under 1e-5 print as "0". Otherwise 15 significant digits are
// used. If that comes out in exponent form, fixed notation with trailing zeros cut is used
// instead: 0.00002 gives "2e-05" first, then "0.000020000000000", then "0.00002".
QByteArray ratingText(double rating) {
    if (!std::isfinite(rating) || std::abs(rating) < 1e-5)
        return "0";
    QByteArray out = QByteArray::number(rating, 'g', 15);
    if (out.contains('e')) {
        out = QByteArray::number(rating, 'f', 15);
        while (out.endsWith('0'))
            out.chop(1);
        if (out.endsWith('.'))
            out.chop(1);
    }
    return out;
}

// A copy of one accounts row. key is the lowercased nick, and pwHash holds the string hashPassword
// stored.
struct GameService::Account {
    QString key;
    QString nick;
    QByteArray pwHash;
    QString city, country1, country2, sex, email, dater, r01, r02, r03;
    qint64 qivs = 0, r05 = 0, r06 = 0;
};

// The dummy hash is made once with the configured cost, so verifying against it takes as long as a
// real check. The tournament address falls back to the host of the public URL.
GameService::GameService(ServiceConfig config, Storage& storage)
    : m_config(std::move(config))
    , m_storage(storage) {
    initPasswords();
    m_dummyHash = hashPassword("no such account", m_config.passwordCost);
    m_demoStation.load(QDir(m_config.dataFolder).filePath(QStringLiteral("musik")));
    m_tour.setAddress(m_config.tourAddress.isEmpty() ? QUrl(m_config.publicUrl).host()
                                                     : m_config.tourAddress);
}

// Only the photo upload gets the larger limit.
qint64 GameService::bodyLimit(QByteArrayView path) {
    return path == "/club/photo" ? kMaxPhotoBody : kMaxBody;
}

// Gives an empty string when the row is missing or the query fails. An empty value never equals
// "1" or "Y", so such a switch reads as off.
QString GameService::switchValue(const char* name) {
    auto rows = m_storage.run("SELECT value FROM switches WHERE name = ?", {QString::fromLatin1(name)});
    return rows.next() ? rows.value(0).toString() : QString();
}

// A nick that fails the account rules never reaches the database and counts as "no account".
std::optional<GameService::Account> GameService::findAccount(const QString& nick) {
    if (checkAccountField(AccountField::Nick, nick) != FieldCheck::Valid)
        return std::nullopt;
    auto rows =
        m_storage.run("SELECT nick_key, nick, pw_hash, city, country1, country2, sex, email, dater, r01, "
                      "r02, r03, qivs, r05, r06 FROM accounts WHERE nick_key = ?",
                      {nickKey(nick)});
    if (!rows.next())
        return std::nullopt;
    Account a;
    a.key = rows.value(0).toString();
    a.nick = rows.value(1).toString();
    // The hash was stored from Latin-1, so toLatin1 gives back the same bytes.
    a.pwHash = rows.value(2).toString().toLatin1();
    a.city = rows.value(3).toString();
    a.country1 = rows.value(4).toString();
    a.country2 = rows.value(5).toString();
    a.sex = rows.value(6).toString();
    a.email = rows.value(7).toString();
    a.dater = rows.value(8).toString();
    a.r01 = rows.value(9).toString();
    a.r02 = rows.value(10).toString();
    a.r03 = rows.value(11).toString();
    a.qivs = rows.value(12).toLongLong();
    a.r05 = rows.value(13).toLongLong();
    a.r06 = rows.value(14).toLongLong();
    return a;
}

// The nick is read as text and the password as raw bytes, as hashPassword received them.
std::optional<GameService::Account> GameService::authenticate(const FormFields& f) {
    return authenticate(f.text("nick"), f.raw("pw"));
}

std::optional<GameService::Account> GameService::authenticate(const QString& nick,
                                                              const QByteArray& password) {
    std::optional<Account> account = findAccount(nick);
    if (!account) {
        // As slow as a real check, so the refusal does not tell which nicks exist.
        verifyPassword(m_dummyHash, password);
        return std::nullopt;
    }
    if (!verifyPassword(account->pwHash, password))
        return std::nullopt;
    return account;
}

// ---- The account script ----

QByteArray GameService::registerAccount(const FormFields& f) {
    // Replies "ok#" for a new account and "is#" when the nick's key is already taken. Invalid
    // fields, a failed hash and a storage error all give the refusal.
    const QString nick = f.text("nick");
    const QString city = f.text("city");
    const std::optional<CountryCode> code = CountryCode::parse(f.text("country2"));
    const QString sex = f.text("sex");
    // A registration without a birth date stores this fixed placeholder, which passes isWireText.
    QString dater = f.text("dater");
    if (dater.isEmpty())
        dater = QStringLiteral("00.00.0000");
    // An empty or "#" R01..R03 is stored as "xxx", so each stored reserved text can travel between
    // blanks.
    std::array<QString, 3> reserved;
    for (int i = 0; i < 3; ++i) {
        reserved[i] = optionalText(f, "R0" + num(i + 1));
        if (reserved[i].isEmpty())
            reserved[i] = QStringLiteral("xxx");
    }
    // Nick, password and e-mail must be fully valid, while the city only must not be invalid.
    // country1 must equal the short name of the parsed country2 code, so the two cannot disagree.
    // code is tested before it is used.
    const bool fieldsValid =
        checkAccountField(AccountField::Nick, nick) == FieldCheck::Valid &&
        checkAccountField(AccountField::Password, f.text("pw")) == FieldCheck::Valid &&
        checkAccountField(AccountField::City, city) != FieldCheck::Invalid &&
        checkAccountField(AccountField::EMail, f.text("email")) == FieldCheck::Valid && code &&
        f.text("country1") == code->names().shortName && (sex == u"M" || sex == u"W") &&
        isWireText(dater, 20) &&
        std::all_of(reserved.begin(), reserved.end(), [](const QString& r) { return isWireText(r, 30); });
    if (!fieldsValid)
        return kRefused;
    // The password is hashed only after every check has passed.
    const QByteArray hash = hashPassword(f.raw("pw"), m_config.passwordCost);
    if (hash.isEmpty())
        return kRefused;
    // The balance starts at nothing, whatever the registration says: money only comes from the service.
    auto rows =
        m_storage.run("INSERT INTO accounts (nick_key, nick, pw_hash, city, country1, country2, sex, email, "
                      "dater, r01, r02, "
                      "r03, qivs, r05, r06, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?) "
                      "ON CONFLICT (nick_key) DO NOTHING",
                      {nickKey(nick), nick, QString::fromLatin1(hash), city, code->names().shortName,
                       code->toString(), sex, f.text("email"), dater, reserved[0], reserved[1], reserved[2],
                       f.integer("R05"), f.integer("R06"), now()});
    // A failed statement is a refusal.
    if (!rows)
        return kRefused;
    // ON CONFLICT DO NOTHING turns a taken key into success with no row inserted. So two
    // registrations racing for one nick give one "ok#" and one "is#".
    return rows.affected() == 1 ? "ok#" : "is#";
}

QByteArray GameService::readAccount(const FormFields& f) {
    const std::optional<Account> a = authenticate(f);
    if (!a)
        return kRefused;
    // The reply is "ok$", then nine stored texts joined by blanks, then qivs, R05, R06 and "#".
    return "ok$" +
           toCp1251(QStringList{a->city, a->country1, a->country2, a->sex, a->email, a->dater, a->r01, a->r02,
                                a->r03}
                        .join(u' ')) +
           " " + num(a->qivs) + " " + num(a->r05) + " " + num(a->r06) + "#";
}

namespace {

// stored is false when there is no row and all figures stay zero. pending holds the games added by
// a start until its finish.
struct GameRecord {
    bool stored = false;
    qint64 kon = 0, best = 0, sessions = 0, konl = 0, score = 0, r1 = 0, pending = 0, lastCyclePlace = 0;
    double rating = 0;
    QString r2;
};

// A missing row and a failed query both give the all-zero record.
GameRecord loadRecord(Storage& storage, const QString& key) {
    GameRecord g;
    auto rows =
        storage.run("SELECT kon, best, rating, sessions, konl, score, r1, r2, pending, last_cycle_place "
                    "FROM game_records WHERE nick_key = ? AND game = ?",
                    {key, QString::fromLatin1(kGamePrefix)});
    if (!rows.next())
        return g;
    g.stored = true;
    g.kon = rows.value(0).toLongLong();
    g.best = rows.value(1).toLongLong();
    g.rating = rows.value(2).toDouble();
    g.sessions = rows.value(3).toLongLong();
    g.konl = rows.value(4).toLongLong();
    g.score = rows.value(5).toLongLong();
    g.r1 = rows.value(6).toLongLong();
    g.r2 = rows.value(7).toString();
    g.pending = rows.value(8).toLongLong();
    g.lastCyclePlace = rows.value(9).toLongLong();
    return g;
}

// Inserts the record or overwrites every figure of the existing (nick, game) row.
bool storeRecord(Storage& storage, const QString& key, const GameRecord& g) {
    return bool(storage.run(
        "INSERT INTO game_records (nick_key, game, kon, best, rating, sessions, konl, score, r1, r2, "
        "pending, "
        "last_cycle_place) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (nick_key, game) DO "
        "UPDATE SET "
        "kon = excluded.kon, best = excluded.best, rating = excluded.rating, sessions = excluded.sessions, "
        "konl = excluded.konl, score = excluded.score, r1 = excluded.r1, r2 = excluded.r2, "
        "pending = excluded.pending, last_cycle_place = excluded.last_cycle_place",
        {key, QString::fromLatin1(kGamePrefix), g.kon, g.best, g.rating, g.sessions, g.konl, g.score, g.r1,
         g.r2, g.pending, g.lastCyclePlace}));
}

// The field order matters: saveGameRecord and submitWorldResult fill it by position.
struct WorldEntry {
    int gid = 0;
    qint64 score = 0;
    QString nick, country, city, r07, r08, r09, r10;
};

// Moving the generation on makes readWorldTable rebuild its cached replies. This gives false only
// when the statement fails.
bool worldTablesChanged(Storage& storage) {
    return bool(storage.run("UPDATE counters SET value = value + 1 WHERE name = 'world_generation'"));
}

// Stores a result and gives its place: best score first, an equal score behind the earlier ones.
std::optional<qint64> addWorldResult(Storage& storage, const WorldEntry& e) {
    // Counts earlier entries with a score at least as high, so an equal score goes behind them.
    // For example, with 900, 800, 800 stored, a new 800 counts 3 and gets place 4. The place is
    // stored with the entry. The caller's transaction covers this.
    auto better =
        storage.run("SELECT COUNT(*) FROM world_results WHERE gid = ? AND score >= ?", {e.gid, e.score});
    if (!better.next())
        return std::nullopt;
    const qint64 place = better.value(0).toLongLong() + 1;
    const auto inserted = storage.run("INSERT INTO world_results (gid, score, nick, nick_key, country, city, "
                                      "r07, r08, r09, r10, entry_place, "
                                      "created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                      {e.gid, e.score, e.nick, nickKey(e.nick), e.country, e.city, e.r07,
                                       e.r08, e.r09, e.r10, place, now()});
    if (!inserted || !worldTablesChanged(storage))
        return std::nullopt;
    return place;
}

} // namespace

// With no stored record the reply is all zeros and "x" for R2.
QByteArray GameService::readGameRecord(const FormFields& f) {
    const std::optional<Account> a = authenticate(f);
    if (!a)
        return kRefused;
    const GameRecord g = loadRecord(m_storage, a->key);
    return "ok$" + num(g.kon) + " " + num(g.best) + " " + ratingText(g.rating) + " " + num(g.sessions) + " " +
           num(g.konl) + " " + num(g.score) + " " + num(g.r1) + " " + wire(g.r2) + "#";
}

// A save is one of the two steps of an account game, checked against the stored record:
//  - the start adds g = 1..30 games and the provisional rating ((x - k/30)k - 200)/n + n/30 (k games before,
//    n after, x the stored rating); the service remembers g until the finish;
//  - the finish keeps the games, replaces the provisional -200 by the game's result r, so its rating is
//    n/30 + (200 + (x - n/30)n + r)/n, and moves the cycle on by the g games of its start. The cycle's score
//    is the stored one plus r; after 30 games the cycle is complete: it counts as a session, its score may
//    become the best, and the service enters it in the account table and pays its reward.
// The cycle fields of a start are not stored (the program sends them as 0); those of a finish must be the
// ones these rules give.
QByteArray GameService::saveGameRecord(const FormFields& f) {
    // The authentication runs before the transaction opens.
    const std::optional<Account> a = authenticate(f);
    if (!a)
        return kRefused;
    // An empty or "#" R2 means nothing. Any other value must be text that can travel between
    // blanks.
    const QString r2 = optionalText(f, QByteArray(kGamePrefix) + "R2");
    if (!r2.isEmpty() && !isWireText(r2, 30))
        return kRefused;
    // Reads the game-prefixed integer field, for example the prefix followed by "kon".
    const auto field = [&](const char* name) { return f.integer(QByteArray(kGamePrefix) + name); };
    const qint64 kon = field("kon");
    const double rating = f.decimal(QByteArray(kGamePrefix) + "rating");

    // Every refusal below returns without commit, so a refused save writes nothing.
    Storage::Transaction transaction(m_storage);
    if (!transaction.begun())
        return kRefused;
    // Two saves of one account never interleave (SQLite's transaction holds the write lock already).
    if (m_storage.isPostgres() &&
        !m_storage.run("SELECT nick_key FROM accounts WHERE nick_key = ? FOR UPDATE", {a->key}))
        return kRefused;
    // The record is loaded after the lock, so a second save of the same account sees the first
    // one's result.
    GameRecord g = loadRecord(m_storage, a->key);
    // R1 and R2 come from this save, whichever of the two steps it is.
    g.r1 = field("R1");
    g.r2 = r2;
    const auto n = double(kon);
    // A start adds 1..kMaxGamesPerStart games; for example, a stored kon of 10 and a sent kon of
    // 12 make pending 2. The sent rating must agree with the value the stored rating gives.
    if (kon > g.kon && kon - g.kon <= kMaxGamesPerStart) {
        const auto k = double(g.kon);
        const double provisional = (g.rating - k / kAccountCycle) * k;
        if (!ratingsAgree(rating, (provisional - kProvisionalPenalty) / n + n / kAccountCycle))
            return kRefused;
        g.pending = kon - g.kon;
        g.kon = kon;
        g.rating = rating;
        return storeRecord(m_storage, a->key, g) && transaction.commit() ? "ok#" : kRefused;
    }
    // A finish needs the same game count and a start still pending. A repeated finish finds
    // pending 0 and is refused. kon <= 0 is refused so that n is never zero in the divisions
    // below.
    if (kon != g.kon || g.pending == 0 || kon <= 0)
        return kRefused;
    // The result is solved from the sent rating and rounded to a whole number. The rating is then
    // checked again with that rounded result, so a rating that implies a fractional result is
    // refused.
    const double before = (g.rating - n / kAccountCycle) * n;
    const double result = std::round((rating - n / kAccountCycle) * n - kProvisionalPenalty - before);
    if (std::abs(result) > double(kMaxGameResult) ||
        !ratingsAgree(rating, n / kAccountCycle + (kProvisionalPenalty + before + result) / n))
        return kRefused;
    const auto r = qint64(result);
    const qint64 cycleScore = g.score + r;
    // The cycle is complete when the games played in it plus this start's games reach
    // kAccountCycle. Otherwise the games add to konl and the result adds to the cycle's score.
    const bool cycleComplete = g.konl + g.pending >= kAccountCycle;
    GameRecord next = g;
    next.rating = rating;
    next.pending = 0;
    if (cycleComplete) {
        next.konl = 0;
        next.score = 0;
        next.sessions = g.sessions + 1;
        // best can only change when a cycle completes, and then only upward.
        next.best = std::max(g.best, cycleScore);
    } else {
        next.konl = g.konl + g.pending;
        next.score = cycleScore;
    }
    // The client must send the very cycle figures computed here, so a save cannot set its own
    // sessions, best or score.
    if (field("konl") != next.konl || field("score") != next.score || field("ses") != next.sessions ||
        field("best") != next.best)
        return kRefused;
    if (cycleComplete) {
        // The completed cycle is entered in the account world table under this account, with sex
        // as R7 and "service" as R8.
        const std::optional<qint64> place =
            addWorldResult(m_storage, {kGameAccount, cycleScore, a->nick, a->country1, a->city, a->sex,
                                       QStringLiteral("service"), QString(), QString()});
        if (!place)
            return kRefused;
        next.lastCyclePlace = *place;
        // The place is capped at 11 before the reward lookup, so every place beyond 10 gets the
        // same reward as 11. A reward of zero skips the balance update.
        const qint64 reward = cycleReward(int(std::min<qint64>(*place, 11)));
        if (reward > 0 &&
            !m_storage.run("UPDATE accounts SET qivs = qivs + ? WHERE nick_key = ?", {reward, a->key}))
            return kRefused;
    }
    return storeRecord(m_storage, a->key, next) && transaction.commit() ? "ok#" : kRefused;
}

// Counts records that have games and a strictly higher rating, then adds 1, so equal ratings share
// a place.
QByteArray GameService::readRatingPlace(const FormFields& f) {
    auto rows =
        m_storage.run("SELECT COUNT(*) FROM game_records WHERE game = ? AND kon > 0 AND rating > ?",
                      {QString::fromLatin1(kGamePrefix), f.decimal(QByteArray(kGamePrefix) + "rating")});
    return rows.next() ? numberReply(rows.value(0).toLongLong() + 1) : QByteArray(kRefused);
}

// Counts every account, with or without a game record.
QByteArray GameService::readClubMemberCount() {
    auto rows = m_storage.run("SELECT COUNT(*) FROM accounts");
    return rows.next() ? numberReply(rows.value(0).toLongLong()) : QByteArray(kRefused);
}

// Only records with games are listed. Equal ratings are ordered by nick key. Each entry is "$place
// nick city country1 country2 sex rating*".
QByteArray GameService::readClubTopTen() {
    auto rows =
        m_storage.run("SELECT a.nick, a.city, a.country1, a.country2, a.sex, g.rating FROM game_records g "
                      "JOIN accounts a ON a.nick_key = g.nick_key WHERE g.game = ? AND g.kon > 0 "
                      "ORDER BY g.rating DESC, g.nick_key LIMIT 10",
                      {QString::fromLatin1(kGamePrefix)});
    if (!rows)
        return kRefused;
    QByteArray reply = "ok";
    for (int place = 1; rows.next(); ++place)
        reply +=
            "$" + num(place) + " " +
            toCp1251(QStringList{rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                                 rows.value(3).toString(), rows.value(4).toString()}
                         .join(u' ')) +
            " " + ratingText(rows.value(5).toDouble()) + "*";
    return reply + "#";
}

QByteArray GameService::readQivs(const FormFields& f) {
    // With pw the account must authenticate. Without pw, any nick's balance is read. The reply is
    // "ok$N$".
    const std::optional<Account> a = f.has("pw") ? authenticate(f) : findAccount(f.text("nick"));
    return a ? "ok" + numberReply(a->qivs) : QByteArray(kRefused);
}

// Only zero or negative amounts are accepted. The WHERE clause keeps the balance from going below
// zero: a balance of 5 with R04 = -7 changes no row and is refused. An amount of 0 gives "ok#"
// with nothing changed.
QByteArray GameService::saveQivs(const FormFields& f) {
    const std::optional<Account> a = authenticate(f);
    const qint64 amount = f.integer("R04");
    // A player may spend his Qivs; none arrive this way.
    if (!a || amount > 0)
        return kRefused;
    auto rows = m_storage.run("UPDATE accounts SET qivs = qivs + ? WHERE nick_key = ? AND qivs + ? >= 0",
                              {amount, a->key, amount});
    return rows && rows.affected() == 1 ? "ok#" : kRefused;
}

// Refusals are numbered: "no$3$" for a non-positive amount or a transfer to oneself, "no$2$" for
// an unknown recipient, "no$1$" when the sender lacks the amount. A failed login, a storage
// failure or a recipient who would pass kMaxBalance give the plain refusal. Success replies
// "ok$left$".
QByteArray GameService::transferQivs(const FormFields& f) {
    const std::optional<Account> a = authenticate(f);
    if (!a)
        return kRefused;
    const qint64 amount = f.integer("amount");
    // The recipient is compared by key, so sending to one's own nick in other letter case also
    // counts as oneself.
    const QString to = nickKey(f.text("to"));
    if (amount <= 0 || to == a->key)
        return "no$3$";
    Storage::Transaction transaction(m_storage);
    if (!transaction.begun())
        return kRefused;
    if (m_storage.isPostgres()) {
        // Both rows locked in one order, so that two opposite transfers cannot wait for each other.
        if (!m_storage.run(
                "SELECT nick_key FROM accounts WHERE nick_key IN (?, ?) ORDER BY nick_key FOR UPDATE",
                {a->key, to}))
            return kRefused;
    }
    {
        // The recipient is checked before anything is taken, so an unknown recipient or a balance
        // overflow changes nothing.
        auto recipient = m_storage.run("SELECT qivs FROM accounts WHERE nick_key = ?", {to});
        if (!recipient.next())
            return "no$2$";
        if (recipient.value(0).toLongLong() + amount > kMaxBalance)
            return kRefused;
    }
    // The "qivs >= ?" condition both tests and takes in one statement; no row changed means the
    // sender lacks the amount.
    auto taken = m_storage.run("UPDATE accounts SET qivs = qivs - ? WHERE nick_key = ? AND qivs >= ?",
                               {amount, a->key, amount});
    if (!taken)
        return kRefused;
    if (taken.affected() != 1)
        return "no$1$";
    if (!m_storage.run("UPDATE accounts SET qivs = qivs + ? WHERE nick_key = ?", {amount, to}))
        return kRefused;
    qint64 left = 0;
    {
        // The sender's balance is read again after both updates, inside the transaction.
        auto balance = m_storage.run("SELECT qivs FROM accounts WHERE nick_key = ?", {a->key});
        if (!balance.next())
            return kRefused;
        left = balance.value(0).toLongLong();
    }
    return transaction.commit() ? "ok" + numberReply(left) : QByteArray(kRefused);
}

namespace {

// The order matches the contact table's columns. The first form field, "namei", is stored in the
// column name1.
const std::array<const char*, 14> kContactFields = {
    "namei", "name2", "about",    "telephone", "emailo",  "website",    "skype",
    "ok",    "vk",    "telegram", "facebook",  "twitter", "instagramm", "youtube"};

} // namespace

// Needs no password. An account with no stored contacts replies fourteen empty values, that is
// "ok$" followed by thirteen "~" and "#".
QByteArray GameService::readContactInfo(const FormFields& f) {
    const std::optional<Account> a = findAccount(f.text("nick"));
    if (!a)
        return kRefused;
    auto rows =
        m_storage.run("SELECT name1, name2, about, telephone, emailo, website, skype, ok, vk, telegram, "
                      "facebook, twitter, instagramm, youtube FROM contacts WHERE nick_key = ?",
                      {a->key});
    QStringList values;
    const bool stored = rows.next();
    for (int i = 0; i < int(kContactFields.size()); ++i)
        values << (stored ? rows.value(i).toString() : QString());
    return "ok$" + toCp1251(values.join(u'~')) + "#";
}

QByteArray GameService::saveContactInfo(const FormFields& f) {
    const std::optional<Account> a = authenticate(f);
    if (!a)
        return kRefused;
    // values[0] is the key, followed by the fourteen fields in column order.
    QVariantList values{a->key};
    for (const char* name : kContactFields) {
        QString value = f.text(name);
        if (value.size() > kMaxContactLength)
            return kRefused;
        // Separators are replaced by blanks rather than refused. Blanks may stay, because the
        // reply joins these fields with "~".
        for (QChar& ch : value)
            if (QStringView(u"$~#*").contains(ch))
                ch = u' ';
        values << value;
    }
    const auto& v = values;
    const bool saved = bool(m_storage.run(
        "INSERT INTO contacts (nick_key, name1, name2, about, telephone, emailo, website, skype, ok, vk, "
        "telegram, "
        "facebook, twitter, instagramm, youtube) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (nick_key) DO UPDATE SET name1 = excluded.name1, name2 = excluded.name2, "
        "about = excluded.about, telephone = excluded.telephone, emailo = excluded.emailo, "
        "website = excluded.website, skype = excluded.skype, ok = excluded.ok, vk = excluded.vk, "
        "telegram = excluded.telegram, facebook = excluded.facebook, twitter = excluded.twitter, "
        "instagramm = excluded.instagramm, youtube = excluded.youtube",
        {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14]}));
    return saved ? "ok#" : kRefused;
}

// ---- The world server ----

namespace {

bool isWorldGame(qint64 gid) {
    return gid == kGameWindows || gid == kGameAndroid || gid == kGameAccount || gid == kGameChat;
}

// Writes "$place 0 score" and then the seven texts, with "x" for an empty one. The row's columns
// must come in that order; a column past the seventh text, such as readWorldPlace's id, is
// ignored.
QByteArray worldLine(qint64 place, const Storage::Rows& rows) {
    // Columns: score, nick, country, city, r07, r08, r09, r10.
    QByteArray line = "$" + num(place) + " 0 " + num(rows.value(0).toLongLong());
    for (int column = 1; column <= 7; ++column)
        line += " " + wire(rows.value(column).toString());
    return line + "*";
}

} // namespace

// Only the known world games are answered.
QByteArray GameService::readWorldTable(const FormFields& f) {
    const qint64 gid = f.integer("gid");
    if (!isWorldGame(gid))
        return kRefused;
    // The tables are read far more often than they change: a reply is kept until the generation moves on.
    qint64 generation = -1;
    {
        // The generation is read before the rows. A reply is therefore never filed under a
        // generation newer than its data, and a write in between only makes the next read rebuild
        // it.
        auto rows = m_storage.run("SELECT value FROM counters WHERE name = 'world_generation'");
        if (!rows.next())
            return kRefused;
        generation = rows.value(0).toLongLong();
    }
    {
        // The mutex guards only the cache, not the query. Two readers may both build the same
        // reply, and the later insert wins.
        std::lock_guard lock(m_tableCacheMutex);
        const auto cached = m_tableCache.constFind(gid);
        if (cached != m_tableCache.cend() && cached->first == generation)
            return cached->second;
    }
    // The chat game lists its ten newest messages by id. The others list the ten best scores, with
    // the earlier entry first on a tie.
    auto rows =
        gid == kGameChat
            ? m_storage.run("SELECT score, nick, country, city, r07, r08, r09, r10 FROM world_results "
                            "WHERE gid = ? ORDER BY id DESC LIMIT 10",
                            {gid})
            : m_storage.run("SELECT score, nick, country, city, r07, r08, r09, r10 FROM world_results "
                            "WHERE gid = ? ORDER BY score DESC, id LIMIT 10",
                            {gid});
    if (!rows)
        return kRefused;
    QByteArray reply = "ok";
    for (qint64 place = 1; rows.next(); ++place)
        reply += worldLine(place, rows);
    reply += "#";
    std::lock_guard lock(m_tableCacheMutex);
    m_tableCache.insert(gid, {generation, reply});
    return reply;
}

// Chat has no places. Gives up to ten of the player's own entries, matched by nick key and exact
// city. Each carries its current place: the count of entries with a higher score, or an equal
// score and a smaller id, plus one.
QByteArray GameService::readWorldPlace(const FormFields& f) {
    const qint64 gid = f.integer("gid");
    if (!isWorldGame(gid) || gid == kGameChat)
        return kRefused;
    auto rows = m_storage.run("SELECT score, nick, country, city, r07, r08, r09, r10, id FROM world_results "
                              "WHERE gid = ? AND nick_key = ? AND city = ? ORDER BY score DESC, id LIMIT 10",
                              {gid, nickKey(f.text("nick")), f.text("city")});
    if (!rows)
        return kRefused;
    QByteArray reply = "ok";
    while (rows.next()) {
        auto ahead = m_storage.run("SELECT COUNT(*) FROM world_results WHERE gid = ? AND (score > ? OR "
                                   "(score = ? AND id < ?))",
                                   {gid, rows.value(0), rows.value(0), rows.value(8)});
        if (!ahead.next())
            return kRefused;
        reply += worldLine(ahead.value(0).toLongLong() + 1, rows);
    }
    return reply + "#";
}

// The game id comes in "rgid", not "gid".
QByteArray GameService::readWorldGameCount(const FormFields& f) {
    const qint64 gid = f.integer("rgid");
    if (!isWorldGame(gid))
        return kRefused;
    auto rows = m_storage.run("SELECT COUNT(*) FROM world_results WHERE gid = ?", {gid});
    return rows.next() ? numberReply(rows.value(0).toLongLong()) : QByteArray(kRefused);
}

QByteArray GameService::submitWorldResult(const FormFields& f) {
    const qint64 gid = f.integer("gid");
    if (!isWorldGame(gid))
        return kRefused;
    if (gid == kGameAccount) {
        // Account cycles are entered by the service when it saves them; the program's own report of the
        // cycle only learns the place that cycle reached.
        if (!f.has("pw"))
            return kRefused;
        const std::optional<Account> a = authenticate(f);
        if (!a)
            return kRefused;
        const GameRecord g = loadRecord(m_storage, a->key);
        // The reply is "$place*" of the last completed cycle, or the refusal when no cycle has
        // been completed.
        return g.lastCyclePlace > 0 ? "$" + num(g.lastCyclePlace) + "*" : QByteArray(kRefused);
    }
    const bool chat = gid == kGameChat;
    // A switch set to "1" stops new entries for chat or for the world tables.
    if (switchValue(chat ? switches::kPauseChat : switches::kPauseWorld) == u"1")
        return kRefused;
    // R9 and R10 of "#" mean empty.
    WorldEntry e{int(gid),          f.integer("score"),    f.text("nick"),
                 f.text("country"), f.text("city"),        f.text("R7"),
                 f.text("R8"),      optionalText(f, "R9"), optionalText(f, "R10")};
    if (chat) {
        // A chat line holds chat characters only: any other (the colon of the time the program puts in R9, a
        // blank) becomes "_", as the program itself sends them, so no message is lost for one character.
        e.r09 = chatText(e.r09);
        // This is applied before validation, so the converted text is the one checked and stored.
        e.r10 = chatText(e.r10);
    }
    // Nick and city follow the passport rules, country is at most 15 characters, R7 is exactly M
    // or W, and R8 is at most 10. A chat entry must have an R10.
    const bool valid = checkPassportField(e.nick, kPassportNickMaxLength) != FieldCheck::Invalid &&
                       checkPassportField(e.city, kPassportCityMaxLength) != FieldCheck::Invalid &&
                       isWireText(e.country, 15) && (e.r07 == u"M" || e.r07 == u"W") &&
                       isWireText(e.r08, 10) && (e.r09.isEmpty() || isWireText(e.r09, kMaxWorldText)) &&
                       (e.r10.isEmpty() || isWireText(e.r10, kMaxWorldText)) &&
                       std::abs(e.score) <= kMaxWorldScore;
    if (!valid || (chat && e.r10.isEmpty()))
        return kRefused;
    Storage::Transaction transaction(m_storage);
    if (!transaction.begun())
        return kRefused;
    // The chat counter is moved on and read back in one statement. Its new value replaces the
    // score as the message number and is returned as "$number*". A chat entry is always stored
    // with place 1.
    if (chat) {
        // The service numbers the messages; whatever number the program sent is not used.
        {
            auto number =
                m_storage.run("UPDATE counters SET value = value + 1 WHERE name = 'chat' RETURNING value");
            if (!number.next())
                return kRefused;
            e.score = number.value(0).toLongLong();
        }
        if (!m_storage.run(
                "INSERT INTO world_results (gid, score, nick, nick_key, country, city, r07, r08, r09, "
                "r10, entry_place, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
                {e.gid, e.score, e.nick, nickKey(e.nick), e.country, e.city, e.r07, e.r08, e.r09, e.r10,
                 now()}) ||
            !worldTablesChanged(m_storage) || !transaction.commit())
            return kRefused;
        return "$" + num(e.score) + "*";
    }
    // Ranked entries get their place from addWorldResult, inside this transaction.
    const std::optional<qint64> place = addWorldResult(m_storage, e);
    return place && transaction.commit() ? "$" + num(*place) + "*" : QByteArray(kRefused);
}

// ---- The statistics script ----

QByteArray GameService::readStatistics(const FormFields& f) {
    // Only the Windows game id is answered. A counter missing from the table reads as 0, and an
    // empty "last_like" becomes "x".
    if (f.integer("gid") != kGameWindows)
        return kRefused;
    QHash<QString, qint64> counters;
    {
        auto rows = m_storage.run("SELECT name, value FROM counters");
        if (!rows)
            return kRefused;
        while (rows.next())
            counters.insert(rows.value(0).toString(), rows.value(1).toLongLong());
    }
    const QString lastLike = switchValue("last_like");
    QByteArray reply = "ok$" + num(counters.value("stat1")) + " " + num(counters.value("stat2")) + " " +
                       num(counters.value("stat3")) + " " + wire(lastLike);
    for (int i = 1; i <= 12; ++i)
        reply += " " + num(counters.value(QStringLiteral("statx%1").arg(i)));
    // The reply ends with staty, a literal "x", and the record and reply ends.
    return reply + " " + num(counters.value("staty")) + " x*#";
}

// All values are checked before the transaction opens. additions collects the counters to raise.
QByteArray GameService::report(Operation op, const FormFields& f) {
    if (f.integer("gid") != kGameWindows)
        return kRefused;
    QList<std::pair<QString, qint64>> additions;
    QString likedBy;
    switch (op) {
    case Operation::ReportStart: {
        // A start must report stat1 = 1 and stat2 of 0 or 1, so a single report can raise each
        // counter by at most one.
        const qint64 unique = f.integer("stat2");
        if (f.integer("stat1") != 1 || (unique != 0 && unique != 1))
            return kRefused;
        additions = {{"stat1", 1}, {"stat2", unique}};
        break;
    }
    case Operation::ReportLike:
        likedBy = f.text("stat4");
        // The liker's nick must not fail the passport rules. It is stored as "last_like" in the
        // same transaction.
        if (f.integer("stat3") != 1 ||
            checkPassportField(likedBy, kPassportNickMaxLength) == FieldCheck::Invalid)
            return kRefused;
        additions = {{"stat3", 1}};
        break;
    default:
        // A finished game: R1..R12 add to the counters StatX 1..12 (games and cycles with the computer,
        // points won and lost by people against it, LAN games, online games, six reserved).
        for (int i = 1; i <= 12; ++i) {
            const qint64 value = f.integer("R" + num(i));
            if (value < 0 || value > kMaxReportedValue)
                return kRefused;
            // Zero values add nothing and are left out of the update.
            if (value > 0)
                additions.append({QStringLiteral("statx%1").arg(i), value});
        }
        break;
    }
    Storage::Transaction transaction(m_storage);
    if (!transaction.begun())
        return kRefused;
    for (const auto& [name, value] : additions)
        if (!m_storage.run("UPDATE counters SET value = value + ? WHERE name = ?", {value, name}))
            return kRefused;
    if (!likedBy.isEmpty() &&
        !m_storage.run("UPDATE switches SET value = ? WHERE name = 'last_like'", {likedBy}))
        return kRefused;
    // This script's success reply is "$ ok#", not "ok#".
    return transaction.commit() ? "$ ok#" : kRefused;
}

// ---- The photo upload ----

QByteArray GameService::uploadPhoto(const FormFields& f) {
    // The Base64 decoding aborts on any error. The decoded bytes must start with the three fixed
    // bytes that are checked.
    const auto decoded =
        QByteArray::fromBase64Encoding(f.raw("jpeg"), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || !decoded.decoded.startsWith("\xff\xd8\xff"))
        return kRefused;
    const QByteArray jpeg = decoded.decoded;
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    // The header size is checked before the full decode, so images over kPhotoMaxSide are refused
    // without being read. The image must then decode. Authentication comes only after these
    // checks, and the decoded bytes replace the account's one stored photo.
    QImageReader reader(&buffer, "jpeg");
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kPhotoMaxSide || size.height() > kPhotoMaxSide ||
        reader.read().isNull())
        return kRefused;
    const std::optional<Account> a = authenticate(f);
    if (!a)
        return kRefused;
    const bool saved = bool(m_storage.run("INSERT INTO photos (nick_key, jpeg) VALUES (?, ?) "
                                          "ON CONFLICT (nick_key) DO UPDATE SET jpeg = excluded.jpeg",
                                          {a->key, jpeg}));
    return saved ? "ok#" : kRefused;
}

// ---- The online tournament ----

namespace {

// A text between blanks of a tournament reply: every blank and separator becomes "_", nothing is "X".
QByteArray tourWord(const QString& text) {
    // For example, "New York" becomes "New_York". Because an empty text becomes "X", the reply
    // keeps its word count.
    if (text.isEmpty())
        return "X";
    QString word = text;
    for (QChar& ch : word)
        if (ch.unicode() <= u' ' || QStringView(u"$*~#").contains(ch))
            ch = u'_';
    return toCp1251(word);
}

// The seat digit of a tournament field set ("client4on3", "readclient2"): 1..4, or 0.
int seatOf(const FormFields& f, const char* stem) {
    for (int seat = 1; seat <= kTourSeats; ++seat)
        if (f.has(stem + num(seat)))
            return seat;
    return 0;
}

// The kind letter of a top-ten or place request ("top10r69", "placek69").
char kindOf(const FormFields& f, const char* stem) {
    // Gives 0 when no kind marker is present; the callers then fall back to score.
    for (const char kind : {'s', 'r', 'k'})
        if (f.has(stem + QByteArray(1, kind) + "69"))
            return kind;
    return 0;
}

bool inTourRange(qint64 table) {
    return table >= 1 && table <= kTourTables;
}

} // namespace

// An empty seat keeps the same eight-word layout: X for the texts and 0 for the figures.
QByteArray GameService::tourSeatText(const std::optional<TourPlayer>& p) const {
    if (!p)
        return "X 0 0 0 X X X X";
    return tourWord(p->nick) + " " + num(p->score) + " " + num(p->kon) + " " + num(p->rating) + " " +
           tourWord(p->country) + " " + tourWord(p->city) + " " + tourWord(p->sex) + " " + tourWord(p->ip);
}

QByteArray GameService::readTables(const FormFields& f) {
    // Both gid and readtable410 must equal the Windows game id.
    if (f.integer("gid") != kGameWindows || f.integer("readtable410") != kGameWindows)
        return kRefused;
    const QByteArray address = tourWord(m_tour.address());
    const qint64 base = m_tour.basePort();
    QByteArray reply = "ok";
    for (int t = 1; t <= kTourTables; ++t) {
        const TourTableView table = m_tour.table(t);
        const auto free = std::count_if(table.seats.begin(), table.seats.end(),
                                        [](const auto& seat) { return !seat.has_value(); });
        // Each table writes "$number address port free running x", with the port being the base
        // port plus the table number, followed by one eight-word group per seat and "*".
        reply += "$" + num(t) + " " + address + " " + num(base + t) + " " + num(free) + " " +
                 (table.running ? "1" : "0") + " x";
        for (const auto& seat : table.seats)
            reply += " " + tourSeatText(seat);
        reply += "*";
    }
    return reply + "#";
}

QByteArray GameService::readServerInfo(const FormFields& f) {
    if (f.integer("gid") != kGameWindows)
        return kRefused;
    // Any stored value other than "Y", including a missing one, is reported as "N".
    const QString state =
        switchValue(switches::kTourState) == u"Y" ? QStringLiteral("Y") : QStringLiteral("N");
    return "ok$" + toCp1251(state) + " " + tourWord(switchValue(switches::kTourGreeting)) + "#";
}

// Take (can 1), leave (2) or clear (0) a seat. The figures, the country, city and sex the program sends are
// not used: the service fills them from its own records and the account, and the address from the request.
QByteArray GameService::takeSeat(const FormFields& f, const QString& caller) {
    // The seat digit comes from the marker field, and that seat's own nick and pw fields are used.
    const int seat = seatOf(f, "client4on");
    const qint64 table = f.integer("num");
    const qint64 action = f.integer("can");
    if (f.integer("gid") != kGameWindows || seat == 0 || !inTourRange(table))
        return kRefused;
    const QByteArray password = f.raw("pw" + num(seat));
    // A take needs the tournament to be switched on and the account to authenticate.
    if (action == 1) {
        if (switchValue(switches::kTourState) != u"Y")
            return kRefused;
        const std::optional<Account> a = authenticate(f.text("nick" + num(seat)), password);
        if (!a)
            return kRefused;
        const TourFigures figures = loadTourFigures(m_storage, a->key);
        // The figures come from the stored tournament records and the account, and the ip from the
        // caller's address, not from the form.
        TourPlayer player{a->key,        a->nick,     a->country1,    a->city,   a->sex, caller,
                          figures.score, figures.kon, figures.rating, a->pwHash, {},     false};
        switch (m_tour.take(int(table), seat, player)) {
        case TourSeats::Answer::Ok:
            return "ok$" + player.ticket + "#";
        case TourSeats::Answer::Taken:
            return "is#";
        case TourSeats::Answer::Refused:
            return kRefused;
        }
        // Reached only if take returns a value none of the cases above handles.
        return kRefused;
    }
    // Only clear (0) and leave (2) remain; any other action is refused.
    if (action != 0 && action != 2)
        return kRefused;
    // The password is held in a check function, and m_tour.leave calls it with a stored hash.
    const auto check = [&password](const QByteArray& hash) { return verifyPassword(hash, password); };
    return m_tour.leave(int(table), seat, action == 0, check) == TourSeats::Answer::Ok ? "ok#" : kRefused;
}

QByteArray GameService::readClient(const FormFields& f) {
    const int seat = seatOf(f, "readclient");
    const qint64 table = f.integer("num");
    if (f.integer("gid") != kGameWindows || seat == 0 || !inTourRange(table))
        return kRefused;
    // The seat is 1..kTourSeats here, so seat - 1 indexes that table's seats.
    return "ok$" + tourSeatText(m_tour.table(int(table)).seats[std::size_t(seat - 1)]) + "#";
}

QByteArray GameService::readTournamentRating(const FormFields& f) {
    const std::optional<Account> a = findAccount(f.text("nick"));
    if (!a)
        return kRefused;
    const TourFigures figures = loadTourFigures(m_storage, a->key);
    return "ok$" + num(figures.score) + " " + num(figures.kon) + " " + num(figures.rating) + "#";
}

// The best ten by score, rating or games (the players with at least one game); R07 is the sorting value, and
// players with equal values share a place.
QByteArray GameService::readTournamentTopTen(const FormFields& f) {
    // A missing kind falls back to score. Equal values share a place: values 50, 40, 40, 30 give
    // places 1, 2, 2, 4. Each entry shows the sorting value and then the score.
    const char kind = kindOf(f, "top10");
    const char* sql =
        kind == 'r'
            ? "SELECT a.nick, a.city, a.country1, t.score, t.rating FROM tour_records t JOIN accounts "
              "a ON a.nick_key = t.nick_key WHERE t.kon > 0 ORDER BY t.rating DESC, t.nick_key LIMIT 10"
        : kind == 'k'
            ? "SELECT a.nick, a.city, a.country1, t.score, t.kon FROM tour_records t JOIN accounts "
              "a ON a.nick_key = t.nick_key WHERE t.kon > 0 ORDER BY t.kon DESC, t.nick_key LIMIT 10"
            : "SELECT a.nick, a.city, a.country1, t.score, t.score FROM tour_records t JOIN accounts "
              "a ON a.nick_key = t.nick_key WHERE t.kon > 0 ORDER BY t.score DESC, t.nick_key LIMIT 10";
    auto rows = m_storage.run(sql);
    if (!rows)
        return kRefused;
    QByteArray reply = "ok";
    qint64 place = 0, index = 0, previous = 0;
    while (rows.next()) {
        const qint64 value = rows.value(4).toLongLong();
        ++index;
        if (index == 1 || value != previous)
            place = index;
        previous = value;
        reply += "$" + num(place) + " " + tourWord(rows.value(0).toString()) + " " +
                 tourWord(rows.value(1).toString()) + " " + tourWord(rows.value(2).toString()) + " " +
                 num(value) + " " + num(rows.value(3).toLongLong()) + "*";
    }
    return reply + "#";
}

QByteArray GameService::readTournamentPlace(const FormFields& f) {
    const char kind = kindOf(f, "place");
    // The value is read as a decimal for every kind and compared strictly, so equal values share a
    // place.
    const double value = f.decimal(kind == 'r' ? "rating1" : kind == 'k' ? "kon1" : "score1");
    const char* sql = kind == 'r'   ? "SELECT COUNT(*) FROM tour_records WHERE kon > 0 AND rating > ?"
                      : kind == 'k' ? "SELECT COUNT(*) FROM tour_records WHERE kon > 0 AND kon > ?"
                                    : "SELECT COUNT(*) FROM tour_records WHERE kon > 0 AND score > ?";
    auto rows = m_storage.run(sql, {value});
    if (!rows.next())
        return kRefused;
    // The reply frames the place between "$" signs.
    return "ok$" + num(rows.value(0).toLongLong() + 1) + "$";
}

QByteArray GameService::answer(const Request& request, const QString& caller) {
    // The storage connection is recovered before dispatch. handle also does this, so a script
    // request does it twice.
    m_storage.recoverConnection();
    const FormFields& f = request.fields;
    switch (request.op) {
    case Operation::RegisterAccount:
        return registerAccount(f);
    case Operation::ReadAccount:
        return readAccount(f);
    case Operation::ReadGameRecord:
        return readGameRecord(f);
    case Operation::SaveGameRecord:
        return saveGameRecord(f);
    case Operation::ReadRatingPlace:
        return readRatingPlace(f);
    case Operation::ReadClubMemberCount:
        return readClubMemberCount();
    case Operation::ReadClubTopTen:
        return readClubTopTen();
    case Operation::ReadQivs:
        return readQivs(f);
    case Operation::SaveQivs:
        return saveQivs(f);
    case Operation::TransferQivs:
        return transferQivs(f);
    case Operation::ReadContactInfo:
        return readContactInfo(f);
    case Operation::SaveContactInfo:
        return saveContactInfo(f);
    case Operation::ReadWorldTable:
        return readWorldTable(f);
    case Operation::ReadWorldPlace:
        return readWorldPlace(f);
    case Operation::ReadWorldGameCount:
        return readWorldGameCount(f);
    case Operation::SubmitWorldResult:
        return submitWorldResult(f);
    case Operation::ReadStatistics:
        return readStatistics(f);
    case Operation::ReportStart:
    case Operation::ReportLike:
    case Operation::ReportGame:
        return report(request.op, f);
    case Operation::UploadPhoto:
        return uploadPhoto(f);
    case Operation::ReadTables:
        return readTables(f);
    case Operation::ReadServerInfo:
        return readServerInfo(f);
    case Operation::TakeSeat:
        return takeSeat(f, caller);
    case Operation::ReadClient:
        return readClient(f);
    case Operation::ReadTournamentRating:
        return readTournamentRating(f);
    case Operation::ReadTournamentTopTen:
        return readTournamentTopTen(f);
    case Operation::ReadTournamentPlace:
        return readTournamentPlace(f);
    }
    // Reached only for an operation none of the cases handles.
    return kRefused;
}

// ---- HTTP ----

QString GameService::callerAddress(const HttpRequest& request) const {
    // With trustProxy, the last X-Forwarded-For entry is used, the one the nearest proxy added.
    // Otherwise the socket peer is used.
    QByteArray address = request.peer;
    if (m_config.trustProxy && !request.forwardedFor.isEmpty())
        address = request.forwardedFor.split(',').last().trimmed();
    return QString::fromLatin1(address);
}

// A malformed form gets HTTP 400 with the parse message. Every parsed request gets HTTP 200, even
// when the operation refuses.
HttpResponse GameService::script(Endpoint endpoint, const HttpRequest& request) {
    auto parsed = parseRequest(endpoint, request.body);
    if (const auto* bad = std::get_if<BadRequest>(&parsed))
        return text(400, bad->message + "\n");
    return {200, kScriptType, answer(std::get<Request>(parsed), callerAddress(request)), {}};
}

HttpResponse GameService::locator() {
    const QByteArray base = m_config.publicUrl.toUtf8();
    // Each address line ends in "#". A pause line is added only when its switch is "1".
    QByteArray body = "AccPath=" + base + "/club/account#\n" + "WTGamesPatt=" + base + "/world/table#\n" +
                      "StatPath=" + base + "/stats/report#\n";
    if (switchValue(switches::kPauseChat) == u"1")
        body += "CTGamesPause#\n";
    if (switchValue(switches::kPauseWorld) == u"1")
        body += "WTGamesPause#\n";
    return text(200, body);
}

HttpResponse GameService::news() {
    // A missing or non-numeric switch gives 0. The number is padded to five digits, so 42 becomes
    // "00042".
    const QByteArray number = QByteArray::number(switchValue(switches::kNews).toInt()).rightJustified(5, '0');
    return text(200,
                "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Qiv News</title></head>\n"
                "<body><!-- QivNews" +
                    number + " -->\n<h1>Vexlar-Quartet club news</h1>\n<p>News number " + number +
                    ".</p>\n</body></html>\n",
                "text/html; charset=utf-8");
}

// Where the program sends a member who wants to top up his Qivs. Money is the operator's business: the page
// tells how to pay and that the operator credits the Qivs ("qivs add") by the comment the program put on the
// clipboard.
HttpResponse GameService::paymentPage() {
    return text(200,
                "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Qivs</title></head>\n"
                "<body><!-- QivPay -->\n<h1>Vexlar-Quartet club: Qivs</h1>\n"
                "<p>Pay the club's operator the way the club agreed, and paste the comment the game put on "
                "the clipboard (your nick and \"#Refill\") into the payment's comment.</p>\n"
                "<p>The operator credits the Qivs to your account within 24 hours.</p>\n</body></html>\n",
                "text/html; charset=utf-8");
}

// The nick comes from the path as Latin-1. A nick that breaks the account rules and a nick without
// a photo both give 404.
HttpResponse GameService::photo(const QByteArray& nick) {
    const QString name = QString::fromLatin1(nick);
    if (checkAccountField(AccountField::Nick, name) != FieldCheck::Valid)
        return text(404, "not found\n");
    auto rows = m_storage.run("SELECT jpeg FROM photos WHERE nick_key = ?", {nickKey(name)});
    if (!rows.next())
        return text(404, "not found\n");
    return {200, "image/jpeg", rows.value(0).toByteArray(), {}};
}

// On success the body stays empty and the file path is returned for the HTTP layer to send.
HttpResponse GameService::folderFile(const QString& folder, const QByteArray& name) {
    // One plain file name: letters, digits, "_", "-", "." and the "~" between a track's artist and title, and
    // no leading dot, so no other folder, no hidden file and no "..".
    const bool plain = !name.isEmpty() && name.size() <= 100 && !name.startsWith('.') &&
                       std::all_of(name.begin(), name.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '~';
                       });
    if (!plain)
        return text(404, "not found\n");
    // folder is one of the fixed names this file passes, and name has passed the check above.
    const QFileInfo info(QDir(m_config.dataFolder).filePath(folder + u'/' + QString::fromLatin1(name)));
    // A link could point anywhere: only regular files that are really there are served.
    if (!info.isFile() || info.isSymLink())
        return text(404, "not found\n");
    // The content type is picked by suffix only; anything else is sent as octet-stream.
    QByteArray type = "application/octet-stream";
    if (name.endsWith(".html"))
        type = "text/html; charset=utf-8";
    else if (name.endsWith(".mp3"))
        type = "audio/mpeg";
    else if (name.endsWith(".rad") || name.endsWith(".txt"))
        type = "text/plain";
    return {200, type, {}, info.filePath()};
}

HttpResponse GameService::stationList() {
    // A 404 from folderFile carries no file path, so it is returned unchanged.
    HttpResponse answer = folderFile(QStringLiteral("downloads"), kStationListName);
    if (answer.file.isEmpty())
        return answer;
    QFile file(answer.file);
    // The whole file is read into memory, which the size check bounds.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxStationList)
        return text(404, "not found\n");
    // The list names this service's stations by the program's built-in address; a listener elsewhere
    // reaches them at the public one.
    QByteArray list = file.readAll();
    // Every occurrence of the built-in base address is replaced by the public URL.
    list.replace(builtInServiceBase().toString(QUrl::StripTrailingSlash).toLatin1(),
                 m_config.publicUrl.toUtf8());
    return {200, "text/plain", list, {}};
}

HttpResponse GameService::handle(const HttpRequest& request) {
    m_storage.recoverConnection();
    const QByteArray& path = request.path;
    // Pages accept GET and HEAD, and scripts only POST; a wrong method gives 405.
    const bool get = request.method == "GET" || request.method == "HEAD";
    const bool post = request.method == "POST";
    static const QList<std::pair<QByteArray, Endpoint>> scripts = {{"/club/account", Endpoint::Account},
                                                                   {"/world/table", Endpoint::World},
                                                                   {"/stats/report", Endpoint::Statistics},
                                                                   {"/club/photo", Endpoint::Photo},
                                                                   {"/tour/server", Endpoint::Tournament}};
    for (const auto& [scriptPath, endpoint] : scripts)
        if (path == scriptPath)
            return post ? script(endpoint, request) : text(405, "use POST\n");
    // Runs the page's answer only for GET or HEAD; otherwise gives 405.
    const auto methodFor = [&](auto&& answer) { return get ? answer() : text(405, "use GET\n"); };
    if (path == "/locator.txt")
        return methodFor([&] { return locator(); });
    if (path == "/get_ip.php")
        return methodFor([&] { return text(200, callerAddress(request).toLatin1()); });
    if (path == "/news/" || path == "/news" || path == "/news/index.html")
        return methodFor([&] { return news(); });
    if (path == "/club/pay")
        return methodFor([&] { return paymentPage(); });
    const auto under = [&](const char* folder) { return path.startsWith(folder); };
    // mid(13) drops "/club/photos/" and chopped(4) drops ".jpg", so "/club/photos/ann.jpg" looks
    // up "ann".
    if (under("/club/photos/") && path.endsWith(".jpg"))
        return methodFor([&] { return photo(path.mid(13).chopped(4)); });
    if (path == QByteArray(kDownloadPath) + kStationListName)
        return methodFor([&] { return stationList(); });
    if (path == kDemoStationPath)
        return methodFor([&] {
            // Gives 404 when the demo station loaded nothing.
            return m_demoStation.isEmpty() ? text(404, "no music\n")
                                           : HttpResponse{200, "audio/mpeg", {}, {}, true};
        });
    // mid(23) drops "/downloads/progr/cards/", and the rest is looked up directly in the downloads
    // folder. A slash in the rest fails folderFile's plain-name check.
    if (under("/downloads/progr/cards/"))
        return methodFor([&] { return folderFile(QStringLiteral("downloads"), path.mid(23)); });
    // mid(7) drops "/musik/".
    if (under("/musik/"))
        return methodFor([&] { return folderFile(QStringLiteral("musik"), path.mid(7)); });
    return text(404, "not found\n");
}

} // namespace vexlar::service
