/*
 * Each OptionsEditor method takes the current Options and one user choice and returns an
 * OptionsChange. That change holds a copy of the options with the choice applied, an OptionEffect
 * naming what the caller has to redo, and the name of a pack the choice needed but could not find.
 * A choice out of range returns the options untouched, with no effect. When a pack is missing, the
 * choice falls back to a safe value (deck 0, back set 0, the default background, the aristocratic
 * design) instead of being taken. Pack availability is read through m_packs; windowDesignOf and
 * setWindowDesign translate the side-window design to and from packWindowBackgrounds and
 * sideTitleStyle.
 */
#include "options_editor.h"

#include "i18n/languages.h"

namespace vexlar {

namespace {

// The change that sets nothing and asks for nothing: a choice out of range.
OptionsChange unchanged(const Options& options) {
    // The empty effect and empty pack name ask nothing of the caller.
    return {options, {}, {}};
}

// The four FontRole values, 0..3, which index fontNames and fontSizes.
bool isFontRole(int role) {
    return role >= 0 && role < 4;
}

// The purple designs and every side-window design but the aristocratic one give way together.
void withoutWindowGraphics(GeneralFlags& general) {
    // Both purple designs are switched off. The side windows go back to aristocratic, which also
    // clears packWindowBackgrounds and sets title style 2.
    general.menuDesign2 = general.tableDesign2 = false;
    setWindowDesign(general, WindowDesign::Aristocratic);
}

} // namespace

// packWindowBackgrounds takes precedence over the title style. Any style other than 1 or 3,
// including an out-of-range one, reads as aristocratic.
WindowDesign windowDesignOf(const GeneralFlags& general) {
    if (general.packWindowBackgrounds)
        return WindowDesign::PackBackgrounds;
    switch (general.sideTitleStyle) {
    case 1:
        return WindowDesign::Concise;
    case 3:
        return WindowDesign::Ribbons;
    default:
        return WindowDesign::Aristocratic;
    }
}

// The window backgrounds keep the title style that was chosen before them.
void setWindowDesign(GeneralFlags& general, WindowDesign design) {
    // Every design except PackBackgrounds clears the flag and writes its own style digit. For
    // example, Ribbons gives packWindowBackgrounds false and sideTitleStyle 3.
    general.packWindowBackgrounds = design == WindowDesign::PackBackgrounds;
    switch (design) {
    case WindowDesign::Aristocratic:
        general.sideTitleStyle = 2;
        break;
    case WindowDesign::Concise:
        general.sideTitleStyle = 1;
        break;
    case WindowDesign::Ribbons:
        general.sideTitleStyle = 3;
        break;
    case WindowDesign::PackBackgrounds:
        break;
    }
}

// --- General ----------------------------------------------------------------------------------------------

OptionsChange OptionsEditor::sound(const Options& options, bool on) const {
    OptionsChange c{options, OptionEffect::Sound, {}};
    // Only the sound half changes. With music on, turning sound off gives code 3 and turning it on
    // gives 1.
    c.options.general.soundMusic = options_ui::soundMusicCode(on, options.general.musicOn());
    return c;
}

OptionsChange OptionsEditor::music(const Options& options, bool on) const {
    OptionsChange c{options, OptionEffect::Music, {}};
    // The sound half is kept as it is. With sound off, turning music on gives 3 and turning it off
    // gives 0.
    c.options.general.soundMusic = options_ui::soundMusicCode(options.general.soundOn(), on);
    return c;
}

OptionsChange OptionsEditor::gifAnimation(const Options& options, bool on) const {
    OptionsChange c{options, OptionEffect::GifAnimation, {}};
    c.options.general.gifAnimation = on;
    return c;
}

OptionsChange OptionsEditor::flyCards(const Options& options, bool on) const {
    // No effect is reported, so the caller has nothing to redo at once.
    OptionsChange c{options, {}, {}};
    c.options.general.flyCards = on;
    return c;
}

OptionsChange OptionsEditor::ownCursors(const Options& options, bool on) const {
    OptionsChange c{options, OptionEffect::Cursors, {}};
    c.options.general.ownCursors = on;
    return c;
}

OptionsChange OptionsEditor::newButtons(const Options& options, bool on) const {
    OptionsChange c{options, OptionEffect::NewButtons, {}};
    c.options.general.newButtons = on;
    return c;
}

OptionsChange OptionsEditor::lanMode(const Options& options, bool on) const {
    OptionsChange c{options, OptionEffect::LanMode, {}};
    c.options.general.lanMode = on;
    return c;
}

OptionsChange OptionsEditor::windowSize(const Options& options, int windowSize) const {
    if (windowSize < 1 || windowSize > kWindowSizes)
        return unchanged(options);
    OptionsChange c{options, OptionEffect::WindowSize, {}};
    c.options.general.windowSize = windowSize;
    // A recording that is on stays on only if gifRecordingPossible still allows it with the new
    // size. A recording that is off stays off.
    c.options.gifRecording = options.gifRecording && gifRecordingPossible(c.options);
    return c;
}

OptionsChange OptionsEditor::fitWindowSize(const Options& options, QSize screen) const {
    const QList<int> sizes = options_ui::windowSizesFor(screen);
    // windowSizeEntry gives entry 0 for a size the screen cannot show, so that size drops to 1.
    // Example: size 5 on a 1300 x 900 screen gives the list {1, 2, 3, 4}; indexOf finds nothing,
    // so the entry is 0 and the size is 1.
    const int fitted = sizes[options_ui::windowSizeEntry(options.general.windowSize, screen)];
    // A size that already fits returns no effect and asks for no redraw.
    if (fitted == options.general.windowSize)
        return unchanged(options);
    OptionsChange c{options, OptionEffect::WindowSize, {}};
    c.options.general.windowSize = fitted;
    return c;
}

OptionsChange OptionsEditor::language(const Options& options, int language) const {
    if (!isLanguage(language))
        return unchanged(options);
    OptionsChange c{options, OptionEffect::Language, {}};
    c.options.general.language = language;
    return c;
}

OptionsChange OptionsEditor::flightSpeed(const Options& options, int speed) const {
    if (speed < 1 || speed > kFlightSpeeds)
        return unchanged(options);
    OptionsChange c{options, OptionEffect::FlightSpeed, {}};
    c.options.general.flightSpeed = speed;
    return c;
}

// --- Cards and backs --------------------------------------------------------------------------------------

OptionsChange OptionsEditor::faceDeck(const Options& options, int faceDeck) const {
    if (faceDeck < 0 || faceDeck >= kDeckCount)
        return unchanged(options);
    // The pack is checked before the deck is taken. If a pack is missing, faceDeck becomes 0 and
    // missingPack names the file to fetch.
    OptionsChange c{options, OptionEffect::FaceDeck, m_packs.missingDeckPack(faceDeck)};
    c.options.faceDeck = c.missingPack.isEmpty() ? faceDeck : 0;
    return c;
}

OptionsChange OptionsEditor::backSet(const Options& options, int backSet) const {
    if (backSet < 0 || backSet >= kBackSetCount)
        return unchanged(options);
    // The back pack is looked up together with the current face deck. If it is missing, backSet
    // becomes 0.
    OptionsChange c{options, OptionEffect::BackSet, m_packs.missingBackPack(backSet, options.faceDeck)};
    c.options.backSet = c.missingPack.isEmpty() ? backSet : 0;
    // Leaving a random set for one that changes by weekday: "Random" gives way to "To change decks".
    if (options_ui::isRandomBackSet(options.backSet) && !options_ui::isRandomBackSet(backSet))
        c.options.backAlwaysOne = false;
    return c;
}

OptionsChange OptionsEditor::backChange(const Options& options, options_ui::BackChange change) const {
    OptionsChange c{options, {}, {}};
    // ByWeekday and Random both store false. The Random entry is derived from the back set alone,
    // through isRandomBackSet in backChangeGroup.
    c.options.backAlwaysOne = change == options_ui::BackChange::AlwaysOne;
    return c;
}

// --- Game -------------------------------------------------------------------------------------------------

OptionsChange OptionsEditor::doubleDarkScore(const Options& options, bool on) const {
    OptionsChange c{options, {}, {}};
    c.options.rules.doubleDarkScore = on;
    return c;
}

OptionsChange OptionsEditor::showCardsAtEnd(const Options& options, bool on) const {
    OptionsChange c{options, {}, {}};
    c.options.rules.showCardsAtEnd = on;
    return c;
}

OptionsChange OptionsEditor::autoCollect(const Options& options, bool on) const {
    OptionsChange c{options, {}, {}};
    c.options.autoCollect = on;
    return c;
}

OptionsChange OptionsEditor::playerLevel(const Options& options, Seat seat, PlayerLevel level) const {
    OptionsChange c{options, {}, {}};
    // A seat outside 1..kPersonSeat-1 is ignored, but the change is still returned with the
    // options as they were. The person's seat is never given a level here.
    if (seat >= 1 && seat < kPersonSeat)
        c.options.rules.levels[seat] = level;
    return c;
}

// --- Fonts ------------------------------------------------------------------------------------------------

OptionsChange OptionsEditor::fontName(const Options& options, int role, const QString& family) const {
    // An empty family is refused. The reader stops its chain at a font line shorter than two
    // bytes, so an empty name would cut off every option after it on the next start.
    if (!isFontRole(role) || family.isEmpty())
        return unchanged(options);
    OptionsChange c{options, OptionEffect::Fonts, {}};
    c.options.fontNames[std::size_t(role)] = family;
    return c;
}

OptionsChange OptionsEditor::fontPercent(const Options& options, int role, int percent) const {
    // A percentage outside kFontPercentMin..kFontPercentMax is refused entirely and is not
    // clamped.
    if (!isFontRole(role) || percent < kFontPercentMin || percent > kFontPercentMax)
        return unchanged(options);
    OptionsChange c{options, OptionEffect::Fonts, {}};
    c.options.fontSizes[std::size_t(role)] = percent;
    return c;
}

OptionsChange OptionsEditor::defaultFonts(const Options& options) const {
    // A default-constructed Options supplies the built-in names and sizes. All other options keep
    // their current values.
    const Options defaults;
    OptionsChange c{options, OptionEffect::Fonts, {}};
    c.options.fontNames = defaults.fontNames;
    c.options.fontSizes = defaults.fontSizes;
    return c;
}

// --- Background -------------------------------------------------------------------------------------------

namespace {

// A new pattern or colour: checked against the pack and shown at once, unless the main menu shows the
// purple design, which has a background of its own.
OptionsChange backgroundChosen(const OptionsPacks& packs, Options options) {
    // With the purple menu on, the new value is stored but neither checked against the packs nor
    // shown, so no effect and no missing pack are returned.
    if (options.general.menuDesign2)
        return {options, {}, {}};
    OptionsChange c{options, OptionEffect::Background,
                    packs.missingBackgroundPack(options.backgroundPattern, options.backgroundColour)};
    if (!c.missingPack.isEmpty()) {
        const Options defaults;
        // A missing pack resets both pattern and colour to their defaults (pattern 2, colour 0),
        // not just the one that was chosen.
        c.options.backgroundPattern = defaults.backgroundPattern;
        c.options.backgroundColour = defaults.backgroundColour;
    }
    return c;
}

} // namespace

OptionsChange OptionsEditor::backgroundPattern(const Options& options, int pattern) const {
    // Pattern 0, no picture, cannot be picked here, although the file reader accepts it.
    if (pattern < 1 || pattern > kBackgroundPatterns)
        return unchanged(options);
    Options chosen = options;
    chosen.backgroundPattern = pattern;
    return backgroundChosen(m_packs, chosen);
}

OptionsChange OptionsEditor::backgroundColour(const Options& options, int colour) const {
    if (colour < 0 || colour >= kBackgroundColours)
        return unchanged(options);
    Options chosen = options;
    chosen.backgroundColour = colour;
    return backgroundChosen(m_packs, chosen);
}

// --- Save games -------------------------------------------------------------------------------------------

OptionsChange OptionsEditor::gifRecording(const Options& options, bool on) const {
    OptionsChange c{options, {}, {}};
    // Possibility is judged on the current options. Switching off always succeeds.
    c.options.gifRecording = on && gifRecordingPossible(options);
    return c;
}

OptionsChange OptionsEditor::gifCapture(const Options& options, int capture) const {
    if (capture != 1 && capture != 2)
        return unchanged(options);
    OptionsChange c{options, {}, {}};
    c.options.gifCapture = capture;
    return c;
}

OptionsChange OptionsEditor::gifDelay(const Options& options, int ms) const {
    if (ms < kGifDelayMinMs || ms > kGifDelayMaxMs)
        return unchanged(options);
    OptionsChange c{options, {}, {}};
    c.options.gifDelayMs = ms;
    return c;
}

// --- Radio ------------------------------------------------------------------------------------------------

OptionsChange OptionsEditor::radioSource(const Options& options, int source) const {
    if (source != 0 && source != 1)
        return unchanged(options);
    OptionsChange c{options, OptionEffect::RadioSource, {}};
    c.options.general.radioSource = source;
    return c;
}

// --- Designs ----------------------------------------------------------------------------------------------

OptionsChange OptionsEditor::menuDesign(const Options& options, bool purple) const {
    OptionsChange c{options, OptionEffect::Designs, {}};
    GeneralFlags& g = c.options.general;
    g.menuDesign2 = purple;
    // The purple menu stands on a background of the window graphics.
    if (purple && !m_packs.specialBackgroundLoads()) {
        // Without the special background the purple menu cannot be shown. Both purple designs turn
        // off, and the pack backgrounds, if they were chosen, give way to aristocratic; any other
        // title style is left as it was.
        c.missingPack = QString::fromLatin1(options_ui::kWindowGraphicsPack);
        g.menuDesign2 = g.tableDesign2 = false;
        if (windowDesignOf(g) == WindowDesign::PackBackgrounds)
            setWindowDesign(g, WindowDesign::Aristocratic);
    }
    return c;
}

OptionsChange OptionsEditor::tableDesign(const Options& options, bool purple) const {
    OptionsChange c{options, OptionEffect::Designs, {}};
    c.options.general.tableDesign2 = purple;
    // The purple table needs the window graphics to load. Without them, every design that relies
    // on them is undone together.
    if (purple && !m_packs.windowGraphicsLoad()) {
        c.missingPack = QString::fromLatin1(options_ui::kWindowGraphicsPack);
        withoutWindowGraphics(c.options.general);
    }
    return c;
}

OptionsChange OptionsEditor::windowDesign(const Options& options, WindowDesign design) const {
    OptionsChange c{options, OptionEffect::Designs, {}};
    // Only the aristocratic design works without the window graphics. Any other design falls back
    // to it, and the pack is named.
    if (design != WindowDesign::Aristocratic && !m_packs.windowGraphicsLoad()) {
        c.missingPack = QString::fromLatin1(options_ui::kWindowGraphicsPack);
        design = WindowDesign::Aristocratic;
    }
    setWindowDesign(c.options.general, design);
    return c;
}

OptionsChange OptionsEditor::windowDesignPicturesMissing(const Options& options) const {
    // Forces the aristocratic design and names the window graphics pack, but reports no effect.
    OptionsChange c{options, {}, QString::fromLatin1(options_ui::kWindowGraphicsPack)};
    setWindowDesign(c.options.general, WindowDesign::Aristocratic);
    return c;
}

OptionsChange OptionsEditor::touchButtons(const Options& options, bool on) const {
    OptionsChange c{options, {}, {}};
    // This checks that the window graphics are installed, not that they load. Switching off always
    // succeeds.
    c.options.general.touchButtons = on && m_packs.windowGraphicsInstalled();
    return c;
}

OptionsChange OptionsEditor::touchCards(const Options& options, bool on) const {
    OptionsChange c{options, {}, {}};
    c.options.general.touchCards = on && m_packs.windowGraphicsInstalled();
    return c;
}

OptionsChange OptionsEditor::packsChanged(const Options& options) const {
    OptionsChange c{options, {}, {}};
    // After the packs change, both touch options turn off if the window graphics are no longer
    // installed. Nothing here turns them back on.
    if (!m_packs.windowGraphicsInstalled())
        c.options.general.touchButtons = c.options.general.touchCards = false;
    return c;
}

} // namespace vexlar
