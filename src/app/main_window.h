#pragma once
// The main window TForm1: one surface on which the program paints its start-up screen, the main menu and
// the table. It is the engine's view and the game session's input: the engine tells it what to draw and when
// to wait, and the window passes the person's clicks and the table buttons back. The session (the engine,
// the computer players, the LAN table, the player files) lives in session/; the window never changes the
// game state.
//
// Screens: the start-up screen (until a click or a key), the main menu (the club list and the commands),
// and the table while a game is on. Timer1 animates the first two every 20 ms and drives the game every
// 200 ms.

#include "app/session/auto_player.h"
#include "app/session/game_session.h"
#include "engine/engine.h"
#include "extras/calendar/menu_calendar.h"
#include "net/news/live_news.h"
#include "net/news/ui/chat_window.h"
#include "net/service/service_records.h"
#include "net/world/world_rules.h"
#include "presentation/card_painter.h"
#include "presentation/chat_panel.h"
#include "presentation/flight.h"
#include "presentation/geometry.h"
#include "presentation/gif/gif_recorder.h"
#include "presentation/main_menu.h"
#include "presentation/packs/packs.h"
#include "presentation/side_window.h"
#include "presentation/skinned_button.h"
#include "presentation/sound/music_player.h"
#include "presentation/sound/sound_player.h"
#include "presentation/splash.h"
#include "presentation/table_painter.h"
#include "presentation/touch_animation.h"
#include "records/ui/history_window.h"
#include "settings/game_folders.h"
#include "settings/options.h"
#include "settings/ui/options_window.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QAction;

namespace vexlar::news {
class NewsSiren;
class ServiceDial;
class ServiceDialView;
} // namespace vexlar::news

namespace vexlar {

namespace radio {
class Radio;
}
namespace club {
class ClubAccount;
class TFAcc1;
struct FinishedAccountGame;
} // namespace club
namespace tournament {
class TourLobby;
}
namespace music {
class MusicButtons;
class MusicPlayer;
} // namespace music

class Balloon;
class TFormPassword;
class TFormWait;
namespace tournament {
class TFTour4;
}
namespace world {
class TFormServerRead;
class TFormServerWrite;
class TFStat;
struct WorldTablesSources;
} // namespace world

// How the program was started: the command line's choices for automation and demos.
struct LaunchOptions {
    std::optional<std::uint64_t> seed;
    int windowSize = 0; // 1..5 overrides the options file
    int language = -1;  // 0..9 overrides the options file
    // The computer players' levels on the left, at the top and on the right, over the options file's.
    std::optional<PerSeat<PlayerLevel>> levels;
    bool autoplay = false;
    int quitAfterGames = 0;
    QString screenshotDir;
    bool fast = false;
    int optionsTab = 0;       // 1..9: open that tab of the options window, picture it, quit
    bool radioWindow = false; // open the radio window, picture it, quit
    // A LAN table without dialogs: host it on this port, or join the host at "address:port".
    int lanHostPort = 0;
    QString lanJoin;
    int lanClients = 1; // the host starts the game when this many clients have joined
    // With --autoplay: log in as "nick:password" (creating the account when missing) and play for the
    // global rating. accountTab 1..6: open that tab of the account window, picture it, quit.
    QString account;
    int accountTab = 0;
    int worldPage = 0; // 1..7: picture that page of the world tables and quit
    QString window; // "stats", "submit" or "chat": open that window, picture it when its data arrived, quit
    // With --account and --autoplay: take seat `tournamentSeat` of online table `tournamentTable` and play.
    int tournamentTable = 0;
    int tournamentSeat = 0;
    QString tourWindow; // "lobby" or "top10": open the tournament's window, picture it once read, quit
    bool worldAutomated() const { return worldPage > 0 || window == u"stats" || window == u"submit"; }
    bool lanAutomated() const { return lanHostPort > 0 || !lanJoin.isEmpty(); }
    AutoplayPlan autoplayPlan() const {
        return {quitAfterGames, fast, lanHostPort, lanJoin, lanClients, tournamentTable > 0};
    }
};

class TForm1 : public QWidget, public EngineView {
    Q_OBJECT
public:
    enum class Screen { Splash, Menu, Table };

    TForm1(const GameFolders& folders, const LaunchOptions& launch, QWidget* parent = nullptr);
    ~TForm1() override;

    // Reads the options and checks the player files. False when the program cannot go on (a missing or
    // damaged player file); the reason was shown.
    bool startUp();

    Screen currentScreen() const { return m_screen; }
    const Engine& engine() const { return m_session->engine(); }
    const GameSession& session() const { return *m_session; }
    const Options& options() const { return m_options; }
    int gamesFinished() const { return m_session->gamesFinished(); }
    const layout::Scale& scale() const { return m_scale; }
    // Where the main menu's elements stand now.
    const MenuLayout& menu() const { return m_menu; }
    // The cards flying now, or null.
    const CardFlight* flight() const { return m_flight ? &*m_flight : nullptr; }
    // The slot under a point of the window in a seat's hand, 0 for none.
    int slotAt(Seat seat, QPoint windowPoint) const;
    // The cursor the table shows over a point: the hand over a card the person may play now, the busy cursor
    // anywhere while a computer player chooses its card.
    Qt::CursorShape cursorShapeAt(QPoint windowPoint) const;
    // The seat whose speech plate is lit: its order or its card is awaited.
    std::optional<Seat> turnMarked() const { return m_turnMarked; }
    // The hint of the deal panel: which game of the series this is.
    const QString& dealPanelHint() const { return m_dealPanelHint; }
    // The card a right click at a point names aloud, or no card: the person's own cards (not in the dark
    // deals before they begin), the others' once the deal is over and shown, and the cards on the table.
    Card cardToSpeakAt(QPoint windowPoint) const;
    QPushButton* tableButton(TableButton b) const;
    QPushButton* memberButton(int k) const; // 1..5
    // The club account (main_window_club.cpp): its model, the menu's account image, the account window.
    const club::ClubAccount& clubAccount() const { return *m_club; }
    QPushButton* accountImage() const { return m_accountImage; }
    club::TFAcc1* openAccountWindow(int tab = 0);
    // The tournament (main_window_tour_lobby.cpp): the menu's tournament image ImTR and the lobby, which
    // opens for a logged-in account (null otherwise: the player is told to log in).
    QPushButton* tournamentImage() const { return m_tourImage; }
    tournament::TFTour4* openTournamentLobby();
    // Plays through `sink` and `music` instead of the machine's audio (tests); call before startUp.
    void useAudio(sound::AudioSink& sink, std::unique_ptr<sound::MusicPlayer> music);
    const sound::MusicPlayer& music() const { return *m_music; }
    // The question asked before the game is left; tests answer it.
    std::function<bool(const QString& question)> confirm;

    // Commands of the window, as the menus and buttons call them.
    void endSplash();
    void startGame(int slot); // 1..5 a member of the club, 0 a new player
    void startGameAs(const SeatedPlayer& player);
    void quitToMenu();       // the pop-up "Exit to menu": asks first
    void openGeneralScore(); // the pop-up "General score"
    void changeName();       // the pop-up "To change a name"
    void openSpeedWindow();
    void openHelp();  // the pop-up "Help"
    void openAbout(); // the pop-up "About"
    // The radio (main_window_radio.cpp): ImRadio's left button, and its right one or the pop-up "Radio".
    void toggleRadio();
    void openRadio();
    const radio::Radio& radio() const { return *m_radioState; }
    QLabel* radioIcon() const { return m_radioIcon; }
    // The pop-up menu's items, for the tests.
    QMenu* popupMenu() const { return m_popup; }
    // The world tables and the statistics (main_window_world.cpp): the world tables on the page chosen last
    // (a cycle table), the statistics, and the result submission of a cycle's score. Null when the world
    // tables are paused.
    world::TFormServerRead* openWorldTables();
    world::TFStat* openStatistics();
    world::TFormServerWrite* openResultSubmission(int score);
    // Opens the options window, on tab `tab` (0..8) or the one open when it last closed.
    TFormOptions* openOptions(int tab = -1); // the pop-up "Speed"
    void carryOutOptionEffects(OptionEffects effects);
    void saveScreenshot(const QString& path);
    // The touch animation at a point of the screen, after a click on a button (`card` false) or a card,
    // when the options ask for it there.
    void touchAt(QPoint globalPosition, bool card = false);
    const TouchAnimation& touchAnimation() const { return m_touch; }

    // Whether this program sits at a shared table (set up or playing).
    bool tableShared() const { return m_session->tableShared(); }
    // This program's network seat: 1 the host, 2..4 a client, 0 no LAN table.
    int ownNetSeat() const { return m_session->ownNetSeat(); }
    const ChatPanel& chat() const { return m_chat; }
    QLineEdit* chatField() const { return m_chatEdit; }
    QPushButton* chatSendButton() const { return m_chatSend; }
    bool handsShown() const { return m_showHands; }
    // The club's live news (main_window_news.cpp): the chat and news state, the dial, the sirens.
    news::LiveNews& liveNews() const { return *m_news; }
    news::ServiceDial& serviceDial() const { return *m_dial; }
    news::ServiceDialView* serviceDialView() const { return m_dialView; }
    news::NewsSiren* newsSiren() const { return m_newsSiren; }
    news::NewsSiren* chatSiren() const { return m_chatSiren; }
    news::TFormChat* chatWindow() const { return m_chatWindow; }
    QTimer& liveNewsTimer() { return m_newsTimer; }
    void OpenChat(); // the pop-up "Chat", the chat siren, or by itself on a new message during a game
    void OpenNews(); // the news siren: the news page in the browser
    // Opens an address in the default browser; tests put a recorder in its place.
    std::function<bool(const QUrl&)> openInBrowser;
    // The deal being filmed, with "Save games as GIFs" on.
    const gif::GifRecorder& gifRecorder() const { return m_gif; }

    // EngineView
    void showTable(bool visible) override;
    void drawHand(Seat seat, bool faceUp) override;
    void drawTableCards() override;
    void drawTablets(TabletContent content, std::optional<Seat> markedToLead) override;
    void showSpeech(Seat seat, std::optional<int> order) override;
    void showDealPanel(int dealNo) override;
    void buttonChanged(TableButton button, const ButtonState& state) override;
    void gameCommandsChanged(bool enabled, bool changeNameEnabled) override;
    void playSound(Sound sound) override;
    void showChat(bool clear) override;
    void showWaitingForServer(Seat hostSeat) override;
    void dealStarted(int gamesPlayed, int seriesLength) override;
    void dealEnded() override;
    void showGeneralScore() override;
    std::optional<int> askOrder(int dealNo) override;
    bool wait(const ViewWait& request) override;
    void finishGame(const FinishedGame& game) override;
    void gameAbandoned() override;

signals:
    // A game was recorded and the menu is back.
    void gameFinished(int score);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Timer1Timer();
    void refreshTurnMark();
    void refreshCursor(std::optional<QPoint> at = std::nullopt);
    void computerChoosing();
    void applyWindowSize();
    void layoutMenu();
    QFont clubListFont() const;
    void showMenu();
    void refreshClubList();
    void setMenuVisible(bool visible);
    void labelMainWindow();
    void createMenuButtons();
    void skinMenuButton(TQivCardsButton* b, TQivCardsButton::TColorSB colour, const QColor& caption) const;
    void createTableButtons();
    void createPopupMenu();
    void playerChosen(int slot, const QString& name, const QString& password);
    void openStartDialog(int slot);
    void openTopTen();
    void openHistory();
    void switchClubColumn();
    void nextTitleColour();
    void renderTitlePictures();
    void showMessage(const QString& text, bool error = false);
    bool ask(const QString& question);
    void afterGame(const GameOutcome& outcome);
    void openScoreWindow();
    // The session's table opened: the chat starts afresh for the new game.
    void tableOpened();
    // The pictures of the table for a new game and the menu put away; once, when the table appears.
    void enterTable();

    // The LAN table (main_window_lan.cpp).
    void openLanTable(TFormPassword* dialog, const SeatedPlayer& player);
    void tableClosed();
    void tableBreaking();
    void tableLost();
    void addChatLine(int netSeat, const QString& text, bool incoming);
    void sendChat();
    void createChatControls();
    void placeChatControls();
    void redrawChat();
    void enableChat(bool enabled);

    // The radio (main_window_radio.cpp).
    void setUpRadio();
    void checkRadio();
    void showRadioState();
    void placeRadioIcon();
    bool radioReady();
    void startRadioAfterSplash();
    void closeRadio();
    // The world tables and the statistics reports (main_window_world.cpp).
    world::WorldTablesSources worldTablesSources() const;
    world::TFormServerRead* openWorldTablesOn(int page);
    void createWorldItems();
    void reportStart();
    world::FinishedGameFacts finishedGameFacts(const FinishedGame& game) const;
    void reportGame(const world::FinishedGameFacts& facts);
    void runWorldAutomation();
    // The club's live news (main_window_news.cpp).
    void setUpLiveNews();
    void menuEnteredNews();
    void placeLiveNews(bool menu);
    void liveNewsChanged(bool newMessage);
    void newsTick();
    void screenshotWindow();

    // Filming deals (main_window_gif.cpp): each deal becomes an animated GIF in the game folder's GIFGame.
    void setUpGifRecording();
    void TimerGIFTimer();
    void StartGifRecording();
    void CaptureGifFrame(gif::GifRecorder::Moment moment = gif::GifRecorder::Moment::During);
    void SaveGifRecording();
    QImage gifPicture();
    QRect gifBannerRect() const;
    void paintGifBanner(QPainter& p);

    // The MP3 player of the service's music (main_window_music.cpp) and its buttons at the lower left.
    void setUpMusicTracks();
    void pauseTracksForRadio();

    // The online tournament's table (main_window_tour.cpp): the game that the first deal message starts,
    // the move clocks, the end of the game, and the automation of --tournament.
    void setUpTournament();
    void tournamentFirstDeal();
    void readTournamentPlayers();
    void saveTournamentPhoto(const QString& nick, QChar sex);
    void TimerTimerTimer();
    void refreshTourClocks();
    void paintTourClocks(QPainter& p);
    void onlineGameEnded(const OnlineEnd& end);
    void afterTournamentGame(const FinishedGame& game);
    bool tournamentMenuStep();
    QTimer m_tourTimer;                // TimerTimer: the move clocks' seconds
    service::TQivClient m_tourFigures; // the account's tournament figures before the game
    std::unique_ptr<tournament::TourLobby> m_tourAutoLobby; // the automation's lobby until the game begins
    QElapsedTimer m_tourSeatDeadline;                       // the automation's tries for its seat
    std::pair<std::optional<Seat>, int> m_tourClockShown{std::nullopt, 0};
    std::array<QImage, 2> m_tourClockPlates; // calm, urgent at the clocks' size

    void startFlight(const ViewWait& request);
    void flightTick();
    QPoint handCardPlace(Seat seat, Card card) const;
    QPoint trickDestination(Seat winner) const;

    void speakCard(Card card);
    void playEffect(const char* name);
    void musicTick();

    void paintSplash(QPainter& p);
    void paintMenu(QPainter& p);
    void paintTable(QPainter& p);
    void paintDealPanel(QPainter& p);
    void redrawPanel(Seat seat, const SeatPanelValues& values);
    void redrawSpeech(Seat seat);
    void redrawDealPanel();
    QImage backgroundPiece(const QRect& r) const;
    QRect handRect(Seat seat) const;
    std::vector<int> handLefts(Seat seat, int cards) const;
    QPoint trickPlace(Seat seat) const;
    int pickBackForNewGame();
    void loadDeck();
    void loadBackground(bool forTable);
    void reportMissingPacks(const QStringList& missing);
    // Hands the side windows' design of the options to the windows opened from now on; a design that needs
    // the window-graphics pack falls back to the plain one when the pack is missing.
    void applySideWindowDesign();

    // The club account (main_window_club.cpp).
    void setUpClub();
    void placeAccountImage();
    void showAccountState();
    // The logged-in account's line for the club list, in the player file's record form (its nick, games,
    // cycle score and rating from the account's game record); nullopt while logged out or not yet read.
    std::optional<QByteArray> accountRecordLine() const;
    // The account windows hold the account: they go before it does, when the window is destroyed.
    void closeAccountWindows();
    // Automation with --account: logs in and starts the games for the global rating. True while it holds
    // the menu (logging in, registering a game, storing the last one).
    bool clubMenuStep();
    // A game for the global rating: registered with the service first, then played from the account's
    // cycle score.
    void playAccountGame();
    void finishAccountGame(int result);
    void accountGameStored(const club::FinishedAccountGame& finished, int result);
    void askAccountRepeat(const QString& question, std::function<void()> repeat);
    std::unique_ptr<club::ClubAccount> m_club;
    QPushButton* m_accountImage = nullptr;
    // The tournament (main_window_tour_lobby.cpp).
    void setUpTournamentLobby();
    void placeTournamentImage();
    void runTournamentWindowAutomation();
    QPushButton* m_tourImage = nullptr;
    bool m_clubWaiting = false; // a request of the account game or its automation runs
    int m_accountRepeats = 0;   // the automation's Yes to a repeat question, for the game being stored

    GameFolders m_folders;
    LaunchOptions m_launch;
    Options m_options;
    bool m_writeOptions = true;

    packs::PackLocator m_packs;
    packs::DeckLoad m_deck;
    QStringList m_reportedPacks; // a missing pack is named once a run
    bool m_backgroundForTable = false;
    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<AutoPlayer> m_autoplayer; // with --autoplay

    Screen m_screen = Screen::Splash;
    QTimer m_timer1;
    std::unique_ptr<sound::SoundPlayer> m_sound;
    std::unique_ptr<sound::MusicPlayer> m_music;
    QTimer m_musicTimer;       // the melody starts again when it has played out
    bool m_soundHold = false;  // a pacing sound plays: the sequencer waits
    QElapsedTimer m_menuClock; // drives the menu's animations
    std::unique_ptr<SplashScreen> m_splash;

    // The table at the chosen window size.
    layout::Scale m_scale;
    FontRoles m_fonts;
    CardPictures m_cards;
    int m_back = 1;
    QImage m_background;
    MenuLayout m_menu;
    QImage m_captionPicture;
    QImage m_clubTitlePicture;
    QImage m_titlePicture;
    struct MenuAnimation {
        QList<QImage> frames;
        int frameMs = 1;
    };
    std::array<MenuAnimation, 2> m_animations;
    PerSeat<QImage> m_panels;
    PerSeat<QImage> m_plates;
    PerSeat<QString> m_speechText;
    PerSeat<char> m_speechColour{'y', 'y', 'y', 'y'};
    PerSeat<bool> m_faceUp{false, false, false, true};
    QImage m_dealPanel;
    int m_dealNo = 0;
    int m_progress = -1; // percent of the computer's card choice, -1 when no seat is thinking
    std::optional<Seat> m_turnMarked;
    QString m_dealPanelHint;

    // The cards in flight: one played card (its table position) or the whole trick (position 0).
    std::optional<CardFlight> m_flight;
    int m_flyingPosition = 0;
    FlightPace m_flightPace;
    QTimer m_flightTimer;
    QElapsedTimer m_flightClock;

    // Widgets.
    std::array<TQivCardsButton*, 5> m_members{};
    TQivCardsButton* m_newPlayer = nullptr;
    TQivCardsButton* m_topTen = nullptr;
    TQivCardsButton* m_history = nullptr;
    TQivCardsButton* m_optionsButton = nullptr;
    TQivCardsButton* m_mode = nullptr;
    TQivCardsButton* m_exit = nullptr;
    TQivCardsButton* m_clubHeader = nullptr;
    // The header's headings, painted over the columns of the members' captions.
    ClubHeadings m_clubHeadings;
    ClubColumn m_clubColumn = ClubColumn::Score;
    TQivCardsButton* m_button7 = nullptr;
    TQivCardsButton* m_button8 = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_genCount = nullptr;
    QAction* m_quit = nullptr;
    QAction* m_changeName = nullptr;
    QAction* m_speed = nullptr;
    QAction* m_help = nullptr;
    QAction* m_about = nullptr;
    QAction* m_radio = nullptr;
    QAction* m_chatItem = nullptr;
    Balloon* m_balloon = nullptr;
    calendar::MenuCalendar* m_calendar = nullptr; // ImCalL and ImCalR beside the title
    bool m_overDealPanel = false;
    HistoryWindowMemory m_historyMemory;
    TouchAnimation m_touch;
    OptionsWindowMemory m_optionsMemory;
    QPointer<QWidget> m_openDialog; // the order dialog or a score window the autoplay answers
    bool m_screenshotPending = false;
    int m_worldTablesPage = 3; // the world tables' page chosen last, kept while the program runs

    // The LAN table.
    QPointer<TFormWait> m_waitWindow;
    std::optional<Seat> m_waitingForServer; // the host's seat shows "Expectation of the server..."
    ChatPanel m_chat;
    QImage m_chatPicture;
    QLineEdit* m_chatEdit = nullptr;   // Edit1
    QPushButton* m_chatSend = nullptr; // BitBtn1
    QString m_typedAtSend;             // the keys typed while the send button has the focus
    bool m_showHands = false;          // seats 1 and 2 shown face up

    // The club's live news.
    news::LiveNews* m_news = nullptr;
    news::ServiceDial* m_dial = nullptr;
    news::ServiceDialView* m_dialView = nullptr; // ImClock2
    news::NewsSiren* m_newsSiren = nullptr;      // GSirenaB
    news::NewsSiren* m_chatSiren = nullptr;      // GSirenaR
    QPointer<news::TFormChat> m_chatWindow;
    QTimer m_newsTimer; // TimerCal's ten-second ticks for the checks
    QTimer m_dialTimer;
    news::IndicatorTiming m_newsTiming;

    // The deal's recording: TimerGIF takes a picture every 100 ms while a deal is filmed.
    gif::GifRecorder m_gif;
    QTimer m_timerGif;
    bool m_takingGifPicture = false; // the picture leaves out the banner of a recording being written
    bool m_screenCaptureUnavailableTold = false;

    // The radio (main_window_radio.cpp).
    std::unique_ptr<radio::Radio> m_radioState;
    QLabel* m_radioIcon = nullptr; // ImRadio
    // --radio-window: open the window once the station list is there.
    bool m_radioWindowPending = false;
    // It played at the last exit: play at the splash's end, once the list from the service is there.
    bool m_radioStartPending = false;
    music::MusicPlayer* m_tracks = nullptr;
    music::MusicButtons* m_trackButtons = nullptr;
};

} // namespace vexlar
