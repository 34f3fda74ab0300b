// vexlar4: the game a player starts. Opens the main window on the start-up screen; a click or a key shows the
// main menu, where a member of the club (or a new player) sits down at the table.

#include "app/main_window.h"
#include "i18n/languages.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/account_rules/account_rules.h"
#include "net/lan/protocol.h"
#include "records/history.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <cstdio>
#include <optional>

using namespace vexlar;

namespace {

// Reports a command-line problem on standard error, prefixed with the program name, and gives exit
// status 2, which sets these failures apart from the status 1 used after a dialog or a failed
// start-up.
int fail(const QString& message) {
    std::fprintf(stderr, "vexlar4: %s\n", qPrintable(message));
    return 2;
}

// The computer seats' levels from three letters, left, top and right: C classic, E expert.
std::optional<PerSeat<PlayerLevel>> computerLevels(const QString& letters) {
    // One letter is needed for each seat below kPersonSeat, in seat order; any other length is
    // rejected before a letter is read.
    if (letters.size() != kPersonSeat - 1)
        return std::nullopt;
    PerSeat<PlayerLevel> levels;
    for (Seat seat = 1; seat < kPersonSeat; ++seat) {
        // Letters are compared in upper case, so "cEe" gives Classic, Expert, Expert; any letter
        // but C or E rejects the whole string.
        const QChar letter = letters[seat - 1].toUpper();
        if (letter != u'C' && letter != u'E')
            return std::nullopt;
        levels[seat] = letter == u'E' ? PlayerLevel::Expert : PlayerLevel::Classic;
    }
    return levels;
}

} // namespace

int main(int argc, char* argv[]) {
    // The application object has to exist before the parser processes the arguments and before any
    // window or message box is made.
    QApplication app(argc, argv);
    QApplication::setApplicationName("vexlar4");
    QApplication::setApplicationVersion("5.7f");

    // The order of the addOption calls below decides the order in which --help lists the options,
    // so --tour-window comes first and --levels last.
    QCommandLineParser parser;
    parser.setApplicationDescription("Vexlar-Quartet, a card game of orders for four players");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir("data-dir", "Keep the game's files in DIR instead of the usual folder.",
                                     "DIR");
    const QCommandLineOption seed("seed", "Shuffle and choose from the fixed seed S, so that games repeat.",
                                  "S");
    const QCommandLineOption windowSize("window-size",
                                        "Window size K: 1 760x500, 2 the whole screen, 3 990x650, "
                                        "4 1290x850, 5 1520x1000.",
                                        "K");
    const QCommandLineOption language("language",
                                      "Language L: 0..9 or Eng, Rus, Deu, Fra, Spa, Chi, Ita, Cze, "
                                      "Jap, Kor.",
                                      "L");
    const QCommandLineOption autoplay("autoplay",
                                      "The computer plays the person's seat too and answers every "
                                      "window: games run by themselves.");
    const QCommandLineOption quitAfter("quit-after-games", "Close the program after N finished games.", "N");
    const QCommandLineOption screenshots("screenshot-dir",
                                         "Save a PNG of the window at the end of every deal.", "DIR");
    const QCommandLineOption fast("fast",
                                  "Run the table at full speed, without pauses (for tests and demos).");
    const QCommandLineOption optionsTab("options-tab",
                                        "Open tab N (1..9) of the options window; with "
                                        "--screenshot-dir save it as options-N.png and quit.",
                                        "N");
    const QCommandLineOption radioWindow("radio-window",
                                         "Open the radio window; with --screenshot-dir save it as radio.png "
                                         "and quit.");
    const QCommandLineOption lanHost("lan-host",
                                     "Host a LAN table on PORT without dialogs (with --autoplay); the game "
                                     "begins when --lan-clients players have joined.",
                                     "PORT");
    const QCommandLineOption lanJoin(
        "lan-join", "Join the LAN table at ADDRESS:PORT without dialogs (with --autoplay).", "ADDRESS:PORT");
    // The only option with a default value, so parser.value gives "1" when it is not given and its
    // range check further down always runs.
    const QCommandLineOption lanClients(
        "lan-clients", "With --lan-host: the number of players (1..3) to wait for.", "N", "1");
    const QCommandLineOption account("account",
                                     "With --autoplay: log in to the club account NICK:PW (creating it when "
                                     "missing) and play for the global rating; with --account-tab: log in "
                                     "before the window is pictured.",
                                     "NICK:PW");
    const QCommandLineOption tournament(
        "tournament",
        "With --account and --autoplay: take SEAT (1..4) of online table TABLE "
        "(1..10) and play its game.",
        "TABLE:SEAT");
    const QCommandLineOption accountTab("account-tab",
                                        "Open tab N (1..6) of the account window, picture it into the "
                                        "--screenshot-dir and quit.",
                                        "N");
    const QCommandLineOption worldPage(
        "world-page",
        "Open page N (1..7) of the world tables against the configured service; "
        "with --screenshot-dir save it as world-page-N.png; then quit.",
        "N");
    const QCommandLineOption sideWindow(
        "window",
        "Open the window NAME (stats, submit, chat) against the configured service; with --screenshot-dir "
        "save it as window-NAME.png (chat: chat.png) once its data arrived; then quit.",
        "NAME");
    const QCommandLineOption tourWindow(
        "tour-window",
        "Open the tournament's window NAME (lobby, top10) for the account of --account against the "
        "configured service; with --screenshot-dir save it as tour-NAME.png once read; then quit.",
        "NAME");
    parser.addOption(tourWindow);
    parser.addOptions({dataDir, seed, windowSize, language, autoplay, quitAfter, screenshots, fast,
                       optionsTab, radioWindow, lanHost, lanJoin, lanClients, account, tournament, accountTab,
                       worldPage, sideWindow});
    const QCommandLineOption levels("levels",
                                    "The computer players' levels on the left, at the top and on the right, "
                                    "C classic or E expert (such as CEE); kept in the options file.",
                                    "LTR");
    parser.addOption(levels);
    // process handles --help and --version and ends the program on an unknown option by itself;
    // past this line only the values are left to check.
    parser.process(app);

    // Each check below fills one LaunchOptions field and returns at the first bad value, so
    // options after a failing one are not looked at.
    LaunchOptions launch;
    if (parser.isSet(seed)) {
        bool ok = false;
        // ok stays false for anything that is not a whole number fitting an unsigned 64-bit value.
        launch.seed = parser.value(seed).toULongLong(&ok);
        if (!ok)
            return fail("--seed needs a whole number, not '" + parser.value(seed) + "'");
    }
    if (parser.isSet(windowSize)) {
        bool ok = false;
        launch.windowSize = parser.value(windowSize).toInt(&ok);
        // Non-numbers and sizes outside 1..5 are refused alike; the same pattern guards
        // --options-tab (1..9), --account-tab (1..6) and --world-page (1..7).
        if (!ok || launch.windowSize < 1 || launch.windowSize > 5)
            return fail("--window-size needs 1 to 5, not '" + parser.value(windowSize) + "'");
    }
    if (parser.isSet(language)) {
        // languageByName signals a name it does not know with a negative value.
        launch.language = languageByName(parser.value(language));
        if (launch.language < 0)
            return fail("unknown --language '" + parser.value(language) + "'");
    }
    if (parser.isSet(levels)) {
        // An empty optional from computerLevels means a wrong length or a wrong letter.
        launch.levels = computerLevels(parser.value(levels));
        if (!launch.levels)
            return fail("--levels needs three letters C or E, such as CEE, not '" + parser.value(levels) +
                        "'");
    }
    if (parser.isSet(quitAfter)) {
        bool ok = false;
        launch.quitAfterGames = parser.value(quitAfter).toInt(&ok);
        if (!ok || launch.quitAfterGames < 1)
            return fail("--quit-after-games needs a number of games, not '" + parser.value(quitAfter) + "'");
    }
    if (parser.isSet(optionsTab)) {
        bool ok = false;
        launch.optionsTab = parser.value(optionsTab).toInt(&ok);
        if (!ok || launch.optionsTab < 1 || launch.optionsTab > 9)
            return fail("--options-tab needs 1 to 9, not '" + parser.value(optionsTab) + "'");
    }
    if (parser.isSet(accountTab)) {
        bool ok = false;
        launch.accountTab = parser.value(accountTab).toInt(&ok);
        if (!ok || launch.accountTab < 1 || launch.accountTab > 6)
            return fail("--account-tab needs 1 to 6, not '" + parser.value(accountTab) + "'");
    }
    if (parser.isSet(account)) {
        const QString value = parser.value(account);
        // The value is cut at the first colon: "abc:de:fg" gives the nick "abc" and the password
        // "de:fg", which the password rule then judges; the whole string is kept, not the two
        // parts.
        const qsizetype colon = value.indexOf(u':');
        if (colon < 0 || checkAccountField(AccountField::Nick, value.left(colon)) != FieldCheck::Valid ||
            checkAccountField(AccountField::Password, value.mid(colon + 1)) != FieldCheck::Valid)
            return fail("--account needs NICK:PW by the club's rules (a nick of 2 to 12 and a password of 4 "
                        "to 12 Latin letters, digits or ! ( ) , - . @ _), not '" +
                        value + "'");
        launch.account = value;
    }
    if (parser.isSet(worldPage)) {
        bool ok = false;
        launch.worldPage = parser.value(worldPage).toInt(&ok);
        if (!ok || launch.worldPage < 1 || launch.worldPage > 7)
            return fail("--world-page needs 1 to 7, not '" + parser.value(worldPage) + "'");
    }
    if (parser.isSet(sideWindow)) {
        launch.window = parser.value(sideWindow);
        // The comparison is case-sensitive, so only the exact lower-case names pass and "Stats" is
        // refused.
        if (launch.window != u"stats" && launch.window != u"submit" && launch.window != u"chat")
            return fail("--window needs stats, submit or chat, not '" + launch.window + "'");
    }
    if (parser.isSet(tourWindow)) {
        launch.tourWindow = parser.value(tourWindow);
        if (launch.tourWindow != u"lobby" && launch.tourWindow != u"top10")
            return fail("--tour-window needs lobby or top10, not '" + launch.tourWindow + "'");
    }
    if (parser.isSet(lanHost)) {
        const auto port = lan::parsePort(parser.value(lanHost));
        if (!std::holds_alternative<quint16>(port))
            return fail("--lan-host needs a port 1 to 65535, not '" + parser.value(lanHost) + "'");
        launch.lanHostPort = std::get<quint16>(port);
    }
    if (parser.isSet(lanJoin)) {
        const QString value = parser.value(lanJoin);
        const qsizetype colon = value.lastIndexOf(u':');
        if (colon < 0 || lan::checkAddress(value.left(colon)) ||
            !std::holds_alternative<quint16>(lan::parsePort(value.mid(colon + 1))))
            return fail("--lan-join needs ADDRESS:PORT such as 127.0.0.1:25666, not '" + value + "'");
        launch.lanJoin = value;
    }
    // A valid --lan-host leaves a port of at least 1, so this catches both options given together.
    if (launch.lanHostPort > 0 && !launch.lanJoin.isEmpty())
        return fail("--lan-host and --lan-join exclude each other");
    {
        bool ok = false;
        launch.lanClients = parser.value(lanClients).toInt(&ok);
        if (!ok || launch.lanClients < 1 || launch.lanClients > lan::kMaxClients)
            return fail("--lan-clients needs 1 to 3, not '" + parser.value(lanClients) + "'");
    }
    if (parser.isSet(tournament)) {
        // Exactly two parts are needed: "3:2" takes table 3, seat 2, while "3" or "3:2:1" leaves
        // both flags false and fails.
        const QStringList parts = parser.value(tournament).split(u':');
        bool tableOk = false;
        bool seatOk = false;
        if (parts.size() == 2) {
            launch.tournamentTable = parts[0].toInt(&tableOk);
            launch.tournamentSeat = parts[1].toInt(&seatOk);
        }
        if (!tableOk || !seatOk || launch.tournamentTable < 1 || launch.tournamentTable > 10 ||
            launch.tournamentSeat < 1 || launch.tournamentSeat > 4)
            return fail("--tournament needs TABLE:SEAT, a table 1 to 10 and a seat 1 to 4, not '" +
                        parser.value(tournament) + "'");
    }
    // autoplay is read only now because the rules below combine several options rather than
    // checking one.
    launch.autoplay = parser.isSet(autoplay);
    // A tournament game needs both --account and --autoplay, and is refused whenever
    // lanAutomated() holds.
    if (launch.tournamentTable > 0 && (!launch.autoplay || launch.account.isEmpty() || launch.lanAutomated()))
        return fail("--tournament runs with --account and --autoplay (without a LAN table)");
    if (launch.lanAutomated() && !launch.autoplay)
        return fail("--lan-host and --lan-join run with --autoplay");
    // An account is accepted with --autoplay, or to log in for --account-tab or --tour-window;
    // whenever lanAutomated() holds it is refused.
    if (!launch.account.isEmpty() &&
        ((!launch.autoplay && launch.accountTab == 0 && launch.tourWindow.isEmpty()) ||
         launch.lanAutomated()))
        return fail("--account runs with --autoplay (without a LAN table), --account-tab or --tour-window");
    launch.fast = parser.isSet(fast);
    launch.radioWindow = parser.isSet(radioWindow);
    // value gives an empty string when --screenshot-dir is absent.
    launch.screenshotDir = parser.value(screenshots);

    // When --data-dir is absent an empty string is passed and resolve picks the folders.
    const GameFolders folders = GameFolders::resolve(parser.value(dataDir));
    // The very first start makes the game folder with fresh player files, as an installer would.
    if (!folders.prepareFirstStart(QLocale::system().language() == QLocale::Russian)) {
        const QString message =
            "Cannot create the game folder " + QDir::toNativeSeparators(folders.gameDir());
        if (launch.autoplay)
            return fail(message);
        QMessageBox::critical(nullptr, "Vexlar-Quartet", message);
        return 1;
    }
    // One program per game folder, for as long as it runs.
    const GameFolderClaim claim = folders.claim();
    // Another program holds this folder: the language is set first from the options file, the club
    // file and --language, so that Phrase gives the message in the player's language.
    if (claim.heldByAnother) {
        SetLanguage(startUpLanguage(ReadOptions(folders.optionsFile()).general.language, folders.clubFile(),
                                    launch.language));
        const QString message =
            Phrase(phrase_row::alreadyRunning) + " \"" + QDir::toNativeSeparators(folders.gameDir()) + "\"!";
        if (launch.autoplay)
            return fail(message);
        QMessageBox::critical(nullptr, languageEntry(Language()).productTitle.toString(), message);
        return 1;
    }
    // Rewrites killed before their rename left temporary files; nobody else writes here now.
    folders.removeLeftoverTemporaries();
    removeLeftoverHistoryTemporaries(folders.historyDir());

    // The window takes the folders and the parsed options; startUp returning false ends the
    // program with status 1 before the event loop starts.
    TForm1 window(folders, launch);
    window.show();
    if (!window.startUp())
        return 1;
    // exec runs the event loop until the application quits, and its result becomes the exit
    // status.
    return QApplication::exec();
}
