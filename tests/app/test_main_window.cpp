// The main window as a player meets it: a whole game played by itself leaves a valid history and player file;
// leaving a game asks first and "No" changes nothing; the cursor and the clicks follow the rules.
#include "app/main_window.h"
#include "engine/rules.h"
#include "i18n/phrases.h"
#include "net/service/service_address.h"
#include "net/service/service_client.h"
#include "presentation/skin_pieces.h"
#include "presentation/table_painter.h"
#include "recording_sink.h"
#include "records/history.h"
#include "settings/game_folders.h"
#include "settings/player_file.h"
#include "settings/scrambler.h"
#include "settings/ui/start_dialog.h"
#include "table_ui/balloon.h"
#include "test_registry.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>

using namespace vexlar;

namespace {

// A fresh game folder, as the first start makes it.
struct GameFolder {
    QTemporaryDir dir;
    GameFolders folders{dir.filePath("game")};
    GameFolder() { QVERIFY(folders.prepareFirstStart(false)); }
};

LaunchOptions fastLaunch(bool autoplay) {
    LaunchOptions launch;
    launch.seed = 7;
    launch.windowSize = 1;
    launch.language = 0;
    launch.autoplay = autoplay;
    launch.fast = true;
    return launch;
}

// Starts a game for a new player and lets the table run until the person must play a card.
void playUntilPersonsTurn(TForm1& window) {
    window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
    QVERIFY(window.engine().state().gameActive);
    window.tableButton(TableButton::First)->click(); // begin
    QTRY_VERIFY_WITH_TIMEOUT(window.engine().state().phase == GamePhase::Play4 ||
                                 window.engine().state().phase == GamePhase::Order4,
                             20000);
}

// Lets the table run until the person plays a card of deal 1, answering the order dialog on the way.
void playUntilPersonsCard(TForm1& window) {
    playUntilPersonsTurn(window);
    if (window.engine().state().phase == GamePhase::Order4) {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QApplication::activeModalWidget()->findChildren<QPushButton*>().first()->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(window.engine().state().phase == GamePhase::Play4 && !window.engine().isBusy(),
                             20000);
}

// A game folder with these options written.
void writeOptions(GameFolder& g, const std::function<void(Options&)>& change) {
    Options options = defaultOptions();
    change(options);
    QVERIFY(WriteOptions(g.folders.optionsFile(), options));
}

// The picture of a score panel's tricks cell (cell F) on the window.
QImage tricksCell(TForm1& window, Seat seat) {
    const QRect panel = layout::scorePanel(window.scale(), seat);
    return window.grab(QRect(panel.topLeft() + QPoint(105, 50), QSize(35, 31))).toImage();
}

// A MIDI player without sound: it only remembers whether it plays.
class SilentMidi final : public sound::MidiOutput {
public:
    bool open(const QString&) override { return true; }
    bool play() override { return m_playing = true; }
    void stop() override { m_playing = false; }
    bool isPlaying() const override { return m_playing; }

private:
    bool m_playing = false;
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Start-up asks for the game service's locator once the options are read, with the options' stored
    // world address, and goes on without waiting: with no service there the world tables and the chat stay
    // available at the addresses the options name.
    void startUpAsksForTheServiceLocator() {
        GameFolder g;
        const QString storedWorld = "http://127.0.0.1:1/world/own";
        writeOptions(g, [&](Options& o) { o.worldTopTenPath = scramble(storedWorld, kWorldTopTenKey); });
        TForm1 window(g.folders, fastLaunch(false));
        QVERIFY(window.startUp());
        QVERIFY(!window.session().serviceLocatorDone());
        QTRY_VERIFY_WITH_TIMEOUT(window.session().serviceLocatorDone(), 60000);
        QVERIFY(!window.session().worldTablesPaused());
        QVERIFY(!window.session().chatPaused());
        const service::ServiceClient::Endpoints& endpoints = window.session().service().endpoints();
        QCOMPARE(endpoints.world, QUrl(storedWorld));
        QCOMPARE(endpoints.account, service::serviceUrl(service::serviceBaseAddress(), "/club/account"));
    }

    void autoplayedGameLeavesValidFiles() {
        GameFolder g;
        LaunchOptions launch = fastLaunch(true);
        launch.quitAfterGames = 1;
        TForm1 window(g.folders, launch);
        window.show();
        QVERIFY(window.startUp());
        QTRY_COMPARE_WITH_TIMEOUT(window.gamesFinished(), 1, 180000);
        QTRY_VERIFY(!window.isVisible()); // --quit-after-games closed the window

        const QList<HistoryFileEntry> files = listHistoryFiles(g.folders.historyDir());
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].games, 1);
        const auto club = PlayerFile::load(g.folders.clubFile());
        QVERIFY(club);
        QVERIFY(PlayerFile::isCorrect(club->lines()));
        const auto player = club->player(1);
        QVERIFY(player);
        QCOMPARE(player->name, QString("Mr.X"));
        QCOMPARE(player->games, 1);
        const QList<HistoryRow> rows = readHistoryRows(historyFilePath(g.folders.historyDir(), 1));
        QCOMPARE(rows[0].result.trimmed().toInt(), player->cycleScore);
        QVERIFY(QFile::exists(g.folders.optionsFile())); // written at exit
    }

    // In every language and in the smallest and largest window, each caption of the menu and of the table's
    // buttons is written in one font that has all its letters, clear of its button's rounded ends; the four
    // buttons at the menu's sides wear one size.
    void captionsFitTheirButtons_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("size");
        for (int language = 0; language < 10; ++language)
            for (const int size : {1, 5})
                QTest::addRow("%s, size %d", qPrintable(PhraseIn(0, language)), size) << language << size;
    }
    void captionsFitTheirButtons() {
        QFETCH(int, language);
        QFETCH(int, size);
        GameFolder g;
        LaunchOptions launch = fastLaunch(false);
        launch.language = language;
        launch.windowSize = size;
        TForm1 window(g.folders, launch);
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        const auto checkCaptions = [&] {
            for (const TQivCardsButton* b : window.findChildren<TQivCardsButton*>()) {
                if (!b->isVisible() || b->text().isEmpty())
                    continue;
                QVERIFY2(fontHasAllLetters(b->font(), b->text()), qPrintable(b->text()));
                const int room = b->width() - 2 * skin::endWidth(b->height());
                QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(b->text()) < room,
                         qPrintable(b->text() + " in " + QString::number(room)));
            }
        };
        checkCaptions();
        QList<int> sides;
        for (const int row : {3, 5, 2, 6}) // "Top Ten", "History", "Options", "Mode"
            for (const TQivCardsButton* b : window.findChildren<TQivCardsButton*>())
                if (b->isVisible() && b->text() == PhraseIn(row, language))
                    sides << b->font().pixelSize();
        QCOMPARE(sides.size(), 4);
        QCOMPARE(sides.count(sides.front()), 4);

        window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
        QVERIFY(window.tableButton(TableButton::First)->isVisible());
        checkCaptions();
    }

    void newPlayerSitsDownThroughTheStartDialog() {
        GameFolder g;
        TForm1 window(g.folders, fastLaunch(false));
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        // An unused line of the club opens nothing.
        window.startGame(1);
        QVERIFY(!window.findChild<TFormPassword*>());

        window.startGame(0);
        auto* dialog = window.findChild<TFormPassword*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->mode(), StartMode::NewPlayer);
        dialog->nameField()->setText("Eve");
        dialog->passwordField()->setText("abc");
        dialog->repeatField()->setText("abc");
        dialog->confirm();
        QCOMPARE(window.currentScreen(), TForm1::Screen::Table);
        QVERIFY(window.engine().state().gameActive);
        QCOMPARE(window.engine().state().seatNames[kPersonSeat], std::string("Eve"));
        QCOMPARE(window.engine().state().gamesPlayed, 1);
        QVERIFY(window.tableButton(TableButton::First)->isVisible());
        QVERIFY(!window.memberButton(1)->isVisible());
    }

    void cardsFlyWhileTheGameWaits() {
        GameFolder g;
        Options slow = defaultOptions();
        slow.general.flightSpeed = 1;
        QVERIFY(WriteOptions(g.folders.optionsFile(), slow));
        LaunchOptions launch = fastLaunch(false);
        launch.fast = false;
        TForm1 window(g.folders, launch);
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
        window.tableButton(TableButton::First)->click();
        // The first card played by a computer seat flies; meanwhile the engine waits and the card's seat has
        // not yet passed the turn.
        QTRY_VERIFY_WITH_TIMEOUT(window.flight() || QApplication::activeModalWidget(), 20000);
        if (!window.flight()) {
            QApplication::activeModalWidget()->findChildren<QPushButton*>().first()->click();
            QTRY_VERIFY_WITH_TIMEOUT(window.flight(), 20000);
        }
        const GamePhase phase = window.engine().state().phase;
        QVERIFY(window.engine().isBusy());
        QTRY_VERIFY(window.flight() && window.flight()->stepsTaken() > 20);
        QVERIFY(!window.flight()->finished());
        QCOMPARE(window.engine().state().phase, phase);
        QTRY_VERIFY_WITH_TIMEOUT(!window.flight(), 5000);
        QTRY_VERIFY(window.engine().state().phase != phase);
    }

    void melodyInTheMenuSoundsAtTheTable() {
        GameFolder g;
        QTemporaryDir temp;
        TForm1 window(g.folders, fastLaunch(false));
        test::RecordingSink sink;
        const sound::MusicPlayer::Files files{temp.filePath("song.mid"), temp.filePath("song.lock")};
        window.useAudio(sink, std::make_unique<sound::MusicPlayer>(files, std::make_unique<SilentMidi>()));
        window.show();
        QVERIFY(window.startUp());
        QTRY_VERIFY(window.music().isPlaying()); // the start-up screen
        window.endSplash();
        QVERIFY(window.music().isPlaying()); // the menu

        window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
        QVERIFY(!window.music().isPlaying()); // the deal silences it
        QVERIFY(sink.names().contains("WTasoKo"));
        QTest::qWait(120); // the menu's check must not start it again at the table
        QVERIFY(!window.music().isPlaying());

        window.confirm = [](const QString&) { return true; };
        window.quitToMenu();
        QVERIFY(window.music().isPlaying());
    }

    void leavingAGameAsksFirst() {
        GameFolder g;
        TForm1 window(g.folders, fastLaunch(false));
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        const QByteArray clubBefore = PlayerFile::load(g.folders.clubFile())->lines().join();
        playUntilPersonsTurn(window);
        const TableState before = window.engine().state();

        QStringList asked;
        window.confirm = [&](const QString& q) {
            asked << q;
            return false;
        };
        window.quitToMenu();
        QVERIFY(!window.close());
        QCOMPARE(asked.size(), 2);
        QVERIFY(window.engine().state() == before);
        QCOMPARE(window.currentScreen(), TForm1::Screen::Table);
        QCOMPARE(PlayerFile::load(g.folders.clubFile())->lines().join(), clubBefore);

        window.confirm = [](const QString&) { return true; };
        window.quitToMenu();
        QCOMPARE(window.currentScreen(), TForm1::Screen::Menu);
        QVERIFY(!window.engine().state().gameActive);
        // The game left counts as played, without its points: Eve, a new player, joins the club.
        QCOMPARE(PlayerFile::load(g.folders.clubFile())->player(1), (PlayerEntry{"Eve", 0, 1, 0, {}}));
        QVERIFY(listHistoryFiles(g.folders.historyDir()).isEmpty());
    }

    // Closing the window during a game asks one question of two sentences; Japanese sets them side by side
    // without a blank.
    void closingDuringAGameAsksOneQuestion_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::newRow("Eng") << int(lang::English)
                             << QStringLiteral(
                                    "You want to leave from game? All datas for want of it will be lost!");
        QTest::newRow("Jap") << int(lang::Japanese)
                             << QStringLiteral("ゲームを終了しますか？すべてのデータが失われます！");
    }

    void closingDuringAGameAsksOneQuestion() {
        QFETCH(int, language);
        QFETCH(QString, question);
        const struct EnglishAfterwards {
            ~EnglishAfterwards() { SetLanguage(lang::English); }
        } restore;
        GameFolder g;
        LaunchOptions launch = fastLaunch(false);
        launch.language = language;
        TForm1 window(g.folders, launch);
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        playUntilPersonsTurn(window);

        QStringList asked;
        window.confirm = [&](const QString& q) {
            asked << q;
            return false;
        };
        QVERIFY(!window.close());
        QCOMPARE(asked, QStringList{question});

        window.confirm = [](const QString&) { return true; };
        QVERIFY(window.close());
    }

    // Closing the program during a game rewrites the player file for the person, as leaving to the menu does;
    // closing from the menu writes nothing to it.
    void closingDuringAGameRecordsIt() {
        GameFolder g;
        {
            TForm1 window(g.folders, fastLaunch(false));
            window.show();
            QVERIFY(window.startUp());
            window.endSplash();
            playUntilPersonsTurn(window);
            window.confirm = [](const QString&) { return true; };
            QVERIFY(window.close());
        }
        const PlayerFile club = *PlayerFile::load(g.folders.clubFile());
        QCOMPARE(club.player(1), (PlayerEntry{"Eve", 0, 1, 0, {}}));
        QVERIFY(!club.player(2));
        {
            TForm1 window(g.folders, fastLaunch(false));
            window.show();
            QVERIFY(window.startUp());
            window.endSplash();
            QVERIFY(window.close());
        }
        QCOMPARE(PlayerFile::load(g.folders.clubFile())->lines(), club.lines());
    }

    void cursorAndClicksFollowTheRules() {
        GameFolder g;
        TForm1 window(g.folders, fastLaunch(false));
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        playUntilPersonsTurn(window);
        // Answer the order dialog if the person orders first.
        if (window.engine().state().phase == GamePhase::Order4) {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QApplication::activeModalWidget()->findChildren<QPushButton*>().first()->click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            window.engine().state().phase == GamePhase::Play4 && !window.engine().isBusy(), 20000);
        const TableState& st = window.engine().state();
        const QRect hand = layout::handPicture(window.scale(), kPersonSeat, 96);
        // Deal 1 has one card: its middle is the card, the hand's far ends are not.
        const QPoint card = hand.center();
        QCOMPARE(window.slotAt(kPersonSeat, card), 1);
        QCOMPARE(window.slotAt(kPersonSeat, hand.topLeft()), 0);
        QCOMPARE(window.cursorShapeAt(card), Qt::PointingHandCursor); // one card is always playable
        QCOMPARE(window.cursorShapeAt(hand.topLeft()), Qt::ArrowCursor);

        // A right click names the person's own card, but not the others' hidden cards during the deal.
        const Card own = st.hands[kPersonSeat][1];
        QCOMPARE(window.cardToSpeakAt(card), own);
        const QRect left = layout::handPicture(window.scale(), 1, 96);
        QVERIFY(window.cardToSpeakAt(left.center()).isEmpty());
        const QRect spot(layout::trickArea(window.scale()).topLeft() + layout::trickSpot(window.scale(), 4),
                         QSize(71, 96));
        QVERIFY(window.cardToSpeakAt(spot.center()).isEmpty()); // the person has not played yet

        // A click plays it: the card leaves the hand for the table, where a right click names it.
        QTest::mouseClick(&window, Qt::LeftButton, {}, card);
        QTRY_COMPARE(window.engine().state().hands[kPersonSeat].count(), 0);
        QTRY_COMPARE(window.cardToSpeakAt(spot.center()), own);
        QVERIFY(st.phase != GamePhase::Play4);
        QCOMPARE(window.cursorShapeAt(card), Qt::ArrowCursor);

        // Over the deal panel a balloon tells which game of the series this is.
        QTest::mouseMove(&window, layout::dealPanel(window.scale()).center());
        auto* balloon = window.findChild<Balloon*>();
        QTRY_VERIFY(balloon->isVisible());
        QCOMPARE(balloon->lines().size(), 2);
        QVERIFY(balloon->lines()[1].endsWith("1 / 30"));
        QTest::mouseMove(&window, hand.center());
        QTRY_VERIFY(!balloon->isVisible());
    }

    // In multiplayer mode the menu lists the LAN club; the automatic player starts from that list too, and
    // does not hang on a member only the local club has.
    void autoplayStartsFromTheClubTheMenuShows() {
        GameFolder g;
        writeOptions(g, [](Options& o) { o.general.lanMode = true; });
        PlayerFile club = PlayerFile::fresh(false);
        PlayerEntry member{"Zed", 0, 0, 0, "pw"};
        club.recordGameResult(member);
        QVERIFY(club.save(g.folders.clubFile()));
        const QByteArray clubBefore = PlayerFile::load(g.folders.clubFile())->lines().join();
        LaunchOptions launch = fastLaunch(true);
        launch.quitAfterGames = 1;
        TForm1 window(g.folders, launch);
        window.show();
        QVERIFY(window.startUp());
        QTRY_COMPARE_WITH_TIMEOUT(window.gamesFinished(), 1, 180000);
        // A new player sat down and was recorded in the LAN club; the local club is as it was.
        const auto lan = PlayerFile::load(g.folders.lanFile())->player(1);
        QVERIFY(lan);
        QCOMPARE(lan->games, 1);
        QCOMPARE(lan->name, window.options().playerName);
        QCOMPARE(PlayerFile::load(g.folders.clubFile())->lines().join(), clubBefore);
    }

    // The end of a game sounds by the sign of the total, and not at all for exactly 0.
    void gameEndSoundsByTheTotal_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("won") << 27 << QStringList{"WKoGood"};
        QTest::newRow("lost") << -3 << QStringList{"WKoBads"};
        QTest::newRow("even") << 0 << QStringList{};
    }
    void gameEndSoundsByTheTotal() {
        QFETCH(int, total);
        QFETCH(QStringList, sounds);
        GameFolder g;
        TForm1 window(g.folders, fastLaunch(false));
        test::RecordingSink sink;
        QTemporaryDir temp;
        const sound::MusicPlayer::Files files{temp.filePath("song.mid"), temp.filePath("song.lock")};
        window.useAudio(sink, std::make_unique<sound::MusicPlayer>(files, std::make_unique<SilentMidi>()));
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
        sink.requests.clear();
        window.finishGame({total, true});
        QStringList played = sink.names();
        played.removeIf([](const QString& name) { return !name.startsWith("WKo"); });
        QCOMPARE(played, sounds);
    }

    // After the last deal the general score opens by itself without the sound of an opened window, which
    // would cut the game's end sound short.
    void theLastDealsScoreOpensQuietly() {
        GameFolder g;
        LaunchOptions launch = fastLaunch(true);
        launch.quitAfterGames = 1;
        TForm1 window(g.folders, launch);
        test::RecordingSink sink;
        QTemporaryDir temp;
        const sound::MusicPlayer::Files files{temp.filePath("song.mid"), temp.filePath("song.lock")};
        window.useAudio(sink, std::make_unique<sound::MusicPlayer>(files, std::make_unique<SilentMidi>()));
        window.show();
        QVERIFY(window.startUp());
        QTRY_COMPARE_WITH_TIMEOUT(window.gamesFinished(), 1, 180000);
        const QStringList played = sink.names();
        const qsizetype firstDeal = played.indexOf("WTasoKo");
        QVERIFY(firstDeal > 0);
        QVERIFY2(played.indexOf("WOpenFo", firstDeal) < 0,
                 qPrintable(played.mid(played.size() - 8).join(' ')));
    }

    // The seat whose order or card is awaited has its speech plate lit; nobody's before the deal begins.
    // A seat that ordered shows its tricks, 0, on its tablet at once.
    void theTurnIsMarked() {
        GameFolder g;
        TForm1 window(g.folders, fastLaunch(false));
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
        QTest::qWait(20);
        QVERIFY(!window.turnMarked()); // the begin command is awaited, not a seat
        PerSeat<QImage> blank;
        for (Seat s = 1; s <= kSeatCount; ++s)
            blank[s] = tricksCell(window, s);
        window.tableButton(TableButton::First)->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.engine().state().phase == GamePhase::Order4, 20000);
        QTRY_COMPARE(window.turnMarked(), std::optional<Seat>(kPersonSeat));
        const QImage picture = window.grab().toImage();
        for (Seat s = 1; s <= kSeatCount; ++s) {
            const QRect mark = turnMarkArea(layout::speechPlate(window.scale(), s), window.scale());
            const bool lit = picture.pixel(mark.center().x(), mark.top()) == kTurnMarkColour;
            QCOMPARE(lit, s == kPersonSeat);
        }
        // The seats from the first up to the person have ordered, the others not yet.
        const Seat first = window.engine().state().firstSeat;
        QVERIFY(first != kPersonSeat); // with this seed somebody orders before the person
        for (Seat s = 1; s <= kSeatCount; ++s) {
            const bool ordered =
                (s - first + kSeatCount) % kSeatCount < (kPersonSeat - first + kSeatCount) % kSeatCount;
            QCOMPARE(tricksCell(window, s) != blank[s], ordered);
        }

        QTRY_VERIFY(QApplication::activeModalWidget());
        QApplication::activeModalWidget()->findChildren<QPushButton*>().first()->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.engine().state().phase == GamePhase::Play4, 20000);
        QTRY_COMPARE(window.turnMarked(), std::optional<Seat>(kPersonSeat));
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          layout::handPicture(window.scale(), kPersonSeat, 96).center());
        // Seat 1 plays last; then the trick waits for "Ok" and no seat is awaited.
        QTRY_COMPARE_WITH_TIMEOUT(window.engine().state().phase, GamePhase::TrickComplete, 20000);
        QTRY_VERIFY(!window.turnMarked());
    }

    // While a computer player chooses its card the cursor is busy over the whole table; the window goes on
    // answering meanwhile.
    void theCursorIsBusyWhileTheComputerChooses() {
        GameFolder g;
        writeOptions(g, [](Options& o) { o.general.ownCursors = false; });
        LaunchOptions launch = fastLaunch(true);
        launch.quitAfterGames = 1;
        TForm1 window(g.folders, launch);
        window.show();
        QVERIFY(window.startUp());
        bool sawBusy = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            const QPoint centre = window.rect().center();
            if (window.cursor().shape() == Qt::BusyCursor && window.cursorShapeAt(centre) == Qt::BusyCursor &&
                window.engine().isBusy())
                sawBusy = true;
        });
        poll.start(1);
        QTRY_VERIFY_WITH_TIMEOUT(sawBusy, 180000);
        QTRY_COMPARE_WITH_TIMEOUT(window.gamesFinished(), 1, 180000);
        QVERIFY(window.cursor().shape() != Qt::BusyCursor);
    }

    // The deal panel's hint tells which game of the series this is.
    void theDealPanelHintsTheGame() {
        GameFolder g;
        TForm1 window(g.folders, fastLaunch(false));
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
        QCOMPARE(window.dealPanelHint(), QStringLiteral("Game: 1 / 30"));
        const QPoint at = layout::dealPanel(window.scale()).center();
        QHelpEvent help(QEvent::ToolTip, at, window.mapToGlobal(at));
        QApplication::sendEvent(&window, &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Game: 1 / 30"));
    }

    // With the option on, a complete trick goes by itself: deal 1 ends without anybody pressing "Ok".
    void completeTricksGoByThemselves() {
        GameFolder g;
        writeOptions(g, [](Options& o) { o.autoCollect = true; });
        TForm1 window(g.folders, fastLaunch(false));
        window.show();
        QVERIFY(window.startUp());
        window.endSplash();
        playUntilPersonsCard(window);
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          layout::handPicture(window.scale(), kPersonSeat, 96).center());
        QTRY_COMPARE_WITH_TIMEOUT(window.engine().state().phase, GamePhase::DealScored, 20000);
        QCOMPARE(window.engine().state().trickNo, 2);
    }

    // The computer players play at the levels of the options file, or at those --levels gives, which the
    // options file then keeps. The expert seats' orders come back from the worker thread and the deal goes
    // on to the person's card.
    void theComputerLevelsReachTheTable_data() {
        QTest::addColumn<QString>("launchLevels"); // left, top, right; empty: no --levels
        QTest::addColumn<QString>("expected");
        QTest::newRow("the options file's") << QString() << "ECE";
        QTest::newRow("--levels over the file's") << "CEE"
                                                  << "CEE";
    }
    void theComputerLevelsReachTheTable() {
        QFETCH(QString, launchLevels);
        QFETCH(QString, expected);
        const auto levelsOf = [](const QString& letters) {
            PerSeat<PlayerLevel> levels;
            for (Seat seat = 1; seat < kPersonSeat; ++seat)
                levels[seat] = letters[seat - 1] == u'E' ? PlayerLevel::Expert : PlayerLevel::Classic;
            return levels;
        };
        GameFolder g;
        writeOptions(g, [&](Options& o) { o.rules.levels = levelsOf("ECE"); });
        LaunchOptions launch = fastLaunch(false);
        if (!launchLevels.isEmpty())
            launch.levels = levelsOf(launchLevels);
        {
            TForm1 window(g.folders, launch);
            window.show();
            QVERIFY(window.startUp());
            window.endSplash();
            window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
            QCOMPARE(window.engine().options().levels, levelsOf(expected));
            playUntilPersonsCard(window);
            window.confirm = [](const QString&) { return true; };
            QVERIFY(window.close());
        }
        QCOMPARE(ReadOptions(g.folders.optionsFile()).rules.levels, levelsOf(expected));
    }
};

VEXLAR_REGISTER_TEST(TestMainWindow)
#include "test_main_window.moc"
