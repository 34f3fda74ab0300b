/*
 * Implements the history, players and options commands over the program's own files. Each command
 * takes its action word and options from Args, turns unusable input into a UsageError, and then
 * hands the file to the records or settings layer. It prints one JSON object on one line and
 * returns 0. File arguments go through requireFile first, so the readers only get paths that exist
 * and can be read. Whether the content itself is right comes back inside the JSON answer, not as
 * an exit code.
 */
#include "file_commands.h"

#include "json_writer.h"
#include "records/history.h"
#include "settings/options.h"
#include "settings/player_file.h"
#include "settings/player_name.h"
#include "settings/scrambler.h"
#include "settings/text_file.h"

#include <QDateTime>
#include <cmath>
#include <map>
#include <ostream>

namespace vexlar::cli {
namespace {

// QString::toStdString yields UTF-8, and JsonWriter passes bytes from 0x80 up through unchanged,
// so non-ASCII text survives into the output.
std::string utf8(const QString& s) {
    return s.toStdString();
}

// Takes the next positional word; if there is none, the usage error names `what`, for example
// "missing history file".
std::string requireWord(Args& args, const char* what) {
    const auto w = args.word();
    if (!w)
        throw UsageError(std::string("missing ") + what);
    return *w;
}

// A file argument that names nothing, or something that cannot be read, is a bad argument (exit 2); a file
// that is there and not correct is an answer ({"valid":false}). What is not a regular file is not correct.
std::string requireFile(Args& args, const char* what) {
    const std::string file = requireWord(args, what);
    // The file is read here only to learn its status; the lines are dropped, and the command later
    // reads the file again through its own reader.
    switch (readFileLines(QString::fromStdString(file)).status) {
    case FileStatus::Missing:
        throw UsageError("no such file '" + file + "'");
    case FileStatus::Unreadable:
        throw UsageError("cannot read '" + file + "'");
    case FileStatus::Read:
    // NotOurs passes so that a file of the wrong kind is answered with valid or correct false
    // instead of exit 2.
    case FileStatus::NotOurs:
        break;
    }
    return file;
}

// history validate FILE
int historyValidate(Args& args, std::ostream& out) {
    const std::string file = requireFile(args, "history file");
    args.finish();
    const HistoryFileInfo info = validateHistoryFile(QString::fromStdString(file));
    JsonWriter json;
    json.beginObject()
        .key("valid")
        .value(info.valid)
        .key("games")
        .value(info.valid ? info.games : 0)
        .endObject();
    out << json.str() << '\n';
    return 0;
}

// history append --dir DIR --name NAME --result R --rating X --kind L|A|T|N
int historyAppend(Args& args, std::ostream& out) {
    const auto dir = args.text("dir");
    const auto name = args.text("name");
    // Bounded to plus or minus 999,999,999, which fits in int, so the int(*result) cast below
    // cannot overflow.
    const auto result = args.integer("result", -999'999'999, 999'999'999);
    const auto rating = args.text("rating");
    const auto kind = args.text("kind");
    args.finish();
    // Every option is mandatory, and one message covers any that are missing.
    if (!dir || !name || !result || !rating || !kind)
        throw UsageError("history append needs --dir, --name, --result, --rating and --kind");
    const QString playerName = QString::fromStdString(*name);
    if (!isAcceptablePlayerName(playerName))
        throw UsageError("--name must not be blank or hold control characters such as line feeds");
    bool ok = false;
    const double r = QByteArray::fromStdString(*rating).toDouble(&ok);
    // NaN and infinity are refused, and so are magnitudes above a million; for example, "2e6"
    // parses but is rejected here.
    if (!ok || !std::isfinite(r) || r < -1e6 || r > 1e6)
        throw UsageError("--rating must be a decimal number, not '" + *rating + "'");
    static const std::map<std::string, GameKind> kKinds{{"L", GameKind::Local},
                                                        {"A", GameKind::ClubAccount},
                                                        {"T", GameKind::Tournament},
                                                        {"N", GameKind::Lan}};
    // The lookup is case-sensitive, so "T" gives GameKind::Tournament while "t" is refused.
    const auto k = kKinds.find(*kind);
    if (k == kKinds.end())
        throw UsageError("--kind must be L, A, T or N, not '" + *kind + "'");
    const HisStr record{playerName, 1, int(*result), r, k->second};
    // The current local time goes in with the record, and the path that was written comes back in
    // the result for the JSON answer.
    const HistoryWriteResult written =
        appendToHistory(QString::fromStdString(*dir), record, QDateTime::currentDateTime());
    // A failed write throws instead of printing JSON, so no output line is written in that case.
    if (!written.ok)
        throw std::runtime_error("Cann`t save history!");
    JsonWriter json;
    json.beginObject().key("file").value(utf8(written.path)).endObject();
    out << json.str() << '\n';
    return 0;
}

} // namespace

int historyCommand(Args& args, std::ostream& out) {
    // The action word comes before any options; anything other than validate or append is a usage
    // error.
    const std::string action = requireWord(args, "history action: validate or append");
    if (action == "validate")
        return historyValidate(args, out);
    if (action == "append")
        return historyAppend(args, out);
    throw UsageError("unknown history action '" + action + "'");
}

// players check FILE
int playersCommand(Args& args, std::ostream& out) {
    const std::string action = requireWord(args, "players action: check");
    if (action != "check")
        throw UsageError("unknown players action '" + action + "'");
    // The action is checked before the file, so "players foo" reports the unknown action even when
    // no file argument follows.
    const std::string file = requireFile(args, "player file");
    args.finish();
    const PlayerFileCheck check = CheckPlayerFile(QString::fromStdString(file));
    // Only the Correct status counts as correct, but the label and the russian flag are written
    // whatever the status is.
    const bool correct = check.status == PlayerFileCheck::Status::Correct;
    JsonWriter json;
    json.beginObject().key("correct").value(correct).key("label").value(check.label.toStdString());
    json.key("russian").value(check.russian).endObject();
    out << json.str() << '\n';
    return 0;
}

// options show FILE
int optionsCommand(Args& args, std::ostream& out) {
    const std::string action = requireWord(args, "options action: show");
    if (action != "show")
        throw UsageError("unknown options action '" + action + "'");
    const std::string file = requireFile(args, "options file");
    args.finish();
    // Keys come out in a fixed order: general flags first, then deck, rules, fonts, network,
    // player and recording settings. JsonWriter never sorts, so that order is what readers of the
    // output see.
    const Options o = ReadOptions(QString::fromStdString(file));
    const GeneralFlags& g = o.general;
    JsonWriter json;
    json.beginObject();
    json.key("language").value(g.language).key("soundMusic").value(g.soundMusic);
    json.key("gifAnimation").value(g.gifAnimation).key("flyCards").value(g.flyCards);
    json.key("clubColumn").value(g.clubColumn).key("lanMode").value(g.lanMode);
    json.key("ownCursors").value(g.ownCursors).key("flightSpeed").value(g.flightSpeed);
    json.key("windowSize").value(g.windowSize).key("statsRegistered").value(g.statsRegistered);
    json.key("statsListed").value(g.statsListed).key("radioSource").value(g.radioSource);
    json.key("titleColour").value(g.titleColour).key("newButtons").value(g.newButtons);
    json.key("packWindowBackgrounds")
        .value(g.packWindowBackgrounds)
        .key("sideTitleStyle")
        .value(g.sideTitleStyle);
    json.key("menuDesign2").value(g.menuDesign2).key("tableDesign2").value(g.tableDesign2);
    json.key("touchButtons").value(g.touchButtons).key("touchCards").value(g.touchCards);
    json.key("faceDeck").value(o.faceDeck).key("backSet").value(o.backSet);
    json.key("backAlwaysOne").value(o.backAlwaysOne);
    json.key("doubleDarkScore")
        .value(o.rules.doubleDarkScore)
        .key("showCardsAtEnd")
        .value(o.rules.showCardsAtEnd)
        .key("autoCollect")
        .value(o.autoCollect);
    json.key("fontNames").beginArray();
    for (const QString& f : o.fontNames)
        json.value(utf8(f));
    // fontSizes goes through the array template, which calls value on each element; fontNames
    // needs its own loop because each QString must first be converted.
    json.endArray().key("fontSizes").array(o.fontSizes);
    json.key("lanAddress").value(utf8(o.lanAddress)).key("lanPort").value(o.lanPort);
    json.key("backgroundPattern")
        .value(o.backgroundPattern)
        .key("backgroundColour")
        .value(o.backgroundColour);
    json.key("playerName").value(utf8(o.playerName));
    // Both stored paths are held scrambled in the options and are unscrambled, each with its own
    // key, before output; the other strings are written as stored.
    json.key("worldTopTenPath").value(utf8(unscramble(o.worldTopTenPath, kWorldTopTenKey)));
    json.key("nickname").value(utf8(o.nickname)).key("countryCode").value(utf8(o.countryCode));
    // gender is a single character, wrapped in a QString so that it comes out as a one-character
    // JSON string.
    json.key("city").value(utf8(o.city)).key("gender").value(utf8(QString(o.gender)));
    json.key("statisticsPath").value(utf8(unscramble(o.statisticsPath, kStatisticsKey)));
    json.key("gifRecording").value(o.gifRecording).key("gifCapture").value(o.gifCapture);
    json.key("gifDelayMs").value(o.gifDelayMs).key("chainComplete").value(o.chainComplete);
    json.endObject();
    out << json.str() << '\n';
    return 0;
}

} // namespace vexlar::cli
