/*
 * Runs the modal options dialog over an Options object it edits in place. The constructor builds
 * the tab control, flag, animation, OK button and every tab, then wires the timers, the downloader
 * and the language notifier; the first showEvent calls syncFromOptions, which fills all controls
 * from the options, and done keeps the open tab in OptionsWindowMemory. Changes come as
 * OptionsChange values, such as those m_editor returns: takeSettings copies them in and reports a
 * missing pack, and carryOut also emits optionsChanged. The window design decides geometry,
 * palette, button colours and pictures, and pack buttons start one download at a time and are
 * refreshed when it ends.
 */
#include "options_window.h"

#include "flags/flags.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "options_window_parts.h"
#include "pack_download.h"
#include "presentation/artwork/artwork.h"
#include "presentation/card_painter.h"
#include "presentation/dialog_buttons.h"
#include "presentation/packs/packs.h"
#include "presentation/skinned_button.h"
#include "presentation/table_painter.h"
#include "settings/options.h"
#include "settings/options_choices.h"
#include "tab_rows.h"
#include "table_ui/balloon.h"
#include "table_ui/speed_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

namespace vexlar {

using namespace options_parts;

namespace options_parts {

// The window's own animation: the four aces fan out and close again.
const QList<QImage>& optionsAnimation() {
    // Loaded on the first call and shared by every window after it.
    static const QList<QImage> frames = artwork::animationFrames(kAnimation);
    return frames;
}

} // namespace options_parts

namespace {

// Where the window's parts stand in each auxiliary-window design.
struct DesignGeometry {
    // Pixel heights and tops read by applyDesign, which places the controls, and by paintEvent,
    // which draws the header and the divider.
    int clientHeight;
    int headerHeight; // 0: no header
    int panelTop;     // the divider above the tabs; -1: none
    int tabsTop;      // the tabs and the flag
    int animationTop;
    int okTop;
};

// PackBackgrounds leaves the switch and takes the last return, as a value outside the enum would:
// no header, no divider. Concise gives a window 360 high with its tabs at 80.
DesignGeometry designGeometry(TFormOptions::WindowDesign design) {
    switch (design) {
    case TFormOptions::WindowDesign::Concise:
        return {360, 48, 55, 80, 170, 315};
    case TFormOptions::WindowDesign::Aristocratic:
        return {375, 64, 73, 95, 185, 330};
    case TFormOptions::WindowDesign::Ribbons:
        return {410, 90, 108, 130, 220, 365};
    case TFormOptions::WindowDesign::PackBackgrounds:
        break;
    }
    return {400, 0, -1, 120, 210, 355};
}

// The current language's picture code selects the language-specific heading and title pictures.
QString pictureCode() {
    return languageEntry(Language()).pictureCode.toString();
}

FontRoles fontRolesOf(const Options& options) {
    FontRoles roles;
    roles.names = options.fontNames;
    roles.percent = options.fontSizes;
    return roles;
}

// What the pack folders hold, found out by loading from them.
class PackFolders : public OptionsPacks {
public:
    // Holds only a reference, so the locator must outlive the probe. Each question loads from the
    // packs and answers with the missing pack's file name, or an empty string when nothing is
    // missing.
    explicit PackFolders(const packs::PackLocator& packs)
        : m_packs(packs) {}

    QString missingDeckPack(int faceDeck) const override {
        // LoadFaceDeck reports the deck it actually loaded; any other deck means the requested
        // deck's pack is missing.
        const packs::DeckLoad load = packs::LoadFaceDeck(m_packs, faceDeck, 0, layout::Scale{}, 1);
        return load.faceDeck == faceDeck ? QString() : packs::packFileName(packs::deckInfo(faceDeck).pack);
    }
    QString missingBackPack(int backSet, int faceDeck) const override {
        const packs::BackLoad load =
            packs::LoadBacks(m_packs, backSet, layout::isWideDeck(faceDeck), layout::ImageMode::Small);
        return load.backSet == backSet ? QString() : packs::packFileName(packs::Pack::CardsB);
    }
    QString missingBackgroundPack(int pattern, int colour) const override {
        // Pattern 0 and the own pattern-and-colour pair need no pack; every other choice needs the
        // backgrounds pack to open.
        const bool own = pattern == packs::kOwnBackgroundPattern && colour == packs::kOwnBackgroundColour;
        const QString pack = packs::packFileName(packs::Pack::Backgrounds);
        return pattern == 0 || own || m_packs.open(pack).isOpen() ? QString() : pack;
    }
    bool specialBackgroundLoads() const override {
        // The picture is thrown away: only whether it loads counts, here and in
        // windowGraphicsLoad.
        QImage special;
        return packs::LoadJpegFromPack(m_packs, QString::fromLatin1(packs::kSpecialBackground), graphics(),
                                       special);
    }
    bool windowGraphicsLoad() const override {
        QImage icon;
        return packs::LoadPngFromPack(m_packs, packs::windowIconName(u"Opt"), graphics(), icon);
    }
    bool windowGraphicsInstalled() const override { return !m_packs.find(graphics()).isEmpty(); }

private:
    static QString graphics() { return QString::fromLatin1(options_ui::kWindowGraphicsPack); }

    const packs::PackLocator& m_packs;
};

} // namespace

// With own cursors the program's cursor is used; otherwise standard Qt shapes, the arrow for Arrow
// and for any value outside the switch.
QCursor optionsCursor(ProgramCursor kind, bool ownCursors) {
    if (ownCursors)
        return programCursor(kind);
    switch (kind) {
    case ProgramCursor::Arrow:
        break;
    case ProgramCursor::Hand:
        return QCursor(Qt::PointingHandCursor);
    case ProgramCursor::Wait:
        return QCursor(Qt::WaitCursor);
    case ProgramCursor::Edit:
        return QCursor(Qt::IBeamCursor);
    }
    return QCursor(Qt::ArrowCursor);
}

// ---------------------------------------------------------------------------------------------------------
// Building the window

TFormOptions::TFormOptions(Options& options, OptionsWindowMemory& memory, const packs::PackLocator& packs,
                           const QString& sharedFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , m_options(options)
    , m_memory(memory)
    , m_packs(packs)
    , m_packsProbe(std::make_unique<PackFolders>(m_packs))
    , m_editor(*m_packsProbe)
    , m_sharedFolder(sharedFolder)
    , m_downloader(std::make_unique<PackDownloader>(sharedFolder)) {
    // The initialiser list hands *m_packsProbe to m_editor, which works only while m_packsProbe is
    // declared before m_editor, since members are initialised in declaration order. Without a
    // parent screen the primary screen is used; with neither, m_screen keeps its initial value.
    setModal(true);
    setObjectName(QStringLiteral("FormOptions"));
    if (const QScreen* s = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
        m_screen = s->size();

    m_tabs = new TabRows(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_flag = new QLabel(this);
    m_flag->setObjectName(QStringLiteral("ImFlag"));
    m_animationLabel = new QLabel(this);
    m_animationLabel->setObjectName(QStringLiteral("RxGIFAn1"));
    m_ok = dialogButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_ok->setDefault(true);
    // A click first asks for the touch salute, then closes through accept(), which ends in done().
    connect(m_ok, &QPushButton::clicked, this, [this] {
        touch(m_ok);
        accept();
    });

    // Every control must exist before applyDesign and LabelOptionsWindow at the end of the
    // constructor, which set colours and texts on them.
    buildGeneralTab();
    buildCardsTab();
    buildDecksTab();
    buildGameTab();
    buildFontsTab();
    buildBackgroundTab();
    buildSaveGamesTab();
    buildDllTab();
    buildDesignTab();

    m_balloon = new Balloon(this);
    m_balloonTimer.setSingleShot(true);
    m_balloonTimer.setInterval(kBalloonMs);
    connect(&m_balloonTimer, &QTimer::timeout, m_balloon, &QWidget::hide);
    m_animationTimer.setInterval(artwork::frameDuration(kAnimation));
    connect(&m_animationTimer, &QTimer::timeout, this, &TFormOptions::advanceAnimation);
    m_iconTimer.setInterval(kIconFrameMs);
    connect(&m_iconTimer, &QTimer::timeout, this, [this] {
        // The strip is cut into square frames; each tick moves to the next, wraps after the last
        // and repaints only the icon's square. With no frames nothing happens.
        const int frames = packs::stripFrameCount(m_iconStrip, packs::kWindowIconFrameSize);
        if (frames > 0) {
            m_iconFrame = (m_iconFrame + 1) % frames;
            update(QRect(kIconPlace, QSize(packs::kWindowIconFrameSize, packs::kWindowIconFrameSize)));
        }
    });
    connect(m_tabs, &TabRows::currentChanged, this, [this](int tab) {
        // Entering one of these tabs rechecks which packs are installed; every switch hides the
        // balloon.
        if (tab == Cards || tab == Decks || tab == Background || tab == Dll || tab == Design)
            RefreshPackButtons();
        m_balloon->hide();
    });
    connect(m_downloader.get(), &PackDownloader::finished, this, &TFormOptions::downloadFinished);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, [this] {
        // The pictures are reloaded because the heading and title pictures follow the language's
        // picture code.
        loadDesignPictures();
        LabelOptionsWindow();
        applyFonts(); // the new captions fitted to their buttons
        update();
    });

    // The design's pictures come when the window is shown (syncFromOptions), where a missing pack can be
    // reported.
    m_design = windowDesignOf(m_options.general);
    // Geometry and colours are set now so the window has its size before it is shown.
    applyDesign();
    LabelOptionsWindow();
}

TFormOptions::~TFormOptions() {
    // A download still running at destruction would leave the wait cursor on the whole
    // application, so it is restored here.
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
}

TQivCardsButton* TFormOptions::makePackButton(const QString& fileName, const QString& caption, bool dllTab,
                                              QWidget* parent) {
    // Registers the button in m_packButtons, which RefreshPackButtons, applyDesign, applyFonts and
    // the balloon filter all walk. A click while a download runs does nothing, as DownloadPack
    // then returns false.
    auto* b = new TQivCardsButton(caption, parent);
    b->setGrayDis(true);
    m_packButtons.append({b, fileName, dllTab});
    b->installEventFilter(this); // the balloon: disabled buttons get no enter events of their own
    connect(b, &QPushButton::clicked, this, [this, b, fileName] {
        touch(b);
        DownloadPack(fileName);
    });
    return b;
}

// ---------------------------------------------------------------------------------------------------------
// Showing the window

void TFormOptions::showEvent(QShowEvent* event) {
    // Syncing happens on the first show only; later shows keep what the controls hold. A stored
    // tab out of range is clamped, and the window is centred on the parent's top-level window.
    if (!m_shownOnce) {
        m_shownOnce = true;
        syncFromOptions();
        m_tabs->setCurrentIndex(std::clamp(m_memory.tab, 0, TabCount - 1));
        if (parentWidget()) {
            const QRect host = parentWidget()->window()->geometry();
            move(host.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QDialog::showEvent(event);
}

void TFormOptions::setScreenSize(QSize screen) {
    // The list of window sizes depends on the screen, so it is refilled, inside a SyncScope.
    m_screen = screen;
    const SyncScope scope(m_syncDepth);
    fillWindowSizes();
}

void TFormOptions::syncFromOptions() {
    {
        // Every control change below happens inside the scope; the signals after it are emitted
        // once it has closed.
        const SyncScope scope(m_syncDepth);
        // 1. The design and its button colours.
        m_design = windowDesignOf(m_options.general);
        loadDesignPictures();
        applyDesign();
        // 2. Every control from the settings.
        const GeneralFlags& g = m_options.general;
        m_sound->setChecked(g.soundOn());
        m_music->setChecked(g.musicOn());
        m_gif->setChecked(g.gifAnimation);
        m_fly->setChecked(g.flyCards);
        m_cursors->setChecked(g.ownCursors);
        m_newButtons->setChecked(g.newButtons);
        m_lan->setChecked(g.lanMode);
        fillWindowSizes();
        m_language->setCurrentIndex(std::clamp(g.language, 0, kLanguageCount - 1));
        m_deck->setCurrentIndex(std::clamp(m_options.faceDeck, 0, packs::kDeckCount - 1));
        m_backSet->setCurrentIndex(std::clamp(m_options.backSet, 0, packs::kBackSetCount - 1));
        // radioSource 1 checks the second button and every other value the first; gifCapture 2
        // likewise picks the second item below.
        m_radioButtons[std::size_t(g.radioSource == 1 ? 1 : 0)]->setChecked(true);
        m_menuDesign->setCurrentIndex(g.menuDesign2 ? 1 : 0);
        m_tableDesign->setCurrentIndex(g.tableDesign2 ? 1 : 0);
        m_windowDesign->setCurrentIndex(int(m_design));
        m_touchButtons->setChecked(g.touchButtons);
        m_touchCards->setChecked(g.touchCards);
        m_capture->setCurrentIndex(m_options.gifCapture == 2 ? 1 : 0);
        m_delay->setValue(m_options.gifDelayMs);
        // 3. The texts.
        LabelOptionsWindow();
        // 4.-6. The back-change group, the background lists, the rules.
        syncBackChange();
        syncBackgroundLists();
        syncSaveGames();
        m_doubleDark->setChecked(m_options.rules.doubleDarkScore);
        m_showCards->setChecked(m_options.rules.showCardsAtEnd);
        m_autoCollect->setChecked(m_options.autoCollect);
        // Computer seats run from 1 to kPersonSeat − 1 with their boxes at seat − 1, while the
        // rules' levels are indexed by the seat itself.
        for (Seat seat = 1; seat < kPersonSeat; ++seat)
            m_levels[std::size_t(seat - 1)]->setCurrentIndex(int(m_options.rules.levels[seat]));
        // 7. Fonts.
        showFontRole();
        applyFonts();
        // 8.-11. The preview, the animation and the speed caption.
        drawPreview();
        // With animation off the still frame stays and the timer is stopped.
        m_animationFrame = g.gifAnimation ? 0 : kAnimationStillFrame;
        m_animationLabel->setPixmap(QPixmap::fromImage(optionsAnimation()[m_animationFrame]));
        if (g.gifAnimation)
            m_animationTimer.start();
        else
            m_animationTimer.stop();
        updateSpeedCaption();
        // 12. Cursors and the buttons' look.
        ApplyCursors();
        for (TQivCardsButton* b : findChildren<TQivCardsButton*>())
            b->setNata(g.newButtons);
        RefreshPackButtons();
    }
    // Reported once and the flag cleared, so a later sync does not report it again.
    if (m_sizeFellBack) {
        m_sizeFellBack = false;
        emit optionsChanged(OptionEffect::WindowSize);
    }
    // The music box's setting asks for what the music flag says, except right after start, when the music
    // already plays as it should.
    if (m_memory.musicOneShot)
        m_memory.musicOneShot = false;
    else
        emit optionsChanged(OptionEffect::Music);
}

// Loads the pictures the design needs from the window-graphics pack. A design whose pictures are missing
// falls back to title style 2 and says which file is missing.
void TFormOptions::loadDesignPictures() {
    // All four pictures are cleared first, so a design never shows another's leftovers;
    // Aristocratic needs none from the pack. For PackBackgrounds the background and the title
    // overlay must both load, the overlay not being tried when the background fails; the icon
    // strip is optional and its result ignored.
    const QString pack = QString::fromLatin1(options_ui::kWindowGraphicsPack);
    const QString code = pictureCode();
    m_formBackground = QImage();
    m_titleOverlay = QImage();
    m_heading = QImage();
    m_iconStrip = QImage();
    bool ok = true;
    switch (m_design) {
    case WindowDesign::Aristocratic:
        return;
    case WindowDesign::Concise:
        ok = packs::LoadPngFromPack(m_packs, packs::optionsHeadingName(code), pack, m_heading);
        break;
    case WindowDesign::Ribbons:
        ok = packs::LoadPngFromPack(m_packs, packs::titleOverlayName(u"Opt", code), pack, m_titleOverlay);
        break;
    case WindowDesign::PackBackgrounds:
        ok = packs::LoadJpegFromPack(m_packs, packs::formBackgroundName(u"Opt"), pack, m_formBackground) &&
             packs::LoadPngFromPack(m_packs, packs::titleOverlayName(u"Opt", code), pack, m_titleOverlay);
        packs::LoadPngFromPack(m_packs, packs::windowIconName(u"Opt"), pack, m_iconStrip);
        break;
    }
    // On failure the editor's change is taken, which may report the missing pack, the design falls
    // back to Aristocratic, half-loaded pictures are dropped and the design list shows the
    // fallback. The list's item order must follow WindowDesign's values, as int(m_design) is its
    // index.
    if (!ok) {
        takeSettings(m_editor.windowDesignPicturesMissing(m_options));
        m_design = WindowDesign::Aristocratic;
        m_formBackground = m_titleOverlay = m_heading = m_iconStrip = QImage();
        const SyncScope scope(m_syncDepth);
        m_windowDesign->setCurrentIndex(int(m_design));
    }
}

// Size, places, colours and ground of the window in its design.
void TFormOptions::applyDesign() {
    const DesignGeometry g = designGeometry(m_design);
    // The height comes from the design; the width is the same in all of them.
    setFixedSize(kWidth, g.clientHeight);
    m_tabs->setGeometry(QRect(QPoint(kTabsLeft, g.tabsTop), kTabsSize));
    m_flag->setGeometry(QRect(QPoint(kSideLeft, g.tabsTop), kFlagSize));
    m_animationLabel->setGeometry(QRect(QPoint(kSideLeft, g.animationTop), kAnimationSize));
    m_ok->setGeometry(QRect(QPoint(kSideLeft, g.okTop), kOkSize));

    // The pack design puts a black ground under its picture, while the pages keep the application
    // palette and get a purple gradient; other designs clear the gradient.
    const bool pack = m_design == WindowDesign::PackBackgrounds;
    QPalette windowPalette = QApplication::palette(this);
    if (pack)
        windowPalette.setColor(QPalette::Window, Qt::black);
    setPalette(windowPalette);
    // The pages keep the light palette of the controls on them.
    m_tabs->setPalette(QApplication::palette(m_tabs));
    m_tabs->setPageGradient(pack ? std::optional(std::pair(QColor(200, 180, 255), QColor(240, 220, 255)))
                                 : std::nullopt);

    m_ok->setColorSB(pack ? TQivCardsButton::DCards : TQivCardsButton::DNavy);
    m_ok->setCaptionColour(pack ? kCardsCaption : QColor(Qt::white));
    m_ok->setHoverColour(Qt::yellow);
    // Speed, passport, default fonts and the pack buttons not on the DLL tab follow the design;
    // the DLL-tab buttons are always red with yellow captions.
    QList<TQivCardsButton*> red{m_speed, m_passport, m_defaultFonts};
    for (const PackButton& p : m_packButtons)
        if (!p.dllTab)
            red << p.button;
    for (TQivCardsButton* b : red) {
        b->setColorSB(pack ? TQivCardsButton::DCards : TQivCardsButton::DRed);
        b->setCaptionColour(pack ? kCardsCaption : QColor(Qt::white));
        b->setHoverColour(Qt::yellow);
    }
    for (const PackButton& p : m_packButtons) {
        if (!p.dllTab)
            continue;
        p.button->setColorSB(TQivCardsButton::DRed);
        p.button->setCaptionColour(Qt::yellow);
        p.button->setHoverColour(Qt::yellow);
    }
    // The icon restarts at frame 0; its timer runs only in the pack design with a strip loaded.
    m_iconFrame = 0;
    if (pack && !m_iconStrip.isNull())
        m_iconTimer.start();
    else
        m_iconTimer.stop();
    drawFlag();
    update();
}

// Buttons in the "decor" font, tab captions in the "serif" font, each at its role's percentage.
void TFormOptions::applyFonts() {
    const FontRoles roles = fontRolesOf(m_options);
    // Each caption font starts from its role and goes through fittedCaptionFont with its own
    // button.
    const QFont big = roles.font(TextRole::Decor, 20, true);
    for (TQivCardsButton* b : {m_ok, m_speed, m_passport})
        b->setFont(fittedCaptionFont(b, big));
    const QFont small = roles.font(TextRole::Decor, 16, false);
    m_defaultFonts->setFont(fittedCaptionFont(m_defaultFonts, small));
    // Three pack buttons stand side by side on the DLL tab: their font gives way to the longest caption.
    QFont dll = small;
    const auto widest = [this](const QFont& font) {
        int w = 0;
        for (const PackButton& p : m_packButtons)
            if (p.dllTab)
                w = std::max(w, QFontMetrics(font).horizontalAdvance(p.button->text()));
        return w;
    };
    // One pixel smaller per round, down to 9, until the widest DLL caption fits kDllCaptionRoom: a
    // font of 16 pixels with captions fitting only at 13 takes three rounds.
    while (dll.pixelSize() > 9 && widest(dll) > kDllCaptionRoom)
        dll.setPixelSize(dll.pixelSize() - 1);
    for (const PackButton& p : m_packButtons)
        p.button->setFont(fittedCaptionFont(p.button, p.dllTab ? dll : small));
    // A caption height of 16 as the tab control measures it: the letters' own size is smaller.
    m_tabs->setHeaderFont(roles.font(TextRole::Serif, kTabCaptionPixels, false));
}

void TFormOptions::LabelOptionsWindow() {
    // Runs again after every language change and overwrites each text; the scope covers all the
    // list and button updates.
    const SyncScope scope(m_syncDepth);
    setWindowTitle(Phrase(phrase_row::options));
    // One phrase row per tab; −1 leaves the caption of the eighth tab, the DLL tab built eighth,
    // as it is.
    const std::array<int, TabCount> tabRows{
        phrase_row::general, phrase_row::cards, phrase_row::decks,     phrase_row::gameTab,
        phrase_row::fonts,   phrase_row::bg,    phrase_row::saveGames, -1,
        phrase_row::design};
    for (int t = 0; t < TabCount; ++t)
        if (tabRows[std::size_t(t)] >= 0)
            m_tabs->setTabText(t, Phrase(tabRows[std::size_t(t)]));

    m_multimedia->setTitle(Phrase(phrase_row::multimedia));
    m_sound->setText(Phrase(phrase_row::sound));
    m_music->setText(Phrase(phrase_row::music));
    m_gif->setText(Phrase(phrase_row::gifAnimation));
    m_fly->setText(Phrase(phrase_row::flyCards));
    m_cursors->setText(Phrase(phrase_row::redCursor));
    m_newButtons->setText(Phrase(phrase_row::newButtons));
    m_passport->setText(Phrase(phrase_row::passport));
    updateSpeedCaption();
    m_lan->setText(Phrase(phrase_row::multiplayer));
    // m_sizes holds window-size numbers counted from 1, each naming row kWindowSizeRows[size − 1]:
    // sizes {1, 3} label items 0 and 1 with rows 0 and 2.
    for (int i = 0; i < m_sizes.size(); ++i)
        m_windowSize->setItemText(i, Phrase(kWindowSizeRows[std::size_t(m_sizes[i] - 1)]));

    for (int deck = 0; deck < packs::kDeckCount; ++deck)
        m_deck->setItemText(deck, Phrase(packs::deckInfo(deck).nameRow));
    for (int set = 0; set < packs::kBackSetCount; ++set)
        m_backSet->setItemText(set, Phrase(packs::backSetInfo(set).nameRow));
    m_backChangeBox->setTitle(Phrase(phrase_row::modification));
    // The three back-change captions are consecutive phrase rows starting at toChangeDecks.
    for (int id = 0; id < 3; ++id)
        m_backChangeButtons[std::size_t(id)]->setText(Phrase(phrase_row::toChangeDecks + id));

    m_minor->setTitle(Phrase(phrase_row::minor));
    m_doubleDark->setText(Phrase(phrase_row::doubleDark));
    m_showCards->setText(Phrase(phrase_row::showCardsAtEnd));
    m_autoCollect->setText(Phrase(phrase_row::autoCollect));
    m_levelBox->setTitle(Phrase(phrase_row::computerLevel));
    for (QComboBox* level : m_levels) {
        level->setItemText(int(PlayerLevel::Classic), Phrase(phrase_row::levelClassic));
        level->setItemText(int(PlayerLevel::Expert), Phrase(phrase_row::levelExpert));
    }

    m_fontRole->setItemText(0, Phrase(phrase_row::largeFont));
    m_fontRole->setItemText(1, Phrase(phrase_row::smallFont));
    m_fontRole->setItemText(2, Phrase(phrase_row::specialFont) + QStringLiteral(" 1"));
    m_fontRole->setItemText(3, Phrase(phrase_row::specialFont) + QStringLiteral(" 2"));
    m_percentLabel->setText(Phrase(phrase_row::scale));
    m_defaultFonts->setText(Phrase(phrase_row::defaultFonts));
    // Each line feed followed by a carriage return in the phrase becomes a single line feed for
    // the label.
    m_fontWarning->setText(
        Phrase(phrase_row::fontWarning).replace(QStringLiteral("\n\r"), QStringLiteral("\n")));

    m_backgroundBox->setTitle(Phrase(phrase_row::background));
    for (int pattern = 0; pattern < packs::kBackgroundPatterns; ++pattern)
        m_pattern->setItemText(pattern, Phrase(packs::kBackgroundPatternNames[std::size_t(pattern)].nameRow));
    for (int colour = 0; colour < packs::kBackgroundColours; ++colour)
        m_colour->setItemText(colour, Phrase(packs::kBackgroundColourParts[std::size_t(colour)].nameRow));

    m_saveGamesBox->setTitle(Phrase(phrase_row::saveGames));
    m_gifRecording->setText(Phrase(phrase_row::saveAsGif));
    m_capture->setItemText(0, Phrase(phrase_row::saveMainWindow));
    m_capture->setItemText(1, Phrase(phrase_row::saveScreen));
    m_delayLabel->setText(Phrase(phrase_row::frameDelay));

    m_radioBox->setTitle(Phrase(phrase_row::radioList));
    m_radioButtons[0]->setText(Phrase(phrase_row::fromServer));
    m_radioButtons[1]->setText(Phrase(phrase_row::fromDisk));

    m_designBoxes[0]->setTitle(Phrase(phrase_row::menuDesign));
    m_designBoxes[1]->setTitle(Phrase(phrase_row::tableDesign));
    m_designBoxes[2]->setTitle(Phrase(phrase_row::windowDesign));
    m_designBoxes[3]->setTitle(Phrase(phrase_row::salute));
    for (QComboBox* list : {m_menuDesign, m_tableDesign}) {
        list->setItemText(0, Phrase(phrase_row::customizable));
        list->setItemText(1, Phrase(phrase_row::purple));
    }
    m_windowDesign->setItemText(0, Phrase(phrase_row::aristocratic));
    m_windowDesign->setItemText(1, Phrase(phrase_row::concise));
    m_windowDesign->setItemText(2, Phrase(phrase_row::ribbons));
    m_windowDesign->setItemText(3, Phrase(phrase_row::purple));
    m_touchButtons->setText(Phrase(phrase_row::touchButtons));
    m_touchCards->setText(Phrase(phrase_row::touchCards));
    // Last, as the flag follows the current language.
    drawFlag();
}

void TFormOptions::drawFlag() {
    m_flag->setPixmap(QPixmap::fromImage(flags::largeLanguageFlag(Language(), kFlagSize)));
}

// ---------------------------------------------------------------------------------------------------------
// Control effects

void TFormOptions::takeSettings(const OptionsChange& change) {
    // The whole Options object is replaced by the change's copy; a named missing pack opens a
    // warning.
    m_options = change.options;
    if (!change.missingPack.isEmpty())
        missingPack(change.missingPack);
}

void TFormOptions::carryOut(const OptionsChange& change) {
    takeSettings(change);
    // Signals only when the change has effects.
    if (change.effects)
        emit optionsChanged(change.effects);
}

void TFormOptions::advanceAnimation() {
    // Wraps to frame 0 after the last frame.
    m_animationFrame = (m_animationFrame + 1) % int(optionsAnimation().size());
    m_animationLabel->setPixmap(QPixmap::fromImage(optionsAnimation()[m_animationFrame]));
}

void TFormOptions::touch(QWidget* source) {
    // Salutes only when the touch-buttons setting is on, at the source's centre in global
    // coordinates; a null source is ignored.
    if (m_options.general.touchButtons && source)
        emit touchRequested(source->mapToGlobal(source->rect().center()));
}

// ---------------------------------------------------------------------------------------------------------
// Packs

void TFormOptions::missingPack(const QString& fileName) {
    showAttention(packs::missingFileMessage(fileName));
}

void TFormOptions::showAttention(const QString& text) {
    // Opened with open(), so it does not block: the caller goes on at once and the box deletes
    // itself when closed.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QList<TQivCardsButton*> TFormOptions::packButtons(const QString& fileName) const {
    // A pack file can belong to several buttons; all of them are returned.
    QList<TQivCardsButton*> out;
    for (const PackButton& p : m_packButtons)
        if (p.fileName == fileName)
            out << p.button;
    return out;
}

void TFormOptions::RefreshPackButtons() {
    for (const PackButton& p : m_packButtons) {
        // A button is enabled only while its pack is missing and no download runs; installed packs
        // get the installed light.
        const bool installed = !m_packs.find(p.fileName).isEmpty();
        p.button->setEnabled(!installed && !m_downloader->isBusy());
        p.button->setKLightSB(installed ? options_ui::kInstalledPackLight : 0);
    }
    // The salutes are pictures of the window-graphics pack.
    takeSettings(m_editor.packsChanged(m_options));
    // The editor may have changed settings that need packs; the salute boxes are enabled only with
    // the window-graphics pack and show the settings as they now stand.
    const bool graphics = m_packsProbe->windowGraphicsInstalled();
    m_touchButtons->setEnabled(graphics);
    m_touchCards->setEnabled(graphics);
    const SyncScope scope(m_syncDepth);
    m_touchButtons->setChecked(m_options.general.touchButtons);
    m_touchCards->setChecked(m_options.general.touchCards);
}

bool TFormOptions::DownloadPack(const QString& fileName) {
    // A second download is refused with false; otherwise the result arrives later through
    // downloadFinished.
    if (m_downloader->isBusy())
        return false;
    m_balloon->hide();
    // The wait cursor is pushed once and popped once, in downloadFinished or the destructor,
    // keeping the override stack balanced.
    if (!m_waitCursor) {
        QApplication::setOverrideCursor(optionsCursor(ProgramCursor::Wait, m_options.general.ownCursors));
        m_waitCursor = true;
    }
    m_downloader->DownloadPack(fileName);
    for (const PackButton& p : m_packButtons)
        p.button->setEnabled(false); // one download at a time
    return true;
}

void TFormOptions::downloadFinished(const PackDownloadResult& result) {
    // Success and failure play different sounds.
    emit soundRequested(result.ok ? QStringLiteral("WToMenK") : QStringLiteral("WWrongs"));
    if (m_waitCursor) {
        QApplication::restoreOverrideCursor();
        m_waitCursor = false;
    }
    // The buttons are rechecked before packDownloaded is emitted, so the window already shows the
    // new pack when the signal goes out.
    RefreshPackButtons();
    emit packDownloaded(result.fileName, result.ok);
}

// ---------------------------------------------------------------------------------------------------------
// Cursors, balloons, painting, closing

void TFormOptions::ApplyCursors() {
    // A general pass first, then the specific overrides, which win because they come after it.
    const bool own = m_options.general.ownCursors;
    const QCursor arrow = optionsCursor(ProgramCursor::Arrow, own);
    const QCursor hand = optionsCursor(ProgramCursor::Hand, own);
    setCursor(arrow);
    for (QWidget* w : findChildren<QWidget*>()) {
        // The percentage box and its direct children take the edit cursor.
        if (w == m_percent || w->parentWidget() == m_percent)
            w->setCursor(optionsCursor(ProgramCursor::Edit, own));
        else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || w == m_tabs)
            w->setCursor(hand);
        else
            w->setCursor(arrow);
    }
    // The combo boxes' editors and the pages inside the tab control.
    for (QComboBox* list : findChildren<QComboBox*>())
        for (QWidget* inner : list->findChildren<QWidget*>())
            inner->setCursor(hand);
    for (int t = 0; t < m_tabs->count(); ++t)
        m_tabs->widget(t)->setCursor(arrow);
}

bool TFormOptions::eventFilter(QObject* watched, QEvent* event) {
    // Only pack buttons are handled, and the event is always passed on to the base class, so the
    // button still receives it.
    for (const PackButton& p : m_packButtons) {
        if (watched != p.button)
            continue;
        if (event->type() == QEvent::Enter) {
            // The balloon points at the button's top middle, fills the download phrase with the
            // file name and hides after kBalloonMs unless the mouse leaves first.
            m_balloon->showAt(p.button->mapToGlobal(QPoint(p.button->width() / 2, 2)),
                              Phrase(phrase_row::download), {p.fileName});
            m_balloonTimer.start();
        } else if (event->type() == QEvent::Leave) {
            m_balloon->hide();
            m_balloonTimer.stop();
        }
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormOptions::paintEvent(QPaintEvent* event) {
    // The base paints first; the design's own ground and header go on top.
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const DesignGeometry g = designGeometry(m_design);
    switch (m_design) {
    // Returns before the divider, which this design has none of (panelTop −1).
    case WindowDesign::PackBackgrounds:
        if (!m_formBackground.isNull())
            p.drawImage(rect(), m_formBackground);
        else
            p.fillRect(rect(), Qt::black);
        if (!m_titleOverlay.isNull())
            p.drawImage(QPoint((kWidth - m_titleOverlay.width()) / 2 + 20, 8), m_titleOverlay);
        if (const int frames = packs::stripFrameCount(m_iconStrip, packs::kWindowIconFrameSize); frames > 0) {
            const int s = packs::kWindowIconFrameSize;
            // Frame n is the square at x = n times the frame size in the horizontal strip.
            p.drawImage(kIconPlace, m_iconStrip, QRect(m_iconFrame % frames * s, 0, s, s));
        }
        return;
    case WindowDesign::Concise:
        p.drawImage(95, 0, m_heading);
        break;
    case WindowDesign::Aristocratic: {
        // Loaded once and kept for all later paints.
        static const QImage plate = artwork::picture(u"GCap300");
        constexpr int kPlateLeft = 95;
        p.drawImage(kPlateLeft, 0, plate);
        const QString caption = Phrase(phrase_row::options).toUpper();
        QFont font = fontRolesOf(m_options).font(TextRole::Serif, 40, true, caption);
        // A long caption takes a smaller size rather than run onto the plate's ornaments (its ink and the
        // shadow a pixel right of it).
        while (font.pixelSize() > 12 && QFontMetrics(font).boundingRect(caption).width() + 1 > kCaptionRoom)
            font.setPixelSize(font.pixelSize() - 1);
        p.setFont(font);
        const QFontMetrics metrics(font);
        // Centred on the plate by the caption's advance.
        const int left = kPlateLeft + layout::rnd((plate.width() - metrics.horizontalAdvance(caption)) / 2.0);
        // The capitals stand in the middle of the plate.
        const int baseline = layout::rnd((g.headerHeight + metrics.capHeight()) / 2.0);
        // A baseline of (header + cap height) / 2 centres the capitals: header 64 and cap height
        // 28 give 46, capitals from 18 to 46. The darker shadow goes first, one pixel right and
        // down.
        p.setPen(QColor(127, 127, 0)); // half of yellow
        p.drawText(left + 1, baseline + 1, caption);
        p.setPen(Qt::yellow);
        p.drawText(left, baseline, caption);
        break;
    }
    case WindowDesign::Ribbons: {
        static const QImage ribbon = artwork::picture(u"GLenta280x090");
        p.drawImage(105, 0, ribbon);
        // The pack's title is made for the ribbon's middle.
        p.drawImage(QPoint(105 + (ribbon.width() - m_titleOverlay.width()) / 2,
                           (ribbon.height() - m_titleOverlay.height()) / 2),
                    m_titleOverlay);
        break;
    }
    }
    // Panel1, the divider under the header.
    if (g.panelTop >= 0) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(kTabsLeft, g.panelTop, kWidth - kTabsLeft, g.panelTop);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(kTabsLeft, g.panelTop + 1, kWidth - kTabsLeft, g.panelTop + 1);
    }
}

void TFormOptions::done(int result) {
    // Every close, accepted or not, comes through here: the open tab is kept for the next
    // showEvent, and the timers and the balloon stop before the dialog closes.
    m_memory.tab = m_tabs->currentIndex();
    m_animationTimer.stop();
    m_iconTimer.stop();
    m_balloon->hide();
    QDialog::done(result);
}

} // namespace vexlar
