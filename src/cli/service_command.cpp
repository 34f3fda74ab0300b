/*
 * Runs one request against the online service and prints its outcome as a single JSON line.
 * serviceCommand picks an operation from the table built by operations(). That operation reads and
 * checks its own options, throwing UsageError on bad input, calls Args::finish, and starts an
 * asynchronous ServiceClient call. The call's callback turns the reply into a Report, which writes
 * "operation", "ok" and the operation's Fields. The Report then records success and quits a local
 * event loop, and the command returns 0 when ok and 1 otherwise.
 */
#include "service_command.h"

#include "i18n/countries.h"
#include "json_writer.h"
#include "net/service/service_address.h"
#include "net/service/service_client.h"

#include <QCoreApplication>
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <functional>
#include <map>
#include <memory>
#include <ostream>

namespace vexlar::cli {

using namespace vexlar::service;

namespace {

// The operation names shown in the usage message; each one is a key of the table built in
// operations().
constexpr char kOperations[] =
    "register, read-account, read-game-record, save-game-record, rating-place, member-count, top-ten, "
    "read-qivs, save-qivs, transfer, read-contact, save-contact, download-photo, upload-photo, locator, "
    "read-world-table, read-world-place, world-game-count, submit-world-result, read-statistics, "
    "report-start, "
    "report-like, report-game, news, external-address";
// 1 << 20 is 1,048,576 bytes; upload-photo refuses any file larger than that.
constexpr qint64 kMaxPhotoFile = 1 << 20;
// This is the largest 32-bit signed value, so every integer option bounded by it fits the int
// casts made below.
constexpr long long kMaxAmount = 2147483647;

std::string utf8(const QString& text) {
    return text.toStdString();
}

// Writes the result's own fields after "operation" and "ok".
using Fields = std::function<void(JsonWriter&)>;
// Called once with the outcome.
using Report = std::function<void(bool ok, const Fields& fields)>;
using Operation = std::function<void(Args&, ServiceClient&, Report)>;

// A missing option becomes a usage error that names it, for example "this operation needs --nick".
QString required(Args& args, const std::string& name) {
    const auto value = args.text(name);
    if (!value)
        throw UsageError("this operation needs --" + name);
    return QString::fromStdString(*value);
}

// An absent option yields the fallback, and the fallback itself defaults to an empty string.
QString optional(Args& args, const std::string& name, const QString& fallback = {}) {
    const auto value = args.text(name);
    return value ? QString::fromStdString(*value) : fallback;
}

// Range checking is left to Args::integer with the given bounds; the result is then narrowed to
// int, which the callers keep within kMaxAmount.
int requiredInteger(Args& args, const std::string& name, long long min, long long max) {
    const auto value = args.integer(name, min, max);
    if (!value)
        throw UsageError("this operation needs --" + name);
    return int(*value);
}

double requiredDecimal(Args& args, const std::string& name) {
    const QString text = required(args, name);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw UsageError("--" + name + " must be a decimal number with '.', not '" + utf8(text) + "'");
    return value;
}

// The gid is first bounded to 0..1000 and then must be one of `allowed`; otherwise the message
// lists the allowed values in order, joined by ", ".
int gidOf(Args& args, std::initializer_list<int> allowed) {
    const int gid = requiredInteger(args, "gid", 0, 1000);
    for (int a : allowed)
        if (a == gid)
            return gid;
    std::string list;
    for (int a : allowed)
        list += (list.empty() ? "" : ", ") + std::to_string(a);
    throw UsageError("--gid must be one of " + list);
}

void writeUser(JsonWriter& j, const TQivUser& u) {
    j.key("account").beginObject();
    j.key("nick").value(utf8(u.Nick)).key("city").value(utf8(u.City)).key("country1").value(utf8(u.Country1));
    j.key("country2").value(utf8(u.Country2)).key("sex").value(utf8(QString(u.Sex)));
    j.key("email").value(utf8(u.EMail)).key("dateR").value(utf8(u.DateR));
    j.key("R01").value(utf8(u.R01)).key("R02").value(utf8(u.R02)).key("R03").value(utf8(u.R03));
    j.key("R04").value(u.R04).key("R05").value(u.R05).key("R06").value(u.R06);
    j.endObject();
}

void writeGame(JsonWriter& j, const TQivGame& g) {
    j.key("game").beginObject();
    // The rating goes through precise, so the value keeps up to 15 significant digits instead of
    // the three decimals that value(double) gives.
    j.key("kon").value(g.Kon).key("best").value(g.Best).key("rating").precise(g.Rating);
    j.key("sessions").value(g.Sessions).key("konL").value(g.KonL).key("score").value(g.Score);
    j.key("R1").value(g.R1).key("R2").value(utf8(g.R2));
    j.endObject();
}

void writeInfo(JsonWriter& j, const TInfo14& i) {
    j.key("contact").beginObject();
    j.key("name1").value(utf8(i.Name1)).key("name2").value(utf8(i.Name2)).key("about").value(utf8(i.About));
    j.key("telephone").value(utf8(i.Telephone)).key("emailO").value(utf8(i.EMailO));
    j.key("webSite").value(utf8(i.WebSite)).key("skype").value(utf8(i.Skype)).key("ok").value(utf8(i.OK));
    j.key("vk")
        .value(utf8(i.VK))
        .key("telegram")
        .value(utf8(i.Telegram))
        .key("facebook")
        .value(utf8(i.FaceBook));
    j.key("twitter").value(utf8(i.Twitter)).key("instagramm").value(utf8(i.Instagramm));
    j.key("youtube").value(utf8(i.YouTube));
    j.endObject();
}

// The filled lines only: an empty line has the nick "#".
void writeWorldTable(JsonWriter& j, const WorldTable& table) {
    j.key("lines").beginArray();
    for (const TQivRecord& r : table) {
        // Records for which isEmpty is true are left out altogether, not written as nulls, so the
        // array holds only filled lines.
        if (r.isEmpty())
            continue;
        j.beginObject().key("place").value(r.Place).key("score").value(r.Score).key("nick").value(
            utf8(r.Nick));
        j.key("country").value(utf8(r.Country)).key("city").value(utf8(r.City)).key("R07").value(utf8(r.R07));
        j.key("R08").value(utf8(r.R08)).key("R09").value(utf8(r.R09)).key("R10").value(utf8(r.R10));
        j.endObject();
    }
    j.endArray();
}

// The returned function keeps the name pointer, so the name must outlive it; every caller passes a
// string literal.
Fields number(const char* name, long long n) {
    return [name, n](JsonWriter& j) { j.key(name).value(n); };
}

Fields nothing() {
    return [](JsonWriter&) {};
}

// A result that is a number, -1 on failure.
Done<int> numberResult(const char* name, const Report& report) {
    // Negative numbers mean failure. For example, 12 reports ok with {"place":12}, while -1
    // reports not ok and adds no field.
    return [name, report](int n) { report(n >= 0, n >= 0 ? number(name, n) : nothing()); };
}

// The reply carries only success or failure, so no field follows "ok".
Done<bool> flagResult(const Report& report) {
    return [report](bool ok) { report(ok, nothing()); };
}

// Each entry reads its options, checks them and calls finish, then starts one request whose
// callback calls report with the outcome.
std::map<std::string, Operation> operations() {
    std::map<std::string, Operation> ops;
    ops["register"] = [](Args& a, ServiceClient& c, Report report) {
        TQivUser user;
        user.Nick = required(a, "nick");
        user.Pw = required(a, "pw");
        user.City = required(a, "city");
        const QString code = optional(a, "country", "1-001");
        // The parsed code is stored in its canonical form in Country2, with its short name in
        // Country1; "1-001" is used when --country is absent.
        const auto country = CountryCode::parse(code);
        if (!country)
            throw UsageError("--country must be a country code such as 1-001, not '" + utf8(code) + "'");
        user.Country2 = country->toString();
        user.Country1 = country->names().shortName;
        const QString sex = optional(a, "sex", "M");
        if (sex != QLatin1String("M") && sex != QLatin1String("W"))
            throw UsageError("--sex must be M or W");
        // Only "M" and "W" pass the check above, so front() always has a character to take.
        user.Sex = sex.front();
        user.EMail = required(a, "email");
        // The default is today's date written day.month.year, with two-digit day and month.
        user.DateR = optional(a, "date", QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        // R01 to R03 are always sent as "xxx"; no option sets them.
        user.R01 = user.R02 = user.R03 = QStringLiteral("xxx");
        a.finish();
        c.RegisterAccount(user, [report](RegisterResult r) {
            static const char* const names[] = {"created", "nick taken", "failed"};
            // The result name is picked by the enum's position in `names`, so the order of `names`
            // must follow RegisterResult.
            report(r == RegisterResult::Created,
                   [r](JsonWriter& j) { j.key("result").value(std::string_view(names[int(r)])); });
        });
    };
    ops["read-account"] = [](Args& a, ServiceClient& c, Report report) {
        const QString nick = required(a, "nick"), pw = required(a, "pw");
        a.finish();
        c.ReadAccount(nick, pw, [report](const std::optional<TQivUser>& u) {
            // The optional account is captured by copy into Fields; on failure nothing follows
            // "ok".
            report(u.has_value(), u ? Fields([u](JsonWriter& j) { writeUser(j, *u); }) : nothing());
        });
    };
    ops["read-game-record"] = [](Args& a, ServiceClient& c, Report report) {
        const QString nick = required(a, "nick"), pw = required(a, "pw");
        a.finish();
        c.ReadGameRecord(nick, pw, [report](const std::optional<TQivGame>& g) {
            report(g.has_value(), g ? Fields([g](JsonWriter& j) { writeGame(j, *g); }) : nothing());
        });
    };
    ops["save-game-record"] = [](Args& a, ServiceClient& c, Report report) {
        const QString nick = required(a, "nick"), pw = required(a, "pw");
        TQivGame g;
        // Only --kon and --rating are mandatory; the other counters default to 0 and r2 defaults
        // to "x".
        g.Kon = requiredInteger(a, "kon", 0, kMaxAmount);
        g.Best = int(a.integer("best", -kMaxAmount, kMaxAmount).value_or(0));
        g.Rating = requiredDecimal(a, "rating");
        g.Sessions = int(a.integer("sessions", 0, kMaxAmount).value_or(0));
        g.KonL = int(a.integer("konl", 0, kMaxAmount).value_or(0));
        g.Score = int(a.integer("score", -kMaxAmount, kMaxAmount).value_or(0));
        g.R1 = int(a.integer("r1", -kMaxAmount, kMaxAmount).value_or(0));
        g.R2 = optional(a, "r2", "x");
        a.finish();
        c.SaveGameRecord(nick, pw, g, flagResult(report));
    };
    ops["rating-place"] = [](Args& a, ServiceClient& c, Report report) {
        const double rating = requiredDecimal(a, "rating");
        a.finish();
        c.ReadRatingPlace(rating, numberResult("place", report));
    };
    ops["member-count"] = [](Args& a, ServiceClient& c, Report report) {
        a.finish();
        c.ReadClubMemberCount(numberResult("members", report));
    };
    ops["top-ten"] = [](Args& a, ServiceClient& c, Report report) {
        a.finish();
        c.ReadClubTopTen([report](const std::optional<ClubTopTen>& top) {
            // The Fields are written even on failure. Because value_or supplies an empty list, a
            // failed read prints "lines":[] together with "ok":false.
            report(top.has_value(), [top](JsonWriter& j) {
                j.key("lines").beginArray();
                for (const TQivTop10& t : top.value_or(ClubTopTen{}))
                    if (!t.Nick.isEmpty())
                        j.beginObject()
                            .key("nick")
                            .value(utf8(t.Nick))
                            .key("city")
                            .value(utf8(t.City))
                            .key("country")
                            .value(utf8(t.Country))
                            .key("sex")
                            .value(utf8(QString(t.Sex)))
                            .key("rating")
                            .precise(t.Rating)
                            .endObject();
                j.endArray();
            });
        });
    };
    ops["read-qivs"] = [](Args& a, ServiceClient& c, Report report) {
        const QString nick = required(a, "nick");
        a.finish();
        c.ReadQivs(nick, [report](std::optional<int> q) {
            report(q.has_value(), q ? number("balance", *q) : nothing());
        });
    };
    ops["save-qivs"] = [](Args& a, ServiceClient& c, Report report) {
        const QString nick = required(a, "nick"), pw = required(a, "pw");
        // The amount may be negative; it is only bounded to plus or minus kMaxAmount.
        const int amount = requiredInteger(a, "amount", -kMaxAmount, kMaxAmount);
        a.finish();
        c.SaveQivs(nick, pw, amount, flagResult(report));
    };
    ops["transfer"] = [](Args& a, ServiceClient& c, Report report) {
        const QString nick = required(a, "nick"), pw = required(a, "pw"), to = required(a, "to");
        const int amount = requiredInteger(a, "amount", -kMaxAmount, kMaxAmount);
        a.finish();
        c.TransferQivs(nick, pw, to, amount, [report](TransferResult t) {
            // As with register, the names follow TransferOutcome by position, and balance is added
            // only when the outcome is Done.
            static const char* const names[] = {"done",    "too little money", "unknown recipient",
                                                "refused", "login failed",     "no connect"};
            report(t.outcome == TransferOutcome::Done, [t](JsonWriter& j) {
                j.key("result").value(std::string_view(names[int(t.outcome)]));
                if (t.outcome == TransferOutcome::Done)
                    j.key("balance").value(t.balance);
            });
        });
    };
    ops["read-contact"] = [](Args& a, ServiceClient& c, Report report) {
        const QString nick = required(a, "nick");
        a.finish();
        c.ReadContactInfo(nick, [report](const std::optional<TInfo14>& i) {
            report(i.has_value(), i ? Fields([i](JsonWriter& j) { writeInfo(j, *i); }) : nothing());
        });
    };
    ops["save-contact"] = [](Args& a, ServiceClient& c, Report report) {
        const QString nick = required(a, "nick"), pw = required(a, "pw");
        TInfo14 i;
        // Every contact field is optional and defaults to an empty string, so any omitted field is
        // sent empty.
        i.Name1 = optional(a, "name1");
        i.Name2 = optional(a, "name2");
        i.About = optional(a, "about");
        i.Telephone = optional(a, "telephone");
        i.EMailO = optional(a, "emailo");
        i.WebSite = optional(a, "website");
        i.Skype = optional(a, "skype");
        i.OK = optional(a, "ok");
        i.VK = optional(a, "vk");
        i.Telegram = optional(a, "telegram");
        i.FaceBook = optional(a, "facebook");
        i.Twitter = optional(a, "twitter");
        i.Instagramm = optional(a, "instagramm");
        i.YouTube = optional(a, "youtube");
        a.finish();
        c.SaveContactInfo(nick, pw, i, flagResult(report));
    };
    ops["download-photo"] = [](Args& a, ServiceClient& c, Report report) {
        const QString nick = required(a, "nick"), file = required(a, "out");
        a.finish();
        c.DownloadPhoto(nick, [report, file](const std::optional<QByteArray>& jpeg) {
            bool saved = false;
            if (jpeg) {
                // QSaveFile writes to a temporary file and replaces the target only on commit, so
                // a failed or short write leaves an existing file at that path unchanged.
                QSaveFile out(file);
                saved = out.open(QIODevice::WriteOnly) && out.write(*jpeg) == jpeg->size() && out.commit();
            }
            // The byte count is written only when the file was saved. A reply without a picture,
            // or a failed write, gives ok false and exit 1.
            const qsizetype size = jpeg ? jpeg->size() : 0;
            report(saved, [size, saved](JsonWriter& j) {
                if (saved)
                    j.key("bytes").value(static_cast<long long>(size));
            });
        });
    };
    ops["upload-photo"] = [](Args& a, ServiceClient& c, Report report) {
        const QString nick = required(a, "nick"), pw = required(a, "pw"), path = required(a, "file");
        a.finish();
        // The file is opened and its size checked before anything is sent, so an unreadable file,
        // or one over 1,048,576 bytes, is a usage error with no request made.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPhotoFile)
            throw UsageError("--file must be a readable picture of at most 1 MiB: " + utf8(path));
        c.UploadPhoto(nick, pw, file.readAll(), flagResult(report));
    };
    ops["locator"] = [](Args& a, ServiceClient& c, Report report) {
        a.finish();
        // The client is captured by reference, and its endpoints are read when the Fields run,
        // which happens inside serviceCommand while the client is still alive.
        c.ReadServiceLocator([report, &c](const LocatorResult& r) {
            report(r.read, [r, &c](JsonWriter& j) {
                j.key("chatPaused").value(r.chatPaused).key("worldPaused").value(r.worldPaused);
                j.key("account").value(utf8(c.endpoints().account.toString()));
                j.key("world").value(utf8(c.endpoints().world.toString()));
                j.key("statistics").value(utf8(c.endpoints().statistics.toString()));
            });
        });
    };
    ops["read-world-table"] = [](Args& a, ServiceClient& c, Report report) {
        // The allowed games differ by operation: read-world-place leaves out kGameChat, while the
        // other world operations accept all four.
        const int gid = gidOf(a, {kGameWindows, kGameAndroid, kGameAccount, kGameChat});
        a.finish();
        c.ReadWorldTable(gid, [report](const std::optional<WorldTable>& t) {
            report(t.has_value(), t ? Fields([t](JsonWriter& j) { writeWorldTable(j, *t); }) : nothing());
        });
    };
    ops["read-world-place"] = [](Args& a, ServiceClient& c, Report report) {
        const int gid = gidOf(a, {kGameWindows, kGameAndroid, kGameAccount});
        const QString nick = required(a, "nick"), city = required(a, "city");
        a.finish();
        c.ReadWorldPlace(gid, nick, city, [report](const std::optional<WorldTable>& t) {
            report(t.has_value(), t ? Fields([t](JsonWriter& j) { writeWorldTable(j, *t); }) : nothing());
        });
    };
    ops["world-game-count"] = [](Args& a, ServiceClient& c, Report report) {
        const int gid = gidOf(a, {kGameWindows, kGameAndroid, kGameAccount, kGameChat});
        a.finish();
        c.ReadWorldGameCount(gid, numberResult("count", report));
    };
    ops["submit-world-result"] = [](Args& a, ServiceClient& c, Report report) {
        // The defaults are country 1-001, sex M, score 0, r9 and r10 "#", and an empty pw. Country
        // and sex are sent as given, without the checks that register applies.
        WorldSubmission s;
        s.gid = gidOf(a, {kGameWindows, kGameAndroid, kGameAccount, kGameChat});
        s.nick = required(a, "nick");
        s.city = required(a, "city");
        s.country = optional(a, "country", "1-001");
        s.sex = optional(a, "sex", "M");
        s.score = int(a.integer("score", -kMaxAmount, kMaxAmount).value_or(0));
        s.r9 = optional(a, "r9", "#");
        s.r10 = optional(a, "r10", "#");
        s.pw = optional(a, "pw");
        a.finish();
        c.SubmitWorldResult(s, numberResult("place", report));
    };
    ops["read-statistics"] = [](Args& a, ServiceClient& c, Report report) {
        a.finish();
        c.ReadStatistics([report](const std::optional<TQivStat>& s) {
            // On failure these Fields write nothing, so only "operation" and "ok" appear.
            report(s.has_value(), [s](JsonWriter& j) {
                if (!s)
                    return;
                j.key("stat1").value(s->Stat1).key("stat2").value(s->Stat2).key("stat3").value(s->Stat3);
                j.key("stat4").value(utf8(s->Stat4)).key("statX").array(s->StatX);
                j.key("statY").value(s->StatY).key("statZ").value(utf8(s->StatZ));
            });
        });
    };
    ops["report-start"] = [](Args& a, ServiceClient& c, Report report) {
        // This is a bare flag; when it is absent, false is sent.
        const bool unregistered = a.flag("unregistered");
        a.finish();
        c.ReportStart(unregistered, flagResult(report));
    };
    ops["report-like"] = [](Args& a, ServiceClient& c, Report report) {
        const QString nick = required(a, "nick");
        a.finish();
        c.ReportLike(nick, flagResult(report));
    };
    ops["report-game"] = [](Args& a, ServiceClient& c, Report report) {
        const auto values = a.integers("values", 12, -int(kMaxAmount), int(kMaxAmount));
        a.finish();
        // The missing-values case is checked only after finish, so errors from finish are raised
        // before this one.
        if (!values)
            throw UsageError("report-game needs --values with twelve numbers R1..R12");
        std::array<int, 12> r{};
        std::copy(values->begin(), values->end(), r.begin());
        c.ReportGame(r, flagResult(report));
    };
    ops["news"] = [](Args& a, ServiceClient& c, Report report) {
        a.finish();
        // Success needs a positive count, so a count of 0 gives ok false and exit 1; the news
        // field is written in either case.
        c.ReadNews([report](int n) { report(n > 0, number("news", n)); });
    };
    ops["external-address"] = [](Args& a, ServiceClient& c, Report report) {
        a.finish();
        c.ReadExternalAddress([report](const QString& address) {
            // An empty address means failure, but the address key is still written, holding an
            // empty string.
            report(!address.isEmpty(), [address](JsonWriter& j) { j.key("address").value(utf8(address)); });
        });
    };
    return ops;
}

} // namespace

int serviceCommand(Args& args, std::ostream& out) {
    const auto name = args.word();
    const std::map<std::string, Operation> ops = operations();
    // A missing or unknown operation word leads to a usage error that lists every operation.
    const auto op = name ? ops.find(*name) : ops.end();
    if (op == ops.end())
        throw UsageError(std::string("service needs an operation: ") + kOperations);
    QUrl base = serviceBaseAddress();
    // --service is taken here, before the operation reads its own options, and replaces the
    // built-in base address.
    if (const auto given = args.text("service")) {
        base = QUrl(QString::fromStdString(*given), QUrl::StrictMode);
        if (!base.isValid() || base.host().isEmpty() ||
            (base.scheme() != QLatin1String("http") && base.scheme() != QLatin1String("https")))
            throw UsageError("--service must be an http or https address, not '" + *given + "'");
    }

    // The requests need an event loop; the tests bring their own application.
    std::unique_ptr<QCoreApplication> app;
    // An application is made only when none exists. argc and argv are static because the
    // application keeps references to them for its whole lifetime. app is declared before client
    // and loop, so it is destroyed after both of them.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char program[] = "vexlar4-cli";
        static char* argv[] = {program, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    ServiceClient client(base);
    QEventLoop loop;
    std::optional<bool> succeeded;
    // report may run before the operation returns, so its outcome is kept in `succeeded`. The loop
    // runs only if `succeeded` is still empty; otherwise exec would wait for a quit that has
    // already happened.
    op->second(args, client, [&](bool ok, const Fields& fields) {
        JsonWriter json;
        json.beginObject().key("operation").value(*name).key("ok").value(ok);
        fields(json);
        json.endObject();
        out << json.str() << '\n';
        succeeded = ok;
        loop.quit();
    });
    if (!succeeded)
        loop.exec();
    // Once the loop ends, report has run and set `succeeded`, which gives 0 for ok and 1
    // otherwise.
    return *succeeded ? 0 : 1;
}

} // namespace vexlar::cli
