// The options window: what each control does to the settings in memory and which effect it asks the main
// window for, the size list on screens of different sizes, the back-change group, the pack buttons, the fall-
// backs when a pack is missing, the remembered tab and the music's one-shot, and that every tab's controls
// fit in every design and language.
#include "i18n/languages.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "options_fixture.h"
#include "pack_fixture.h"
#include "presentation/skin_pieces.h"
#include "presentation/skinned_button.h"
#include "presentation/table_painter.h"
#include "settings/options_choices.h"
#include "settings/ui/tab_rows.h"
#include "test_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using vexlar::test::OptionsFolders;
using vexlar::test::QuietOptionsWindow;

namespace {

// How many of the optionsChanged signals a spy caught asked for `effect`.
int effectCount(const QSignalSpy& spy, OptionEffect effect) {
    // Counts signals, not flags. A signal asking for several effects at once adds one if `effect`
    // is among them.
    int count = 0;
    for (const QList<QVariant>& arguments : spy)
        count += arguments.first().value<OptionEffects>().testFlag(effect) ? 1 : 0;
    return count;
}

// A setting read back by name, so that a table can say which one a control changes.
int setting(const Options& o, const QString& name) {
    // The map is rebuilt on each call, so it always reads the current values. The levels are
    // indexed 1 to 4, one per seat, and bools are read as 0 or 1.
    const std::map<QString, int> values{
        {"soundMusic", o.general.soundMusic},
        {"gifAnimation", o.general.gifAnimation},
        {"flyCards", o.general.flyCards},
        {"ownCursors", o.general.ownCursors},
        {"newButtons", o.general.newButtons},
        {"lanMode", o.general.lanMode},
        {"windowSize", o.general.windowSize},
        {"language", o.general.language},
        {"radioSource", o.general.radioSource},
        {"touchButtons", o.general.touchButtons},
        {"touchCards", o.general.touchCards},
        {"backAlwaysOne", o.backAlwaysOne},
        {"doubleDarkScore", o.rules.doubleDarkScore},
        {"showCardsAtEnd", o.rules.showCardsAtEnd},
        {"autoCollect", o.autoCollect},
        {"levelLeft", int(o.rules.levels[1])},
        {"levelTop", int(o.rules.levels[2])},
        {"levelRight", int(o.rules.levels[3])},
        {"levelPerson", int(o.rules.levels[4])},
        {"decorPercent", o.fontSizes[0]},
        {"fixedPercent", o.fontSizes[2]},
        {"gifCapture", o.gifCapture},
        {"gifDelayMs", o.gifDelayMs},
    };
    const auto it = values.find(name);
    // A name missing from the map stops the run, so a typo in a table row cannot pass unnoticed.
    if (it == values.end())
        qFatal("no setting %s", qPrintable(name));
    return it->second;
}

// Operates a control by its name the way a player would end up: ticks or clears a box, picks an entry,
// types a number, presses a radio button.
void operate(QWidget& window, const QString& control, int value) {
    // Searches the window's whole tree of children by object name.
    QWidget* w = window.findChild<QWidget*>(control);
    if (!w)
        qFatal("no control %s", qPrintable(control));
    // Check boxes take any non-zero value as ticked. Lists take the value as an entry index and
    // spin boxes as the number. A radio button ignores the value and is always switched on. Each
    // setter fires the signals a player's click would.
    if (auto* box = qobject_cast<QCheckBox*>(w))
        box->setChecked(value != 0);
    else if (auto* list = qobject_cast<QComboBox*>(w))
        list->setCurrentIndex(value);
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        spin->setValue(value);
    else if (auto* radio = qobject_cast<QRadioButton*>(w))
        radio->setChecked(true);
    else
        qFatal("cannot operate %s", qPrintable(control));
}

// Saves the program's language when created and puts it back when it goes out of scope. A QCOMPARE
// that fails returns early, and this keeps that test's language from leaking into the next one.
struct LanguageGuard {
    int saved = Language();
    ~LanguageGuard() { SetLanguage(saved); }
};

} // namespace

class TestOptionsWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test, so every test starts in English and phrase lookups compare against
    // English text.
    void init() { SetLanguage(lang::English); }

    // Showing the window sets every control from the settings and changes none of them.
    void showingChangesNothing() {
        OptionsFolders folders;
        folders.touchFile(folders.shared, "QivCGraph1.dll"); // keeps the salute boxes enabled
        Options options = defaultOptions();
        options.general.soundMusic = 2;
        options.general.flightSpeed = 6;
        options.faceDeck = 0;
        options.backSet = 0;
        options.backAlwaysOne = true;
        options.fontSizes = {90, 110, 120, 130};
        options.gifDelayMs = 700;
        options.general.radioSource = 1;
        options.rules.doubleDarkScore = true;
        // The copy lets the test show that syncFromOptions only reads the settings.
        const Options before = options;
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        QCOMPARE(options, before);
        QVERIFY(window.attentions.isEmpty());
        // The speed button's caption carries the flight speed.
        QCOMPARE(window.findChild<QPushButton*>("Button3")->text(), QString("Speed=6"));
        // With backSet 0 and backAlwaysOne set, the radio for "always one" is the one selected.
        QVERIFY(window.findChild<QRadioButton*>("RadioGroup2_1")->isChecked());
        // The percentage field shows the size of the first font role, fontSizes[0].
        QCOMPARE(window.findChild<QSpinBox*>("SpinEdit1")->value(), 90);
    }

    void controlEffects_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("settingName");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("effects");
        // Effects go into an int column. The lambda turns one flag into its int value so the row
        // can compare it whole.
        const int none = 0;
        const auto effect = [](OptionEffect e) { return int(OptionEffects(e)); };
        QTest::newRow("sound off keeps the music")
            << "CheckBox1" << 0 << "soundMusic" << 3 << effect(OptionEffect::Sound);
        QTest::newRow("music off keeps the sound")
            << "CheckBox2" << 0 << "soundMusic" << 2 << effect(OptionEffect::Music);
        QTest::newRow("gif animation")
            << "CheckBox3" << 0 << "gifAnimation" << 0 << effect(OptionEffect::GifAnimation);
        QTest::newRow("fly cards") << "CheckBox4" << 0 << "flyCards" << 0 << none;
        QTest::newRow("own cursors") << "CheckBoxCur" << 0 << "ownCursors" << 0
                                     << effect(OptionEffect::Cursors);
        QTest::newRow("new buttons") << "CheckBoxBut" << 1 << "newButtons" << 1
                                     << effect(OptionEffect::NewButtons);
        QTest::newRow("multiplayer") << "CheckBoxNet" << 1 << "lanMode" << 1 << effect(OptionEffect::LanMode);
        // List entry i holds the i-th size offered for the screen. On the default 1920 x 1080
        // screen that is sizes 1 to 5, so entry 2 stores size 3 and entry 1 stores size 2.
        QTest::newRow("window size: third entry")
            << "ComboBoxWSize" << 2 << "windowSize" << 3 << effect(OptionEffect::WindowSize);
        QTest::newRow("window size: full screen")
            << "ComboBoxWSize" << 1 << "windowSize" << 2 << effect(OptionEffect::WindowSize);
        QTest::newRow("language") << "ComboBoxLan" << 7 << "language" << 7 << effect(OptionEffect::Language);
        QTest::newRow("always one") << "RadioGroup2_1" << 1 << "backAlwaysOne" << 1 << none;
        QTest::newRow("double dark") << "CheckBox5" << 1 << "doubleDarkScore" << 1 << none;
        QTest::newRow("cards at end") << "CheckBox6" << 0 << "showCardsAtEnd" << 0 << none;
        QTest::newRow("collect tricks automatically") << "CheckBox7" << 1 << "autoCollect" << 1 << none;
        QTest::newRow("expert on the left") << "ComboBoxLevel1" << 1 << "levelLeft" << 1 << none;
        QTest::newRow("expert at the top") << "ComboBoxLevel2" << 1 << "levelTop" << 1 << none;
        QTest::newRow("expert on the right") << "ComboBoxLevel3" << 1 << "levelRight" << 1 << none;
        // The three level lists cover only the computer seats, so changing the third list leaves
        // the fourth seat's level as it was.
        QTest::newRow("the person stays classic") << "ComboBoxLevel3" << 1 << "levelPerson" << 0 << none;
        QTest::newRow("percentage of the first role")
            << "SpinEdit1" << 120 << "decorPercent" << 120 << effect(OptionEffect::Fonts);
        // The stored value is not the entry index: entry 1 stores 2.
        QTest::newRow("gif capture") << "ComboBoxSG1" << 1 << "gifCapture" << 2 << none;
        QTest::newRow("gif delay") << "SpinEditSG1" << 250 << "gifDelayMs" << 250 << none;
        QTest::newRow("radio list from disk")
            << "RGRadio_1" << 1 << "radioSource" << 1 << effect(OptionEffect::RadioSource);
        QTest::newRow("salute on buttons") << "CheckBoxD1" << 0 << "touchButtons" << 0 << none;
        QTest::newRow("salute on cards") << "CheckBoxD2" << 0 << "touchCards" << 0 << none;
    }

    void controlEffects() {
        QFETCH(QString, control);
        QFETCH(int, value);
        QFETCH(QString, settingName);
        QFETCH(int, expected);
        QFETCH(int, effects);
        // The language row changes the program's language, so the guard puts it back.
        LanguageGuard guard;
        OptionsFolders folders;
        folders.touchFile(folders.shared, "QivCGraph1.dll");
        Options options = defaultOptions();
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        // The spy is created after syncing, so only the signal from operating the control is
        // counted.
        QSignalSpy changes(&window, &TFormOptions::optionsChanged);
        operate(window, control, value);
        QCOMPARE(setting(options, settingName), expected);
        // One signal with exactly the row's effects, or none for a setting only read where it is used.
        QCOMPARE(changes.count(), effects ? 1 : 0);
        if (effects)
            QCOMPARE(int(changes.first().first().value<OptionEffects>()), effects);
        QVERIFY(window.attentions.isEmpty());
    }

    // The game tab shows each computer seat's stored level in its own list, in the players' words, and a
    // level chosen there is what the options file keeps.
    void levelsAreShownAndKept() {
        LanguageGuard guard;
        SetLanguage(lang::Russian);
        OptionsFolders folders;
        Options options = defaultOptions();
        // The four values fill the seats in order, so the second seat starts at Expert.
        options.rules.levels = PerSeat<PlayerLevel>{PlayerLevel::Classic, PlayerLevel::Expert,
                                                    PlayerLevel::Classic, PlayerLevel::Classic};
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        const std::array<QComboBox*, 3> lists{window.findChild<QComboBox*>("ComboBoxLevel1"),
                                              window.findChild<QComboBox*>("ComboBoxLevel2"),
                                              window.findChild<QComboBox*>("ComboBoxLevel3")};
        // Each list offers exactly the two levels, in Russian, with Classic first.
        for (QComboBox* list : lists) {
            QVERIFY(list);
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->itemText(0), PhraseIn(phrase_row::levelClassic, lang::Russian));
            QCOMPARE(list->itemText(1), PhraseIn(phrase_row::levelExpert, lang::Russian));
        }
        QCOMPARE(lists[0]->currentIndex(), 0);
        QCOMPARE(lists[1]->currentIndex(), 1);
        QCOMPARE(lists[2]->currentIndex(), 0);
        QCOMPARE(window.findChild<QGroupBox*>("GroupBoxLevel")->title(),
                 PhraseIn(phrase_row::computerLevel, lang::Russian));

        // Choosing in the lists writes straight into the options. Writing and reading the file
        // then shows the first seat as Expert and the second as Classic.
        lists[0]->setCurrentIndex(1);
        lists[1]->setCurrentIndex(0);
        QTemporaryDir dir;
        const QString path = dir.filePath("Vexlar4.ini");
        QVERIFY(WriteOptions(path, options));
        QCOMPARE(ReadOptions(path).rules.levels,
                 (PerSeat<PlayerLevel>{PlayerLevel::Expert, PlayerLevel::Classic, PlayerLevel::Classic,
                                       PlayerLevel::Classic}));

        // The labels follow a change of language while the window is open.
        window.findChild<QComboBox*>("ComboBoxLan")->setCurrentIndex(int(lang::German));
        // The labels are rebuilt in German, not kept in the language the window opened in.
        QCOMPARE(lists[2]->itemText(1), PhraseIn(phrase_row::levelExpert, lang::German));
    }

    // The font lists show and change the chosen role only; the default button puts all four back.
    void fontRoles() {
        OptionsFolders folders;
        Options options = defaultOptions();
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        auto* role = window.findChild<QComboBox*>("ComboBoxFont");
        auto* percent = window.findChild<QSpinBox*>("SpinEdit1");
        // The lists hold the roles by index. Role 2 starts at the default 100.
        role->setCurrentIndex(2);
        QCOMPARE(percent->value(), 100);
        percent->setValue(140);
        // Only the chosen role's size changes; the other three stay at 100.
        QCOMPARE(options.fontSizes, (std::array<int, 4>{100, 100, 140, 100}));
        role->setCurrentIndex(0);
        QCOMPARE(percent->value(), 100);
        role->setCurrentIndex(2);
        // Going back to role 2 shows the 140 it was given, so the field reads each role's own
        // value.
        QCOMPARE(percent->value(), 140);
        QSignalSpy changes(&window, &TFormOptions::optionsChanged);
        // A changed font name is set first, to show that the default button resets names as well
        // as sizes.
        options.fontNames[1] = "Liberation Serif";
        window.findChild<QPushButton*>("Button2")->click();
        QCOMPARE(options.fontSizes, (std::array<int, 4>{100, 100, 100, 100}));
        QCOMPARE(options.fontNames, defaultOptions().fontNames);
        // The reset sends one signal asking for Fonts.
        QCOMPARE(effectCount(changes, OptionEffect::Fonts), 1);
    }

    // The cursors follow the chosen set at once: hands over what can be clicked, the I-beam in the
    // percentage field, the arrow elsewhere.
    void cursors() {
        OptionsFolders folders;
        Options options = defaultOptions();
        // With the program's own cursors off, the window uses the system shapes checked next.
        options.general.ownCursors = false;
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        QWidget* ok = window.findChild<QWidget*>("Button1");
        QWidget* list = window.findChild<QWidget*>("ComboBox1");
        QWidget* percent = window.findChild<QWidget*>("SpinEdit1");
        QWidget* group = window.findChild<QWidget*>("GroupBox1");
        QCOMPARE(ok->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(list->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(percent->cursor().shape(), Qt::IBeamCursor);
        QCOMPARE(group->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        // Ticking the box changes every cursor at once, without reopening the window.
        window.findChild<QCheckBox*>("CheckBoxCur")->setChecked(true);
        for (QWidget* w : {ok, list, percent, group, static_cast<QWidget*>(&window)})
            QCOMPARE(w->cursor().shape(), Qt::BitmapCursor);
        // The bitmap cursors are the program's own Hand and Edit pictures, compared pixel by
        // pixel.
        QCOMPARE(ok->cursor().pixmap().toImage(), programCursor(ProgramCursor::Hand).pixmap().toImage());
        QCOMPARE(percent->cursor().pixmap().toImage(), programCursor(ProgramCursor::Edit).pixmap().toImage());
    }

    void windowSizes_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QList<int>>("sizes");
        // Both width and height must reach each threshold. 990 x 670 offers three sizes, 1290 x
        // 870 four, 1520 x 1020 five. So 2560 x 1019, one row short of 1020, gets four. 1280 x
        // 1024 is too narrow for 1290 and gets three. Sizes 1 and 2 are always offered.
        QTest::newRow("1024 x 768") << QSize(1024, 768) << QList<int>{1, 2, 3};
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QList<int>{1, 2, 3};
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("exactly 990 x 670") << QSize(990, 670) << QList<int>{1, 2, 3};
        QTest::newRow("one row short of 990 x 670") << QSize(1920, 669) << QList<int>{1, 2};
        QTest::newRow("one column short of 990 x 670") << QSize(989, 2000) << QList<int>{1, 2};
        QTest::newRow("exactly 1290 x 870") << QSize(1290, 870) << QList<int>{1, 2, 3, 4};
        QTest::newRow("wide but 1019 high") << QSize(2560, 1019) << QList<int>{1, 2, 3, 4};
        QTest::newRow("exactly 1520 x 1020") << QSize(1520, 1020) << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("800 x 600") << QSize(800, 600) << QList<int>{1, 2};
    }

    void windowSizes() {
        QFETCH(QSize, screen);
        QFETCH(QList<int>, sizes);
        QCOMPARE(options_ui::windowSizesFor(screen), sizes);
        // The window lists those sizes under their names, in that order.
        OptionsFolders folders;
        Options options = defaultOptions();
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders, screen);
        window.syncFromOptions();
        auto* list = window.findChild<QComboBox*>("ComboBoxWSize");
        // The phrase row for each size, looked up as rows[size - 1]. The list shows the sizes in
        // offered order, not in the order of their numbers.
        const std::array<int, 5> rows{44, 48, 45, 46, 47};
        QCOMPARE(list->count(), sizes.size());
        for (int i = 0; i < sizes.size(); ++i)
            QCOMPARE(list->itemText(i), PhraseIn(rows[std::size_t(sizes[i] - 1)], lang::English));
    }

    // A size stored on a bigger screen is not offered here: the window falls back to the small window.
    void storedSizeTooLarge() {
        OptionsFolders folders;
        Options options = defaultOptions();
        // Size 5 is only offered on large screens; 1280 x 1024 offers sizes 1 to 3.
        options.general.windowSize = 5;
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders, QSize(1280, 1024));
        // The spy starts before syncing, because the fall-back happens inside syncFromOptions.
        QSignalSpy changes(&window, &TFormOptions::optionsChanged);
        window.syncFromOptions();
        QCOMPARE(window.findChild<QComboBox*>("ComboBoxWSize")->currentIndex(), 0);
        QCOMPARE(options.general.windowSize, 1);
        QCOMPARE(effectCount(changes, OptionEffect::WindowSize),
                 1); // the main window takes the small size too
        // windowSizeEntry gives the list entry for a size. On 1920 x 1080, size 4 is entry 3. On
        // 1280 x 1024 it is not offered and falls back to entry 0.
        QCOMPARE(options_ui::windowSizeEntry(4, QSize(1920, 1080)), 3);
        QCOMPARE(options_ui::windowSizeEntry(4, QSize(1280, 1024)), 0);
    }

    // Recording games as pictures works in the small window only.
    void largerWindowStopsRecording() {
        OptionsFolders folders;
        Options options = defaultOptions();
        options.gifRecording = true;
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        auto* record = window.findChild<QCheckBox*>("CheckBoxSG1");
        QVERIFY(record->isEnabled() && record->isChecked());
        QVERIFY(window.findChild<QSpinBox*>("SpinEditSG1")->isEnabled());
        // Entry 4 on the default 1920 x 1080 screen is size 5.
        window.findChild<QComboBox*>("ComboBoxWSize")->setCurrentIndex(4); // large
        // Switching off recording is written into the settings, not only shown in the box.
        QCOMPARE(options.gifRecording, false);
        QVERIFY(!record->isEnabled());
        QVERIFY(!record->isChecked());
        QVERIFY(!window.findChild<QSpinBox*>("SpinEditSG1")->isEnabled());
    }

    void backChangeGroup_data() {
        QTest::addColumn<int>("backSet");
        QTest::addColumn<bool>("alwaysOne");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("randomEnabled");
        // Sets 0 to 12 are covered. Only sets 8 to 11 force "Random", selected as entry 2, and
        // disable the other two. Every other set selects entry 0 or 1 by the always-one flag.
        for (int set = 0; set < 13; ++set) {
            const bool random = set >= 8 && set <= 11;
            QTest::addRow("set %d by weekday", set) << set << false << (random ? 2 : 0) << random;
            QTest::addRow("set %d always one", set) << set << true << (random ? 2 : 1) << random;
        }
    }

    void backChangeGroup() {
        QFETCH(int, backSet);
        QFETCH(bool, alwaysOne);
        QFETCH(int, selected);
        QFETCH(bool, randomEnabled);
        // The group's state is a pure function of the set and the flag, so it is tested without a
        // window.
        const options_ui::BackChangeGroup group = options_ui::backChangeGroup(backSet, alwaysOne);
        QCOMPARE(int(group.selected), selected);
        QCOMPARE(group.randomEnabled, randomEnabled);
        QCOMPARE(group.weekdayEnabled, !randomEnabled);
        QCOMPARE(group.alwaysOneEnabled, !randomEnabled);
    }

    // Flowers forces "Random"; going back to Chess offers the other two again and selects "To change decks".
    void backChangeFollowsTheBackSet() {
        OptionsFolders folders;
        test::PackFixture cardsB(packs::Pack::CardsB);
        // The pack holds backs for sets 5 and 9 only, so choosing those sets does not trigger the
        // missing-pack fall-back.
        test::addBacks(cardsB, 5);
        test::addBacks(cardsB, 9);
        // writeTo returns an empty string when the pack was written.
        QCOMPARE(cardsB.writeTo(folders.shared), QString());
        Options options = defaultOptions();
        options.backAlwaysOne = true;
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        auto* sets = window.findChild<QComboBox*>("ComboBox2");
        std::array<QRadioButton*, 3> radios{};
        for (int id = 0; id < 3; ++id)
            radios[std::size_t(id)] = window.findChild<QRadioButton*>(QString("RadioGroup2_%1").arg(id));
        QSignalSpy changes(&window, &TFormOptions::optionsChanged);

        // Set 9 lies in the range 8 to 11, so "Random" is selected and the other two choices are
        // disabled.
        sets->setCurrentIndex(9);
        QCOMPARE(options.backSet, 9);
        QVERIFY(radios[2]->isChecked() && radios[2]->isEnabled());
        QVERIFY(!radios[0]->isEnabled() && !radios[1]->isEnabled());

        // Set 5 selects the weekday choice and clears backAlwaysOne, though it was set before.
        // "Random" is disabled again.
        sets->setCurrentIndex(5);
        QCOMPARE(options.backSet, 5);
        QVERIFY(radios[0]->isChecked());
        QCOMPARE(options.backAlwaysOne, false);
        QVERIFY(radios[0]->isEnabled() && radios[1]->isEnabled() && !radios[2]->isEnabled());
        // Each change of set sends one BackSet signal: two in all.
        QCOMPARE(effectCount(changes, OptionEffect::BackSet), 2);
        QVERIFY(window.attentions.isEmpty());
    }

    // A choice whose pack is missing names the file once and falls back to the program's own pictures.
    void missingPacksFallBack() {
        OptionsFolders folders;
        Options options = defaultOptions();
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        QSignalSpy changes(&window, &TFormOptions::optionsChanged);
        // Records the deck the settings hold when the signal arrives. It stays -1 if no FaceDeck
        // signal comes.
        int deckWhenSignalled = -1; // the main window reloads the deck the settings name
        connect(&window, &TFormOptions::optionsChanged, this, [&](OptionEffects effects) {
            if (effects & OptionEffect::FaceDeck)
                deckWhenSignalled = options.faceDeck;
        });

        // No pack is installed, so deck 33 is taken back: the settings and the list both return to
        // deck 0.
        window.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(33);
        QCOMPARE(options.faceDeck, 0);
        QCOMPARE(window.findChild<QComboBox*>("ComboBox1")->currentIndex(), 0);
        QCOMPARE(effectCount(changes, OptionEffect::FaceDeck), 1);
        // The fall-back is written into the settings before the signal is sent. A main window
        // reloading on the signal gets deck 0, not 33.
        QCOMPARE(deckWhenSignalled, 0);

        // Back set 3 needs a missing pack too, so it returns to set 0.
        window.findChild<QComboBox*>("ComboBox2")->setCurrentIndex(3);
        QCOMPARE(options.backSet, 0);
        QCOMPARE(window.findChild<QComboBox*>("ComboBox2")->currentIndex(), 0);

        // The background entry falls back to entry 1, which stores pattern 2 with colour 0.
        window.findChild<QComboBox*>("ComboBoxBG1")->setCurrentIndex(6); // Casino
        QCOMPARE(options.backgroundPattern, 2);
        QCOMPARE(options.backgroundColour, 0);
        QCOMPARE(window.findChild<QComboBox*>("ComboBoxBG1")->currentIndex(), 1);
        QCOMPARE(effectCount(changes, OptionEffect::Background), 1);

        const QString missing = PhraseIn(93, lang::English) + " ";
        // One attention per refused choice. The deck and the back set both need QivCards06B.dll,
        // so that file is named twice.
        QCOMPARE(window.attentions, (QStringList{missing + "QivCards06B.dll", missing + "QivCards06B.dll",
                                                 missing + "QivBackG03.dll"}));
    }

    // With the pack the deck stays and the preview shows its jack, queen, king and ace.
    void deckFromPack() {
        OptionsFolders folders;
        test::PackFixture cardsA(packs::Pack::CardsA);
        // The pack holds deck 5 only and goes into the game folder. Together with the shared
        // folder this shows both folders are searched.
        test::addDeck(cardsA, 5);
        QCOMPARE(cardsA.writeTo(folders.game), QString());
        Options options = defaultOptions();
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        window.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(5);
        QCOMPARE(options.faceDeck, 5);
        QVERIFY(window.attentions.isEmpty());
        // The preview is 260 x 96 and shows four cards 63 pixels apart.
        const QImage& preview = window.preview();
        QCOMPARE(preview.size(), QSize(260, 96));
        // Away from the unmasked ellipse, each card shows its flat fixture colour; the outline is black.
        const std::array<int, 4> faces{Card(3, Suit::Hearts).index(), Card(4, Suit::Diamonds).index(),
                                       Card(5, Suit::Clubs).index(), Card(6, Suit::Spades).index()};
        for (int i = 0; i < 4; ++i) {
            // Three pixels in from each card's corner the fixture's flat face colour shows.
            QCOMPARE(preview.pixel(i * 63 + 3, 3), test::faceColour(5, faces[std::size_t(i)], false));
            // The top row at x + 10 is the opaque black outline.
            QCOMPARE(qAlpha(preview.pixel(i * 63 + 10, 0)), 255);
            QCOMPARE(qRed(preview.pixel(i * 63 + 10, 0)), 0);
        }
    }

    // The main window writes its own fall-back into the settings while it handles the signal; the lists
    // show it right after.
    void listsFollowTheMainWindowsFallBack() {
        OptionsFolders folders;
        Options options = defaultOptions();
        options.faceDeck = 0;
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        // The lambda stands in for the main window: on a WindowSize signal it resets the deck and
        // the back set in the settings.
        connect(&window, &TFormOptions::optionsChanged, this, [&options](OptionEffects effects) {
            if (effects & OptionEffect::WindowSize) {
                options.faceDeck = 0;
                options.backSet = 0;
            }
        });
        // Set after syncing, so the lists can only show 0 if the window reads the settings again
        // after sending the signal.
        options.faceDeck = 30; // as if chosen before in another size
        options.backSet = 4;
        window.findChild<QComboBox*>("ComboBoxWSize")->setCurrentIndex(3);
        QCOMPARE(window.findChild<QComboBox*>("ComboBox1")->currentIndex(), 0);
        QCOMPARE(window.findChild<QComboBox*>("ComboBox2")->currentIndex(), 0);
    }

    void packButtons_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("inGameFolder");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("cards A in the shared folder")
            << "QivCards06A.dll" << false << QStringList{"ButtonDLLCardsA", "ButtonDLLCardsA_1"};
        QTest::newRow("cards B in the game folder")
            << "QivCards06B.dll" << true
            << QStringList{"ButtonDLLCardsB", "ButtonDLLCardsB_1", "ButtonDLLCardsB_2"};
        QTest::newRow("cards C") << "QivCards06C.dll" << false
                                 << QStringList{"ButtonDLLCardsC", "ButtonDLLCardsC_1"};
        QTest::newRow("backgrounds") << "QivBackG03.dll" << false
                                     << QStringList{"ButtonDLLBackG", "ButtonDLLBackG_1"};
        QTest::newRow("calendar") << "QivCalendar01.dll" << false << QStringList{"ButtonDLLCalendar"};
        QTest::newRow("radio list") << "QivRadio.rad" << true << QStringList{"ButtonRADRadio"};
        QTest::newRow("radio logos") << "QivRadio02.dll" << false << QStringList{"ButtonDLLRadio"};
        QTest::newRow("voices") << "QivCVoice3.dll" << false << QStringList{"ButtonDLLVoice"};
        QTest::newRow("window graphics")
            << "QivCGraph1.dll" << false << QStringList{"ButtonDLLGraph", "ButtonDLLGraph_1"};
    }

    // An installed pack's buttons are disabled and dimmed; every other pack button can download.
    void packButtons() {
        QFETCH(QString, file);
        QFETCH(bool, inGameFolder);
        QFETCH(QStringList, buttons);
        OptionsFolders folders;
        // The pack's name decides which buttons it installs. The folder, game or shared, must not
        // change the result.
        folders.touchFile(inGameFolder ? folders.game : folders.shared, file);
        Options options = defaultOptions();
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        const QList<TQivCardsButton*> all =
            window.findChildren<TQivCardsButton*>(QRegularExpression("^Button(DLL|RAD)"));
        // Fifteen pack buttons in all, whatever is installed.
        QCOMPARE(all.size(), 15);
        for (TQivCardsButton* b : all) {
            const bool installed = buttons.contains(b->objectName());
            QCOMPARE(b->isEnabled(), !installed);
            // An installed pack's buttons are dimmed with kLightSB 50; the others keep 0.
            QCOMPARE(b->kLightSB(), installed ? 50 : 0);
        }
        // packButtons returns exactly the buttons that belong to the file.
        QCOMPARE(window.packButtons(file).size(), buttons.size());
    }

    // The salutes are pictures of the window graphics: without the pack both boxes are cleared and disabled.
    void salutesNeedTheWindowGraphics() {
        OptionsFolders folders;
        Options options = defaultOptions();
        // Both salutes are on by default, so clearing them shows the window's doing.
        QVERIFY(options.general.touchButtons && options.general.touchCards);
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        for (const char* name : {"CheckBoxD1", "CheckBoxD2"}) {
            auto* box = window.findChild<QCheckBox*>(name);
            QVERIFY(!box->isEnabled());
            QVERIFY(!box->isChecked());
        }
        // Without the window graphics the settings themselves are cleared, not only the boxes.
        QVERIFY(!options.general.touchButtons && !options.general.touchCards);
    }

    // The first opening after start with the music on makes no music request; later openings do.
    void musicOneShot() {
        OptionsFolders folders;
        Options options = defaultOptions();
        QVERIFY(options.general.musicOn());
        OptionsWindowMemory memory;
        // The flag is set at program start. The first window that syncs uses it up.
        memory.musicOneShot = true;
        {
            // The first window is closed at the end of this block, before the second opens, as
            // happens in the program.
            QuietOptionsWindow first(options, memory, folders);
            QSignalSpy changes(&first, &TFormOptions::optionsChanged);
            first.syncFromOptions();
            QCOMPARE(effectCount(changes, OptionEffect::Music), 0);
            QCOMPARE(memory.musicOneShot, false);
        }
        QuietOptionsWindow second(options, memory, folders);
        QSignalSpy changes(&second, &TFormOptions::optionsChanged);
        second.syncFromOptions();
        // The flag was cleared by the first window, so this sync asks for Music.
        QCOMPARE(effectCount(changes, OptionEffect::Music), 1); // the main window starts it: the flag is on
    }

    // Escape closes the window like Ok, and the next window opens on the tab that was open.
    void escapeClosesAndTheTabIsRemembered() {
        OptionsFolders folders;
        Options options = defaultOptions();
        OptionsWindowMemory memory;
        {
            QuietOptionsWindow window(options, memory, folders);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // A new memory starts on the first tab.
            QCOMPARE(window.tabs()->currentIndex(), 0);
            window.tabs()->setCurrentIndex(TFormOptions::Fonts);
            QTest::keyClick(&window, Qt::Key_Escape);
            // Escape hides the window. The tab is written into the memory when the block ends and
            // the window is destroyed.
            QVERIFY(!window.isVisible());
        }
        QCOMPARE(memory.tab, int(TFormOptions::Fonts));
        QuietOptionsWindow again(options, memory, folders);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.tabs()->currentIndex(), int(TFormOptions::Fonts));
        // Button1 is Ok and closes the window as Escape did.
        again.findChild<QPushButton*>("Button1")->click();
        QVERIFY(!again.isVisible());
    }

    // The designs that need the window graphics fall back to the grey title style without them.
    void windowDesigns_data() {
        QTest::addColumn<bool>("withPack");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("design");
        QTest::addColumn<int>("height");
        // List entries 1 to 3 need the window graphics. Without the pack each falls back to
        // Aristocratic with one attention. The window height follows the design actually used:
        // 375, 360, 410 or 400.
        QTest::newRow("aristocratic") << false << 0 << int(TFormOptions::WindowDesign::Aristocratic) << 375;
        QTest::newRow("concise without the pack")
            << false << 1 << int(TFormOptions::WindowDesign::Aristocratic) << 375;
        QTest::newRow("ribbons without the pack")
            << false << 2 << int(TFormOptions::WindowDesign::Aristocratic) << 375;
        QTest::newRow("purple without the pack")
            << false << 3 << int(TFormOptions::WindowDesign::Aristocratic) << 375;
        QTest::newRow("concise") << true << 1 << int(TFormOptions::WindowDesign::Concise) << 360;
        QTest::newRow("ribbons") << true << 2 << int(TFormOptions::WindowDesign::Ribbons) << 410;
        QTest::newRow("purple") << true << 3 << int(TFormOptions::WindowDesign::PackBackgrounds) << 400;
    }

    void windowDesigns() {
        QFETCH(bool, withPack);
        QFETCH(int, entry);
        QFETCH(int, design);
        QFETCH(int, height);
        OptionsFolders folders;
        if (withPack) {
            // The pack only has to be on disk. The fixture can go when the block ends, because
            // writeTo has already written the file.
            test::PackFixture graphics(packs::Pack::WindowGraphics);
            graphics.addPng("GIcon48Opt", test::flatPicture(QSize(480, 48), 0xff8040c0));
            graphics.addPng("OptionsEng", test::flatPicture(QSize(300, 48), 0xffc0a040));
            graphics.addPng("GFormOptEng", test::flatPicture(QSize(300, 100), 0xffc0a040));
            graphics.addJpeg("GFormOpt", test::flatPicture(QSize(500, 400), 0xff301050));
            QCOMPARE(graphics.writeTo(folders.shared), QString());
        }
        Options options = defaultOptions();
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        QSignalSpy changes(&window, &TFormOptions::optionsChanged);
        window.findChild<QComboBox*>("ComboBoxD3")->setCurrentIndex(entry);
        QCOMPARE(int(window.windowDesign()), design);
        QCOMPARE(window.height(), height);
        // The list shows the design in use, so a refused entry goes back to 0.
        QCOMPARE(window.findChild<QComboBox*>("ComboBoxD3")->currentIndex(), design);
        // Only design 3 uses the pack's window backgrounds. Concise stores side-title style 1,
        // Ribbons 3 and the rest 2.
        QCOMPARE(options.general.packWindowBackgrounds, design == 3);
        QCOMPARE(options.general.sideTitleStyle, design == 1 ? 1 : design == 2 ? 3 : 2);
        QCOMPARE(window.attentions.size(), withPack || entry == 0 ? 0 : 1);
        // Any entry but 0 sends one Designs signal, even when it fell back.
        QCOMPARE(effectCount(changes, OptionEffect::Designs), entry == 0 ? 0 : 1);
    }

    // The purple table design needs the window graphics too; without them every design list goes back.
    void tableDesignWithoutPack() {
        OptionsFolders folders;
        Options options = defaultOptions();
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.syncFromOptions();
        // Entry 1 is the purple table design. Without the pack the setting stays false, the list
        // returns to 0 and one attention is shown.
        window.findChild<QComboBox*>("ComboBoxD2")->setCurrentIndex(1);
        QCOMPARE(options.general.tableDesign2, false);
        QCOMPARE(window.findChild<QComboBox*>("ComboBoxD2")->currentIndex(), 0);
        QCOMPARE(window.attentions.size(), 1);
    }

    // In every language the window's title stands on its plate between the two ornaments, and every button's
    // caption is written in one font that has all its letters, clear of the button's rounded ends.
    void titleAndCaptionsStayInTheirFrames_data() { everyTabFits_data(); }
    // Shares the language rows of everyTabFits.
    void titleAndCaptionsStayInTheirFrames() {
        QFETCH(int, language);
        LanguageGuard guard;
        SetLanguage(language);
        OptionsFolders folders;
        Options options = defaultOptions();
        options.general.language = language;
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowDesign(), TFormOptions::WindowDesign::Aristocratic);

        // The yellow of the title on the grey plate (at x 95 of the window, 300 x 64, its ornaments 10
        // pixels wide at 9 and 281).
        const QImage shot = window.grab().toImage();
        QRect ink;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 220 && c.green() > 220 && c.blue() < 40)
                    ink |= QRect(x, y, 1, 1);
            }
        // More than 60 pixels of yellow shows the title was found at all.
        QVERIFY(ink.width() > 60);
        // With the plate at x 95 and its right ornament at 281, the ink must lie between x 119 (95
        // + 9 + 10 + 5) and 371 (95 + 281 - 5). That is 5 pixels clear of each ornament.
        QVERIFY2(ink.left() >= 95 + 19 + 5 && ink.right() <= 95 + 281 - 5,
                 qPrintable(QString("%1..%2").arg(ink.left()).arg(ink.right())));

        for (const TQivCardsButton* b : window.findChildren<TQivCardsButton*>()) {
            const QString caption = b->text();
            // Buttons with no caption or narrower than 40 pixels carry no text to check.
            if (caption.isEmpty() || b->width() < 40)
                continue;
            QVERIFY2(fontHasAllLetters(b->font(), caption), qPrintable(caption));
            // The room left for text is the width less the two rounded ends, whose size depends on
            // the button's height.
            const int room = b->width() - 2 * skin::endWidth(b->height());
            QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(caption) < room,
                     qPrintable(caption + " in " + QString::number(room)));
        }
    }

    // Every tab's controls fit in the tab, and the tabs in two rows, in the languages with the longest texts.
    // (The tabs have the same size in every design.)
    void everyTabFits_data() {
        // Ten languages, each row named by its language column.
        QTest::addColumn<int>("language");
        for (const int language :
             {int(lang::English), int(lang::Russian), int(lang::German), int(lang::French),
              int(lang::Spanish), int(lang::Italian), int(lang::Czech), int(lang::Chinese),
              int(lang::Japanese), int(lang::Korean)})
            QTest::addRow("%s", qPrintable(languageEntry(language).column.toString())) << language;
    }

    void everyTabFits() {
        QFETCH(int, language);
        LanguageGuard guard;
        SetLanguage(language);
        OptionsFolders folders;
        Options options = defaultOptions();
        options.general.language = language;
        OptionsWindowMemory memory;
        QuietOptionsWindow window(options, memory, folders);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TabRows* tabs = window.tabs();
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            // If VEXLAR_OPTIONS_SHOTS names a folder, each tab is saved there as a picture for
            // inspection. The checks do not depend on it.
            if (const QByteArray dir = qgetenv("VEXLAR_OPTIONS_SHOTS"); !dir.isEmpty())
                window.grab().save(QString("%1/options-%2-tab%3.png")
                                       .arg(QString::fromLocal8Bit(dir), languageEntry(language).column)
                                       .arg(t));
            QWidget* page = tabs->widget(t);
            const QSize room = page->size();
            // The layout's minimum size is what the controls need. It must fit within the page in
            // both directions.
            const QSize needed = page->layout()->minimumSize();
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(QString("tab %1 needs %2 x %3, has %4 x %5")
                                    .arg(t)
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(room.width())
                                    .arg(room.height())));
        }
        // The tab captions must fit in at most two rows.
        QVERIFY(tabs->rowCount() <= 2);
    }
};

VEXLAR_REGISTER_TEST(TestOptionsWindow)
#include "test_options_window.moc"
