// vexlar4-cli as a user runs it: JSON on standard output, exit code 2 and one line on bad arguments.
#include "cli/cli.h"
#include "disk_faults.h"
#include "records/history.h"
#include "settings/options.h"
#include "settings/player_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>
#include <sys/stat.h>

namespace {

// Everything one call gives back: its exit code and the full text written to standard output and
// standard error.
struct Run {
    int code = 0;
    std::string out;
    std::string err;
};

// Passes the arguments as they stand, starting with the command word, and captures both streams in
// string streams, so each test sees exactly what that one call wrote.
Run run(const QStringList& args) {
    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    std::ostringstream out, err;
    const int code = vexlar::cli::run(argv, out, err);
    return {code, out.str(), err.str()};
}

// A parse failure only warns and returns an empty object, so later key lookups give undefined
// values and the comparisons fail instead of crashing.
QJsonObject json(const std::string& line) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", line.c_str());
    return doc.object();
}

// A missing or unopenable file reads as an empty array, which can still be compared with a
// before-image.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds a history append with a fixed result, rating and kind; callers vary only the folder and
// the player name.
QStringList appendArgs(const QString& dir, const QString& name) {
    return {"history",  "append", "--dir",    dir,   "--name", name,
            "--result", "42",     "--rating", "1.5", "--kind", "L"};
}

// A value that is not an array gives an empty list, which then fails the size checks.
QList<int> ints(const QJsonValue& v) {
    QList<int> out;
    for (const QJsonValue& x : v.toArray())
        out << x.toInt();
    return out;
}

} // namespace

// Every slot calls the CLI in this process through run(), then checks the exit code and what was
// written to each stream.
class TestCli : public QObject {
    Q_OBJECT

private slots:
    void score_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        // Each relative value is four times the player's raw score minus the sum of all four: the
        // raw sum here is 10, so 4 × 10 − 10 = 30 and 4 × (−10) − 10 = −50, and the four always
        // total zero.
        QTest::newRow("deal 1 by default")
            << QStringList{"score", "--orders", "1,0,0,1", "--tricks", "1,0,0,0"}
            << "{\"raw\":[10,5,5,-10],\"relative\":[30,10,10,-50]}\n";
        // Order 2 with 2 taken gives 20, order 0 with 0 gives 5, order 1 with 2 gives 2, and order
        // 3 with 2 gives −10; the raw sum is 17, so 4 × 20 − 17 = 63.
        QTest::newRow("the README's example")
            << QStringList{"score", "--orders", "2,0,1,3", "--tricks", "2,0,2,2", "--deal", "6"}
            << "{\"raw\":[20,5,2,-10],\"relative\":[63,3,-9,-57]}\n";
        // With the same orders and tricks on deal 10, --double-dark makes every raw score twice
        // the row above, and so every relative value too.
        QTest::newRow("dark deal doubled") << QStringList{"score",   "--orders", "2,0,1,3", "--tricks",
                                                          "2,0,2,2", "--deal",   "10",      "--double-dark"}
                                           << "{\"raw\":[40,10,4,-20],\"relative\":[126,6,-18,-114]}\n";
        // The --option=value form is accepted as well as two separate words; the raw sum here is
        // 16, so 4 × 1 − 16 = −12.
        QTest::newRow("option=value form") << QStringList{"score", "--orders=0,0,0,0", "--tricks=1,0,0,0"}
                                           << "{\"raw\":[1,5,5,5],\"relative\":[-12,4,4,4]}\n";
    }
    void score() {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        const Run r = run(args);
        QCOMPARE(r.code, 0);
        // Compared as exact text, so key order, spacing and the trailing line feed all count.
        QCOMPARE(QString::fromStdString(r.out), out);
    }

    void deal() {
        const Run r = run({"deal", "--games-played", "1", "--deal", "7", "--seed", "5"});
        QCOMPARE(r.code, 0);
        const QJsonObject o = json(r.out);
        // QJsonObject returns its keys sorted, so this checks the exact set of keys, not the order
        // they were written in.
        QCOMPARE(o.keys(), (QStringList{"deck", "firstSeat", "hands"}));
        QCOMPARE(o["firstSeat"].toInt(), 1); // ((1 + 7) mod 4) + 1
        QSet<QString> deck;
        for (const QJsonValue& c : o["deck"].toArray())
            deck.insert(c.toString());
        // Twenty-four distinct cards: any repeated card in the deck would make the set smaller.
        QCOMPARE(deck.size(), 24);
        const QJsonArray hands = o["hands"].toArray();
        QCOMPARE(hands.size(), 4);
        // Seat 4 receives deck positions 1 to 6, seat 2 positions 7 to 12.
        auto cardsOf = [](const QJsonArray& a, int from, int n) {
            QSet<QString> s;
            for (int i = from; i < from + n; ++i)
                s.insert(a[i].toString());
            return s;
        };
        QCOMPARE(cardsOf(hands[3].toArray(), 0, 6), cardsOf(o["deck"].toArray(), 0, 6));
        QCOMPARE(cardsOf(hands[1].toArray(), 0, 6), cardsOf(o["deck"].toArray(), 6, 6));
        QSet<QString> dealt;
        for (const QJsonValue& h : hands) {
            // Deal 7 gives each of the four hands six cards.
            QCOMPARE(h.toArray().size(), 6);
            for (const QJsonValue& c : h.toArray())
                dealt.insert(c.toString());
        }
        // Four hands of six make 24 cards, so equality with the 24-card deck leaves no room for a
        // card dealt twice or left out.
        QCOMPARE(dealt, deck);
        // The same seed gives the same deal.
        QCOMPARE(run({"deal", "--games-played", "1", "--deal", "7", "--seed", "5"}).out, r.out);
    }

    void play() {
        const Run r = run({"play", "--games", "2", "--seed", "8"});
        QCOMPARE(r.code, 0);
        // SkipEmptyParts drops the empty piece after the last line feed, leaving only the JSON
        // lines.
        QStringList lines = QString::fromStdString(r.out).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3); // two games and the summary
        // takeLast removes the summary, so the loop and the repeat comparison see only the game
        // lines.
        QCOMPARE(json(lines.takeLast().toStdString())["summary"].toObject()["games"].toInt(), 2);
        for (const QString& line : lines) {
            const QJsonObject game = json(line.toStdString());
            const QJsonArray deals = game["deals"].toArray();
            QCOMPARE(deals.size(), 16);
            int tricks = 0;
            for (const QJsonValue& d : deals) {
                const QList<int> totals = ints(d["totals"]);
                QCOMPARE(totals.size(), 4);
                // Each deal's totals must add up to zero across the four seats.
                QCOMPARE(std::accumulate(totals.begin(), totals.end(), 0), 0);
                const QList<int> t = ints(d["tricks"]);
                tricks += std::accumulate(t.begin(), t.end(), 0);
            }
            // The tricks over all 16 deals of a game add up to 66, and the game's own tricksPlayed
            // must report the same.
            QCOMPARE(tricks, 66);
            QCOMPARE(game["tricksPlayed"].toInt(), 66);
        }
        // The same seed plays the same games (the summary's times may differ).
        QStringList again =
            QString::fromStdString(run({"play", "--games", "2", "--seed", "8"}).out).split('\n');
        // This split keeps empty pieces, but the first two pieces are still the game lines; only
        // those are compared because the summary may change between runs.
        QCOMPARE(again.mid(0, 2), lines);
    }

    // The tiles of a day: the date with its sign, the year, then each holiday with its hint.
    void calendar_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        // First a date tile, then a year tile, then one holiday tile per entry of the day; the
        // language field gives the chosen language in its short form.
        QTest::newRow("an anniversary")
            << QStringList{"calendar", "--date", "2026-05-09"}
            << "{\"date\":\"2026-05-09\",\"language\":\"Eng\",\"tiles\":["
               "{\"tile\":\"date\",\"day\":9,\"month\":\"May\",\"sunday\":false,"
               "\"picture\":\"R_02\",\"hint\":\"Taurus\"},"
               "{\"tile\":\"year\",\"picture\":\"R_VOSHORS\",\"hint\":\"Year Of The Horse\"},"
               "{\"tile\":\"holiday\",\"picture\":\"R_RUSORDN\",\"hint\":\"Victory day in "
               "Great Patriotic war (81-th anniversary, Russian Festival)\"}]}\n";
        QTest::newRow("Orthodox Easter, a Sunday, in Russian")
            << QStringList{"calendar", "--date", "2026-04-12", "--language", "rus"}
            << "{\"date\":\"2026-04-12\",\"language\":\"Rus\",\"tiles\":["
               "{\"tile\":\"date\",\"day\":12,\"month\":\"Апреля\",\"sunday\":true,\"picture\":\"R_01\","
               "\"hint\":\"Овен\"},"
               "{\"tile\":\"year\",\"picture\":\"R_VOSHORS\",\"hint\":\"Год Лошади\"},"
               "{\"tile\":\"holiday\",\"picture\":\"R_RUSFLAG\",\"hint\":\"День космонавтики (Праздник "
               "России)\"},"
               "{\"tile\":\"holiday\",\"picture\":\"R_PASHA00\",\"hint\":\"Пасха (Православный "
               "праздник)\"}]}\n";
        // --language takes a number as well as a name, and 2 selects German here; a day without
        // holidays still gets the date and year tiles.
        QTest::newRow("no holidays, language by number")
            << QStringList{"calendar", "--date", "2026-03-03", "--language", "2"}
            << "{\"date\":\"2026-03-03\",\"language\":\"Deu\",\"tiles\":["
               "{\"tile\":\"date\",\"day\":3,\"month\":\"März\",\"sunday\":false,\"picture\":\"R_12\","
               "\"hint\":\"Fische\"},"
               "{\"tile\":\"year\",\"picture\":\"R_VOSHORS\",\"hint\":\"Jahr des Pferdes\"}]}\n";
    }
    void calendar() {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        const Run r = run(args);
        QCOMPARE(r.code, 0);
        QCOMPARE(QString::fromStdString(r.out), out);
    }

    // The options file as the tool reads it, the automatic collection of tricks among the rules.
    void optionsShow() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Vexlar4.ini");
        // Changes one top-level option and one rule from the defaults, so the output must carry
        // both.
        vexlar::Options options = vexlar::defaultOptions();
        options.autoCollect = true;
        options.rules.showCardsAtEnd = false;
        QVERIFY(vexlar::WriteOptions(path, options));
        const Run r = run({"options", "show", path});
        QCOMPARE(r.code, 0);
        const QJsonObject shown = json(r.out);
        QCOMPARE(shown["autoCollect"].toBool(), true);
        QCOMPARE(shown["showCardsAtEnd"].toBool(), false);
    }

    // The file commands answer for a file that is there: damaged, or not a regular file at all (a named pipe
    // is answered at once, not waited on).
    void fileCommands_data() {
        QTest::addColumn<QString>("command"); // "history validate", ...
        QTest::addColumn<QString>("what");    // "good", "damaged", "pipe", "folder"
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("value");
        // Four kinds of file for each of two commands make eight rows, plus one for options; only
        // a good file answers true, and each command reports under its own key.
        for (const QString what : {"good", "damaged", "pipe", "folder"}) {
            const bool good = what == "good";
            QTest::addRow("history, %s", qPrintable(what)) << "history validate" << what << "valid" << good;
            QTest::addRow("players, %s", qPrintable(what)) << "players check" << what << "correct" << good;
        }
        QTest::addRow("options, pipe") << "options show"
                                       << "pipe"
                                       << "chainComplete" << false;
    }
    void fileCommands() {
        QFETCH(QString, command);
        QFETCH(QString, what);
        QFETCH(QString, key);
        QFETCH(bool, value);
        QTemporaryDir dir;
        const QString path = dir.filePath("file");
        // Good and damaged files start as real output: the CLI's own history append, or a fresh
        // player file.
        if (what == "good" || what == "damaged") {
            if (command.startsWith("history")) {
                QCOMPARE(run(appendArgs(dir.path(), "Ann")).code, 0);
                // The append writes to the path historyFilePath gives for index 1; renaming it to
                // the row's path lets every kind of file share one path.
                QVERIFY(QFile::rename(vexlar::historyFilePath(dir.path(), 1), path));
            } else {
                QVERIFY(vexlar::PlayerFile::fresh(false).save(path));
            }
            if (what == "damaged") {
                // ReadWrite opens without truncating, so the seek and write replace the single
                // byte at offset 3 and keep the rest.
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadWrite));
                f.seek(3);
                f.write("!");
            }
        } else if (what == "pipe") {
            // No writer ever opens this pipe, so a tool that opened it for reading and waited
            // would hang the test.
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        // The command words are split on spaces and the path goes last; a file that is there gets
        // exit 0 and its verdict in JSON, whatever its state.
        const Run r = run(command.split(' ') + QStringList{path});
        QCOMPARE(r.code, 0);
        QCOMPARE(json(r.out)[key].toBool(), value);
    }

    // A file that is there but may not be read is a bad argument too, not a damaged file.
    void anUnreadableFileIsABadArgument() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Vexlar4.clb");
        // Mode 0200 gives the owner write access but not read access; a privileged process could
        // read the file anyway, so the save, the chmod and the run all happen inside
        // runWithoutPrivileges.
        const auto refused = vexlar::test::runWithoutPrivileges(dir.path(), [&] {
            if (!vexlar::PlayerFile::fresh(false).save(path) ||
                ::chmod(QFile::encodeName(path).constData(), 0200) != 0)
                return false;
            const Run r = run({"players", "check", path});
            return r.code == 2 && r.out.empty() && QString::fromStdString(r.err).contains("cannot read");
        });
        // The outer optional must hold a value and that value must be true; either failing fails
        // the test.
        QVERIFY(refused.has_value());
        QVERIFY(*refused);
    }

    // A name with a line feed would cut its history line and lose the whole file: refused before anything
    // is written.
    void aNameWithALineFeedWritesNothing() {
        QTemporaryDir dir;
        // The first append creates the history with one game, a baseline for the bytes and the
        // game count.
        QCOMPARE(run(appendArgs(dir.path(), "Ann")).code, 0);
        const QByteArray before = bytesOf(vexlar::historyFilePath(dir.path(), 1));
        const Run r = run(appendArgs(dir.path(), "Ann\nBob"));
        // Exit 2 is the bad-argument code; after it the file's bytes and its game count must both
        // match the baseline.
        QCOMPARE(r.code, 2);
        QCOMPARE(bytesOf(vexlar::historyFilePath(dir.path(), 1)), before);
        QCOMPARE(vexlar::validateHistoryFile(vexlar::historyFilePath(dir.path(), 1)).games, 1);
    }

    // On a full disk "history append" fails (exit 1, "Cann`t save history!") and the history keeps its games
    // (a small tmpfs; needs root, else the test skips).
    void historyAppendOnAFullDisk() {
        QTemporaryDir root;
        // TinyFilesystem mounts a small tmpfs under the temporary folder; if it cannot, the test
        // is skipped instead of failed.
        vexlar::test::TinyFilesystem disk(root.filePath("disk"));
        if (!disk.mounted())
            QSKIP("cannot mount a tmpfs here (needs root)");
        const QString dir = root.filePath("disk/History");
        // Three games are written while there is still space, so the failing fourth has content to
        // keep.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(run(appendArgs(dir, "Ann")).code, 0);
        const QByteArray before = bytesOf(vexlar::historyFilePath(dir, 1));
        // fill() must succeed, so that the failure below comes from lack of space.
        QVERIFY(disk.fill());
        const Run r = run(appendArgs(dir, "Ann"));
        // Exit 1 marks a failure while acting, as opposed to exit 2 for a bad argument.
        QCOMPARE(r.code, 1);
        QVERIFY2(QString::fromStdString(r.err).contains("Cann`t save history!"), r.err.c_str());
        QCOMPARE(bytesOf(vexlar::historyFilePath(dir, 1)), before);
        QCOMPARE(vexlar::validateHistoryFile(vexlar::historyFilePath(dir, 1)).games, 3);
    }

    // Each row names a text that the one-line error must contain, usually the offending option,
    // value or word.
    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("no command") << QStringList{} << "usage";
        QTest::newRow("unknown command") << QStringList{"fly"} << "fly";
        QTest::newRow("unknown option") << QStringList{"play", "--games", "1", "--fast"} << "--fast";
        QTest::newRow("missing value") << QStringList{"play", "--games"} << "--games";
        QTest::newRow("not a number") << QStringList{"play", "--games", "two"} << "two";
        QTest::newRow("zero games") << QStringList{"play", "--games", "0"} << "--games";
        QTest::newRow("deal 17") << QStringList{"deal", "--games-played", "1", "--deal", "17"} << "--deal";
        QTest::newRow("negative seed")
            << QStringList{"deal", "--games-played", "1", "--deal", "1", "--seed", "-4"} << "--seed";
        QTest::newRow("three orders")
            << QStringList{"score", "--orders", "1,2,3", "--tricks", "1,0,0,0"} << "--orders";
        QTest::newRow("order out of range")
            << QStringList{"score", "--orders", "1,2,3,7", "--tricks", "1,0,0,0"} << "--orders";
        QTest::newRow("score without tricks") << QStringList{"score", "--orders", "1,2,3,0"} << "--tricks";
        // A deal's tricks are its cards, and nobody orders more than he holds.
        QTest::newRow("tricks above the deal's cards")
            << QStringList{"score", "--orders", "2,0,1,3", "--tricks", "2,0,2,2"} << "--tricks";
        // On deal 6 the tricks must total six, as in the README row of score_data, but 1,1,1,1
        // totals four; the row above gives six tricks on the default deal.
        QTest::newRow("tricks below the deal's cards")
            << QStringList{"score", "--orders", "0,0,0,0", "--tricks", "1,1,1,1", "--deal", "6"}
            << "--tricks";
        QTest::newRow("order above the deal's cards")
            << QStringList{"score", "--orders", "2,0,0,0", "--tricks", "1,0,0,0"} << "--orders";
        // Deal 12's tricks here total 5, so an order of 6 is more cards than a hand holds.
        QTest::newRow("order above the cards of deal 12")
            << QStringList{"score", "--orders", "0,6,0,0", "--tricks", "2,1,1,1", "--deal", "12"}
            << "--orders";
        // Files that are not there are bad arguments; damaged ones are answers (fileCommands).
        QTest::newRow("missing history file")
            << QStringList{"history", "validate", "/nonexistent/Vexlar4_I0001.hst"} << "no such file";
        // A missing file is a bad argument for each of the three file commands alike.
        QTest::newRow("missing player file")
            << QStringList{"players", "check", "/nonexistent/Vexlar4.clb"} << "no such file";
        QTest::newRow("missing options file")
            << QStringList{"options", "show", "/nonexistent/Vexlar4.ini"} << "no such file";
        // The error must name --name, even though the folder does not exist either.
        QTest::newRow("line feed in a name") << appendArgs("/nonexistent", "Ann\nBob") << "--name";
        QTest::newRow("blank name") << appendArgs("/nonexistent", "   ") << "--name";
        QTest::newRow("option twice") << QStringList{"play", "--games", "1", "--games", "2"} << "twice";
        QTest::newRow("stray word") << QStringList{"play", "games"} << "games";
        QTest::newRow("calendar without a date") << QStringList{"calendar"} << "--date";
        // 30 February is no date, and day-first order is not accepted; in both cases the error
        // quotes the text as given.
        QTest::newRow("calendar, 30 February")
            << QStringList{"calendar", "--date", "2026-02-30"} << "2026-02-30";
        QTest::newRow("calendar, day first")
            << QStringList{"calendar", "--date", "09.05.2026"} << "09.05.2026";
        QTest::newRow("calendar, unknown language")
            << QStringList{"calendar", "--date", "2026-05-09", "--language", "Elv"} << "Elv";
    }
    void badArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, mentions);
        const Run r = run(args);
        // Every row must give exit 2, nothing on standard output and exactly one line on standard
        // error.
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.empty());
        const QString err = QString::fromStdString(r.err);
        // A count of one line feed requires the message to end with one and to contain no other.
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.contains(mentions), qPrintable(err));
    }
};

QTEST_APPLESS_MAIN(TestCli)
#include "test_cli.moc"
