// vexlar4-cli's computer-player commands as a user runs them: JSON in and out, exit code 2 and one line
// naming the problem on impossible input.
#include "cli/cli.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <sstream>

namespace {

// What one call of the tool gives back: its exit code and everything it wrote to standard output
// and standard error.
struct Run {
    int code = 0;
    std::string out;
    std::string err;
};

// Runs the command in this process: the arguments start with the command name, and `input` is fed
// as standard input. Both outputs are caught in strings, so no real console is touched.
Run run(const QStringList& args, const QString& input = {}) {
    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    std::istringstream in(input.toStdString());
    std::ostringstream out, err;
    const int code = vexlar::cli::run(argv, in, out, err);
    return {code, out.str(), err.str()};
}

// A line that does not parse gives an empty object, whose lookups read as 0, false or empty; the
// checks then fail instead of crashing.
QJsonObject json(const std::string& line) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

// Every seat holds two cards: seat 1 leads with AD and KD and has ordered 2; the other seats order
// 0 and hold the nine and ten of another suit.
const char* const kTwoCardDeal = R"({"hands":[["AD","KD"],["9H","TH"],["9C","TC"],["9S","TS"]],"trick":[],)"
                                 R"("leader":1,"orders":[2,0,0,0],"tricks":[0,0,0,0]})";

} // namespace

class TestAiCli : public QObject {
    Q_OBJECT

private slots:
    void order() {
        const Run r =
            run({"order", "--hand", "AD,9D,AH", "--position", "1", "--earlier", "0,0,0", "--deal", "3"});
        QCOMPARE(r.code, 0);
        // The exact text is compared: one compact line ending in a newline.
        QCOMPARE(r.out, std::string("{\"order\":2}\n"));
    }

    // The expert's order comes with the mean points of every order it tried; the nines order nothing.
    void expertOrder() {
        const Run r = run({"order", "--hand", "9C,9H,9S,9D", "--position", "2", "--earlier", "1,0,0",
                           "--deal", "4", "--expert", "--seed", "3", "--threads", "2"});
        QCOMPARE(r.code, 0);
        const QJsonObject answer = json(r.out);
        QCOMPARE(answer["order"].toInt(), 0);
        QVERIFY(answer["layouts"].toInt() > 0);
        QCOMPARE(answer["timedOut"].toBool(), false);
        const QJsonObject expected = answer["expected"].toObject();
        QVERIFY(expected.contains("0") && expected.contains("1"));
        // Order 0 must have the highest mean; every other order the search tried must score
        // strictly below it.
        for (const QString& order : expected.keys())
            QVERIFY(order == "0" || expected[order].toDouble() < expected["0"].toDouble());
    }

    // Both searches print the same answer: seat 1 takes both tricks, the ace has the king's value, the king
    // (the lower slot) is chosen.
    void solve_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("fast") << QStringList{"solve"};
        QTest::newRow("reference") << QStringList{"solve", "--reference"};
    }
    void solve() {
        QFETCH(QStringList, args);
        const Run r = run(args, kTwoCardDeal);
        QCOMPARE(r.code, 0);
        // The vector sums to zero: 45 for seat 1 and -15 for each of the three others. choice 1 is
        // the second slot of the printed hand.
        QCOMPARE(r.out,
                 std::string(
                     R"({"seat":1,"hand":["KD","AD"],"values":[45,45],"choice":1,"vector":[45,-15,-15,-15]})"
                     "\n"));
    }

    void compare() {
        // Both searches solve the same 96 generated positions; any position where their answers
        // differ is counted.
        const Run r = run({"solve", "--compare", "96", "--seed", "3"});
        QCOMPARE(r.code, 0);
        const QJsonObject o = json(r.out);
        QCOMPARE(o["positions"].toInt(), 96);
        QCOMPARE(o["differences"].toInt(), 0);
    }

    void choose() {
        const Run r = run({"choose", "--threads", "2"},
                          R"({"deal":7,"firstSeat":1,"seat":2,"hand":["9C","TC","JC","QH","KS","AD"],)"
                          R"("played":["AH"],"orders":[1,2,1,2],"seed":5})");
        QCOMPARE(r.code, 0);
        const QJsonObject o = json(r.out);
        // Seat 2 must follow hearts with its only heart.
        QCOMPARE(o["slot"].toInt(), 4);
        QCOMPARE(o["card"].toString(), QString("QH"));
        QCOMPARE(o["samples"].toInt(), 10);
        const QJsonArray totals = o["totals"].toArray();
        QCOMPARE(totals.size(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(totals[i].isNull(), i != 3);
    }

    // Positions whose values the reference search computed once and the file keeps (made with
    // `vexlar4-cli positions --count 96 --seed 7`, each line solved by `vexlar4-cli solve --reference`). Both
    // searches must still find exactly those values: a fault the two searches shared would pass their
    // comparison with each other, but not this.
    void goldenPositions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("solved");
        QFile file(QStringLiteral(VEXLAR_TEST_DATA "/solved_positions.jsonl"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds two lines per position, the position first and its solved answer second.
        // Reading stops when no full pair is left, so the empty piece after the final newline is
        // skipped: 193 pieces give i up to 190 and n = 96.
        const QList<QByteArray> lines = file.readAll().split('\n');
        int n = 0;
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            const QString position = QString::fromUtf8(lines[i]);
            const QString solved = QString::fromUtf8(lines[i + 1]);
            QTest::addRow("%d fast", n) << QStringList{"solve"} << position << solved;
            QTest::addRow("%d reference", n) << QStringList{"solve", "--reference"} << position << solved;
            ++n;
        }
        // A shortened or mangled file would quietly shrink the test; the exact count makes that
        // fail.
        QCOMPARE(n, 96);
    }
    void goldenPositions() {
        QFETCH(QStringList, args);
        QFETCH(QString, position);
        QFETCH(QString, solved);
        const Run r = run(args, position);
        QCOMPARE(r.code, 0);
        // trimmed drops the newline the tool prints after its answer.
        QCOMPARE(QString::fromStdString(r.out).trimmed(), solved);
    }

    // A small duplicate match: every game is legal and complete, each set's deals are played with the level b
    // in each seat (or pair of neighbouring seats) in turn, and the summary is what the games add up to.
    void match_data() {
        QTest::addColumn<bool>("pairs");
        QTest::newRow("one expert against three classic") << false;
        QTest::newRow("two experts against two classic") << true;
    }
    void match() {
        QFETCH(bool, pairs);
        QStringList args{"match", "--a",    "classic", "--b",       "expert", "--games",
                         "2",     "--seed", "5",       "--threads", "2"};
        if (pairs)
            args << "--pairs";
        const Run r = run(args);
        QCOMPARE(r.code, 0);
        const QStringList lines = QString::fromStdString(r.out).split('\n', Qt::SkipEmptyParts);
        // Two sets of four games each, one JSON line per game, then one summary line.
        QCOMPARE(lines.size(), 2 * 4 + 1);
        double gainSum = 0;
        double diffSum = 0;
        QList<QJsonArray> seatings;
        for (int g = 0; g < 8; ++g) {
            const QJsonObject game = json(lines[g].toStdString());
            QCOMPARE(game["game"].toInt(), g + 1);
            QCOMPARE(game["set"].toInt(), g / 4 + 1);
            // Each game line has to describe a complete game: all 16 deals and 66 tricks.
            QCOMPARE(game["deals"].toInt(), 16);
            QCOMPARE(game["tricksPlayed"].toInt(), 66);
            const QJsonArray totals = game["totals"].toArray();
            const QJsonArray levels = game["levels"].toArray();
            int sum = 0;
            double b = 0;
            double a = 0;
            int experts = 0;
            for (int s = 0; s < 4; ++s) {
                sum += totals[s].toInt();
                const bool expert = levels[s].toString() == "expert";
                QVERIFY(expert || levels[s].toString() == "classic");
                experts += expert;
                (expert ? b : a) += totals[s].toInt();
            }
            // The four totals of a game add up to zero.
            QCOMPARE(sum, 0);
            QCOMPARE(experts, pairs ? 2 : 1);
            // b is the mean total of the expert seats and a the mean of the classic seats: experts
            // on 30 and 10 against classic seats on -25 and -15 give b 20 and a -20.
            QVERIFY(qAbs(game["b"].toDouble() - b / experts) < 0.001);
            QVERIFY(qAbs(game["a"].toDouble() - a / (4 - experts)) < 0.001);
            gainSum += b / experts;
            // These sums are built from the game lines alone, so the summary's means below are
            // checked against what the games really add up to.
            diffSum += b / experts - a / (4 - experts);
            seatings << levels;
        }
        // Within a set every seat plays the expert's cards equally often.
        for (int set = 0; set < 2; ++set) {
            for (int s = 0; s < 4; ++s) {
                int times = 0;
                for (int g = 0; g < 4; ++g)
                    times += seatings[set * 4 + g][s].toString() == "expert";
                // One expert moves through the four seats in four games, taking each seat once; a
                // pair of experts takes each seat twice.
                QCOMPARE(times, pairs ? 2 : 1);
            }
        }
        const QJsonObject summary = json(lines.last().toStdString())["summary"].toObject();
        QCOMPARE(summary["sets"].toInt(), 2);
        QCOMPARE(summary["games"].toInt(), 8);
        QCOMPARE(summary["mode"].toString(), pairs ? "pairs" : "one");
        const QJsonObject gain = summary["gain"].toObject();
        QVERIFY(qAbs(gain["mean"].toDouble() - gainSum / 8) < 0.001);
        QVERIFY(qAbs(summary["bMinusA"].toObject()["mean"].toDouble() - diffSum / 8) < 0.001);
        const QJsonArray interval = gain["ci95"].toArray();
        QVERIFY(interval[0].toDouble() <= gain["mean"].toDouble());
        QVERIFY(interval[1].toDouble() >= gain["mean"].toDouble());
        // The interval must hold the mean and lie evenly around it: its two ends add up to twice
        // the mean, within 0.01.
        QVERIFY(qAbs(interval[0].toDouble() + interval[1].toDouble() - 2 * gain["mean"].toDouble()) < 0.01);
        // Decision times of both levels, orders and cards, for every hand size (two sets of 16 deals each).
        const QJsonObject times = summary["decisionMs"].toObject();
        for (const char* level : {"classic", "expert"}) {
            for (const char* kind : {"orders", "cards"}) {
                const QJsonObject bySize = times[level].toObject()[kind].toObject();
                for (int n = 1; n <= 6; ++n) {
                    const QJsonObject t = bySize[QString::number(n)].toObject();
                    // Every level must have timed at least one order and one card for each hand
                    // size from 1 to 6; the message names the level, kind and size that had none.
                    QVERIFY2(t["count"].toInt() > 0, qPrintable(QString("%1 %2 %3").arg(level, kind).arg(n)));
                    QVERIFY(t["median"].toDouble() <= t["p99"].toDouble());
                }
            }
        }
    }

    void impossibleInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("order: hand of the wrong size")
            << QStringList{"order", "--hand", "AD,9D", "--position", "1", "--deal", "3"} << ""
            << "3 cards";
        QTest::newRow("order: a card twice")
            << QStringList{"order", "--hand", "AD,AD,9H", "--position", "1", "--deal", "3"} << ""
            << "twice";
        QTest::newRow("order: earlier order of a later seat")
            << QStringList{"order", "--hand", "AD", "--position", "2", "--earlier", "0,1,0", "--deal", "1"}
            << ""
            << "earlier orders";
        QTest::newRow("solve: not JSON") << QStringList{"solve"} << "{hands"
                                         << "JSON";
        QTest::newRow("solve: a card twice")
            << QStringList{"solve"}
            << R"({"hands":[["AD"],["AD"],["9C"],["9S"]],"trick":[],"leader":1,"orders":[0,0,0,0],"tricks":[0,0,0,0]})"
            << "twice";
        QTest::newRow("solve: hand sizes that cannot arise")
            << QStringList{"solve"}
            << R"({"hands":[["AD","KD"],["9H"],["9C","TC"],["9S","TS"]],"trick":[],"leader":1,"orders":[0,0,0,0],"tricks":[0,0,0,0]})"
            << "seat 2 holds 1";
        QTest::newRow("solve: a trick card against the rules")
            << QStringList{"solve"}
            << R"({"hands":[["AD"],["9H"],["9C","TC"],["9S","TS"]],"trick":["KH","TD"],"leader":1,"orders":[0,0,0,0],"tricks":[0,0,0,0]})"
            << "breaks the rules";
        QTest::newRow("solve: --seed without --compare") << QStringList{"solve", "--seed", "1"} << ""
                                                         << "--compare";
        QTest::newRow("choose: a played list that breaks the rules")
            << QStringList{"choose"}
            << R"({"deal":3,"firstSeat":1,"seat":2,"hand":["9H","TS"],"played":["AH","9C","KH","QH","JH"],"orders":[0,0,0,0]})"
            << "against the rules";
        QTest::newRow("match: an unknown level")
            << QStringList{"match", "--a", "classic", "--b", "master", "--games", "1"} << ""
            << "master";
        QTest::newRow("match: no level b") << QStringList{"match", "--a", "classic", "--games", "1"} << ""
                                           << "--b";
        QTest::newRow("match: no sets") << QStringList{"match", "--a", "classic", "--b", "expert"} << ""
                                        << "--games";
        QTest::newRow("choose: missing field")
            << QStringList{"choose"} << R"({"deal":3,"firstSeat":1,"seat":2,"hand":[],"orders":[0,0,0,0]})"
            << "played";
    }
    void impossibleInput() {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        QFETCH(QString, mentions);
        const Run r = run(args, input);
        // Every bad input must end the same way: exit code 2, nothing on standard output, and
        // exactly one line on standard error that contains the expected words.
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.empty());
        const QString err = QString::fromStdString(r.err);
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.contains(mentions), qPrintable(err));
    }
};

// No application object is created; the tests call the command-line code directly.
QTEST_APPLESS_MAIN(TestAiCli)
#include "test_ai_cli.moc"
