// The move clocks of an online table: whose clock runs at each moment of a deal, the colour and the sounds
// of the own clock as it runs down, the own time-out, and the fresh 26 seconds at every change of turn.
#include "net/tournament/tour_clock.h"

#include <QTest>

using namespace vexlar;
using namespace vexlar::tournament;

namespace {

// A table in the middle of deal 3: the host sits at engine seat 2 of this program.
TableState table(GamePhase phase, int beginState = 2) {
    TableState st;
    st.gameActive = true;
    st.dealNo = 3;
    st.trickNo = 1;
    st.tableNext = 1;
    st.phase = phase;
    st.beginState = beginState;
    return st;
}

constexpr Seat kHost = 2;

// Runs `clock` down to `seconds` left.
void runTo(TourClock& clock, int seconds) {
    while (clock.seconds() > seconds)
        clock.tick();
}

} // namespace

class TestTourClock : public QObject {
    Q_OBJECT

private slots:
    // Whose clock runs: the host's while the table waits for a table command, else the seat to act.
    void whoseClock_data() {
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("beginState");
        QTest::addColumn<bool>("gameOver");
        QTest::addColumn<int>("seat"); // 0: no clock
        QTest::newRow("deal waits for begin") << int(GamePhase::Order3) << 1 << false << int(kHost);
        QTest::newRow("seat 3 orders") << int(GamePhase::Order3) << 2 << false << 3;
        QTest::newRow("the person orders") << int(GamePhase::Order4) << 2 << false << 4;
        QTest::newRow("seat 1 plays") << int(GamePhase::Play1) << 2 << false << 1;
        QTest::newRow("trick waits for collect") << int(GamePhase::TrickComplete) << 2 << false << int(kHost);
        QTest::newRow("deal scored, next deal due") << int(GamePhase::DealScored) << 2 << false << int(kHost);
        QTest::newRow("game over") << int(GamePhase::GameOver) << 2 << true << 0;
    }
    void whoseClock() {
        QFETCH(int, phase);
        QFETCH(int, beginState);
        QFETCH(bool, gameOver);
        QFETCH(int, seat);
        TableState st = table(GamePhase(phase), beginState);
        st.gameOver = gameOver;
        QCOMPARE(clockSeat(st, kHost).value_or(0), seat);
        TableState noGame = st;
        noGame.gameActive = false;
        QVERIFY(!clockSeat(noGame, kHost));
    }

    // The own clock: red digits from 8 seconds up, yellow below; each second ticks calm while more than 7
    // remain, urgent from 7 to 1; at 0 the own time is up, once.
    void ownClockRunsDown_data() {
        QTest::addColumn<int>("left"); // seconds after the tick
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("sound");
        QTest::addColumn<bool>("timeOut");
        const int red = int(ClockColour::Red);
        const int yellow = int(ClockColour::Yellow);
        const int calm = int(TourClock::Sound::Calm);
        const int urgent = int(TourClock::Sound::Urgent);
        QTest::newRow("25") << 25 << red << calm << false;
        QTest::newRow("9") << 9 << red << calm << false;
        QTest::newRow("8") << 8 << red << calm << false;
        QTest::newRow("7") << 7 << yellow << urgent << false;
        QTest::newRow("1") << 1 << yellow << urgent << false;
        QTest::newRow("0") << 0 << yellow << int(TourClock::Sound::None) << true;
    }
    void ownClockRunsDown() {
        QFETCH(int, left);
        QFETCH(int, colour);
        QFETCH(int, sound);
        QFETCH(bool, timeOut);
        TourClock clock;
        clock.follow(table(GamePhase::Order4), kHost);
        QCOMPARE(clock.seconds(), kMoveSeconds);
        runTo(clock, left + 1);
        const TourClock::Tick tick = clock.tick();
        QCOMPARE(clock.seconds(), left);
        QCOMPARE(int(clockColour(clock.seconds())), colour);
        QCOMPARE(int(tick.sound), sound);
        QCOMPARE(tick.ownTimeOut, timeOut);
        // A clock at 0 stays there and says nothing more.
        if (left == 0) {
            const TourClock::Tick after = clock.tick();
            QCOMPARE(clock.seconds(), 0);
            QVERIFY(!after.ownTimeOut);
        }
    }

    // Another seat's clock counts down without a sound and never times this program out.
    void otherClocksAreSilent() {
        TourClock clock;
        clock.follow(table(GamePhase::Play1), kHost);
        for (int i = 0; i < kMoveSeconds + 3; ++i) {
            const TourClock::Tick tick = clock.tick();
            QCOMPARE(int(tick.sound), int(TourClock::Sound::None));
            QVERIFY(!tick.ownTimeOut);
        }
        QCOMPARE(clock.seconds(), 0);
    }

    // Every change of turn starts 26 seconds, also when the same seat acts again (the host collects the
    // trick it then leads); the same turn seen again keeps the time.
    void changeOfTurnRestarts() {
        TourClock clock;
        TableState st = table(GamePhase::Order1, 1);
        clock.follow(st, kHost);
        QCOMPARE(clock.seat().value_or(0), kHost);
        runTo(clock, 20);
        clock.follow(st, kHost);
        QCOMPARE(clock.seconds(), 20);

        st.beginState = 2; // the host began: seat 1 orders
        clock.follow(st, kHost);
        QCOMPARE(clock.seat().value_or(0), 1);
        QCOMPARE(clock.seconds(), kMoveSeconds);

        st.phase = GamePhase::TrickComplete; // the host's trick waits for its collect
        clock.follow(st, kHost);
        runTo(clock, 3);
        st.phase = playPhase(kHost); // ... and the host, who took it, leads
        st.trickNo = 2;
        clock.follow(st, kHost);
        QCOMPARE(clock.seat().value_or(0), kHost);
        QCOMPARE(clock.seconds(), kMoveSeconds);

        st.tableNext = 2; // the next card of the same trick, by the next seat
        st.phase = playPhase(3);
        clock.follow(st, kHost);
        QCOMPARE(clock.seat().value_or(0), 3);
        QCOMPARE(clock.seconds(), kMoveSeconds);
    }

    // A stopped clock (the game ended) shows nothing, ignores the table and ticks no more until a new game.
    void stopped() {
        TourClock clock;
        clock.follow(table(GamePhase::Order4), kHost);
        clock.stop();
        QVERIFY(!clock.seat());
        clock.follow(table(GamePhase::Play4), kHost);
        QVERIFY(!clock.seat());
        QCOMPARE(int(clock.tick().sound), int(TourClock::Sound::None));
        clock.start();
        clock.follow(table(GamePhase::Play4), kHost);
        QCOMPARE(clock.seat().value_or(0), 4);
    }
};

QTEST_GUILESS_MAIN(TestTourClock)
#include "test_tour_clock.moc"
