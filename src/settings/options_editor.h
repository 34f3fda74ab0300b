#pragma once
// The rules of the options window without the window: each user choice gives the new settings and what the
// rest of the program has to do about it.
//
// A choice never changes the settings it is given; it returns an OptionsChange with the settings as they
// stand after the choice, the effects the main window carries out (reload the deck, apply a window size,
// start the music, ...) and, when a pack the choice needs cannot be opened, the file to name in the
// missing-file message. In that case the choice has already fallen back:
//   - a deck or back set whose pack is missing returns to the program's own (deck 0, back set 0);
//   - a background without its pack returns to the program's own, which is the default pattern and colour;
//   - the second ("purple") menu or table design, and every window design but the aristocratic one, need
//     the window graphics: without them both purple designs are switched off and the window design returns
//     to the aristocratic one.
// Other rules: GIF recording works in the small window only (another size switches it off); leaving a
// random back set for a set that changes by weekday gives "Random" up for "To change decks"; the salutes
// (touch animations) need the window graphics.
//
// What is there on disk the editor learns from an OptionsPacks, which the window answers from its pack
// folders and tests answer from a table.

#include "settings/options.h"
#include "settings/options_choices.h"

#include <QFlags>
#include <QSize>
#include <QString>

namespace vexlar {

// What the main window does about a change. Several can come from one choice.
enum class OptionEffect : unsigned {
    Language = 1u << 0,     // every text is relabelled (the language notifier does it)
    WindowSize = 1u << 1,   // apply the window size, then reload the deck, backs and background for it
    FaceDeck = 1u << 2,     // reload the deck
    BackSet = 1u << 3,      // reload the backs
    Background = 1u << 4,   // reload the background, set the window colour, repaint the menu
    Designs = 1u << 5,      // the main-menu, game-table or side-window design changed
    Sound = 1u << 6,        // sound effects on or off (read from the settings when played)
    Music = 1u << 7,        // start or stop the background music as the settings say
    GifAnimation = 1u << 8, // animated pictures move or stand on their fixed frames
    Cursors = 1u << 9,      // the program's cursors or the system's
    NewButtons = 1u << 10,  // every skinned button takes the new look (or the classic one)
    LanMode = 1u << 11,     // the club title picture and the club list change files
    Fonts = 1u << 12,       // re-apply the fonts of the main window's texts and buttons
    FlightSpeed = 1u << 13, // cards fly at the new speed
    RadioSource = 1u << 14, // run the radio availability check
};
Q_DECLARE_FLAGS(OptionEffects, OptionEffect)
Q_DECLARE_OPERATORS_FOR_FLAGS(OptionEffects)

// The side-window designs in the order of their list: title style 2, 1 and 3, or the window backgrounds
// of the window-graphics pack.
enum class WindowDesign { Aristocratic, Concise, Ribbons, PackBackgrounds };

WindowDesign windowDesignOf(const GeneralFlags& general);
void setWindowDesign(GeneralFlags& general, WindowDesign design);

struct OptionsChange {
    Options options;
    OptionEffects effects;
    QString missingPack; // the pack file to name, when the choice fell back for want of it
};

// What the pack folders hold, as far as the options' rules need to know.
class OptionsPacks {
public:
    virtual ~OptionsPacks() = default;
    // The pack file face deck `faceDeck` needs when it cannot be loaded; empty when it can.
    virtual QString missingDeckPack(int faceDeck) const = 0;
    // The pack file back set `backSet` needs when it cannot be loaded (with the deck's shape); empty when
    // it can.
    virtual QString missingBackPack(int backSet, int faceDeck) const = 0;
    // The pack file background `pattern` in `colour` needs when it cannot be opened; empty when it can, and
    // for no picture (pattern 0) and the program's own background.
    virtual QString missingBackgroundPack(int pattern, int colour) const = 0;
    // The purple menu's background, a picture of the window graphics.
    virtual bool specialBackgroundLoads() const = 0;
    // The window graphics can be loaded (their icons, not just the file's name).
    virtual bool windowGraphicsLoad() const = 0;
    // The window-graphics file stands in a pack folder.
    virtual bool windowGraphicsInstalled() const = 0;
};

class OptionsEditor {
public:
    explicit OptionsEditor(const OptionsPacks& packs)
        : m_packs(packs) {}

    // General tab
    OptionsChange sound(const Options& options, bool on) const;
    OptionsChange music(const Options& options, bool on) const;
    OptionsChange gifAnimation(const Options& options, bool on) const;
    OptionsChange flyCards(const Options& options, bool on) const;
    OptionsChange ownCursors(const Options& options, bool on) const;
    OptionsChange newButtons(const Options& options, bool on) const;
    OptionsChange lanMode(const Options& options, bool on) const;
    OptionsChange windowSize(const Options& options, int windowSize) const;
    // A stored window size `screen` cannot show falls back to the small window; no effect otherwise.
    OptionsChange fitWindowSize(const Options& options, QSize screen) const;
    OptionsChange language(const Options& options, int language) const;
    OptionsChange flightSpeed(const Options& options, int speed) const;
    // Cards and decks tabs
    OptionsChange faceDeck(const Options& options, int faceDeck) const;
    OptionsChange backSet(const Options& options, int backSet) const;
    OptionsChange backChange(const Options& options, options_ui::BackChange change) const;
    // Game tab
    OptionsChange doubleDarkScore(const Options& options, bool on) const;
    OptionsChange showCardsAtEnd(const Options& options, bool on) const;
    OptionsChange autoCollect(const Options& options, bool on) const;
    // The level of the computer player at seat 1..3 (left, top, right); it plays so from the next game on.
    // Another seat changes nothing: the person's seat has no level.
    OptionsChange playerLevel(const Options& options, Seat seat, PlayerLevel level) const;
    // Fonts tab: role 0..3 (large, small, special 1 and 2).
    OptionsChange fontName(const Options& options, int role, const QString& family) const;
    OptionsChange fontPercent(const Options& options, int role, int percent) const;
    OptionsChange defaultFonts(const Options& options) const;
    // Background tab: pattern 1..10, colour 0..6. While the main menu shows the purple design the choice
    // waits for the menu's next plain background: no check and no effect.
    OptionsChange backgroundPattern(const Options& options, int pattern) const;
    OptionsChange backgroundColour(const Options& options, int colour) const;
    // Save-games tab
    OptionsChange gifRecording(const Options& options, bool on) const;
    OptionsChange gifCapture(const Options& options, int capture) const;
    OptionsChange gifDelay(const Options& options, int ms) const;
    // DLL tab: 0 the service, 1 the disk.
    OptionsChange radioSource(const Options& options, int source) const;
    // Design tab
    OptionsChange menuDesign(const Options& options, bool purple) const;
    OptionsChange tableDesign(const Options& options, bool purple) const;
    OptionsChange windowDesign(const Options& options, WindowDesign design) const;
    // A window design whose pictures turned out to be missing: the aristocratic one stands in.
    OptionsChange windowDesignPicturesMissing(const Options& options) const;
    OptionsChange touchButtons(const Options& options, bool on) const;
    OptionsChange touchCards(const Options& options, bool on) const;
    // The pack folders changed (a download, the window opened): the salutes go without the window graphics.
    OptionsChange packsChanged(const Options& options) const;

    // GIF recording works in the small window only.
    static bool gifRecordingPossible(const Options& options) { return options.general.windowSize == 1; }

    static constexpr int kFontPercentMin = 50;
    static constexpr int kFontPercentMax = 150;
    static constexpr int kGifDelayMinMs = 10;
    static constexpr int kGifDelayMaxMs = 5000;

private:
    const OptionsPacks& m_packs;
};

} // namespace vexlar
