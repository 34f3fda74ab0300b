// The options window's rules without a window: each choice's new settings, its effects and its fall-backs
// when a pack is missing.
#include "settings/options_editor.h"
#include "test_registry.h"

#include <QTest>
#include <functional>

using namespace vexlar;

namespace {

// What the pack folders of a row hold.
enum Holds : int {
    // Checks OptionsEditor against a fake pack source without any window. Each row of choices_data
    // gives a bit set saying which packs TablePacks reports as present, a starting Options, a
    // choice written as a callable on the editor, and the expected Options, effect bits and
    // missing pack name. choices builds the packs and the editor for the row, runs the choice, and
    // compares all three parts of the returned OptionsChange, checking along the way that the
    // Options passed in is left unchanged. windowDesignRoundTrip checks setWindowDesign and
    // windowDesignOf against each other over the four designs.
    Decks = 1,              // every deck loads
    Backs = 2,              // every back set loads
    Backgrounds = 4,        // the background pack opens
    SpecialBackground = 8,  // the purple menu's background loads
    GraphicsLoad = 16,      // the window graphics load
    GraphicsInstalled = 32, // the window-graphics file is there
    // Everything is the sum of the six bits, 1+2+4+8+16+32. Rows clear one bit with & ~, so
    // Everything & ~Decks is 62.
    Everything = 63,
};

// Each pack query returns an empty string when its bit in m_holds is set, or otherwise a fixed
// file name that the editor can report. Deck and back numbers are ignored, so either all decks
// load or none do.
class TablePacks : public OptionsPacks {
public:
    explicit TablePacks(int holds)
        : m_holds(holds) {}
    // & binds tighter than ?:, so the masked bit alone chooses the result.
    QString missingDeckPack(int) const override { return m_holds & Decks ? QString() : "QivCards06A.dll"; }
    QString missingBackPack(int, int) const override {
        return m_holds & Backs ? QString() : "QivCards06B.dll";
    }
    // & binds tighter than ||, so this reads as the Backgrounds bit or pattern 2.
    QString missingBackgroundPack(int pattern, int) const override {
        // Pattern 2 stands for the program's own background here.
        return m_holds & Backgrounds || pattern == 2 ? QString() : "QivBackG03.dll";
    }
    // The masked int converts to bool, and any nonzero result counts as true.
    bool specialBackgroundLoads() const override { return m_holds & SpecialBackground; }
    bool windowGraphicsLoad() const override { return m_holds & GraphicsLoad; }
    bool windowGraphicsInstalled() const override { return m_holds & GraphicsInstalled; }

private:
    int m_holds;
};

using Choice = std::function<OptionsChange(const OptionsEditor&, const Options&)>;

} // namespace

// Declaring both types as metatypes lets QTest hold Options and Choice values in table columns and
// return them through QFETCH.
Q_DECLARE_METATYPE(vexlar::Options)
Q_DECLARE_METATYPE(Choice)

class TestOptionsEditor : public QObject {
    Q_OBJECT

private slots:
    // Every row starts from `before`, makes one choice with the packs it names, and must end at exactly
    // `after`: a rule that changes one setting too many fails as surely as one that changes too few.
    void choices_data() {
        QTest::addColumn<int>("holds");
        QTest::addColumn<Options>("before");
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<Options>("after");
        QTest::addColumn<int>("effects");
        QTest::addColumn<QString>("missing");
        const Options d = defaultOptions();
        // with copies the defaults and applies one edit, so each expected value differs from d
        // only where its lambda says.
        const auto with = [&d](const std::function<void(Options&)>& change) {
            Options o = d;
            change(o);
            return o;
        };
        // fx turns an effect flag into the int the effects column holds, matching
        // int(change.effects) in choices.
        const auto fx = [](OptionEffects e) { return int(e); };
        // The missingPack every row about window graphics expects, including a row where all packs
        // are held.
        const QString graphics = "QivCGraph1.dll";

        // Sound and music share one character.
        QTest::newRow("sound off keeps the music")
            << int(Everything) << d << Choice([](auto& e, auto& o) { return e.sound(o, false); })
            << with([](Options& o) { o.general.soundMusic = 3; }) << fx(OptionEffect::Sound) << QString();
        // Sound and music share soundMusic. In these rows, turning sound off from the defaults
        // gives 3, and then turning music off as well gives 0.
        QTest::newRow("music off after sound off: both off")
            << int(Everything) << with([](Options& o) { o.general.soundMusic = 3; })
            << Choice([](auto& e, auto& o) { return e.music(o, false); })
            << with([](Options& o) { o.general.soundMusic = 0; }) << fx(OptionEffect::Music) << QString();

        // GIF recording and the window size.
        const Options recording = with([](Options& o) { o.gifRecording = true; });
        // With recording on, choosing size 3 turns recording off while size 1 keeps it. Both
        // report only the WindowSize effect.
        QTest::newRow("a larger window stops recording")
            << int(Everything) << recording << Choice([](auto& e, auto& o) { return e.windowSize(o, 3); })
            << with([](Options& o) { o.general.windowSize = 3; }) << fx(OptionEffect::WindowSize)
            << QString();
        QTest::newRow("the small window keeps recording")
            << int(Everything) << recording << Choice([](auto& e, auto& o) { return e.windowSize(o, 1); })
            << recording << fx(OptionEffect::WindowSize) << QString();
        // Turning recording on while the window size is 2 is refused. The options come back
        // unchanged, and the effects are 0.
        QTest::newRow("no recording in full screen")
            << int(Everything) << with([](Options& o) { o.general.windowSize = 2; })
            << Choice([](auto& e, auto& o) { return e.gifRecording(o, true); })
            << with([](Options& o) { o.general.windowSize = 2; }) << 0 << QString();
        // A refused value gives back the input with effects 0, so d appears on both sides.
        QTest::newRow("window size out of range")
            << int(Everything) << d << Choice([](auto& e, auto& o) { return e.windowSize(o, 6); }) << d << 0
            << QString();
        // On a 1280 by 1024 screen, stored size 5 is replaced by the default size. In the next
        // row, size 4 fits 1920 by 1080 and stays, with no effect.
        QTest::newRow("a stored size too large for the screen")
            << int(Everything) << with([](Options& o) { o.general.windowSize = 5; })
            << Choice([](auto& e, auto& o) { return e.fitWindowSize(o, QSize(1280, 1024)); }) << d
            << fx(OptionEffect::WindowSize) << QString();
        QTest::newRow("a stored size the screen shows")
            << int(Everything) << with([](Options& o) { o.general.windowSize = 4; })
            << Choice([](auto& e, auto& o) { return e.fitWindowSize(o, QSize(1920, 1080)); })
            << with([](Options& o) { o.general.windowSize = 4; }) << 0 << QString();

        // Decks and backs.
        QTest::newRow("deck with its pack")
            << int(Everything) << d << Choice([](auto& e, auto& o) { return e.faceDeck(o, 5); })
            << with([](Options& o) { o.faceDeck = 5; }) << fx(OptionEffect::FaceDeck) << QString();
        // Without the deck pack, choosing deck 33 does not stick. faceDeck falls back to the
        // default, not to the earlier 7, and the pack's file name is reported.
        QTest::newRow("deck without its pack: the own deck")
            << int(Everything & ~Decks) << with([](Options& o) { o.faceDeck = 7; })
            << Choice([](auto& e, auto& o) { return e.faceDeck(o, 33); }) << d << fx(OptionEffect::FaceDeck)
            << QString("QivCards06A.dll");
        QTest::newRow("back set without its pack: the own backs")
            << int(Everything & ~Backs) << d << Choice([](auto& e, auto& o) { return e.backSet(o, 3); }) << d
            << fx(OptionEffect::BackSet) << QString("QivCards06B.dll");
        // Moving from set 9 to set 5 clears backAlwaysOne, while the next row shows that moving
        // from set 3 to set 5 keeps it.
        QTest::newRow("leaving a random set gives up \"Random\"") << int(Everything) << with([](Options& o) {
            o.backSet = 9;
            o.backAlwaysOne = true;
        }) << Choice([](auto& e, auto& o) { return e.backSet(o, 5); })
                                                                  << with([](Options& o) { o.backSet = 5; })
                                                                  << fx(OptionEffect::BackSet) << QString();
        const Options alwaysOne = with([](Options& o) {
            o.backSet = 3;
            o.backAlwaysOne = true;
        });
        QTest::newRow("between weekday sets \"Always one\" stays")
            << int(Everything) << alwaysOne << Choice([](auto& e, auto& o) { return e.backSet(o, 5); })
            << with([](Options& o) {
                   o.backSet = 5;
                   o.backAlwaysOne = true;
               })
            << fx(OptionEffect::BackSet) << QString();

        // Backgrounds.
        QTest::newRow("background without its pack: the own one")
            << int(Everything & ~Backgrounds) << with([](Options& o) { o.backgroundColour = 3; })
            << Choice([](auto& e, auto& o) { return e.backgroundPattern(o, 7); }) << d
            << fx(OptionEffect::Background) << QString("QivBackG03.dll");
        // With the pack present, the colour is stored as chosen and only the Background effect is
        // reported.
        QTest::newRow("background colour with its pack")
            << int(Everything) << d << Choice([](auto& e, auto& o) { return e.backgroundColour(o, 4); })
            << with([](Options& o) { o.backgroundColour = 4; }) << fx(OptionEffect::Background) << QString();
        // With the purple menu on, the missing background pack is not reported. The pattern is
        // stored as chosen, and the effects are 0.
        QTest::newRow("under the purple menu the background waits unchecked")
            << int(Everything & ~Backgrounds) << with([](Options& o) { o.general.menuDesign2 = true; })
            << Choice([](auto& e, auto& o) { return e.backgroundPattern(o, 7); }) << with([](Options& o) {
                   o.general.menuDesign2 = true;
                   o.backgroundPattern = 7;
               })
            << 0 << QString();

        // Designs and the window graphics.
        QTest::newRow("purple menu") << int(Everything) << d
                                     << Choice([](auto& e, auto& o) { return e.menuDesign(o, true); })
                                     << with([](Options& o) { o.general.menuDesign2 = true; })
                                     << fx(OptionEffect::Designs) << QString();
        // Without the special background, choosing the purple menu returns the defaults and names
        // the graphics file. Table design, pack window backgrounds and title style 1 are all
        // dropped, but the next row shows that title style 3 survives.
        QTest::newRow("purple menu without its background: every purple design goes")
            << int(Everything & ~SpecialBackground) << with([](Options& o) {
                   o.general.tableDesign2 = true;
                   o.general.packWindowBackgrounds = true;
                   o.general.sideTitleStyle = 1;
               })
            << Choice([](auto& e, auto& o) { return e.menuDesign(o, true); }) << d
            << fx(OptionEffect::Designs) << graphics;
        QTest::newRow("purple menu without its background keeps a titled design")
            << int(Everything & ~SpecialBackground) << with([](Options& o) { o.general.sideTitleStyle = 3; })
            << Choice([](auto& e, auto& o) { return e.menuDesign(o, true); })
            << with([](Options& o) { o.general.sideTitleStyle = 3; }) << fx(OptionEffect::Designs)
            << graphics;
        // Choosing the purple table when the graphics do not load resets both the purple menu and
        // title style 3 to the defaults.
        QTest::newRow("purple table without the graphics: the aristocratic design")
            << int(Everything & ~GraphicsLoad) << with([](Options& o) {
                   o.general.menuDesign2 = true;
                   o.general.sideTitleStyle = 3;
               })
            << Choice([](auto& e, auto& o) { return e.tableDesign(o, true); }) << d
            << fx(OptionEffect::Designs) << graphics;
        // Ribbons is stored as title style 3, and only that field changes.
        QTest::newRow("ribbons") << int(Everything) << d << Choice([](auto& e, auto& o) {
            return e.windowDesign(o, WindowDesign::Ribbons);
        }) << with([](Options& o) { o.general.sideTitleStyle = 3; })
                                 << fx(OptionEffect::Designs) << QString();
        // Without loadable graphics, Ribbons is refused, and even the earlier title style 1 goes
        // back to its default.
        QTest::newRow("ribbons without the graphics")
            << int(Everything & ~GraphicsLoad) << with([](Options& o) { o.general.sideTitleStyle = 1; })
            << Choice([](auto& e, auto& o) { return e.windowDesign(o, WindowDesign::Ribbons); }) << d
            << fx(OptionEffect::Designs) << graphics;
        // PackBackgrounds sets its own flag and leaves the title style as it was.
        QTest::newRow("window backgrounds keep the title style")
            << int(Everything) << with([](Options& o) { o.general.sideTitleStyle = 1; })
            << Choice([](auto& e, auto& o) { return e.windowDesign(o, WindowDesign::PackBackgrounds); })
            << with([](Options& o) {
                   o.general.sideTitleStyle = 1;
                   o.general.packWindowBackgrounds = true;
               })
            << fx(OptionEffect::Designs) << QString();
        // All packs are held, yet this call clears packWindowBackgrounds, names the graphics file,
        // and reports no effect bits.
        QTest::newRow("the design's pictures missing")
            << int(Everything) << with([](Options& o) { o.general.packWindowBackgrounds = true; })
            << Choice([](auto& e, auto& o) { return e.windowDesignPicturesMissing(o); }) << d << 0
            << graphics;
        // When the graphics file is not installed, packsChanged turns both touch flags off. With
        // it installed, the next row shows nothing changes.
        QTest::newRow("no salutes without the graphics")
            << int(Everything & ~GraphicsInstalled) << d
            << Choice([](auto& e, auto& o) { return e.packsChanged(o); }) << with([](Options& o) {
                   o.general.touchButtons = false;
                   o.general.touchCards = false;
               })
            << 0 << QString();
        QTest::newRow("salutes stay with the graphics")
            << int(Everything) << d << Choice([](auto& e, auto& o) { return e.packsChanged(o); }) << d << 0
            << QString();

        // Fonts, radio, language, speed: ranges are checked.
        QTest::newRow("font percentage")
            << int(Everything) << d << Choice([](auto& e, auto& o) { return e.fontPercent(o, 3, 150); })
            << with([](Options& o) { o.fontSizes[3] = 150; }) << fx(OptionEffect::Fonts) << QString();
        // 150 is accepted and 151 is refused, so 150 is the top of the range fontPercent takes.
        QTest::newRow("font percentage too large")
            << int(Everything) << d << Choice([](auto& e, auto& o) { return e.fontPercent(o, 3, 151); }) << d
            << 0 << QString();
        // fontName refuses role 4, while fontPercent above accepts role 3.
        QTest::newRow("font role out of range")
            << int(Everything) << d << Choice([](auto& e, auto& o) { return e.fontName(o, 4, "Serif"); }) << d
            << 0 << QString();
        // After defaultFonts, the result equals d, so both the changed name and the changed size
        // are restored.
        QTest::newRow("default fonts") << int(Everything) << with([](Options& o) {
            o.fontNames[1] = "Serif";
            o.fontSizes[2] = 60;
        }) << Choice([](auto& e, auto& o) { return e.defaultFonts(o); })
                                       << d << fx(OptionEffect::Fonts) << QString();
        QTest::newRow("language out of range")
            << int(Everything) << d << Choice([](auto& e, auto& o) { return e.language(o, 10); }) << d << 0
            << QString();
        QTest::newRow("flight speed")
            << int(Everything) << d << Choice([](auto& e, auto& o) { return e.flightSpeed(o, 6); })
            << with([](Options& o) { o.general.flightSpeed = 6; }) << fx(OptionEffect::FlightSpeed)
            << QString();
        // flightSpeed accepts 6 and refuses 0.
        QTest::newRow("flight speed out of range")
            << int(Everything) << d << Choice([](auto& e, auto& o) { return e.flightSpeed(o, 0); }) << d << 0
            << QString();
        // A GIF delay of 5001 is refused with no change.
        QTest::newRow("gif delay out of range")
            << int(Everything) << d << Choice([](auto& e, auto& o) { return e.gifDelay(o, 5001); }) << d << 0
            << QString();
    }

    void choices() {
        QFETCH(int, holds);
        QFETCH(Options, before);
        QFETCH(Choice, choice);
        QFETCH(Options, after);
        QFETCH(int, effects);
        QFETCH(QString, missing);
        const TablePacks packs(holds);
        const OptionsEditor editor(packs);
        // The copy taken before the call is compared afterwards, which proves the choice returns
        // new settings without touching its input.
        const Options given = before;
        // The choice gets the editor and the starting settings. The returned OptionsChange carries
        // the new options, the effect bits and any missing pack name.
        const OptionsChange change = choice(editor, before);
        QCOMPARE(before, given); // the settings given are never changed
        QCOMPARE(change.options, after);
        QCOMPARE(int(change.effects), effects);
        QCOMPARE(change.missingPack, missing);
    }

    // The list of side-window designs and the two settings that store it agree both ways.
    void windowDesignRoundTrip() {
        // Each design is stored into a fresh GeneralFlags and read back, so the two functions must
        // agree on every design.
        for (const WindowDesign design : {WindowDesign::Aristocratic, WindowDesign::Concise,
                                          WindowDesign::Ribbons, WindowDesign::PackBackgrounds}) {
            GeneralFlags general;
            setWindowDesign(general, design);
            QCOMPARE(windowDesignOf(general), design);
        }
        GeneralFlags unknown;
        // A title style outside the stored forms reads back as Aristocratic.
        unknown.sideTitleStyle = 0; // a style the file should not hold
        QCOMPARE(windowDesignOf(unknown), WindowDesign::Aristocratic);
    }
};

VEXLAR_REGISTER_TEST(TestOptionsEditor)
#include "test_options_editor.moc"
