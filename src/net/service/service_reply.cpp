/*
 * Reads the service's text replies into the records of service_records.h, or into the failure
 * value when a reply cannot be read. A reply holds sections that each start at a "$". firstSection
 * takes the first one, and listRecords takes up to a given count, each ending at "*" or "$".
 * sectionFields splits a section, and the take helpers fill record fields by 1-based number: a
 * missing field keeps its default, while a malformed number rejects the whole reply. The markers
 * "no", "ok" and "is" count only before the first "$", and the reply's final character never
 * belongs to a section or number.
 */
#include "service_reply.h"

#include <QHostAddress>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vexlar::service {
namespace {

// Only ASCII 0..9, because the arithmetic below subtracts u'0'; QChar::isDigit would also accept
// other scripts' digits.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The text of field `n` (from 1) when the section has it.
std::optional<QStringView> field(const QList<QStringView>& fields, qsizetype n) {
    // n 0 or past the last field gives nullopt, which every take helper turns into "keep the
    // default".
    if (n < 1 || n > fields.size())
        return std::nullopt;
    return fields[n - 1];
}

// Fills `target` from field `n` when the section has it.
void takeText(const QList<QStringView>& fields, qsizetype n, QString& target) {
    if (const auto f = field(fields, n))
        target = f->toString();
}

// A number field the section has must be a number; one it lacks keeps its default.
bool takeInteger(const QList<QStringView>& fields, qsizetype n, std::int32_t& target) {
    // A present but empty field fails, because integerField rejects empty text.
    const auto f = field(fields, n);
    if (!f)
        return true;
    const auto value = integerField(*f);
    if (!value)
        return false;
    target = *value;
    return true;
}

// Unlike takeInteger, an empty field reads 0 here, because decimalField accepts empty text as 0.
bool takeDecimal(const QList<QStringView>& fields, qsizetype n, double& target) {
    const auto f = field(fields, n);
    if (!f)
        return true;
    const auto value = decimalField(*f);
    if (!value)
        return false;
    target = *value;
    return true;
}

QChar firstLetter(const QList<QStringView>& fields, qsizetype n, QChar fallback) {
    const auto f = field(fields, n);
    // Only the field's first character counts; an empty field keeps the fallback as well.
    return f && !f->isEmpty() ? f->front() : fallback;
}

// The digits from `at` on, up to the first non-digit and never the reply's final character.
std::optional<int> digitsFrom(QStringView reply, qsizetype at) {
    // value is a long long checked after every digit, so a run of digits past the int range gives
    // nullopt before the sum can overflow.
    long long value = 0;
    qsizetype i = at;
    // The bound size() - 1 leaves out the last character: in "$12" read from 1 only "1" is taken,
    // giving 1.
    for (; i < reply.size() - 1 && isDigit(reply[i]); ++i) {
        value = value * 10 + (reply[i].unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    // No digit at `at` at all (or `at` already at the last character) is a failure, not 0.
    if (i == at)
        return std::nullopt;
    return int(value);
}

// A locator value as an address: a full http or https address, or a bare host ("1.2.3.4") read as http.
std::optional<QString> serviceAddress(const std::optional<QString>& value) {
    if (!value)
        return std::nullopt;
    // fromUserInput gives a bare host the http scheme; a value with any other scheme, or one
    // without a host, is refused below.
    const QUrl url = QUrl::fromUserInput(value->trimmed());
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    return url.toString();
}

} // namespace

bool hasMarker(QStringView reply, QStringView marker) {
    // Data fields follow the first "$", so a nick such as "nobody" cannot fake the "no" marker
    // there.
    const qsizetype dollar = reply.indexOf(u'$');
    return (dollar < 0 ? reply : reply.left(dollar)).contains(marker);
}

std::optional<QStringView> firstSection(QStringView reply) {
    const qsizetype start = reply.indexOf(u'$');
    // A "$" as the reply's last character opens no section.
    if (start < 0 || start >= reply.size() - 1)
        return std::nullopt;
    qsizetype end = reply.indexOf(u'$', start + 1);
    // Without a second "$" the section runs to the last character, which is excluded: "ok$150#"
    // gives "150".
    if (end < 0 || end > reply.size() - 1)
        end = reply.size() - 1;
    return reply.mid(start + 1, end - start - 1);
}

QList<QStringView> listRecords(QStringView reply, qsizetype max) {
    QList<QStringView> records;
    qsizetype at = 0;
    while (records.size() < max) {
        // Each record runs from after a "$" to the next "*" or "$", or to the last character. at
        // moves to that terminator, so a "$" terminator starts the next record. For "$a b*$c d*#"
        // the records are "a b" and "c d".
        const qsizetype start = reply.indexOf(u'$', at);
        if (start < 0 || start >= reply.size() - 1)
            break;
        qsizetype end = start + 1;
        while (end < reply.size() - 1 && reply[end] != u'*' && reply[end] != u'$')
            ++end;
        records << reply.mid(start + 1, end - start - 1);
        at = end;
    }
    return records;
}

QList<QStringView> sectionFields(QStringView section, QChar separator) {
    return section.split(separator);
}

std::optional<int> numberAfterLastDollar(QStringView reply) {
    // The final character is left out of the search, so a trailing "$" opens nothing; "no$2#"
    // gives 2.
    const qsizetype last = reply.left(reply.size() - 1).lastIndexOf(u'$');
    if (last < 0)
        return std::nullopt;
    return digitsFrom(reply, last + 1);
}

std::optional<int> integerField(QStringView text) {
    // Only an optional leading "-" and then 1 to 10 ASCII digits; "+5", " 5", "-" and "" fail.
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    long long value = 0;
    for (QChar c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    value = negative ? -value : value;
    // Ten digits can exceed int32, so the sum is range-checked as a long long: "-2147483648"
    // passes, "2147483648" fails.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return int(value);
}

std::optional<double> decimalField(QStringView text) {
    if (text.isEmpty())
        return 0.0;
    QString number = text.toString();
    for (QChar& c : number)
        if (!isDigit(c) && c != u' ' && c != u'-') {
            c = u'.';
            break;
        }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool statisticsAcknowledged(QStringView reply) {
    // The text after the last "$" (the final character not considered) is cut at "#" and needs
    // "ok" in its second and third characters: "$1ok#" is acknowledged.
    const qsizetype last = reply.left(reply.size() - 1).lastIndexOf(u'$');
    if (last < 0)
        return false;
    QStringView after = reply.mid(last + 1);
    if (const qsizetype hash = after.indexOf(u'#'); hash >= 0)
        after = after.left(hash);
    return after.size() >= 3 && after.mid(1, 2) == u"ok";
}

RegisterResult parseRegister(QStringView reply) {
    // "is" is tested first, so a reply with both markers reads NickTaken; one with neither reads
    // Failed.
    if (hasMarker(reply, u"is"))
        return RegisterResult::NickTaken;
    return hasMarker(reply, u"ok") ? RegisterResult::Created : RegisterResult::Failed;
}

std::optional<TQivUser> parseReadAccount(QStringView reply, const QString& nick, const QString& pw) {
    const auto section = firstSection(reply);
    if (hasMarker(reply, u"no") || !section)
        return std::nullopt;
    const QList<QStringView> f = sectionFields(*section);
    TQivUser user;
    // The nick and password come from the request, not the reply, which holds only the fields from
    // City on.
    user.Nick = nick;
    user.Pw = pw;
    takeText(f, 1, user.City);
    takeText(f, 2, user.Country1);
    takeText(f, 3, user.Country2);
    user.Sex = firstLetter(f, 4, user.Sex);
    takeText(f, 5, user.EMail);
    takeText(f, 6, user.DateR);
    takeText(f, 7, user.R01);
    takeText(f, 8, user.R02);
    takeText(f, 9, user.R03);
    // Texts missing from the section keep their defaults, but any malformed number among fields
    // 10..12 rejects the whole account.
    if (!takeInteger(f, 10, user.R04) || !takeInteger(f, 11, user.R05) || !takeInteger(f, 12, user.R06))
        return std::nullopt;
    return user;
}

std::optional<TQivGame> parseReadGameRecord(QStringView reply) {
    const auto section = firstSection(reply);
    if (hasMarker(reply, u"no") || !section)
        return std::nullopt;
    const QList<QStringView> f = sectionFields(*section);
    TQivGame game;
    // The reply's order differs from the struct's: 1 Kon, 2 Best, 3 Rating, 4 Sessions, 5 KonL, 6
    // Score, 7 R1, 8 R2. Place is not in the reply.
    if (!takeInteger(f, 1, game.Kon) || !takeInteger(f, 2, game.Best) || !takeDecimal(f, 3, game.Rating) ||
        !takeInteger(f, 4, game.Sessions) || !takeInteger(f, 5, game.KonL) ||
        !takeInteger(f, 6, game.Score) || !takeInteger(f, 7, game.R1))
        return std::nullopt;
    takeText(f, 8, game.R2);
    return game;
}

std::optional<ClubTopTen> parseClubTopTen(QStringView reply) {
    if (hasMarker(reply, u"no"))
        return std::nullopt;
    ClubTopTen top{};
    // Fewer than ten records leave the remaining lines at their defaults; field 1 of each record
    // is not read.
    const QList<QStringView> records = listRecords(reply, qsizetype(top.size()));
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QList<QStringView> f = sectionFields(records[i]);
        TQivTop10& line = top[std::size_t(i)];
        takeText(f, 2, line.Nick);
        takeText(f, 3, line.City);
        takeText(f, 4, line.Country);
        takeText(f, 5,
                 line.Country); // the country code (Country2) after the short name, when the line has it
        line.Sex = firstLetter(f, 6, line.Sex);
        if (!takeDecimal(f, 7, line.Rating))
            return std::nullopt;
    }
    return top;
}

std::optional<int> parseReadQivs(QStringView reply) {
    const auto section = firstSection(reply);
    if (hasMarker(reply, u"no") || !section)
        return std::nullopt;
    // The whole first section must be a single integer; "$-25#" gives -25.
    return integerField(*section);
}

std::optional<TInfo14> parseContactInfo(QStringView reply) {
    const auto section = firstSection(reply);
    if (hasMarker(reply, u"no") || !section)
        return std::nullopt;
    // Contact fields are separated by "~". In the reply WebSite comes before Skype, unlike the
    // struct, which is why targets lists them in that order.
    const QList<QStringView> f = sectionFields(*section, u'~');
    TInfo14 info;
    QString* targets[] = {&info.Name1,    &info.Name2,   &info.About,      &info.Telephone, &info.EMailO,
                          &info.WebSite,  &info.Skype,   &info.OK,         &info.VK,        &info.Telegram,
                          &info.FaceBook, &info.Twitter, &info.Instagramm, &info.YouTube};
    for (qsizetype n = 1; n <= qsizetype(std::size(targets)); ++n)
        takeText(f, n, *targets[n - 1]);
    return info;
}

bool parseAccepted(QStringView reply) {
    return hasMarker(reply, u"ok");
}

TransferResult parseTransfer(QStringView reply) {
    // "ok" without a readable balance in the first section gives the default result, just as an
    // unreadable reply does.
    if (hasMarker(reply, u"ok")) {
        const auto section = firstSection(reply);
        const auto balance = section ? integerField(*section) : std::nullopt;
        return balance ? TransferResult{TransferOutcome::Done, *balance} : TransferResult{};
    }
    if (!hasMarker(reply, u"no"))
        return {};
    // A "no" reply without any "$" means the login itself failed; otherwise the code after the
    // last "$" chooses the reason.
    if (!reply.contains(u'$'))
        return {TransferOutcome::LoginFailed, 0};
    switch (numberAfterLastDollar(reply).value_or(0)) {
    case 1:
        return {TransferOutcome::TooLittle, 0};
    case 2:
        return {TransferOutcome::UnknownNick, 0};
    case 3:
        return {TransferOutcome::Refused, 0};
    default:
        return {};
    }
}

std::optional<WorldTable> parseWorldTable(QStringView reply, int gid) {
    if (hasMarker(reply, u"no"))
        return std::nullopt;
    WorldTable table{};
    // Every line gets the requested gid, also the ones the reply leaves unfilled.
    for (TQivRecord& line : table)
        line.GID = gid;
    const QList<QStringView> records = listRecords(reply, qsizetype(table.size()));
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QList<QStringView> f = sectionFields(records[i]);
        TQivRecord& line = table[std::size_t(i)];
        // Field 1 is the place and field 3 the score; field 2 is not read.
        if (!takeInteger(f, 1, line.Place) || !takeInteger(f, 3, line.Score))
            return std::nullopt;
        takeText(f, 4, line.Nick);
        takeText(f, 5, line.Country);
        takeText(f, 6, line.City);
        takeText(f, 7, line.R07);
        takeText(f, 8, line.R08);
        takeText(f, 9, line.R09);
        takeText(f, 10, line.R10);
    }
    return table;
}

std::optional<TQivStat> parseStatistics(QStringView reply, int gid) {
    // Only the first record counts; its fields 5..16 fill StatX[0..11] (x 11 reads field 16), then
    // 17 StatY and 18 StatZ.
    const QList<QStringView> records = listRecords(reply, 1);
    if (hasMarker(reply, u"no") || records.isEmpty())
        return std::nullopt;
    const QList<QStringView> f = sectionFields(records.front());
    TQivStat stat;
    stat.GID = gid;
    if (!takeInteger(f, 1, stat.Stat1) || !takeInteger(f, 2, stat.Stat2) || !takeInteger(f, 3, stat.Stat3))
        return std::nullopt;
    takeText(f, 4, stat.Stat4);
    for (qsizetype x = 0; x < qsizetype(stat.StatX.size()); ++x)
        if (!takeInteger(f, 5 + x, stat.StatX[std::size_t(x)]))
            return std::nullopt;
    if (!takeInteger(f, 17, stat.StatY))
        return std::nullopt;
    takeText(f, 18, stat.StatZ);
    return stat;
}

std::optional<TourTables> parseTourTables(QStringView reply) {
    if (hasMarker(reply, u"no"))
        return std::nullopt;
    TourTables tables{};
    const QList<QStringView> records = listRecords(reply, qsizetype(tables.size()));
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QList<QStringView> f = sectionFields(records[i]);
        TQivTable_4& t = tables[std::size_t(i)];
        takeText(f, 2, t.IP);
        // Field 1 is not read. Fields 2..6 are the table's own; each seat then takes eight fields
        // starting at 7 + 8 × (seat − 1), so seat 4 reads fields 31..38.
        if (!takeInteger(f, 3, t.Port) || !takeInteger(f, 4, t.Free) || !takeInteger(f, 5, t.R1))
            return std::nullopt;
        takeText(f, 6, t.R2);
        // The pointers aim into the current table t and are used only within this iteration.
        struct SeatFields {
            QString* nick;
            std::int32_t *score, *kon, *rating;
            QString *country, *city;
            QChar* sex;
            QString* ip;
        };
        const SeatFields seats[] = {
            {&t.Nick1, &t.Score1, &t.Kon1, &t.Rating1, &t.Country1, &t.City1, &t.Sex1, &t.IP1},
            {&t.Nick2, &t.Score2, &t.Kon2, &t.Rating2, &t.Country2, &t.City2, &t.Sex2, &t.IP2},
            {&t.Nick3, &t.Score3, &t.Kon3, &t.Rating3, &t.Country3, &t.City3, &t.Sex3, &t.IP3},
            {&t.Nick4, &t.Score4, &t.Kon4, &t.Rating4, &t.Country4, &t.City4, &t.Sex4, &t.IP4}};
        for (qsizetype seat = 0; seat < 4; ++seat) {
            const qsizetype at = 7 + seat * 8;
            const SeatFields& s = seats[seat];
            takeText(f, at, *s.nick);
            if (!takeInteger(f, at + 1, *s.score) || !takeInteger(f, at + 2, *s.kon) ||
                !takeInteger(f, at + 3, *s.rating))
                return std::nullopt;
            takeText(f, at + 4, *s.country);
            takeText(f, at + 5, *s.city);
            *s.sex = firstLetter(f, at + 6, *s.sex);
            takeText(f, at + 7, *s.ip);
        }
    }
    return tables;
}

std::optional<TourServerInfo> parseTourServerInfo(QStringView reply) {
    const auto section = firstSection(reply);
    if (hasMarker(reply, u"no") || !section)
        return std::nullopt;
    const QList<QStringView> f = sectionFields(*section);
    TourServerInfo info;
    info.state = firstLetter(f, 1, info.state);
    takeText(f, 2, info.greeting);
    info.greeting.replace(u'_', u' ');
    return info;
}

TakeSeatResult parseTakeSeat(QStringView reply, bool take) {
    // "is" wins over "ok" and gives code 2; neither marker gives the default result.
    if (hasMarker(reply, u"is"))
        return {2, {}};
    if (!hasMarker(reply, u"ok"))
        return {};
    // Leaving or clearing a seat carries no ticket, so "ok" alone suffices.
    if (!take)
        return {0, {}};
    const auto section = firstSection(reply);
    // A take is accepted only with exactly 32 lower-case hex characters as the first section; an
    // "ok" without such a ticket still gives the default result.
    const bool ticket = section && section->size() == 32 &&
                        std::all_of(section->begin(), section->end(),
                                    [](QChar c) { return isDigit(c) || (c >= u'a' && c <= u'f'); });
    if (!ticket)
        return {};
    return {0, section->toLatin1()};
}

namespace {

// c is a copy: the result is c with Score, Kon and Rating read from fields first..first+2, or
// nullopt when any of them is malformed.
std::optional<TQivClient> tourFigures(const QList<QStringView>& f, qsizetype first, TQivClient c) {
    if (!takeInteger(f, first, c.Score) || !takeInteger(f, first + 1, c.Kon) ||
        !takeInteger(f, first + 2, c.Rating))
        return std::nullopt;
    return c;
}

} // namespace

std::optional<TQivClient> parseTourClient(QStringView reply) {
    const auto section = firstSection(reply);
    if (hasMarker(reply, u"no") || !section)
        return std::nullopt;
    const QList<QStringView> f = sectionFields(*section);
    TQivClient c;
    takeText(f, 1, c.Nick);
    const auto figures = tourFigures(f, 2, c);
    if (!figures)
        return std::nullopt;
    c = *figures;
    takeText(f, 5, c.Country);
    takeText(f, 6, c.City);
    // The fallback is 'M' explicitly, the free-seat default, whatever c held before.
    c.Sex = firstLetter(f, 7, u'M');
    takeText(f, 8, c.IP);
    return c;
}

std::optional<TQivClient> parseTourRating(QStringView reply) {
    const auto section = firstSection(reply);
    if (hasMarker(reply, u"no") || !section)
        return std::nullopt;
    // Only the three figures are read; Nick and the other texts stay "X", so the result answers
    // isFree() true.
    return tourFigures(sectionFields(*section), 1, TQivClient{});
}

std::optional<WorldTable> parseTourTopTen(QStringView reply) {
    if (hasMarker(reply, u"no"))
        return std::nullopt;
    WorldTable table{};
    for (TQivRecord& line : table)
        line.GID = kGameWindows;
    const QList<QStringView> records = listRecords(reply, qsizetype(table.size()));
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QList<QStringView> f = sectionFields(records[i]);
        TQivRecord& line = table[std::size_t(i)];
        // Field order here is 1 Place, 2 Nick, 3 City, 4 Country, 5 R07, 6 Score.
        if (!takeInteger(f, 1, line.Place) || !takeInteger(f, 6, line.Score))
            return std::nullopt;
        takeText(f, 2, line.Nick);
        takeText(f, 3, line.City);
        takeText(f, 4, line.Country);
        takeText(f, 5, line.R07);
    }
    return table;
}

int parseNewsNumber(QStringView page) {
    static constexpr QStringView kMarker = u"QivNews";
    const qsizetype at = page.indexOf(kMarker);
    if (at < 0)
        return 0;
    // Exactly five digits must follow the first "QivNews": "QivNews00042" gives 42, while
    // "QivNews42" or a page without the marker gives 0.
    const QStringView digits = page.mid(at + kMarker.size(), 5);
    if (digits.size() != 5)
        return 0;
    for (QChar c : digits)
        if (!isDigit(c))
            return 0;
    return integerField(digits).value_or(0);
}

QString parseExternalAddress(QStringView page) {
    const QString text = page.trimmed().toString();
    // The trimmed page must parse as an IPv4 or IPv6 address of at most 45 characters; anything
    // else gives an empty string.
    return text.size() <= 45 && !QHostAddress(text).isNull() ? text : QString();
}

bool looksLikeJpeg(const QByteArray& bytes) {
    // A JPEG stream begins with the start-of-image marker FF D8 followed by another FF.
    return bytes.startsWith("\xFF\xD8\xFF");
}

std::optional<QString> locatorEntry(QStringView text, QStringView key) {
    // The first occurrence of the key is used, even inside a longer word.
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + key.size() + 1; // the key, then one separator
    if (start > text.size())
        return std::nullopt;
    qsizetype end = start;
    while (end < text.size() && text[end] != u'#' && text[end] != u'\n' && text[end] != u'\r')
        ++end;
    return text.mid(start, end - start).toString();
}

LocatorResult parseLocator(QStringView text) {
    LocatorResult result;
    // read is always true here; the pause flags depend only on whether their words appear anywhere
    // in the text.
    result.read = true;
    result.chatPaused = text.contains(u"CTGamesPause");
    result.worldPaused = text.contains(u"WTGamesPause");
    result.accountAddress = serviceAddress(locatorEntry(text, u"AccPath"));
    // While the world tables are paused, no world address is taken, so worldAddress stays nullopt.
    if (!result.worldPaused)
        result.worldAddress = serviceAddress(locatorEntry(text, u"WTGamesPatt"));
    result.statisticsAddress = serviceAddress(locatorEntry(text, u"StatPath"));
    return result;
}

} // namespace vexlar::service
