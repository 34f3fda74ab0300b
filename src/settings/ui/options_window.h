#pragma once
// The options window TFormOptions: every option of the settings file, in nine tabs.
// Each tab is built, and its controls answered, in its own file options_window_<tab>.cpp.
//
// The window is a view over the settings' rules (options_editor.h): it edits the settings in memory (an
// Options the main window owns) the moment a control changes; nothing is written to disk here. What the main
// window has to do about a change (reload the deck, apply a window size, start the music, repaint its
// buttons, ...) it learns from optionsChanged, which it connects directly, so that when the signal returns
// the main window has done its part. Where the main window
// had to fall back (a pack went missing, a deck cannot be shown in a window size) it writes the fall-back
// into the same settings, and the window shows it in its lists right after the signal.
//
// A choice that needs a pack that cannot be opened shows the missing-file message, and the lists show the
// fall-back the rules chose.
//
// Window designs. The auxiliary-window design of the settings (title style 1 to 3, or window backgrounds
// from the window-graphics pack) decides the window's height, its header and the places of the tabs, the
// flag, the animation and Ok. The designs that need QivCGraph1.dll fall back to title style 2 without it.
//
// Pack buttons. Each stands for one pack file; it is enabled while the file is missing from every pack
// folder, and a click downloads it into the shared folder (pack_download.h). Installed packs show as dimmed
// disabled buttons. Hovering a button shows a balloon naming the file.
//
// Lifecycle: created on demand and shown modally (open()); the main window keeps an OptionsWindowMemory for
// the tab to reopen on and the music flag's one-shot.

#include "presentation/cursors.h"
#include "presentation/packs/pack_locator.h"
#include "settings/options_editor.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QButtonGroup;

namespace vexlar {

struct Options;
struct PackDownloadResult;
class Balloon;
class PackDownloader;
class TQivCardsButton;
class TabRows;

// What the options window remembers between openings during one run.
struct OptionsWindowMemory {
    int tab = 0; // the tab that was open when the window last closed
    // Armed by the main window at start when the music is on: the music box's first setting after start
    // makes no music request, since the music already plays.
    bool musicOneShot = false;
};

// The cursor of a kind in the chosen set: the program's own pictures, or the system's shapes.
QCursor optionsCursor(ProgramCursor kind, bool ownCursors);

class TFormOptions : public QDialog {
    Q_OBJECT

public:
    enum Tab { General, Cards, Decks, Game, Fonts, Background, SaveGames, Dll, Design, TabCount };

    using WindowDesign = vexlar::WindowDesign;

    TFormOptions(Options& options, OptionsWindowMemory& memory, const packs::PackLocator& packs,
                 const QString& sharedFolder, QWidget* parent = nullptr);
    ~TFormOptions() override;

    // The screen the window-size list is trimmed to; the parent's screen unless set. Call before showing.
    void setScreenSize(QSize screen);
    QSize screenSize() const { return m_screen; }

    // Sets every control from the settings, as showing the window does (tests call it without showing).
    void syncFromOptions();

    // Enables the buttons of missing packs and dims the others; the design check boxes need the window
    // graphics.
    void RefreshPackButtons();
    // Downloads pack file `fileName` (one of options_ui::kPackFiles) into the shared folder. False when a
    // download is already running.
    bool DownloadPack(const QString& fileName);
    PackDownloader& downloader() { return *m_downloader; }

    // The pack buttons that stand for a file (one to three).
    QList<TQivCardsButton*> packButtons(const QString& fileName) const;
    TabRows* tabs() const { return m_tabs; }
    WindowDesign windowDesign() const { return m_design; }
    const QImage& preview() const { return m_preview; }
    int animationFrame() const { return m_animationFrame; }
    // The four cursors' places: every widget of the window gets the arrow, the hand or the I-beam.
    void ApplyCursors();

    void done(int result) override;

signals:
    // The settings changed: the main window carries out these effects (OptionEffect) before the signal
    // returns, and may write its fall-backs into the same settings.
    void optionsChanged(vexlar::OptionEffects effects);
    // A pack download ended; a downloaded pack is used by the next load.
    void packDownloaded(const QString& fileName, bool ok);
    // A sound effect of the window ("WOpenFo", "WToMenK", "WWrongs"), to play with the sound flag.
    void soundRequested(const QString& name);
    // The touch animation on a button click, at a point of the screen (only with that option on).
    void touchRequested(QPoint globalPosition);

protected:
    // The missing-file message and the like, window-modal; tests override it to collect the texts.
    virtual void showAttention(const QString& text);

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PackButton {
        TQivCardsButton* button;
        QString fileName;
        bool dllTab; // the DLL tab's buttons keep their red look in every design
    };

    void buildGeneralTab();
    void buildCardsTab();
    void buildDecksTab();
    void buildGameTab();
    void buildFontsTab();
    void buildBackgroundTab();
    void buildSaveGamesTab();
    void buildDllTab();
    void buildDesignTab();
    TQivCardsButton* makePackButton(const QString& fileName, const QString& caption, bool dllTab,
                                    QWidget* parent);

    void LabelOptionsWindow();
    void loadDesignPictures();
    void applyDesign();
    void applyFonts();
    // Takes the settings of a choice and names the pack it missed; carryOut also tells the main window
    // what to do.
    void takeSettings(const OptionsChange& change);
    void carryOut(const OptionsChange& change);
    void syncDesigns();
    // Follows the settings' side-window design: its pictures, its size and places.
    void followDesign();
    void fillWindowSizes();
    void syncBackChange();
    void syncBackgroundLists();
    void syncSaveGames();
    void showFontRole();
    void drawPreview();
    void drawFlag();
    void updateSpeedCaption();
    void advanceAnimation();
    void touch(QWidget* source);
    void missingPack(const QString& fileName);
    void downloadFinished(const PackDownloadResult& result);
    bool syncing() const { return m_syncDepth > 0; }

    // Control effects.
    void soundToggled(bool on);
    void musicToggled(bool on);
    void gifToggled(bool on);
    void cursorsToggled(bool on);
    void newButtonsToggled(bool on);
    void lanToggled(bool on);
    void windowSizeChosen(int entry);
    void languageChosen(int entry);
    void deckChosen(int entry);
    void backSetChosen(int entry);
    void backChangeChosen(int id);
    void fontRoleChosen(int entry);
    void fontChosen(const QFont& font);
    void fontPercentChosen(int percent);
    void defaultFonts();
    void patternChosen(int entry);
    void colourChosen(int entry);
    void gifRecordingToggled(bool on);
    void menuDesignChosen(int entry);
    void tableDesignChosen(int entry);
    void windowDesignChosen(int entry);
    void openSpeed();
    void openPassport();

    Options& m_options;
    OptionsWindowMemory& m_memory;
    packs::PackLocator m_packs;
    std::unique_ptr<OptionsPacks> m_packsProbe;
    OptionsEditor m_editor;
    QString m_sharedFolder;
    QSize m_screen;
    QList<int> m_sizes; // the window sizes the size list offers, in its order
    int m_syncDepth = 0;
    bool m_shownOnce = false;
    bool m_sizeFellBack = false; // the stored window size did not fit the screen
    WindowDesign m_design = WindowDesign::Aristocratic;

    // Design pictures.
    QImage m_formBackground; // "GFormOpt", the pack design's ground
    QImage m_titleOverlay;   // "GFormOpt" + picture code
    QImage m_heading;        // "Options" + picture code (title style 1)
    QImage m_iconStrip;      // "GIcon48Opt"
    int m_iconFrame = 0;
    QTimer m_iconTimer;
    QList<QImage> m_animation; // the "GOpt" animation
    int m_animationFrame = 0;
    QTimer m_animationTimer;
    QImage m_preview;

    TabRows* m_tabs = nullptr;
    QLabel* m_flag = nullptr;
    QLabel* m_animationLabel = nullptr;
    TQivCardsButton* m_ok = nullptr;
    // General
    QGroupBox* m_multimedia = nullptr;
    QCheckBox* m_sound = nullptr;
    QCheckBox* m_music = nullptr;
    QCheckBox* m_gif = nullptr;
    QCheckBox* m_fly = nullptr;
    QCheckBox* m_cursors = nullptr;
    QCheckBox* m_newButtons = nullptr;
    TQivCardsButton* m_speed = nullptr;
    TQivCardsButton* m_passport = nullptr;
    QCheckBox* m_lan = nullptr;
    QComboBox* m_windowSize = nullptr;
    QComboBox* m_language = nullptr;
    // Cards and decks
    QComboBox* m_deck = nullptr;
    QLabel* m_previewLabel = nullptr;
    QComboBox* m_backSet = nullptr;
    QGroupBox* m_backChangeBox = nullptr;
    QButtonGroup* m_backChange = nullptr;
    std::array<QRadioButton*, 3> m_backChangeButtons{};
    // Game
    QGroupBox* m_minor = nullptr;
    QCheckBox* m_doubleDark = nullptr;
    QCheckBox* m_showCards = nullptr;
    QCheckBox* m_autoCollect = nullptr;
    QGroupBox* m_levelBox = nullptr;
    std::array<QComboBox*, 3> m_levels{}; // the computer players on the left, at the top and on the right
    // Fonts
    QComboBox* m_fontRole = nullptr;
    QFontComboBox* m_font = nullptr;
    QSpinBox* m_percent = nullptr;
    QLabel* m_percentLabel = nullptr;
    TQivCardsButton* m_defaultFonts = nullptr;
    QLabel* m_fontWarning = nullptr;
    // Background
    QGroupBox* m_backgroundBox = nullptr;
    QComboBox* m_pattern = nullptr;
    QComboBox* m_colour = nullptr;
    // Save games
    QGroupBox* m_saveGamesBox = nullptr;
    QCheckBox* m_gifRecording = nullptr;
    QComboBox* m_capture = nullptr;
    QSpinBox* m_delay = nullptr;
    QLabel* m_delayLabel = nullptr;
    // DLL
    QGroupBox* m_radioBox = nullptr;
    QButtonGroup* m_radioSource = nullptr;
    std::array<QRadioButton*, 2> m_radioButtons{};
    // Design
    std::array<QGroupBox*, 4> m_designBoxes{};
    QComboBox* m_menuDesign = nullptr;
    QComboBox* m_tableDesign = nullptr;
    QComboBox* m_windowDesign = nullptr;
    QCheckBox* m_touchButtons = nullptr;
    QCheckBox* m_touchCards = nullptr;

    QList<PackButton> m_packButtons;
    Balloon* m_balloon = nullptr;
    QTimer m_balloonTimer;
    std::unique_ptr<PackDownloader> m_downloader;
    bool m_waitCursor = false;
};

} // namespace vexlar
