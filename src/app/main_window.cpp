/*
 * The main window of a card game, switching between a splash screen, a menu and a table through
 * m_screen, with each screen painted by its own paint routine and ticked by m_timer1 at that
 * screen's interval. A GameSession runs the game and reaches this window through callbacks (speech
 * plates, score panels, buttons, sounds, waits, order dialogs). Its signals bring the computer's
 * progress and the table events. The constructor builds the widgets, startUp reads the options and
 * checks the player files, endSplash applies the window size and shows the menu, and closeEvent
 * records a game left in play and writes the options. An optional AutoPlayer answers the dialogs
 * and steps the menu and the table, for automated runs that can also save screenshots.
 */
#include "app/main_window.h"

#include "app/session/online_table.h"
#include "app/session/speeds.h"
#include "engine/deal.h"
#include "engine/rating.h"
#include "engine/rules.h"
#include "extras/radio/radio.h"
#include "help/about_window.h"
#include "help/help_window.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/club/club_account.h"
#include "net/lan/local_addresses.h"
#include "net/tournament/tour_lobby.h"
#include "presentation/artwork/artwork.h"
#include "presentation/cursors.h"
#include "presentation/packs/packs.h"
#include "presentation/skinned_button.h"
#include "presentation/title_colours.h"
#include "settings/options_choices.h"
#include "settings/text_file.h"
#include "settings/ui/options_window.h"
#include "settings/ui/start_dialog.h"
#include "settings/ui/top_ten_window.h"
#include "table_ui/balloon.h"
#include "table_ui/end_game_window.h"
#include "table_ui/order_dialog.h"
#include "table_ui/score_window.h"
#include "table_ui/speed_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>

namespace vexlar {

namespace {

// Shown by finishGame when the finished game's history could not be written; it goes through
// fromLatin1 and not the phrase table, so it appears in the same words in every language.
constexpr char kCannotSaveHistory[] = "Cann`t save history!";

// The progress bar of a computer's card choice on the deal panel, in base units.
constexpr QRect kProgressBar{20, 125, 70, 15};

// The current language's picture code; renderTitlePictures appends it to the names of the caption
// and club-title pictures, so each language gets its own lettering.
QString pictureCode() {
    return languageEntry(Language()).pictureCode.toString();
}

// Buttons that stand together get their captions at one size, the largest at which every one fits.
void fitFonts(std::initializer_list<QPushButton*> buttons, const QFont& font) {
    // The common size starts at the given font's pixel size and drops to the smallest size any one
    // button needs. For example, with a 16 px font where the buttons fit at 14 and 12, every
    // button gets 12.
    int size = font.pixelSize();
    for (const QPushButton* b : buttons)
        size = std::min(size, fittedCaptionFont(b, font).pixelSize());
    // Each button keeps the font chosen for its own caption, so its letters stay whole; only the
    // pixel size is forced to the shared one.
    for (QPushButton* b : buttons) {
        QFont f = wholeTextFont(font, b->text());
        f.setPixelSize(size);
        b->setFont(f);
    }
}

} // namespace

// The options stay at their defaults until startUp reads the options file. The pack locator is
// built from the game and shared folders and handed on to the deck, background, sound and calendar
// code.
TForm1::TForm1(const GameFolders& folders, const LaunchOptions& launch, QWidget* parent)
    : QWidget(parent)
    , m_folders(folders)
    , m_launch(launch)
    , m_options(defaultOptions())
    , m_packs(packs::PackLocator::standard(folders.gameDir(), folders.sharedDir())) {
    // Every paint routine covers the whole window first, with black on the splash and the
    // background image on the menu and table, so Qt need not clear the widget before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse moves must arrive without a pressed button, because mouseMoveEvent keeps the card
    // cursor and the deal panel's balloon up to date.
    setMouseTracking(true);
    // The window must take focus so that a key release reaches keyReleaseEvent, which ends the
    // splash.
    setFocusPolicy(Qt::StrongFocus);

    m_session = std::make_unique<GameSession>(m_folders, m_options, *this, launch.seed);
    m_session->setFast(launch.fast);
    connect(m_session.get(), &GameSession::computerChoosing, this, &TForm1::computerChoosing);
    // Progress reports repaint only the deal panel's rectangle. A report that arrives when the
    // table is not shown is dropped, so the bar cannot reappear on the menu.
    connect(m_session.get(), &GameSession::computerProgress, this, [this](int percent) {
        if (m_screen == Screen::Table) {
            m_progress = percent;
            update(layout::dealPanel(m_scale));
        }
    });
    // -1 means no computer is choosing: paintDealPanel then skips the bar and cursorShapeAt stops
    // returning the busy cursor, so the panel and the cursor are both refreshed.
    connect(m_session.get(), &GameSession::computerAnswered, this, [this] {
        m_progress = -1;
        redrawDealPanel();
        refreshCursor();
    });
    connect(m_session.get(), &GameSession::tableOpened, this, &TForm1::tableOpened);
    connect(m_session.get(), &GameSession::tableClosed, this, &TForm1::tableClosed);
    connect(m_session.get(), &GameSession::tableBreaking, this, &TForm1::tableBreaking);
    connect(m_session.get(), &GameSession::tableLost, this, &TForm1::tableLost);
    connect(m_session.get(), &GameSession::chatLine, this, &TForm1::addChatLine);
    // With autoplay the AutoPlayer plays the games. When it reports it is done, the tick timer
    // stops first so no further step runs, and then the window closes; closeEvent asks no question
    // while an autoplayer exists.
    if (launch.autoplay) {
        m_autoplayer = std::make_unique<AutoPlayer>(*m_session, launch.autoplayPlan());
        connect(m_autoplayer.get(), &AutoPlayer::startingGame, this, [this] { playEffect("WOpenFo"); });
        connect(m_autoplayer.get(), &AutoPlayer::done, this, [this] {
            m_timer1.stop();
            close();
        });
    }

    // These create every button, action and control that labelMainWindow later writes captions on,
    // so they must exist before startUp or a language change calls it.
    createMenuButtons();
    createTableButtons();
    createChatControls();
    createPopupMenu();
    m_balloon = new Balloon(this);
    m_calendar = new calendar::MenuCalendar(this, m_packs);
    setUpLiveNews();

    // The default sound player belongs to this window. useAudio may later replace it, together
    // with the music player.
    m_sound = std::make_unique<sound::SoundPlayer>(this);
    m_sound->setPacks(m_packs);
    m_music = std::make_unique<sound::MusicPlayer>();
    // The music check is started by startUp; musicTick then restarts the melody whenever it has
    // stopped off the table.
    m_musicTimer.setInterval(kMusicCheckMs);
    connect(&m_musicTimer, &QTimer::timeout, this, &TForm1::musicTick);
    connect(&m_timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    // The flight timer runs only while cards fly: startFlight starts it and flightTick stops it. A
    // precise timer keeps the frames evenly spaced.
    m_flightTimer.setInterval(kFlightFrameMs);
    m_flightTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_flightTimer, &QTimer::timeout, this, &TForm1::flightTick);
    // A change of language relabels every caption and, once past the splash, lays out the menu
    // again.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
            &TForm1::labelMainWindow);
    setUpGifRecording();
    setUpRadio();
}

// The session's signals are cut off from this window before pending computer choices are
// cancelled, so a late progress or answer signal cannot reach a window being destroyed.
TForm1::~TForm1() {
    m_session->closeTable();
    m_session->disconnect(this);
    m_session->cancelChoices();
    if (m_autoplayer)
        m_autoplayer->cancel();
    closeAccountWindows();
}

// A new sound player starts without packs, so the packs are handed to it again here.
void TForm1::useAudio(sound::AudioSink& sink, std::unique_ptr<sound::MusicPlayer> music) {
    m_sound = std::make_unique<sound::SoundPlayer>(sink, this);
    m_sound->setPacks(m_packs);
    m_music = std::move(music);
}

// ---------------------------------------------------------------------------------------------------------
// Start-up

bool TForm1::startUp() {
    // The options file replaces the defaults. A window size from the command line between 1 and
    // kWindowSizeCount overrides the stored one; 0 means none was asked for, and applyWindowSize
    // relies on that.
    m_options = ReadOptions(m_folders.optionsFile());
    if (m_launch.windowSize >= 1 && m_launch.windowSize <= layout::kWindowSizeCount)
        m_options.general.windowSize = m_launch.windowSize;
    if (m_launch.levels)
        m_options.rules.levels = *m_launch.levels;
    // The language is settled from the stored one, the club file and the command line, and set
    // before any phrase is shown below.
    m_options.general.language =
        startUpLanguage(m_options.general.language, m_folders.clubFile(), m_launch.language);
    SetLanguage(m_options.general.language);

    // The four text roles take their font names and size percentages from the options;
    // carryOutOptionEffects repeats this when the fonts change.
    for (int i = 0; i < 4; ++i) {
        m_fonts.names[std::size_t(i)] = m_options.fontNames[std::size_t(i)];
        m_fonts.percent[std::size_t(i)] = m_options.fontSizes[std::size_t(i)];
    }

    // A melody that cannot be written out is reported as an error, but start-up goes on without
    // it.
    if (m_music->PrepareMusic(m_options.general.musicOn()) == sound::MusicPlayer::Prepared::CannotWrite)
        showMessage(Phrase(phrase_row::cannotCreateMusic), true);
    m_musicTimer.start();
    m_optionsMemory.musicOneShot = m_options.general.musicOn();

    // The splash is shown at the base size. The chosen window size is applied only when endSplash
    // runs.
    m_splash = std::make_unique<SplashScreen>(Language());
    setFixedSize(layout::kBaseWidth, layout::kBaseHeight);
    m_screen = Screen::Splash;
    labelMainWindow();

    // Both player files must be there and intact; a read-only one is played without saving.
    const PlayerFilesCheck files = m_session->checkPlayerFiles();
    // A read-only player file is only a warning. The phrase's "\n\r" pairs are turned into plain
    // line breaks for the message box.
    for (const QString& path : files.readOnly)
        showMessage(Phrase(phrase_row::incorrectAttributes1) + QDir::toNativeSeparators(path) +
                    Phrase(phrase_row::incorrectAttributes2).replace("\n\r", "\n"));
    // A missing or broken player file ends start-up with false, and m_writeOptions stays false so
    // closeEvent will not write the options file.
    if (files.problem != PlayerFilesCheck::Problem::None) {
        m_writeOptions = false;
        const int text = files.problem == PlayerFilesCheck::Problem::Missing ? phrase_row::cannotFindFile
                                                                             : phrase_row::incorrectFile;
        showMessage(Phrase(text) + " \"" + QDir::toNativeSeparators(files.path) + "\"!", true);
        return false;
    }
    // Where the game service's scripts are and whether the world tables and the chat are paused: asked for
    // in the background, the window goes on meanwhile.
    connect(m_session.get(), &GameSession::serviceLocatorArrived, this, &TForm1::reportStart);
    m_session->readServiceLocator();
    checkRadio();
    setUpClub();
    setUpTournamentLobby();
    setUpMusicTracks();
    setUpTournament();

    applySideWindowDesign();
    // The splash animates on the menu's tick, or every millisecond in fast mode.
    m_timer1.start(m_launch.fast ? 1 : kMenuTickMs);
    // Automated runs end the splash by themselves after kAutoplaySplashMs, or at once in fast
    // mode; in this code a mouse or key release also ends it.
    if (m_launch.autoplay || m_launch.optionsTab > 0 || m_launch.radioWindow || m_launch.accountTab > 0 ||
        m_launch.worldAutomated() || !m_launch.window.isEmpty() || !m_launch.tourWindow.isEmpty())
        QTimer::singleShot(m_launch.fast ? 0 : kAutoplaySplashMs, this, &TForm1::endSplash);
    return true;
}

// endSplash may be reached several times, from clicks, keys and the timer above; only the first
// call, still on the splash, does anything.
void TForm1::endSplash() {
    if (m_screen != Screen::Splash)
        return;
    // The tick timer is stopped while the size, pictures and layout change, and restarted
    // afterwards.
    m_timer1.stop();
    m_splash.reset();
    applyWindowSize();
    m_timer1.start(m_launch.fast ? 1 : kMenuTickMs);
    startRadioAfterSplash();
    // This only marks the request; showRadioState opens the window once the station list is there.
    if (m_launch.radioWindow)
        m_radioWindowPending = true; // opened by showRadioState once the station list is there
    showRadioState();
    if (m_launch.accountTab > 0)
        openAccountWindow(m_launch.accountTab - 1);
    if (m_launch.worldAutomated())
        runWorldAutomation();
    if (!m_launch.tourWindow.isEmpty())
        runTournamentWindowAutomation();
    // The 200 ms delay lets the options window paint before it is grabbed; the window and the
    // program then close.
    if (m_launch.optionsTab > 0) {
        // Automation: show one tab of the options window, picture it and quit.
        TFormOptions* window = openOptions(m_launch.optionsTab - 1);
        QTimer::singleShot(200, this, [this, window] {
            if (!m_launch.screenshotDir.isEmpty()) {
                QDir().mkpath(m_launch.screenshotDir);
                window->grab().save(QDir(m_launch.screenshotDir)
                                        .filePath(QString("options-%1.png").arg(m_launch.optionsTab)));
            }
            window->close();
            close();
        });
    }
    if (m_launch.window == u"chat")
        screenshotWindow();
}

// Scale, pictures and the places of everything for the chosen window size; then the menu.
void TForm1::applyWindowSize() {
    // The work area is that of the window's screen, or of the primary screen when the window has
    // none yet.
    QSize workArea;
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        workArea = s->availableGeometry().size();
    // A size stored on a larger screen that does not fit this one falls back to the smallest window (a size
    // asked for on the command line is taken as it is).
    if (m_launch.windowSize == 0 && !workArea.isEmpty() &&
        !options_ui::windowSizesFor(workArea).contains(m_options.general.windowSize))
        m_options.general.windowSize = 1;
    // For size 2 the work area loses the frame's thickness, so the scale computed from it leaves
    // room for the title bar and borders.
    const int size = std::clamp(m_options.general.windowSize, 1, layout::kWindowSizeCount);
    if (size == 2 && isWindow())
        workArea -= QSize(frameGeometry().width() - width(), frameGeometry().height() - height());
    m_scale = layout::scaleForWindowSize(size, workArea);
    setFixedSize(m_scale.width, m_scale.height);
    // The frame is centred in the available area. For example, an available width of 1920 from 0
    // and a frame 1030 wide put the left edge at 445.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen(); s && isWindow()) {
        const QRect avail = s->availableGeometry();
        move(avail.left() + layout::rnd((avail.width() - frameGeometry().width()) / 2.0),
             avail.top() + layout::rnd((avail.height() - frameGeometry().height()) / 2.0));
    }
    // The background and the card pictures depend on the scale, so both are reloaded for the new
    // size.
    loadBackground(false);
    loadDeck();
    // Recording games as pictures works only in the smallest window.
    if (size != 1)
        m_options.gifRecording = false;
    // The menu layout must be computed before renderTitlePictures, which sizes the pictures from
    // its rectangles.
    m_menu = menuLayout(m_scale);
    renderTitlePictures();
    placeChatControls();
    showMenu();
}

// The faces and backs of the chosen deck and back set; a missing pack falls back to the program's own.
void TForm1::loadDeck() {
    // A deck or back set that falls back is written back into the options, so they record what is
    // actually shown.
    const int size = std::clamp(m_options.general.windowSize, 1, layout::kWindowSizeCount);
    m_deck = packs::LoadFaceDeck(m_packs, m_options.faceDeck, m_options.backSet, m_scale, size);
    reportMissingPacks(m_deck.missingPacks);
    m_options.faceDeck = m_deck.faceDeck;
    m_options.backSet = m_deck.backSet;
    // The current back is kept within 1..count. With no backs at all it stays at 1.
    m_back = std::clamp(m_back, 1, std::max(1, m_deck.backs.count()));
    m_cards = CardPictures::fromPictures(m_deck.deck.metrics, m_scale.card, m_deck.deck.faces,
                                         m_deck.backs.back(m_back));
}

// The table's background for the menu or the table: each has its design, and the second design shows the
// special background. Without a picture the window's colour shows.
void TForm1::loadBackground(bool forTable) {
    // The menu and the table each have their own design flag; a true flag asks for the special
    // background.
    const int size = std::clamp(m_options.general.windowSize, 1, layout::kWindowSizeCount);
    const bool special = forTable ? m_options.general.tableDesign2 : m_options.general.menuDesign2;
    const QSize client(m_scale.width, m_scale.height);
    packs::BackgroundLoad load = packs::LoadBackground(m_packs, m_options.backgroundPattern,
                                                       m_options.backgroundColour, special, size, client);
    reportMissingPacks(load.missingPacks);
    // When the pack's designs cannot be used, pack backgrounds and both second designs are
    // switched off in the options.
    if (load.packDesignsOff) {
        m_options.general.packWindowBackgrounds = false;
        m_options.general.menuDesign2 = false;
        m_options.general.tableDesign2 = false;
    }
    m_options.backgroundPattern = load.pattern;
    m_options.backgroundColour = load.colour;
    // This records whose design is loaded, so showMenu and enterTable reload only when the menu's
    // and the table's designs differ.
    m_backgroundForTable = forTable;
    if (!load.picture.isNull()) {
        m_background = load.picture.convertToFormat(QImage::Format_RGB32);
        // A pack picture of a different size is stretched to the client area, ignoring its
        // proportions.
        if (m_background.size() != client)
            m_background = m_background.scaled(client, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return;
    }
    // Without a picture the background is a plain fill. The special design has its own colour;
    // pattern 0 uses the stored colour index, clamped to 0..6 (so 9 gives 6); any other pattern
    // uses the first colour.
    static constexpr std::array<QRgb, 7> kWindowColours{0x008000, 0x800000, 0x804000, 0x808000,
                                                        0x008080, 0x000080, 0x800080};
    const QRgb colour = special             ? qRgb(120, 0, 200)
                        : load.pattern == 0 ? kWindowColours[std::size_t(std::clamp(load.colour, 0, 6))]
                                            : kWindowColours[0];
    m_background = QImage(client, QImage::Format_RGB32);
    m_background.fill(colour);
}

// Pack backgrounds, and any title style other than 2, need the window graphics pack. Without it,
// the pack is reported once and the side windows fall back to style 2 without pack backgrounds.
void TForm1::applySideWindowDesign() {
    GeneralFlags& g = m_options.general;
    const QString pack = packs::packFileName(packs::Pack::WindowGraphics);
    if ((g.packWindowBackgrounds || g.sideTitleStyle != 2) && !windowGraphicsAvailable(m_packs)) {
        reportMissingPacks({pack});
        g.packWindowBackgrounds = false;
        g.sideTitleStyle = 2;
    }
    setSideWindowDesign({g.packWindowBackgrounds, g.sideTitleStyle, g.gifAnimation, m_packs});
}

// Touches on cards and on buttons each have their own option. The touch effect is loaded from the
// packs on first use, and reloaded when the options window reports a downloaded pack.
void TForm1::touchAt(QPoint globalPosition, bool card) {
    if (!(card ? m_options.general.touchCards : m_options.general.touchButtons))
        return;
    if (!m_touch.isLoaded())
        m_touch.load(m_packs);
    m_touch.play(globalPosition);
}

// m_reportedPacks lasts for the whole run, so each missing pack is reported at most once however
// often it is looked for.
void TForm1::reportMissingPacks(const QStringList& missing) {
    for (const QString& pack : missing) {
        if (m_reportedPacks.contains(pack))
            continue;
        m_reportedPacks << pack;
        showMessage(packs::missingFileMessage(pack));
    }
}

// The new game's back depends on the always-one option, the back set, today's date and the
// session's random source.
int TForm1::pickBackForNewGame() {
    return packs::PickBackForNewGame(m_options.backAlwaysOne, m_options.backSet, QDate::currentDate(),
                                     m_session->random());
}

// ---------------------------------------------------------------------------------------------------------
// The main menu

void TForm1::createMenuButtons() {
    // Each menu button plays the touch effect before its own action. Every button starts hidden;
    // setMenuVisible shows them only on the menu.
    auto make = [this](auto slot) {
        auto* b = new TQivCardsButton(this);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this] { touchAt(QCursor::pos()); });
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    // Member buttons are stored at index k-1 and pass their 1-based slot k to the start dialog;
    // slot 0 is the new player.
    for (int k = 1; k <= 5; ++k)
        m_members[std::size_t(k - 1)] = make([this, k] { openStartDialog(k); });
    m_newPlayer = make([this] { openStartDialog(0); });
    m_topTen = make([this] { openTopTen(); });
    m_history = make([this] { openHistory(); });
    m_optionsButton = make([this] { openOptions(); });
    m_mode = make([this] { switchClubColumn(); });
    m_exit = make([this] { close(); });
    for (auto [b, name] : {std::pair{m_newPlayer, "Button6"},
                           {m_topTen, "Button9"},
                           {m_history, "BHistory"},
                           {m_optionsButton, "Button10"},
                           {m_mode, "BMode"},
                           {m_exit, "Button11"}})
        b->setObjectName(QLatin1String(name));
    // The club list's header is a button that never takes a click; disabled, it keeps its colours. Its
    // headings stand over the members' columns, wherever the language's letters put them.
    m_clubHeader = make([] {});
    m_clubHeader->setEnabled(false);
    // The header's columns are measured from the first member's caption and font, so the headings
    // line up with the captions below whatever the language.
    connect(m_clubHeader, &TQivCardsButton::drawButton, this, [this](QPainter* painter, const QRect& rect) {
        const TQivCardsButton* first = m_members[0];
        const ClubColumnPlaces places =
            clubColumnPlaces(first->text(), m_clubColumn, QFontMetrics(first->font()), rect.width());
        const QString all = m_clubHeadings.members + m_clubHeadings.games + m_clubHeadings.last;
        paintClubHeader(*painter, rect, m_clubHeadings, places, wholeTextFont(clubListFont(), all),
                        m_clubHeader->captionColour());
    });
}

// The menu's skins: navy members with aqua names and red commands on the cloth, or the card-style skin with
// golden captions on the purple background of the second design.
void TForm1::skinMenuButton(TQivCardsButton* b, TQivCardsButton::TColorSB colour,
                            const QColor& caption) const {
    // With the menu's second design every menu button wears the card skin and the same golden
    // caption, whatever colour the caller asked for.
    const bool cards = m_options.general.menuDesign2;
    b->setColorSB(cards ? TQivCardsButton::DCards : colour);
    b->setCaptionColour(cards ? QColor(200, 175, 50) : caption);
    b->setHoverColour(Qt::yellow);
    b->setNata(m_options.general.newButtons);
}

// The club list's fixed-pitch font: "fixed" in the smallest window, "conew" in the larger ones.
QFont TForm1::clubListFont() const {
    // A window exactly at the base width is the smallest size; larger windows scale the font with
    // the card scale.
    const bool small = m_scale.width == layout::kBaseWidth;
    QFont font = small ? m_fonts.font(TextRole::Fixed, 11, false)
                       : m_fonts.font(TextRole::Conew, 16 * m_scale.card, false);
    font.setStyleHint(QFont::Monospace);
    return font;
}

// The club list's font is taken once here and shared by the member captions and the command
// buttons.
void TForm1::layoutMenu() {
    const QFont font = clubListFont();
    for (int k = 0; k < 5; ++k) {
        TQivCardsButton* member = m_members[std::size_t(k)];
        member->setGeometry(m_menu.members[std::size_t(k)]);
        member->setFont(wholeTextFont(font, member->text()));
        skinMenuButton(member, TQivCardsButton::DNavy, Qt::cyan);
    }
    m_newPlayer->setGeometry(m_menu.newPlayer);
    skinMenuButton(m_newPlayer, TQivCardsButton::DNavy, Qt::cyan);
    const std::array<std::pair<TQivCardsButton*, QRect>, 5> side{{{m_topTen, m_menu.topTen},
                                                                  {m_history, m_menu.history},
                                                                  {m_optionsButton, m_menu.options},
                                                                  {m_mode, m_menu.mode},
                                                                  {m_exit, m_menu.exit}}};
    for (const auto& [button, rect] : side) {
        button->setGeometry(rect);
        skinMenuButton(button, TQivCardsButton::DRed, Qt::white);
    }
    // The command buttons write in the club list's font; a caption too long for its button gives way, and
    // the four side buttons keep one size.
    fitFonts({m_topTen, m_history, m_optionsButton, m_mode}, font);
    fitFonts({m_newPlayer}, font);
    fitFonts({m_exit}, font);
    m_clubHeader->setGeometry(m_menu.clubHeader);
    // Dark navy headings on the light sea-blue header (near-white ones vanished on it).
    skinMenuButton(m_clubHeader, TQivCardsButton::DBlue, QColor(0, 0, 90));
    // In the second design the header gets its own caption colour and brightness, over the card
    // skin set just above.
    if (m_options.general.menuDesign2) {
        m_clubHeader->setCaptionColour(QColor(128, 50, 50));
        m_clubHeader->setKLightSB(50);
    }
    // The calendar's tiles are composed over the menu's background as it is now; without the calendar pack
    // its images stay hidden.
    if (m_screen == Screen::Menu)
        m_calendar->show(m_menu.calendarLeft, m_menu.calendarRight, m_background,
                         m_fonts.names[std::size_t(TextRole::Decor)]);
    // The side pictures step outwards while the calendar stands beside the title, and the clocks follow.
    m_menu = menuLayout(m_scale, m_calendar->isShown());
    placeAccountImage();
    placeTournamentImage();
}

// The table's background is replaced by the menu's only when the loaded one is the table's and the
// two designs differ; otherwise the same picture serves both screens.
void TForm1::showMenu() {
    if (m_backgroundForTable && m_options.general.menuDesign2 != m_options.general.tableDesign2)
        loadBackground(false);
    m_screen = Screen::Menu;
    placeRadioIcon();
    m_menuClock.start();
    m_balloon->hide();
    // The table's two buttons belong to the table screen and are hidden on the menu.
    m_button7->hide();
    m_button8->hide();
    layoutMenu();
    refreshClubList();
    setMenuVisible(true);
    m_timer1.start(m_launch.fast ? 1 : kMenuTickMs);
    menuEnteredNews();
    if (m_options.general.musicOn())
        m_music->StartMusic();
    unsetCursor();
    update();
    // With a screenshot folder the menu is pictured only before any game has finished. The
    // zero-delay shot lets the layout and painting settle first.
    if (!m_launch.screenshotDir.isEmpty() && m_session->gamesFinished() == 0)
        QTimer::singleShot(0, this,
                           [this] { saveScreenshot(QDir(m_launch.screenshotDir).filePath("menu.png")); });
}

// The menu's buttons stand on the window only while the menu is shown.
void TForm1::setMenuVisible(bool visible) {
    // The calendar and the live news are hidden when the menu goes; showing them again is left to
    // layoutMenu and the news code.
    for (QWidget* w : std::initializer_list<QWidget*>{m_newPlayer, m_topTen, m_history, m_optionsButton,
                                                      m_mode, m_exit, m_clubHeader})
        w->setVisible(visible);
    for (QPushButton* b : m_members)
        b->setVisible(visible);
    if (m_accountImage)
        m_accountImage->setVisible(visible);
    if (m_tourImage)
        m_tourImage->setVisible(visible);
    if (!visible) {
        m_calendar->hide();
        placeLiveNews(false);
    }
}

void TForm1::refreshClubList() {
    // A missing player file, or one with fewer than five lines, leaves the remaining members with
    // an empty caption.
    const auto lines = readLines(m_session->currentPlayerFile());
    // Any stored column other than 2 is treated as 1.
    const auto column = ClubColumn(m_options.general.clubColumn == 2 ? 2 : 1);
    // The captions are composed with the metrics of the smallest window's fixed font, whatever the
    // window size.
    const QFontMetrics metrics(m_fonts.font(TextRole::Fixed, 11, false));
    // Under a club account the fifth button shows the account's line in place of the player file's.
    const std::optional<QByteArray> account = accountRecordLine();
    for (int k = 0; k < 5; ++k) {
        QByteArray line = lines && lines->size() > k ? lines->at(k) : QByteArray();
        if (k == 4 && account)
            line = *account;
        TQivCardsButton* member = m_members[std::size_t(k)];
        // The file's lines are decoded from CP1251 before the caption is built.
        member->setText(clubCaption(fromCp1251(line), column, metrics));
        member->setFont(wholeTextFont(clubListFont(), member->text()));
    }
    m_clubColumn = column;
    m_clubHeadings = splitClubHeader(
        Phrase(column == ClubColumn::Rating ? phrase_row::clubHeaderRating : phrase_row::clubHeaderScore));
    m_clubHeader->update();
}

// Before the splash ends only the texts are set; the menu's layout, club list and title pictures
// wait until a layout exists.
void TForm1::labelMainWindow() {
    setWindowTitle(languageEntry(Language()).productTitle.toString());
    m_newPlayer->setText(Phrase(phrase_row::newPlayer));
    m_optionsButton->setText(Phrase(phrase_row::options));
    m_topTen->setText(Phrase(phrase_row::topTen));
    m_exit->setText(Phrase(phrase_row::exit));
    m_history->setText(Phrase(phrase_row::history));
    m_mode->setText(Phrase(phrase_row::mode));
    m_genCount->setText(Phrase(phrase_row::generalScore));
    m_quit->setText(Phrase(phrase_row::exitToMenu));
    m_changeName->setText(Phrase(phrase_row::changeName));
    m_speed->setText(Phrase(phrase_row::speed));
    m_help->setText(Phrase(phrase_row::help));
    m_about->setText(Phrase(phrase_row::about));
    m_radio->setText(Phrase(phrase_row::radio));
    m_chatItem->setText(Phrase(phrase_row::chat));
    if (m_screen != Screen::Splash) {
        layoutMenu();
        refreshClubList();
        renderTitlePictures();
        update();
    }
}

void TForm1::renderTitlePictures() {
    // The caption and the club title are recoloured in the chosen title colour; the club title
    // comes from the LAN or the club picture, depending on the mode.
    const int variant = m_options.general.titleColour;
    const QString code = pictureCode();
    m_captionPicture = recolourTitle(artwork::picture(QString("Cap" + code), m_menu.caption.size()), variant);
    const QString club = (m_options.general.lanMode ? "Net__" : "Elite") + code;
    m_clubTitlePicture = recolourTitle(artwork::picture(club, m_menu.clubTitle.size()), variant);
    m_titlePicture = artwork::picture(u"GTitle", m_menu.title.size());
    const std::array<const char16_t*, 2> animations{u"GifMenu1", u"GifMenu2"};
    // The menu animations are loaded only once. A frame time of at least 1 ms keeps paintMenu's
    // division from being by zero.
    for (std::size_t i = 0; i < 2; ++i) {
        if (!m_animations[i].frames.isEmpty())
            continue;
        m_animations[i].frames = artwork::animationFrames(animations[i]);
        m_animations[i].frameMs = std::max(1, artwork::frameDuration(animations[i]));
    }
}

// The title colour cycles through 1..7: 3 becomes 4, 7 becomes 1, and an out-of-range 0 becomes 1.
void TForm1::nextTitleColour() {
    m_options.general.titleColour = m_options.general.titleColour % 7 + 1;
    renderTitlePictures();
    update(m_menu.caption.united(m_menu.clubTitle));
}

void TForm1::switchClubColumn() {
    playEffect("WOpenFo");
    // The column toggles between 2 and 1; any other stored value becomes 2.
    m_options.general.clubColumn = m_options.general.clubColumn == 2 ? 1 : 2;
    refreshClubList();
}

// Slot 0 is a new player and slots 1..5 are the club list's lines.
void TForm1::openStartDialog(int slot) {
    // The fifth member's button plays the logged-in club account instead (not at a LAN table).
    if (slot == 5 && m_club->loggedIn() && !m_options.general.lanMode) {
        playAccountGame();
        return;
    }
    std::optional<PlayerEntry> listed;
    if (slot > 0) {
        listed = m_session->clubMember(slot);
        if (!listed)
            return; // an unused line of the club does nothing
    }
    playEffect("WOpenFo");
    // The automatic player skips the dialog and plays as the listed member, or as the session's
    // new player.
    if (m_autoplayer) {
        startGameAs({slot, listed ? *listed : m_session->newPlayer().entry});
        return;
    }
    auto* dialog = new TFormPassword(slot > 0 ? StartMode::ListedPlayer : StartMode::NewPlayer, listed, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The chosen player is read from the dialog only when it runs, after the person has typed a
    // name and password; a listed member keeps the entry from the club.
    const auto chosenPlayer = [dialog, slot, listed] {
        PlayerEntry entry = listed ? *listed : PlayerEntry{};
        if (!listed) {
            entry.name = dialog->playerName();
            entry.password = dialog->password();
        }
        return SeatedPlayer{slot, entry};
    };
    if (m_options.general.lanMode) {
        // The dialog stays open while the table gathers; the game begins when the wait window says so.
        dialog->showNetworkSection({true, m_options.lanAddress, m_options.lanPort, 1},
                                   lan::localIPv4Addresses());
        // At a LAN table the dialog's network confirmation opens the table; the game starts later,
        // from the wait window.
        dialog->networkConfirmed = [this, dialog, chosenPlayer] { openLanTable(dialog, chosenPlayer()); };
    } else {
        connect(dialog, &QDialog::accepted, this, [this, chosenPlayer] { startGameAs(chosenPlayer()); });
    }
    dialog->open();
}

void TForm1::startGame(int slot) {
    openStartDialog(slot);
}

// The options window changes the settings in memory at once; what each change asks of the main window is
// carried out in carryOutOptionEffects.
TFormOptions* TForm1::openOptions(int tab) {
    playEffect("WOpenFo");
    if (tab >= 0)
        m_optionsMemory.tab = tab;
    auto* window = new TFormOptions(m_options, m_optionsMemory, m_packs, m_folders.sharedDir(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &TFormOptions::optionsChanged, this, &TForm1::carryOutOptionEffects);
    connect(window, &TFormOptions::packDownloaded, this, [this](const QString&, bool) {
        m_touch.load(m_packs);
        applySideWindowDesign();
    });
    connect(window, &TFormOptions::touchRequested, this, [this](QPoint at) { touchAt(at); });
    connect(window, &TFormOptions::soundRequested, this,
            [this](const QString& name) { playEffect(name.toLatin1().constData()); });
    window->open();
    return window;
}

// Everything the main window does about a change of the settings. Sound, language (the language notifier
// relabels) and flight speed need nothing here: they are read where they are used.
void TForm1::carryOutOptionEffects(OptionEffects effects) {
    // A new window size goes through applyWindowSize, which already reloads the background and the
    // deck and shows the menu.
    if (effects & OptionEffect::WindowSize)
        applyWindowSize();
    if (effects & (OptionEffect::FaceDeck | OptionEffect::BackSet))
        loadDeck();
    if (effects & (OptionEffect::Background | OptionEffect::Designs)) {
        loadBackground(false);
        if (m_screen == Screen::Menu)
            layoutMenu();
    }
    if (effects & (OptionEffect::Designs | OptionEffect::GifAnimation))
        applySideWindowDesign();
    // The menu's buttons take the new style through layoutMenu; the table's two buttons are set
    // directly.
    if (effects & OptionEffect::NewButtons) {
        layoutMenu();
        for (TQivCardsButton* b : {m_button7, m_button8})
            b->setNata(m_options.general.newButtons);
    }
    if (effects & OptionEffect::Music) {
        if (m_options.general.musicOn())
            m_music->StartMusic();
        else
            m_music->StopMusic();
    }
    // Only the window's own cursor is dropped here; at the table refreshCursor picks the chosen
    // set again at the next mouse move.
    if (effects & OptionEffect::Cursors)
        unsetCursor();
    if (effects & OptionEffect::RadioSource)
        checkRadio();
    if (effects & OptionEffect::LanMode) {
        renderTitlePictures();
        refreshClubList();
    }
    if (effects & OptionEffect::Fonts) {
        // This mirrors the font copy done in startUp.
        for (std::size_t i = 0; i < 4; ++i) {
            m_fonts.names[i] = m_options.fontNames[i];
            m_fonts.percent[i] = m_options.fontSizes[i];
        }
        layoutMenu();
        refreshClubList();
    }
    update();
}

void TForm1::openHelp() {
    auto* window = new TFormHelp(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

void TForm1::openAbout() {
    playEffect("WOpenFo");
    auto* window = new TFormAbout(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

void TForm1::openHistory() {
    playEffect("WOpenFo");
    auto* window = new TFHistory(m_folders.historyDir(), m_historyMemory, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

// ---------------------------------------------------------------------------------------------------------
// The game

void TForm1::startGameAs(const SeatedPlayer& player) {
    // Showing the hands (seats 1 and 2 face up) lasts only for one game; each new game starts with
    // it off.
    m_showHands = false;
    m_session->startLocalGame(player);
}

// A back is picked for every new game; the card pictures are rebuilt only when it differs from the
// current one.
void TForm1::enterTable() {
    const int back = pickBackForNewGame();
    if (back != m_back) {
        m_back = back;
        m_cards = CardPictures::fromPictures(m_deck.deck.metrics, m_scale.card, m_deck.deck.faces,
                                             m_deck.backs.back(m_back));
    }
    // The table gets its own background only when its design differs from the menu's.
    if (m_options.general.menuDesign2 != m_options.general.tableDesign2)
        loadBackground(true);
    setMenuVisible(false);
    m_timer1.start(m_launch.fast ? 1 : kGameTickMs);
}

// One tick serves all three screens, at the interval its screen was started with.
void TForm1::Timer1Timer() {
    switch (m_screen) {
    case Screen::Splash:
        if (m_splash) {
            m_splash->tick();
            update();
        }
        return;
    case Screen::Menu:
        // On the menu only the clock and, with animation on, the two animations are repainted.
        if (m_menu.clocksShown)
            update(m_menu.clock);
        if (m_options.general.gifAnimation) {
            update(m_menu.animationLeft);
            update(m_menu.animationRight);
        }
        // The automatic player steps through the menu only while no dialog is open, no options tab
        // is being pictured and the club automation has not taken the step.
        if (m_autoplayer && !m_openDialog && m_launch.optionsTab == 0 && !clubMenuStep())
            m_autoplayer->menuStep();
        return;
    case Screen::Table:
        // The turn mark and the online table's clocks follow every tick, even while a sound holds
        // the game.
        refreshTurnMark();
        if (OnlineTable* online = m_session->onlineTable()) {
            online->followClock();
            refreshTourClocks();
        }
        // While a pacing sound plays the game does not move; playSound's callback clears the hold.
        if (m_soundHold)
            return;
        // Under autoplay the engine is ticked directly, and the player waits for open dialogs and
        // for a screenshot that is still pending.
        if (m_autoplayer) {
            m_session->engine().tick();
            if (!m_openDialog && !m_screenshotPending)
                m_autoplayer->tableStep();
        } else {
            m_session->tick();
        }
        return;
    }
}

// The lit plate follows the turn: the seat whose order or card the table waits for.
void TForm1::refreshTurnMark() {
    // Only a change of the awaited seat repaints, and then only the old and the new seat's plate
    // areas.
    const std::optional<Seat> awaited =
        m_screen == Screen::Table ? awaitedSeat(m_session->engine().state()) : std::nullopt;
    if (awaited == m_turnMarked)
        return;
    for (const std::optional<Seat>& seat : {m_turnMarked, awaited})
        if (seat)
            update(turnMarkArea(layout::speechPlate(m_scale, *seat), m_scale));
    m_turnMarked = awaited;
}

// enterTable runs only when coming from another screen, so the back and background are not picked
// again while already at the table.
void TForm1::showTable(bool visible) {
    if (visible) {
        if (m_screen != Screen::Table)
            enterTable();
        m_screen = Screen::Table;
        placeRadioIcon();
        m_balloon->hide();
        update();
    } else if (m_screen == Screen::Table) {
        // Leaving the table cancels computer choices and the autoplayer, and clears progress, turn
        // mark, flight and server wait, so nothing from the game carries into the menu.
        m_session->cancelChoices();
        if (m_autoplayer)
            m_autoplayer->cancel();
        m_progress = -1;
        m_turnMarked.reset();
        m_flightTimer.stop();
        m_flight.reset();
        m_waitingForServer.reset();
        enableChat(false);
        m_chatEdit->hide();
        m_chatSend->hide();
        showMenu();
    }
}

QRect TForm1::handRect(Seat seat) const {
    return layout::handPicture(m_scale, seat, m_cards.metrics().height);
}

// The face-up flag is kept per seat; paintTable reads it when the hand's area is repainted.
void TForm1::drawHand(Seat seat, bool faceUp) {
    m_faceUp[seat] = faceUp;
    update(handRect(seat));
}

void TForm1::drawTableCards() {
    update(layout::trickArea(m_scale));
}

// Each seat's score panel is filled according to content and then drawn by redrawPanel.
void TForm1::drawTablets(TabletContent content, std::optional<Seat> markedToLead) {
    const TableState& st = m_session->engine().state();
    for (Seat s = 1; s <= kSeatCount; ++s) {
        SeatPanelValues v;
        v.seat = s;
        switch (content) {
        case TabletContent::Blank:
            // plate set to true makes redrawPanel start from a fresh piece of background. The star
            // goes to the first seat (1) and the marker to the seat marked to lead (1); every
            // other seat gets 2.
            v.plate = true;
            v.tricks = v.dealScore = v.order = panel::kErase;
            v.total = st.totalScore[s];
            v.starMode = s == st.firstSeat ? 1 : 2;
            v.marker = markedToLead && *markedToLead == s ? 1 : 2;
            break;
        case TabletContent::Play:
            // A seat's order comes with its tricks so far, 0 until the play begins.
            v.order = hasOrdered(st, s) ? st.orders[s] : panel::kErase;
            v.tricks = hasOrdered(st, s) ? st.tricks[s] : panel::kErase;
            // Without a seat marked to lead, the marker is left as SeatPanelValues sets it.
            if (markedToLead)
                v.marker = *markedToLead == s ? 1 : 2;
            break;
        case TabletContent::Scored:
            // The deal score takes the turn pointer's cell.
            v.order = st.orders[s];
            v.tricks = st.tricks[s];
            v.dealScore = st.dealScore[s];
            v.total = st.totalScore[s];
            break;
        }
        redrawPanel(s, v);
    }
    // With a screenshot folder: a picture at the end of every deal, and one of the first complete trick.
    const bool firstTrick =
        content == TabletContent::Play && markedToLead && st.trickNo == 1 && st.tableNext == 5;
    if ((content == TabletContent::Scored || firstTrick) && !m_launch.screenshotDir.isEmpty()) {
        const QString name = QString("game%1-deal%2%3.png")
                                 .arg(m_session->gamesFinished() + 1)
                                 .arg(st.dealNo, 2, 10, QChar('0'))
                                 .arg(firstTrick ? "-trick" : "");
        // The picture is taken once the engine has finished this step (the hands face up, the buttons set);
        // the automatic player waits for it, so that the trick is still on the table.
        const QString path = QDir(m_launch.screenshotDir).filePath(name);
        m_screenshotPending = true;
        QTimer::singleShot(0, this, [this, path] {
            saveScreenshot(path);
            m_screenshotPending = false;
        });
    }
}

// The panel image is reused unless its size changed or a fresh plate is asked for; otherwise the
// new values are drawn over the previous content.
void TForm1::redrawPanel(Seat seat, const SeatPanelValues& values) {
    const QRect r = layout::scorePanel(m_scale, seat);
    QImage& panel = m_panels[seat];
    if (panel.size() != r.size() || values.plate)
        panel = backgroundPiece(r).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    drawSeatPanel(panel, m_scale, m_fonts, values);
    update(r);
}

void TForm1::showSpeech(Seat seat, std::optional<int> order) {
    const TableState& st = m_session->engine().state();
    if (order) {
        m_speechText[seat] = Phrase(phrase_row::iTake) + QString::number(*order);
        m_speechColour[seat] = 'b';
    } else {
        m_speechText[seat] = QString::fromStdString(st.seatNames[seat]);
        m_speechColour[seat] = 'y';
    }
    redrawSpeech(seat);
}

// The plate is rebuilt over a fresh piece of background each time, so a shorter text leaves
// nothing of the old one behind.
void TForm1::redrawSpeech(Seat seat) {
    const QRect r = layout::speechPlate(m_scale, seat);
    QImage plate(r.size(), QImage::Format_ARGB32_Premultiplied);
    drawSpeechPlate(plate, backgroundPiece(r), m_scale, m_fonts, m_speechText[seat], m_speechColour[seat]);
    m_plates[seat] = plate;
    update(r);
}

void TForm1::showDealPanel(int dealNo) {
    m_dealNo = dealNo;
    redrawDealPanel();
}

// A deal number of 0 or less leaves the panel as bare background.
void TForm1::redrawDealPanel() {
    const QRect r = layout::dealPanel(m_scale);
    m_dealPanel = backgroundPiece(r).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (m_dealNo > 0)
        drawDealPanel(m_dealPanel, m_scale, m_fonts, Phrase(phrase_row::round), m_dealNo);
    update(r);
}

// The kLiteralOk row shows "Ok" untranslated. A button is shown only at the table, even when the
// engine marks it visible.
void TForm1::buttonChanged(TableButton button, const ButtonState& state) {
    QPushButton* b = tableButton(button);
    b->setText(state.captionRow == kLiteralOk ? QStringLiteral("Ok") : Phrase(state.captionRow));
    b->setFont(fittedCaptionFont(b, m_fonts.font(TextRole::Serif, 13 * m_scale.card, true)));
    b->setEnabled(state.enabled);
    b->setVisible(state.visible && m_screen == Screen::Table);
}

void TForm1::gameCommandsChanged(bool enabled, bool changeNameEnabled) {
    m_genCount->setEnabled(enabled);
    m_quit->setEnabled(enabled);
    m_changeName->setEnabled(changeNameEnabled);
}

// The held sound calls back when it ends, which clears m_soundHold and lets Timer1Timer tick the
// game again. With sound off, or in fast mode, nothing holds the game.
void TForm1::playSound(Sound sound) {
    // An order and a card put on the table pace the game: the sequencer waits for their sound to end (the
    // window does not).
    const bool paces = (sound == Sound::OrderPlaced || sound == Sound::CardPlayed) && !m_launch.fast;
    if (paces && m_options.general.soundOn()) {
        m_soundHold = true;
        m_sound->PlaySoundResource(QString::fromLatin1(soundResource(sound)), true, true,
                                   [this] { m_soundHold = false; });
        return;
    }
    playEffect(soundResource(sound));
}

void TForm1::playEffect(const char* name) {
    m_sound->PlaySoundResource(QString::fromLatin1(name), false, m_options.general.soundOn());
}

void TForm1::speakCard(Card card) {
    m_sound->SpeakCard(card, Language());
}

// The melody plays on the start-up screen and in the menu, over and over; a deal silences it.
void TForm1::musicTick() {
    if (m_screen != Screen::Table && m_options.general.musicOn() && m_music->isStopped())
        m_music->StartMusic();
}

// The deal panel's tooltip reads, for example, "Game: 3 / 10" after the translated word for game.
// The melody stops for the deal; musicTick does not restart it at the table.
void TForm1::dealStarted(int gamesPlayed, int seriesLength) {
    m_progress = -1;
    m_dealPanelHint = Phrase(phrase_row::game) + ": " + QString::number(gamesPlayed) + " / " +
                      QString::number(seriesLength);
    if (m_autoplayer)
        m_autoplayer->dealStarted();
    if (m_options.general.musicOn())
        m_music->StopMusic();
    StartGifRecording();
}

// After the last deal the score opens by itself, quietly: the game's end sounds.
void TForm1::showGeneralScore() {
    openScoreWindow();
}

// From the popup the score opens only during a game and with the opening sound; showGeneralScore
// opens it without that sound.
void TForm1::openGeneralScore() {
    if (!m_session->engine().state().gameActive)
        return;
    playEffect("WOpenFo");
    openScoreWindow();
}

// The window is recorded as the open dialog, so the automatic player pauses its steps until it has
// answered it.
void TForm1::openScoreWindow() {
    const TableState& st = m_session->engine().state();
    if (!st.gameActive)
        return;
    const SeatedPlayer& player = m_session->player();
    const TCount count = BuildCount(st.gamesPlayed, player.entry.rating, st.scoreCurrent, st.scoreBegin);
    auto* window = new TFormCount(player.entry.name, count, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_openDialog = window;
    window->open();
    if (m_autoplayer)
        m_autoplayer->answer(window);
}

// Under autoplay the order comes back at once. Otherwise nullopt means the dialog will deliver it
// later through the engine's orderChosen.
std::optional<int> TForm1::askOrder(int dealNo) {
    if (m_autoplayer)
        return m_autoplayer->order();
    auto* dialog = new TFormZakaz(dealNo, this, m_options.general.newButtons);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &TFormZakaz::orderChosen, this,
            [this](int order) { m_session->engine().orderChosen(order); });
    m_openDialog = dialog;
    dialog->open();
    return std::nullopt;
}

// true means the window will resume the engine itself, after a timer or a flight; false lets the
// engine go on at once. That happens in fast mode, on a pause of 0 ms or less, or when cards do
// not fly.
bool TForm1::wait(const ViewWait& request) {
    if (m_launch.fast)
        return false;
    switch (request.kind) {
    case ViewWait::Kind::Pause:
        if (request.milliseconds <= 0)
            return false;
        QTimer::singleShot(request.milliseconds, this, [this] { m_session->engine().resume(); });
        return true;
    case ViewWait::Kind::CardToTable:
    case ViewWait::Kind::TrickToWinner:
        if (!m_options.general.flyCards)
            return false;
        startFlight(request);
        return true;
    }
    return false;
}

// Where a card leaves from when it is played: the person's card from its own place in his hand, another
// seat's from the middle of its hand.
QPoint TForm1::handCardPlace(Seat seat, Card card) const {
    const QRect hand = handRect(seat);
    const int cardWidth = m_cards.metrics().width;
    if (seat != kPersonSeat)
        return {layout::rnd(hand.left() + hand.width() / 2.0 - cardWidth / 2.0), hand.top()};
    CardSet before = m_session->engine().state().hands[seat].cards();
    before.add(card);
    const Hand old = Hand::fromSet(before);
    const std::vector<int> lefts = handLefts(seat, old.count());
    for (int slot = 1; slot <= old.count(); ++slot)
        if (old[slot] == card)
            return {hand.left() + lefts[std::size_t(slot - 1)], hand.top()};
    return hand.topLeft();
}

// Just beyond the window's edge on the side of the seat that won the trick.
QPoint TForm1::trickDestination(Seat winner) const {
    const QSize card = m_cards.slotSize();
    const QRect hand = handRect(winner);
    const int centred = layout::rnd(hand.left() + hand.width() / 2.0 - card.width() / 2.0);
    switch (winner) {
    case 1:
        return {-card.width(), hand.top()};
    case 2:
        return {centred, -card.height()};
    case 3:
        return {m_scale.width + card.width(), hand.top()};
    default:
        return {centred, m_scale.height};
    }
}

// A single card records its table position, so paintTable hides just that card. A trick uses 0,
// which hides the whole table and sends all four cards to the winner's side.
void TForm1::startFlight(const ViewWait& request) {
    const TableState& st = m_session->engine().state();
    std::vector<CardFlight::FlyingCard> cards;
    if (request.kind == ViewWait::Kind::CardToTable) {
        m_flyingPosition = request.position;
        cards.push_back({request.card, handCardPlace(request.seat, request.card), trickPlace(request.seat)});
    } else {
        m_flyingPosition = 0;
        const QPoint away = trickDestination(request.seat);
        for (int position = 1; position <= kSeatCount; ++position)
            cards.push_back(
                {request.trick[std::size_t(position - 1)], trickPlace(seatOfTableCard(st, position)), away});
    }
    m_flight.emplace(std::move(cards), m_cards.slotSize(), m_options.general.flightSpeed, m_flightPace);
    m_flightClock.start();
    m_flightTimer.start();
    update(layout::trickArea(m_scale));
}

// The elapsed time in milliseconds moves the cards; advanceTo returns the area to repaint.
void TForm1::flightTick() {
    if (!m_flight) {
        m_flightTimer.stop();
        return;
    }
    update(m_flight->advanceTo(double(m_flightClock.nsecsElapsed()) / 1e6));
    if (!m_flight->finished())
        return;
    m_flightTimer.stop();
    // The kind of flight is read before the flight is reset, because m_flyingPosition is how a
    // trick is told from a single card.
    const bool trick = m_flyingPosition == 0;
    m_flight.reset();
    update(layout::trickArea(m_scale));
    // After a trick flew off the table the names come back to the plates a moment later.
    if (trick)
        QTimer::singleShot(kAfterTrickFlightMs, this, [this] { m_session->engine().resume(); });
    else
        m_session->engine().resume();
}

void TForm1::finishGame(const FinishedGame& game) {
    SaveGifRecording();
    const world::FinishedGameFacts facts = finishedGameFacts(game); // before a shared table closes
    const GameOutcome outcome = m_session->recordFinishedGame(game);
    reportGame(facts);
    // The game-end sound plays only when the series goes on; a completed series gets the end
    // window's own sound in afterGame.
    if (const auto sound = gameEndSound(game.scoreCurrent); sound && !outcome.seriesComplete)
        playEffect(soundResource(*sound));
    if (!outcome.historySaved)
        showMessage(QString::fromLatin1(kCannotSaveHistory), true);
    // A failed player-file save is reported only when the files are writable and the game was
    // neither an account game nor a tournament game.
    if (!m_session->playerFilesReadOnly() && !m_session->accountGame() && !m_session->tournamentGame() &&
        !outcome.playerFileSaved)
        showMessage(Phrase(phrase_row::diskWriteError), true);
    if (m_session->accountGame())
        finishAccountGame(game.scoreCurrent);
    if (m_session->tournamentGame())
        afterTournamentGame(game);
    afterGame(outcome);
    // A cycle against the computer may go to the world table once the end-of-series window has closed.
    if (auto* endOfSeries = qobject_cast<QDialog*>(m_openDialog.data());
        endOfSeries && world::submissionDue(facts))
        connect(endOfSeries, &QDialog::finished, this,
                [this, score = outcome.cycleResult] { openResultSubmission(score); });
    emit gameFinished(game.scoreCurrent);
}

// An unfinished series opens nothing. A completed one opens the end window with its top-ten place
// and result, and the automatic player answers it.
void TForm1::afterGame(const GameOutcome& outcome) {
    if (!outcome.seriesComplete)
        return;
    playEffect(TFormEndGame::soundFor(outcome.topTenPlace));
    auto* window =
        new TFormEndGame(outcome.topTenPlace, outcome.cycleResult, m_options.general.lanMode, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_openDialog = window;
    window->open();
    if (m_autoplayer)
        m_autoplayer->answer(window);
}

void TForm1::gameAbandoned() {
    // A game the person left is recorded where he left it (quitToMenu, closeEvent); a table that broke
    // under him leaves his record as it was. The deal's recording keeps what was filmed. A game left while
    // playing for the global rating keeps its provisional result at the service, and the account goes back
    // to plain play.
    SaveGifRecording();
    if (m_session->accountGame())
        m_club->leaveRatingPlay();
}

// Leaving is confirmed first; a refusal keeps the game going, and a failure to record the game
// only warns.
void TForm1::quitToMenu() {
    if (!m_session->engine().state().gameActive)
        return;
    if (!ask(Phrase(phrase_row::leaveToMenu) + "\n" + Phrase(phrase_row::dataLost)))
        return;
    if (!m_session->leaveGame())
        showMessage(Phrase(phrase_row::diskWriteError), true);
}

// The new speed goes into the options at once and is used by the next flight.
void TForm1::openSpeedWindow() {
    playEffect("WOpenFo");
    auto* window = new TFormSpeed(m_options.general.flightSpeed, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &TFormSpeed::speedChanged, this,
            [this](int speed) { m_options.general.flightSpeed = speed; });
    window->open();
}

// After the rename the person's plate is redrawn with the name, whether or not saving worked.
void TForm1::changeName() {
    if (!m_session->engine().state().gameActive || !m_changeName->isEnabled())
        return;
    auto* dialog = new TFormPassword(StartMode::ChangeName, std::nullopt, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (!m_session->renamePerson(dialog->playerName(), dialog->password()))
            showMessage(Phrase(phrase_row::diskWriteError), true);
        showSpeech(kPersonSeat, std::nullopt);
    });
    dialog->open();
}

// ---------------------------------------------------------------------------------------------------------
// Painting

QImage TForm1::backgroundPiece(const QRect& r) const {
    return m_background.copy(r);
}

void TForm1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    switch (m_screen) {
    case Screen::Splash:
        paintSplash(p);
        break;
    case Screen::Menu:
        paintMenu(p);
        break;
    case Screen::Table:
        paintTable(p);
        break;
    }
}

void TForm1::paintSplash(QPainter& p) {
    p.fillRect(rect(), Qt::black);
    if (m_splash)
        p.drawImage(0, 0, m_splash->frame());
}

void TForm1::paintMenu(QPainter& p) {
    p.drawImage(0, 0, m_background);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(m_menu.caption, m_captionPicture);
    p.drawImage(m_menu.title, m_titlePicture);
    p.drawImage(m_menu.clubTitle, m_clubTitlePicture);
    p.drawImage(m_menu.sideLeft, artwork::picture(u"SvLeft"));
    p.drawImage(m_menu.sideRight, artwork::picture(u"SvRight"));
    // The side animations move with the "Gif-Animation" option and otherwise stand on their first frame.
    const std::array<QRect, 2> places{m_menu.animationLeft, m_menu.animationRight};
    for (std::size_t i = 0; i < 2; ++i) {
        const MenuAnimation& a = m_animations[i];
        if (a.frames.isEmpty())
            continue;
        // For example, with 1050 ms elapsed, 100 ms frames and 8 frames, frame 10 % 8 = 2 is
        // shown.
        const qint64 frame =
            m_options.general.gifAnimation ? m_menuClock.elapsed() / a.frameMs % a.frames.size() : 0;
        p.drawImage(places[i].topLeft(), a.frames[frame]);
    }
    if (m_menu.clocksShown) {
        // The clock: hours and minutes, the separator blinking with the seconds.
        const QTime now = QTime::currentTime();
        const QPoint at = m_menu.clock.topLeft();
        p.drawImage(at, artwork::picture(u"GClockBG"));
        // At 09:05 the leading 0 of the hours is skipped, so the clock reads 9 05; the separator
        // shows only in the second half of each second.
        const std::array<int, 4> digits{now.hour() / 10, now.hour() % 10, now.minute() / 10,
                                        now.minute() % 10};
        const std::array<int, 4> xs{14, 34, 61, 81};
        for (std::size_t i = 0; i < 4; ++i) {
            if (i == 0 && digits[0] == 0)
                continue;
            p.drawImage(at + QPoint(xs[i], 15), artwork::picture(QString("GBClock%1").arg(digits[i])));
        }
        if (now.msec() > 500)
            p.drawImage(at + QPoint(55, 24), artwork::picture(u"GBClockP"));
    }
}

void TForm1::paintTable(QPainter& p) {
    p.drawImage(0, 0, m_background);
    const TableState& st = m_session->engine().state();
    for (Seat s = 1; s <= kSeatCount; ++s) {
        const QRect hand = handRect(s);
        const std::vector<int> lefts = handLefts(s, st.hands[s].count());
        // Showing the hands turns seats 1 and 2 face up whatever their own flag says.
        const bool faceUp = m_faceUp[s] || (m_showHands && (s == 1 || s == 2));
        for (int slot = 1; slot <= int(lefts.size()); ++slot)
            m_cards.draw(p, hand.topLeft() + QPoint(lefts[std::size_t(slot - 1)], 0), st.hands[s][slot],
                         faceUp);
        p.drawImage(layout::scorePanel(m_scale, s).topLeft(), m_panels[s]);
        p.drawImage(layout::speechPlate(m_scale, s).topLeft(), m_plates[s]);
    }
    if (m_turnMarked)
        drawTurnMark(p, layout::speechPlate(m_scale, *m_turnMarked), m_scale);
    for (int position = 1; position <= kSeatCount; ++position) {
        const Card card = st.tableCard(position);
        // A card still in flight is drawn where it flies, not at its place.
        const bool flying = m_flight && (m_flyingPosition == 0 || m_flyingPosition == position);
        if (!card.isEmpty() && !flying)
            m_cards.draw(p, trickPlace(seatOfTableCard(st, position)), card);
    }
    paintDealPanel(p);
    paintTourClocks(p);
    if (m_chatEdit->isVisible())
        p.drawImage(layout::noteArea(m_scale).topLeft(), m_chatPicture);
    // The server's wait message is written across the waiting seat's hand, widened by 40 px on
    // each side.
    if (m_waitingForServer) {
        // A LAN client's game waits for the host's first deal.
        p.setFont(m_fonts.font(TextRole::Serif, 18 * m_scale.card, true));
        p.setPen(Qt::yellow);
        p.drawText(handRect(*m_waitingForServer).adjusted(-40, 0, 40, 0), Qt::AlignCenter | Qt::TextWordWrap,
                   Phrase(phrase_row::expectationOfServer));
    }
    // Flying cards are drawn last, over the panels and plates, with only the GIF banner above
    // them.
    if (m_flight) {
        for (int i = 0; i < m_flight->size(); ++i)
            if (m_flight->isShown(i))
                m_cards.draw(p, m_flight->position(i), m_flight->card(i));
    }
    paintGifBanner(p);
}

// The bar's base rectangle is scaled by the card scale. At 1.5 it starts 30 px right and 187.5 px
// below the panel's corner and measures 105 by 22.5, and its inner fill is m_progress percent of
// the inner width.
void TForm1::paintDealPanel(QPainter& p) {
    const QRect r = layout::dealPanel(m_scale);
    p.drawImage(r.topLeft(), m_dealPanel);
    if (m_progress < 0)
        return;
    // The computer's card choice: a bar with the share of layouts solved.
    const double k = m_scale.card;
    const QRectF bar(r.left() + kProgressBar.x() * k, r.top() + kProgressBar.y() * k,
                     kProgressBar.width() * k, kProgressBar.height() * k);
    p.save();
    p.setPen(QColor(128, 0, 0));
    p.setBrush(QColor(255, 255, 200));
    p.drawRect(bar);
    QRectF fill = bar.adjusted(1, 1, -1, -1);
    fill.setWidth(fill.width() * m_progress / 100.0);
    p.fillRect(fill, QColor(255, 200, 200));
    p.setPen(QColor(255, 0, 0));
    p.setFont(m_fonts.font(TextRole::Decor, 12 * k, true));
    p.drawText(bar, Qt::AlignCenter, QString::number(m_progress) + "%");
    p.restore();
}

// The folder is created first; a failed write only logs a warning.
void TForm1::saveScreenshot(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!grab().save(path))
        qWarning("could not write the screenshot %s", qPrintable(path));
}

// ---------------------------------------------------------------------------------------------------------
// Table input

int TForm1::slotAt(Seat seat, QPoint point) const {
    const QRect hand = handRect(seat);
    if (!hand.contains(point))
        return 0;
    const Hand& cards = m_session->engine().state().hands[seat];
    const int cardWidth = m_cards.metrics().width;
    const std::vector<int> lefts = handLefts(seat, cards.count());
    return layout::hitSlot(lefts, cardWidth, point.x() - hand.left());
}

// The left edges of a hand's cards inside its picture. A narrow deck in a larger window stands a few pixels
// further right, so that it sits where a wide deck's cards would.
std::vector<int> TForm1::handLefts(Seat seat, int cards) const {
    // spreadHand spaces the cards across the hand's picture width; each left then moves by the
    // deck's narrow-deck shift, 0 unless the deck is narrow.
    std::vector<int> lefts = layout::spreadHand(handRect(seat).width(), cards, m_cards.metrics().width);
    for (int& left : lefts)
        left += m_cards.metrics().narrowDeckShift;
    return lefts;
}

// Where a seat's card lies on the table.
QPoint TForm1::trickPlace(Seat seat) const {
    return layout::trickArea(m_scale).topLeft() + layout::trickSpot(m_scale, seat) +
           QPoint(m_cards.metrics().narrowDeckShift, 0);
}

// An empty card means there is nothing to speak at that point.
Card TForm1::cardToSpeakAt(QPoint point) const {
    const TableState& st = m_session->engine().state();
    if (m_screen != Screen::Table || !st.gameActive)
        return {};
    // The person's own cards; in the dark deals they stay secret until the deal has begun.
    if (const int slot = slotAt(kPersonSeat, point)) {
        // In a dark deal the person's cards stay unnamed while the begin state is 1.
        if (isDarkDeal(st.dealNo) && st.beginState == 1)
            return {};
        return st.hands[kPersonSeat][slot];
    }
    // The other hands only once the deal is over and shown face up.
    const bool dealOver = st.phase == GamePhase::DealScored || st.phase == GamePhase::GameOver;
    // Seats below kPersonSeat are the other hands; a click on one returns an empty card unless the
    // deal is over and the engine shows cards at the end.
    for (Seat s = 1; s < kPersonSeat; ++s)
        if (const int slot = slotAt(s, point))
            return dealOver && m_session->engine().options().showCardsAtEnd ? st.hands[s][slot] : Card();
    // A card on the table, at the place of the seat that played it.
    for (int position = 1; position <= kSeatCount; ++position) {
        const Card card = st.tableCard(position);
        const QRect place(trickPlace(seatOfTableCard(st, position)), m_cards.slotSize());
        if (!card.isEmpty() && place.contains(point))
            return card;
    }
    return {};
}

// The pointing hand appears only over a card the engine allows the person to play now.
Qt::CursorShape TForm1::cursorShapeAt(QPoint point) const {
    if (m_screen != Screen::Table)
        return Qt::ArrowCursor;
    if (m_progress >= 0)
        return Qt::BusyCursor; // the window answers, the game waits for the computer's card
    const int slot = slotAt(kPersonSeat, point);
    return slot > 0 && m_session->engine().mayPlay(kPersonSeat, slot) ? Qt::PointingHandCursor
                                                                      : Qt::ArrowCursor;
}

// Presses do nothing here; all actions happen on release.
void TForm1::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
}

// A release ends the splash; on the menu only a left click on the caption changes the title
// colour.
void TForm1::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (m_screen == Screen::Splash) {
        endSplash();
        return;
    }
    if (m_screen == Screen::Menu) {
        if (event->button() == Qt::LeftButton && m_menu.caption.contains(at))
            nextTitleColour();
        return;
    }
    const TableState& st = m_session->engine().state();
    if (!st.gameActive)
        return;
    const int slot = slotAt(kPersonSeat, at);
    // The right button only speaks the card under the mouse.
    if (event->button() == Qt::RightButton) {
        if (const Card card = cardToSpeakAt(at); !card.isEmpty())
            speakCard(card);
        return;
    }
    if (slot > 0 && event->button() == Qt::LeftButton)
        touchAt(event->globalPosition().toPoint(), true);
    // The touch effect answers any left click on the person's cards; a card is played only in
    // Play4 and only without the automatic player.
    if (slot > 0 && event->button() == Qt::LeftButton && st.phase == GamePhase::Play4 && !m_autoplayer) {
        m_session->engine().playPersonCard(slot);
        refreshCursor(at);
    }
}

// The balloon opens once when the mouse enters the deal panel and closes when it leaves;
// m_overDealPanel records which side the mouse was on.
void TForm1::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (m_screen != Screen::Table)
        return;
    refreshCursor(at);
    const bool overDeal = layout::dealPanel(m_scale).contains(at);
    if (overDeal && !m_overDealPanel) {
        const TableState& st = m_session->engine().state();
        // The session's game count is passed only for an active LAN game; otherwise 0.
        const BalloonText text = dealPanelBalloon(
            st.gamesPlayed, st.gameActive && engine().setup().isLan() ? m_session->sessionGames() : 0);
        m_balloon->showAt(mapToGlobal(layout::dealPanel(m_scale).center()), text.title, text.lines);
    } else if (!overDeal && m_overDealPanel) {
        m_balloon->hide();
    }
    m_overDealPanel = overDeal;
}

// The cursor of the chosen set for what lies under the mouse (at `at`, or where it is now).
void TForm1::refreshCursor(std::optional<QPoint> at) {
    if (m_screen != Screen::Table) {
        unsetCursor();
        return;
    }
    const Qt::CursorShape shape = cursorShapeAt(at.value_or(mapFromGlobal(QCursor::pos())));
    if (!m_options.general.ownCursors) {
        setCursor(shape);
        return;
    }
    setCursor(programCursor(shape == Qt::PointingHandCursor ? ProgramCursor::Hand
                            : shape == Qt::BusyCursor       ? ProgramCursor::Wait
                                                            : ProgramCursor::Arrow));
}

// A computer player's order or card choice went to the worker thread: the progress bar and the busy cursor
// show until its answer comes.
void TForm1::computerChoosing() {
    m_progress = 0;
    update(layout::dealPanel(m_scale));
    refreshCursor();
}

// Tooltip events are always handled here, so no other tooltip shows. The deal panel's rectangle is
// passed so Qt hides the hint once the mouse leaves it.
bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QRect deal = layout::dealPanel(m_scale);
        if (m_screen == Screen::Table && deal.contains(help->pos()) && !m_dealPanelHint.isEmpty())
            QToolTip::showText(help->globalPos(), m_dealPanelHint, this, deal);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// Leaving the window closes the balloon and resets m_overDealPanel, so the balloon opens again on
// the next entry.
void TForm1::leaveEvent(QEvent* event) {
    m_overDealPanel = false;
    m_balloon->hide();
    QWidget::leaveEvent(event);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
    if (m_screen == Screen::Splash)
        endSplash();
    QWidget::keyReleaseEvent(event);
}

// The actions are created with empty captions; labelMainWindow writes them. The game commands
// start disabled until gameCommandsChanged enables them.
void TForm1::createPopupMenu() {
    m_popup = new QMenu(this);
    m_genCount = m_popup->addAction(QString(), this, &TForm1::openGeneralScore);
    m_quit = m_popup->addAction(QString(), this, &TForm1::quitToMenu);
    m_changeName = m_popup->addAction(QString(), this, &TForm1::changeName);
    m_popup->addSeparator();
    m_speed = m_popup->addAction(QString(), this, &TForm1::openSpeedWindow);
    m_help = m_popup->addAction(QString(), this, &TForm1::openHelp);
    m_about = m_popup->addAction(QString(), this, &TForm1::openAbout);
    // The radio's item is connected by setUpRadio; the chat is not built yet: its item stands disabled.
    m_radio = m_popup->addAction(QString());
    m_chatItem = m_popup->addAction(QString());
    m_chatItem->setEnabled(false);
    createWorldItems();
    gameCommandsChanged(false, false);
}

// At the table the popup opens only outside the hands and the trick area; elsewhere it always
// opens.
void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // Over the hands and the table the right button speaks a card's name; the menu opens elsewhere.
    if (m_screen == Screen::Table) {
        for (Seat s = 1; s <= kSeatCount; ++s)
            if (handRect(s).contains(event->pos()))
                return;
        if (layout::trickArea(m_scale).contains(event->pos()))
            return;
    }
    m_popup->popup(event->globalPos());
}

// Both table buttons turn grey when disabled. Each click plays the touch effect and then calls the
// engine's button7 or button8.
void TForm1::createTableButtons() {
    m_button7 = new TQivCardsButton(this);
    m_button8 = new TQivCardsButton(this);
    for (TQivCardsButton* b : {m_button7, m_button8}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setGrayDis(true);
        b->hide();
    }
    for (TQivCardsButton* b : {m_button7, m_button8})
        connect(b, &QPushButton::clicked, this, [this] { touchAt(QCursor::pos()); });
    connect(m_button7, &QPushButton::clicked, this, [this] { m_session->engine().button7(); });
    connect(m_button8, &QPushButton::clicked, this, [this] { m_session->engine().button8(); });
}

// The skin is set only when the button moves to a new place, that is, on first use and after the
// scale changes.
QPushButton* TForm1::tableButton(TableButton b) const {
    TQivCardsButton* button = b == TableButton::First ? m_button7 : m_button8;
    const QRect place = layout::tableButton(m_scale, b == TableButton::Second);
    if (button->geometry() != place) {
        button->setGeometry(place);
        // The second table design wears the card-style skin of its purple background.
        const bool cards = m_options.general.tableDesign2;
        button->setColorSB(cards ? TQivCardsButton::DCards : TQivCardsButton::DRed);
        button->setCaptionColour(cards ? QColor(200, 175, 50) : QColor(Qt::white));
        button->setHoverColour(Qt::yellow);
        button->setNata(m_options.general.newButtons);
    }
    return button;
}

// k is 1-based, like the start dialog's slots.
QPushButton* TForm1::memberButton(int k) const {
    return m_members[std::size_t(k - 1)];
}

// ---------------------------------------------------------------------------------------------------------
// Messages and closing

void TForm1::showMessage(const QString& text, bool error) {
    if (m_launch.autoplay) {
        qWarning("%s", qPrintable(text));
        return;
    }
    if (error)
        QMessageBox::critical(this, windowTitle(), text);
    else
        QMessageBox::warning(this, windowTitle(), text);
}

// A confirm hook, when set, answers in place of the message box.
bool TForm1::ask(const QString& question) {
    if (confirm)
        return confirm(question);
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

// The question is asked only for an active game at the table without the automatic player; a
// refusal ignores the close and the window stays.
void TForm1::closeEvent(QCloseEvent* event) {
    const bool gameOn = m_screen == Screen::Table && m_session->engine().state().gameActive;
    if (gameOn && !m_autoplayer && !ask(joinedPhrases({phrase_row::leaveGame, phrase_row::dataLost}))) {
        event->ignore();
        return;
    }
    // The left game is recorded before the recording is saved and the table closes.
    if (gameOn && !m_session->recordLeavingTheGame())
        showMessage(Phrase(phrase_row::diskWriteError), true);
    SaveGifRecording();
    m_session->closeTable();
    m_timer1.stop();
    m_musicTimer.stop();
    m_session->cancelChoices();
    if (m_autoplayer)
        m_autoplayer->cancel();
    m_music->StopMusic();
    m_music->CloseMusic();
    closeRadio();
    // The options are written only when start-up found the player files intact.
    if (m_writeOptions && !WriteOptions(m_folders.optionsFile(), m_options))
        showMessage(Phrase(phrase_row::cannotSaveOptions), true);
    event->accept();
}

} // namespace vexlar
