// The service's replies as the client reads them: every operation's parse on one table of replies, each
// result written out as a short text so that a wrong field, a shifted field or a lost failure all show.
#include "net/service/service_reply.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar::service;

namespace {

// Joins the parts with "|" so every field keeps its place. An empty field shows as "||", and a
// field that moved shows as a mismatch in the expected text.
QString fields(const QStringList& parts) {
    return parts.join(u'|');
}

// Prints all twelve account fields in declaration order, with the three numeric ones as plain
// integers. A double blank in the reply therefore shows as a shift further along the line.
QString describe(const TQivUser& u) {
    return fields({u.City, u.Country1, u.Country2, QString(u.Sex), u.EMail, u.DateR, u.R01, u.R02, u.R03,
                   QString::number(u.R04), QString::number(u.R05), QString::number(u.R06)});
}

// The rating uses 'g' with precision 15 because QString::number defaults to precision 6. With the
// default, -199.966666666667 would print as -199.967 and could not match the reply it came from.
QString describe(const TQivGame& g) {
    return fields({QString::number(g.Kon), QString::number(g.Best), QString::number(g.Rating, 'g', 15),
                   QString::number(g.Sessions), QString::number(g.KonL), QString::number(g.Score),
                   QString::number(g.R1), g.R2, QString(g.PlayNow)});
}

// The filled lines, then how many stayed empty.
QString describe(const ClubTopTen& top) {
    // Only the filled entries are listed, and empty ones are just counted. The rows expect ten
    // entries in all, for example 3 filled plus "+7 empty".
    QStringList lines;
    int empty = 0;
    for (const TQivTop10& t : top) {
        // An entry counts as empty only when it equals a default-constructed TQivTop10. A record
        // that sets even one field is listed.
        if (t == TQivTop10{})
            ++empty;
        else
            lines << fields({t.Nick, t.City, t.Country, QString(t.Sex), QString::number(t.Rating)});
    }
    // With no filled entries the join gives an empty string, so an empty club reads " +10 empty"
    // with a leading blank.
    return lines.join(u';') + QStringLiteral(" +%1 empty").arg(empty);
}

// Same layout as the top ten: filled lines joined by ";" and then the count of empty ones. The
// first field is the GID that run() passes to the parser.
QString describe(const WorldTable& table) {
    QStringList lines;
    int empty = 0;
    for (const TQivRecord& r : table) {
        // A line counts as empty when isEmpty() holds and no place was set.
        if (r.isEmpty() && r.Place == 0) {
            ++empty;
            // An empty line may carry only its GID. It is compared with a record built from 0 and
            // that GID, so any other leftover value makes the whole description a marker text that
            // no row expects.
            if (r != TQivRecord{0, r.GID})
                return QStringLiteral("an empty line with data");
            continue;
        }
        lines << fields({QString::number(r.GID), QString::number(r.Place), QString::number(r.Score), r.Nick,
                         r.Country, r.City, r.R07, r.R08, r.R09, r.R10});
    }
    return lines.join(u';') + QStringLiteral(" +%1 empty").arg(empty);
}

QString describe(const TQivStat& s) {
    // The four fixed fields come first, then every StatX entry in order, then StatY and StatZ. A
    // counter dropped or moved anywhere changes the joined text.
    QStringList parts{QString::number(s.Stat1), QString::number(s.Stat2), QString::number(s.Stat3), s.Stat4};
    for (int x : s.StatX)
        parts << QString::number(x);
    parts << QString::number(s.StatY) << s.StatZ;
    return fields(parts);
}

QString describe(const TInfo14& i) {
    // All fourteen contact fields in declaration order. A short card shows its missing tail as
    // trailing "|" separators.
    return fields({i.Name1, i.Name2, i.About, i.Telephone, i.EMailO, i.WebSite, i.Skype, i.OK, i.VK,
                   i.Telegram, i.FaceBook, i.Twitter, i.Instagramm, i.YouTube});
}

QString describe(const TQivClient& c) {
    // The client's eight fields. Rating uses QString::number's default precision, which is enough
    // for the whole numbers in the rows.
    return fields({c.Nick, QString::number(c.Score), QString::number(c.Kon), QString::number(c.Rating),
                   c.Country, c.City, QString(c.Sex), c.IP});
}

// Each table named by the reply: address, port, free seats, R1, R2 and its four seats; then how many kept the
// defaults.
QString describe(const TourTables& tables) {
    QStringList lines;
    int untouched = 0;
    for (const TQivTable_4& t : tables) {
        // A table still equal to a default TQivTable_4 was not named by the reply and is only
        // counted. The rows expect ten tables, for example 2 described plus "+8 untouched".
        if (t == TQivTable_4{}) {
            ++untouched;
            continue;
        }
        QStringList seats;
        // Seats are numbered 1 to 4 for client(), not 0 to 3.
        for (int seat = 1; seat <= 4; ++seat)
            seats << describe(t.client(seat));
        // The table's own five fields come first, then its four seats, each separated by " / ". A
        // seat read into the wrong place therefore shows in which table and which seat.
        lines << fields(
                     {t.IP, QString::number(t.Port), QString::number(t.Free), QString::number(t.R1), t.R2}) +
                     " / " + seats.join(" / ");
    }
    return lines.join(u';') + QStringLiteral(" +%1 untouched").arg(untouched);
}

QString describe(const TourServerInfo& i) {
    // State character and greeting. The rows expect the greeting with "_" already turned into
    // blanks.
    return fields({QString(i.state), i.greeting});
}

QString describe(const TakeSeatResult& r) {
    // Code, one blank, then the ticket read as Latin-1. When there is no ticket the text ends with
    // the blank, as in "2 ".
    return QString::number(r.code) + u' ' + QString::fromLatin1(r.ticket);
}

// Serves every parser that returns an optional: an empty result prints "fail". An int is printed
// directly; any other type goes to its own describe overload.
template <class T> QString describe(const std::optional<T>& value) {
    if (!value)
        return QStringLiteral("fail");
    if constexpr (std::is_same_v<T, int>)
        return QString::number(*value);
    else
        return describe(*value);
}

QString describe(const TransferResult& t) {
    // The names are indexed by the outcome's integer value, so their order must follow the
    // enumerators' values: done, too little, unknown nick, refused, login failed, no connect.
    static const char* const names[] = {"done",    "too little",   "unknown nick",
                                        "refused", "login failed", "no connect"};
    // The balance is printed for every outcome. The rows expect it to be 0 whenever the outcome is
    // not "done".
    return QString::fromLatin1(names[int(t.outcome)]) + u' ' + QString::number(t.balance);
}

// Maps an operation name from the data table to its parser and describes the result. An unknown
// name returns "unknown operation", which no row expects, so a misspelt operation fails its row
// instead of passing quietly.
QString run(const QString& operation, const QString& reply) {
    if (operation == QLatin1String("tables"))
        return describe(parseTourTables(reply));
    if (operation == QLatin1String("server info"))
        return describe(parseTourServerInfo(reply));
    // "take" and "leave" use the same parser and differ only by the flag. With the reply "ok#",
    // the flag true gives code 1 because there is no ticket, while false gives code 0.
    if (operation == QLatin1String("take"))
        return describe(parseTakeSeat(reply, true));
    if (operation == QLatin1String("leave"))
        return describe(parseTakeSeat(reply, false));
    if (operation == QLatin1String("client"))
        return describe(parseTourClient(reply));
    if (operation == QLatin1String("tour rating"))
        return describe(parseTourRating(reply));
    if (operation == QLatin1String("tour top"))
        return describe(parseTourTopTen(reply));
    if (operation == QLatin1String("register")) {
        // Indexed by the register result's integer value, so this order must match the
        // enumerators: created, taken, failed.
        static const char* const names[] = {"created", "taken", "failed"};
        return QString::fromLatin1(names[int(parseRegister(reply))]);
    }
    // The nick and password are fixed here. No row varies them, so only the reply decides the
    // outcome.
    if (operation == QLatin1String("account"))
        return describe(parseReadAccount(reply, "Ann", "pw"));
    if (operation == QLatin1String("game"))
        return describe(parseReadGameRecord(reply));
    // A failed parse prints -1. Every row that expects "-1" is therefore a failure case.
    if (operation == QLatin1String("number"))
        return QString::number(numberAfterLastDollar(reply).value_or(-1));
    if (operation == QLatin1String("top"))
        return describe(parseClubTopTen(reply));
    if (operation == QLatin1String("qivs"))
        return describe(parseReadQivs(reply));
    if (operation == QLatin1String("accepted"))
        return parseAccepted(reply) ? "yes" : "no";
    if (operation == QLatin1String("transfer"))
        return describe(parseTransfer(reply));
    if (operation == QLatin1String("contact"))
        return describe(parseContactInfo(reply));
    // 69 is passed through as the GID and reappears as the first field of every described line.
    if (operation == QLatin1String("world"))
        return describe(parseWorldTable(reply, 69));
    if (operation == QLatin1String("stats"))
        return describe(parseStatistics(reply, 69));
    if (operation == QLatin1String("ack"))
        return statisticsAcknowledged(reply) ? "yes" : "no";
    if (operation == QLatin1String("news"))
        return QString::number(parseNewsNumber(reply));
    if (operation == QLatin1String("echo"))
        return parseExternalAddress(reply);
    return QStringLiteral("unknown operation");
}

QString describe(const LocatorResult& r) {
    QStringList parts;
    parts << (r.chatPaused ? "chat paused" : "chat on") << (r.worldPaused ? "world paused" : "world on");
    parts << QStringLiteral("acc=") + r.accountAddress.value_or("-");
    parts << QStringLiteral("world=") + r.worldAddress.value_or("-");
    parts << QStringLiteral("stat=") + r.statisticsAddress.value_or("-");
    return parts.join(u' ');
}

} // namespace

class TestServiceReply : public QObject {
    Q_OBJECT

private slots:
    // Each row names an operation, the raw reply and the description expected of it. An expected
    // "fail" means the parser returned no value.
    void replies_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("expected");
        // A complete account reply, with the marker, "$", twelve blank-separated fields and the
        // final "#".
        const QString account = "ok$Perm Russia 1-001 W ann@mail.ru 01.02.2026 xxx xxx xxx 5 0 0#";

        // Markers count before the first "$" only.
        QTest::newRow("register ok") << "register"
                                     << "ok#"
                                     << "created";
        // Both markers stand before the "$", and "is" decides the result over "ok".
        QTest::newRow("register ok and is: the nick exists") << "register"
                                                             << "okis#"
                                                             << "taken";
        QTest::newRow("register is") << "register"
                                     << "is#"
                                     << "taken";
        QTest::newRow("register refused") << "register"
                                          << "no#"
                                          << "failed";
        QTest::newRow("register empty reply") << "register"
                                              << ""
                                              << "failed";
        // The "ok" comes after the "$", so it is data. No marker remains before the "$", and
        // registration reads as failed.
        QTest::newRow("register: a marker after $ is data") << "register"
                                                            << "x$ok#"
                                                            << "failed";

        QTest::newRow("account") << "account" << account
                                 << "Perm|Russia|1-001|W|ann@mail.ru|01.02.2026|xxx|xxx|xxx|5|0|0";
        // The city contains "no" after the "$". That data must not be taken for a refusal marker.
        QTest::newRow("account in Krasnodar is no refusal")
            << "account"
            << "ok$Krasnodar Russia 1-001 M a@b.c 01.02.2026 xxx xxx xxx 0 0 0#"
            << "Krasnodar|Russia|1-001|M|a@b.c|01.02.2026|xxx|xxx|xxx|0|0|0";
        QTest::newRow("account in Novosibirsk is no refusal")
            << "account"
            << "ok$Novosibirsk Russia 1-001 M a@b.c 01.02.2026 no no no 1 2 3#"
            << "Novosibirsk|Russia|1-001|M|a@b.c|01.02.2026|no|no|no|1|2|3";
        // The double blank yields an empty token that becomes Country1, and every later field
        // moves one place. Country2 gets "Russia", Sex keeps only the first character of "1-001",
        // "W" lands in EMail, and the last reply value, "5", ends up in R06.
        QTest::newRow("account: a double blank moves the later fields on")
            << "account"
            << "ok$Perm  Russia 1-001 W a@b.c 01.02.2026 9 9 9 4 5#"
            << "Perm||Russia|1|W|a@b.c|01.02.2026|9|9|9|4|5";
        // Fields the reply leaves out keep their defaults: "#" for text and for Sex, "00.00.0000"
        // for the date, and 0 for the three numbers.
        QTest::newRow("account: missing fields keep their defaults")
            << "account"
            << "ok$Perm Russia#"
            << "Perm|Russia|#|#|#|00.00.0000|#|#|#|0|0|0";
        QTest::newRow("account: wrong password") << "account"
                                                 << "no#"
                                                 << "fail";
        // "5x" stands where R04 is read, and a non-numeric R04 fails the whole account. The "d" in
        // the date position is accepted.
        QTest::newRow("account: a balance that is no number")
            << "account"
            << "ok$Perm Russia 1-001 W a@b.c d x x x 5x 0 0#"
            << "fail";
        // Without a "$" section there is nothing to read, so the result fails even though "ok" is
        // present.
        QTest::newRow("account: no section") << "account"
                                             << "ok#"
                                             << "fail";

        // The reply carries eight values, and PlayNow, which it does not contain, reads as "N".
        QTest::newRow("game record") << "game"
                                     << "ok$31 420 14.1 1 1 12 0 x#"
                                     << "31|420|14.1|1|1|12|0|x|N";
        QTest::newRow("game record, negative rating") << "game"
                                                      << "ok$1 0 -199.966666666667 0 0 0 0 x#"
                                                      << "1|0|-199.966666666667|0|0|0|0|x|N";
        // A decimal comma is accepted: "3,5" reads as 3.5.
        QTest::newRow("game record: rating with a comma") << "game"
                                                          << "ok$2 0 3,5 0 0 0 0 x#"
                                                          << "2|0|3.5|0|0|0|0|x|N";
        // Unlike the account, the empty token here does not shift the fields. It is read as a
        // rating of 0, and the remaining five values keep their places.
        QTest::newRow("game record: an empty rating is 0") << "game"
                                                           << "ok$2 0  0 0 0 0 x#"
                                                           << "2|0|0|0|0|0|0|x|N";
        // Only two values arrive. The numbers after them stay 0, and R2 stays "#".
        QTest::newRow("game record: short reply") << "game"
                                                  << "ok$7 3#"
                                                  << "7|3|0|0|0|0|0|#|N";
        QTest::newRow("game record: refused") << "game"
                                              << "no#"
                                              << "fail";
        QTest::newRow("game record: rating not a number") << "game"
                                                          << "ok$2 0 abc 0 0 0 0 x#"
                                                          << "fail";

        // The number rule: after the last "$" that is not the final character, never the final character.
        QTest::newRow("$17$") << "number"
                              << "$17$"
                              << "17";
        // The only "$" is not the final character, so digits are read after it. The final "7" is
        // excluded, which leaves "1".
        QTest::newRow("$17: the final character is a terminator") << "number"
                                                                  << "$17"
                                                                  << "1";
        // The last "$" is followed by "12*". The final "*" is excluded, which leaves 12.
        QTest::newRow("$12* place 12") << "number"
                                       << "$12*"
                                       << "12";
        QTest::newRow("no $: failure") << "number"
                                       << "no#"
                                       << "-1";
        QTest::newRow("$ without digits") << "number"
                                          << "$x$"
                                          << "-1";
        // The only "$" is the final character, so no "$" qualifies, and the result fails.
        QTest::newRow("only a $") << "number"
                                  << "$"
                                  << "-1";
        // The final "$" is skipped and the "$" before "45" is the last one that qualifies, so the
        // earlier "3" is ignored.
        QTest::newRow("last $ wins") << "number"
                                     << "$3$45$"
                                     << "45";
        // Eleven digits are too large for the result, which fails instead of wrapping to some
        // other value.
        QTest::newRow("too large") << "number"
                                   << "$99999999999$"
                                   << "-1";

        // Records are separated by "*$". In each, the fourth token ("Russia") does not appear in
        // the description, and the fifth is shown in the Country position.
        QTest::newRow("top ten: three records, seven empty")
            << "top"
            << "ok$1 Ann Perm Russia 1-001 W 14.5*$2 Bob Omsk Russia 1-001 M 3.25*$3 Cy Kiev Ukraine 1-046 M "
               "-1*#"
            << "Ann|Perm|1-001|W|14.5;Bob|Omsk|1-001|M|3.25;Cy|Kiev|1-046|M|-1 +7 empty";
        QTest::newRow("top ten: empty club") << "top"
                                             << "ok#"
                                             << " +10 empty";
        // A four-token record still gives an entry. Its Sex defaults to "M" and its rating to 0.
        QTest::newRow("top ten: code only") << "top"
                                            << "ok$1 Ann Perm 1-001*#"
                                            << "Ann|Perm|1-001|M|0 +9 empty";
        QTest::newRow("top ten: bad rating fails") << "top"
                                                   << "ok$1 Ann Perm 1-001 Russia W x*#"
                                                   << "fail";
        // Twelve identical records arrive, and only the first ten are kept, which leaves no empty
        // entry.
        QTest::newRow("top ten: at most ten")
            << "top" << QString("ok") + QString("$1 A B C D M 1*").repeated(12) + "#"
            << QString("A|B|D|M|1;").repeated(9) + "A|B|D|M|1 +0 empty";

        QTest::newRow("qivs") << "qivs"
                              << "ok$125$"
                              << "125";
        // Negative counts are allowed.
        QTest::newRow("qivs negative") << "qivs"
                                       << "ok$-3$"
                                       << "-3";
        QTest::newRow("qivs unknown nick") << "qivs"
                                           << "no#"
                                           << "fail";
        QTest::newRow("qivs no number") << "qivs"
                                        << "ok$x$"
                                        << "fail";

        QTest::newRow("save accepted") << "accepted"
                                       << "ok#"
                                       << "yes";
        QTest::newRow("save refused") << "accepted"
                                      << "no#"
                                      << "no";
        // The "ok" follows a "$", so it is data and the save does not count as accepted.
        QTest::newRow("save: an ok in the data") << "accepted"
                                                 << "$ok#"
                                                 << "no";

        QTest::newRow("transfer done") << "transfer"
                                       << "ok$95$"
                                       << "done 95";
        // On "no", the number between the "$" signs picks the outcome. Rows 1, 2 and 3 map to too
        // little, unknown nick and refused; any other reason, like 9 below, maps to no connect.
        QTest::newRow("transfer too little") << "transfer"
                                             << "no$1$"
                                             << "too little 0";
        QTest::newRow("transfer unknown recipient") << "transfer"
                                                    << "no$2$"
                                                    << "unknown nick 0";
        QTest::newRow("transfer refused") << "transfer"
                                          << "no$3$"
                                          << "refused 0";
        // A "no" with no reason section reads as a failed login, not as a refusal.
        QTest::newRow("transfer wrong password") << "transfer"
                                                 << "no#"
                                                 << "login failed 0";
        QTest::newRow("transfer unknown reason") << "transfer"
                                                 << "no$9$"
                                                 << "no connect 0";
        // A reply without any marker, such as an HTML page, reads as no connect.
        QTest::newRow("transfer garbage") << "transfer"
                                          << "<html>"
                                          << "no connect 0";

        // Contact fields are separated by "~", not blanks, so values like "Plays cards" keep their
        // inner blanks.
        QTest::newRow("contact card")
            << "contact"
            << "ok$Ann~Lee~Plays cards~+7 900~a@b.c~ann.org~ann1~ok1~vk1~tg1~fb1~tw1~in1~yt1#"
            << "Ann|Lee|Plays cards|+7 900|a@b.c|ann.org|ann1|ok1|vk1|tg1|fb1|tw1|in1|yt1";
        // "~~" keeps an empty second field in place. The fields after "About" stay empty.
        QTest::newRow("contact card: short") << "contact"
                                             << "ok$Ann~~About#"
                                             << "Ann||About|||||||||||";
        QTest::newRow("contact card: unknown nick") << "contact"
                                                    << "no#"
                                                    << "fail";
        QTest::newRow("contact card: Krasnodar in the data") << "contact"
                                                             << "ok$Ann~~From Krasnodar#"
                                                             << "Ann||From Krasnodar|||||||||||";

        // Each record ends in "*$", and the last one ends in "*#". The second token of each record
        // ("0") does not appear among the described fields, and a negative score such as -20 is
        // kept.
        QTest::newRow("world table: three lines, seven empty")
            << "world"
            << "ok$1 0 950 Ann 1-001 Perm W 5.7f # #*$2 0 900 Bob 1-002 Kiev M 5.7f # #*$3 0 -20 Cy 1-001 "
               "Omsk M 5.7f "
               "# #*#"
            << "69|1|950|Ann|1-001|Perm|W|5.7f|#|#;69|2|900|Bob|1-002|Kiev|M|5.7f|#|#;69|3|-20|Cy|1-001|Omsk|"
               "M|5.7f|#|# "
               "+7 empty";
        // Underscores in the last two fields stay as they are here, unlike the server-info
        // greeting.
        QTest::newRow("world table: chat line")
            << "world"
            << "ok$1 0 42 Ann 1-001 Perm W 5.7f 12:00_01.02.2026_Vexlar Hello_all!*#"
            << "69|1|42|Ann|1-001|Perm|W|5.7f|12:00_01.02.2026_Vexlar|Hello_all! +9 empty";
        QTest::newRow("world table: empty") << "world"
                                            << "ok#"
                                            << " +10 empty";
        // "9x0" stands in the score position and fails the whole table, not just its line.
        QTest::newRow("world table: score not a number fails") << "world"
                                                               << "ok$1 0 9x0 Ann 1-001 Perm W a b c*#"
                                                               << "fail";
        QTest::newRow("world table: place not a number fails") << "world"
                                                               << "ok$a 0 950 Ann*#"
                                                               << "fail";
        // The record has no "*", so it ends at the "#" and is still read in full.
        QTest::newRow("world table: a line without its star ends before the terminator")
            << "world"
            << "ok$4 0 7 Ann 1-001 Perm W 5.7f x y#"
            << "69|4|7|Ann|1-001|Perm|W|5.7f|x|y +9 empty";

        // Four fixed fields followed by fourteen values, printed back in the same order.
        QTest::newRow("statistics") << "stats"
                                    << "ok$120 80 7 Ann 1 2 3 4 5 6 7 8 9 10 11 12 13 x*#"
                                    << "120|80|7|Ann|1|2|3|4|5|6|7|8|9|10|11|12|13|x";
        QTest::newRow("statistics: a counter not a number") << "stats"
                                                            << "ok$120 80 7 Ann 1 two*#"
                                                            << "fail";
        QTest::newRow("statistics: nothing") << "stats"
                                             << "ok#"
                                             << "fail";

        // Acknowledgement needs a blank between the "$" and "ok". "$ok#" in the next row is not
        // enough.
        QTest::newRow("$ ok# acknowledged") << "ack"
                                            << "$ ok#"
                                            << "yes";
        QTest::newRow("$ok# not acknowledged") << "ack"
                                               << "$ok#"
                                               << "no";
        // Earlier sections do not matter. The "$ ok" after the last "$" does.
        QTest::newRow("acknowledged after other data") << "ack"
                                                       << "x$1$ ok#"
                                                       << "yes";
        QTest::newRow("no $") << "ack"
                              << " ok#"
                              << "no";
        // The final "$" cannot start the section that is checked, so there is no "$ ok".
        QTest::newRow("a final $ does not count") << "ack"
                                                  << "$ no$"
                                                  << "no";

        // The five digits after "QivNews" give the number. Leading zeros are dropped, so "00007"
        // gives 7.
        QTest::newRow("news") << "news"
                              << "<p>QivNews00007</p>"
                              << "7";
        // Fewer than five digits after the marker, or no marker at all, gives 0.
        QTest::newRow("news: not five digits") << "news"
                                               << "QivNews7</p>"
                                               << "0";
        QTest::newRow("news: no marker") << "news"
                                         << "<p>News 00007</p>"
                                         << "0";
        // A trailing newline is removed, and an IPv6 text is returned as is.
        QTest::newRow("address echo") << "echo"
                                      << "203.0.113.9\n"
                                      << "203.0.113.9";
        QTest::newRow("address echo, IPv6") << "echo"
                                            << "2001:db8::1"
                                            << "2001:db8::1";
        // A reply that is not an address gives an empty string.
        QTest::newRow("address echo: a page") << "echo"
                                              << "<html>error</html>"
                                              << "";

        // The online tournament. Field 1 of a table record (its number) is not read; a free seat reads "X".
        const QString free = "X 0 0 0 X X X X";
        const QString freeRead = "X|0|0|0|X|X|X|X";
        // After the table number come address, port, free seats, R1 and R2, and then four seats of
        // eight tokens each. The first table has its player in seat 1 and the second has its
        // player in seat 4, which checks the order of the seats.
        QTest::newRow("tables: two named, eight untouched")
            << "tables"
            << "ok$1 10.0.0.5 25681 3 0 x Ann -120 3 40 Russia Perm W 10.0.0.7 " + free + " " + free + " " +
                   free + "*$2 10.0.0.5 25682 0 1 x " + free + " " + free + " " + free +
                   " Bob 5 1 5 Russia Omsk M 10.0.0.8*#"
            << "10.0.0.5|25681|3|0|x / Ann|-120|3|40|Russia|Perm|W|10.0.0.7 / " + freeRead + " / " +
                   freeRead + " / " + freeRead + ";10.0.0.5|25682|0|1|x / " + freeRead + " / " + freeRead +
                   " / " + freeRead + " / Bob|5|1|5|Russia|Omsk|M|10.0.0.8 +8 untouched";
        // The score contains the letter "O", not the digit zero. One bad seat fails the whole
        // reply.
        QTest::newRow("tables: a seat's score not a number")
            << "tables"
            << "ok$1 10.0.0.5 25681 3 0 x Ann 1O 3 40 Russia Perm W 10.0.0.7*#"
            << "fail";
        QTest::newRow("tables: refused") << "tables"
                                         << "no#"
                                         << "fail";
        // The state is the first character, and in the greeting each "_" becomes a blank.
        QTest::newRow("server info: greeting with blanks") << "server info"
                                                           << "ok$Y Good_luck,_players!#"
                                                           << "Y|Good luck, players!";
        QTest::newRow("server info: off") << "server info"
                                          << "ok$N Back_soon#"
                                          << "N|Back soon";
        QTest::newRow("server info: no section") << "server info"
                                                 << "ok#"
                                                 << "fail";
        // Code 0 comes with the 32-character ticket that follows the "$".
        QTest::newRow("take: ticket") << "take"
                                      << "ok$0123456789abcdef0123456789abcdef#"
                                      << "0 0123456789abcdef0123456789abcdef";
        // "is" anywhere among the markers gives code 2 (seat taken) and no ticket, even beside
        // "ok".
        QTest::newRow("take: is wins over ok") << "take"
                                               << "ok is#"
                                               << "2 ";
        QTest::newRow("take: taken") << "take"
                                     << "is#"
                                     << "2 ";
        QTest::newRow("take: refused") << "take"
                                       << "no#"
                                       << "1 ";
        QTest::newRow("take: accepted without a ticket") << "take"
                                                         << "ok#"
                                                         << "1 ";
        // The same 32 characters in upper case are not accepted as a ticket. The result is code 1
        // with no ticket, as if none had been sent.
        QTest::newRow("take: a ticket that is none") << "take"
                                                     << "ok$0123456789ABCDEF0123456789ABCDEF#"
                                                     << "1 ";
        QTest::newRow("leave: accepted") << "leave"
                                         << "ok#"
                                         << "0 ";
        QTest::newRow("leave: refused") << "leave"
                                        << "no#"
                                        << "1 ";
        QTest::newRow("client") << "client"
                                << "ok$Ann -120 3 40 Russia Perm W 10.0.0.7#"
                                << "Ann|-120|3|40|Russia|Perm|W|10.0.0.7";
        // A client with only six tokens keeps the defaults for the missing ones: Sex "M" and IP
        // "X".
        QTest::newRow("client: no sex reads M") << "client"
                                                << "ok$Ann 0 0 0 Russia Perm#"
                                                << "Ann|0|0|0|Russia|Perm|M|X";
        QTest::newRow("client: a free seat") << "client"
                                             << "ok$" + free + "#" << freeRead;
        QTest::newRow("client: refused") << "client"
                                         << "no#"
                                         << "fail";
        // Only the three numbers are filled, as score, games and rating. The other fields keep the
        // defaults "X" and "M".
        QTest::newRow("tournament rating") << "tour rating"
                                           << "ok$-150 2 -75#"
                                           << "X|-150|2|-75|X|X|M|X";
        QTest::newRow("tournament rating: unknown nick") << "tour rating"
                                                         << "no#"
                                                         << "fail";
        QTest::newRow("tournament rating: not a number") << "tour rating"
                                                         << "ok$12 x 3#"
                                                         << "fail";
        // The reply order is place, nick, city, country, then a number and the score. In the
        // description the score comes third and the extra number sits in the R07 position. Two
        // records share place 1, and both are kept.
        QTest::newRow("tournament top ten: a shared place")
            << "tour top"
            << "ok$1 Ann Perm Russia 40 120*$1 Bob Omsk Russia 40 80*$3 Cid Tver Russia 2 -5*#"
            << "69|1|120|Ann|Russia|Perm|40|#|#|#*;69|1|80|Bob|Russia|Omsk|40|#|#|#*;69|3|-5|Cid|Russia|Tver|"
               "2|#|#|#* "
               "+7 empty";
        QTest::newRow("tournament top ten: none yet") << "tour top"
                                                      << "ok#"
                                                      << " +10 empty";
    }
    // One row per call. The comparison shows the whole described text, so a mismatch shows which
    // field moved.
    void replies() {
        QFETCH(QString, operation);
        QFETCH(QString, reply);
        QFETCH(QString, expected);
        QCOMPARE(run(operation, reply), expected);
    }

    // Each entry has the form "Name=value#", and a pause flag is a bare name followed by "#".
    void locator_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString base = "http://10.0.0.5:8080";
        QTest::newRow("every entry") << "AccPath=" + base + "/club/account#\nWTGamesPatt=" + base +
                                            "/world/table#\nStatPath=" + base + "/stats/report#\n"
                                     << "chat on world on acc=" + base + "/club/account world=" + base +
                                            "/world/table stat=" + base + "/stats/report";
        // A value without a scheme becomes an http address.
        QTest::newRow("a bare host is an http address")
            << "WTGamesPatt=1.2.3.4#"
            << "chat on world on acc=- world=http://1.2.3.4 stat=-";
        // With WTGamesPause present, the expected world address is "-" even though WTGamesPatt is
        // given.
        QTest::newRow("world paused keeps the address") << "WTGamesPatt=http://h/w#\nWTGamesPause#\n"
                                                        << "chat on world paused acc=- world=- stat=-";
        QTest::newRow("chat paused") << "CTGamesPause#\nStatPath=https://h/s#"
                                     << "chat paused world on acc=- world=- stat=https://h/s";
        // An entry that lacks "#" ends at its line break, so the next line's entry is still read.
        QTest::newRow("an entry without # runs to the end of its line")
            << "StatPath=http://h/s\nAccPath=http://h/a#\n"
            << "chat on world on acc=http://h/a world=- stat=http://h/s";
        QTest::newRow("without # at the very end") << "AccPath=http://h/a"
                                                   << "chat on world on acc=http://h/a world=- stat=-";
        // The "\r" of a CR LF line ending does not become part of the address.
        QTest::newRow("CR LF lines") << "AccPath=http://h/a\r\nStatPath=http://h/s#\r\n"
                                     << "chat on world on acc=http://h/a world=- stat=http://h/s";
        // Only the first WTGamesPatt is used, and a later one with the same name is ignored.
        QTest::newRow("the first occurrence counts") << "WTGamesPatt=http://a/1#\nWTGamesPatt=http://b/2#"
                                                     << "chat on world on acc=- world=http://a/1 stat=-";
        // An empty value gives no address. A file: URL is not taken either, while the https
        // address in the pause row above is.
        QTest::newRow("an empty value is no address") << "AccPath=#\nStatPath=file:///etc/passwd#"
                                                      << "chat on world on acc=- world=- stat=-";
        QTest::newRow("empty document") << ""
                                        << "chat on world on acc=- world=- stat=-";
    }
    void locator() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const LocatorResult result = parseLocator(text);
        // read must be true for every row, including the empty document that yields only defaults.
        QVERIFY(result.read);
        QCOMPARE(describe(result), expected);
    }
};

VEXLAR_REGISTER_TEST(TestServiceReply)
#include "test_service_reply.moc"
