// The main window's side of the side windows: the pop-up menu's help, about, radio and chat items, the
// menu's fonts and side pictures, and the touch animation of clicks.
#include "app/main_window.h"
#include "help/about_window.h"
#include "help/help_window.h"
#include "i18n/phrases.h"
#include "net/world/ui/result_window.h"
#include "net/world/ui/world_tables_window.h"
#include "pack_fixture.h"
#include "presentation/artwork/artwork.h"
#include "presentation/table_painter.h"
#include "settings/game_folders.h"
#include "settings/ui/options_window.h"
#include "settings/ui/top_ten_window.h"
#include "table_ui/end_game_window.h"
#include "test_registry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace vexlar;

namespace {

struct Program {
    QTemporaryDir dir;
    GameFolders folders{dir.filePath("game")};
    std::unique_ptr<TForm1> window;

    explicit Program(int windowSize = 1, std::optional<Options> options = std::nullopt) {
        QVERIFY(folders.prepareFirstStart(false));
        if (options)
            QVERIFY(WriteOptions(folders.optionsFile(), *options));
        LaunchOptions launch;
        launch.seed = 7;
        launch.windowSize = windowSize;
        launch.language = lang::English;
        launch.fast = true;
        window = std::make_unique<TForm1>(folders, launch);
        window->show();
        QVERIFY(window->startUp());
        window->endSplash();
    }
};

} // namespace

class TestMainWindowWindows : public QObject {
    Q_OBJECT

private slots:
    void thePopupMenuOffersHelpAboutRadioAndChat() {
        Program program;
        QMenu* menu = program.window->popupMenu();
        QHash<QString, QAction*> items;
        for (QAction* a : menu->actions())
            items.insert(a->text(), a);
        for (int row : {27, 29, 1016, 178})
            QVERIFY2(items.contains(Phrase(row)), qPrintable(Phrase(row)));
        QVERIFY(items[Phrase(1016)]->isEnabled() && items[Phrase(178)]->isEnabled());
        QVERIFY(items[Phrase(27)]->isEnabled() && items[Phrase(29)]->isEnabled());

        items[Phrase(27)]->trigger();
        auto* help = program.window->findChild<TFormHelp*>();
        QVERIFY(help && help->isVisible());
        QVERIFY(!help->browser()->toPlainText().isEmpty());
        help->close();
        items[Phrase(29)]->trigger();
        auto* about = program.window->findChild<TFormAbout*>();
        QVERIFY(about && about->isVisible());
    }

    // The command buttons write in the club list's font: "fixed" at 11 in the smallest window, "conew" at
    // 16 x CardScale in the larger ones.
    void theCommandButtonsUseTheClubListFont_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("role");
        QTest::addColumn<double>("height");
        QTest::newRow("760x500") << 1 << int(TextRole::Fixed) << 11.0;
        QTest::newRow("990x650") << 3 << int(TextRole::Conew) << 16 * 1.3;
    }
    void theCommandButtonsUseTheClubListFont() {
        QFETCH(int, size);
        QFETCH(int, role);
        QFETCH(double, height);
        Program program(size);
        const QFont expected = FontRoles{}.font(TextRole(role), height, false);
        for (const char* name : {"Button6", "Button9", "BHistory", "Button10", "BMode", "Button11"}) {
            auto* button = program.window->findChild<QPushButton*>(name);
            QVERIFY2(button, name);
            QCOMPARE(button->font().family(), expected.family());
            QCOMPARE(button->font().pixelSize(), expected.pixelSize());
            QVERIFY(!button->font().bold());
        }
    }

    // The side pictures stand at x 60 and 600, or 40 and 620 while the calendar is shown, and are painted.
    void theSidePicturesStandBesideTheTitle() {
        Program program(3);
        const bool calendar = program.window->findChild<QLabel*>("ImCalL")->isVisible();
        const layout::Scale& s = program.window->scale();
        const MenuLayout& menu = program.window->menu();
        QCOMPARE(menu.sideLeft,
                 QRect(layout::rnd(s.x * (calendar ? 40 : 60)), layout::rnd(s.y * 30), 100, 200));
        QCOMPARE(menu.sideRight.left(), layout::rnd(s.x * (calendar ? 620 : 600)));
        const QImage shown = program.window->grab().toImage();
        for (const auto& [name, place] :
             {std::pair{u"SvLeft", menu.sideLeft}, {u"SvRight", menu.sideRight}}) {
            const QImage picture = artwork::picture(name);
            QCOMPARE(picture.size(), QSize(100, 200));
            // An opaque pixel of the picture shows as it is.
            const QPoint p(50, 100);
            QCOMPARE(qAlpha(picture.pixel(p)), 255);
            QCOMPARE(shown.pixel(place.topLeft() + p), picture.pixel(p));
        }
    }

    // The design chosen in the options dresses the side windows opened afterwards; a design that needs the
    // window-graphics pack falls back to the program's own heading when the pack has gone.
    void theSideWindowsWearTheDesignOfTheOptions() {
        Program program;
        test::PackFixture pack(packs::Pack::WindowGraphics);
        test::addWindowPictures(pack, QStringLiteral("Opt"));
        test::addWindowPictures(pack, QStringLiteral("TopTen"));
        QCOMPARE(pack.writeTo(program.folders.sharedDir()), QString());
        const auto topTenLook = [&] {
            program.window->findChild<QPushButton*>("Button9")->click();
            auto* topTen = program.window->findChild<TFormTopTen*>();
            const SideWindowDecor::Look look = topTen->findChild<SideWindowDecor*>()->look();
            delete topTen;
            return look;
        };
        QCOMPARE(topTenLook(), SideWindowDecor::Look::Aristocratic);
        TFormOptions* options = program.window->openOptions(8);
        options->findChild<QComboBox*>("ComboBoxD3")
            ->setCurrentIndex(int(TFormOptions::WindowDesign::Ribbons));
        options->close();
        QCOMPARE(program.window->options().general.sideTitleStyle, 3);
        QCOMPARE(topTenLook(), SideWindowDecor::Look::Ribbons);
    }

    // The top-ten command: the simple local top ten, or with the pack's window backgrounds the world tables
    // on the local page (the LAN page in LAN mode).
    void theTopTenCommandFollowsThePackDesign() {
        Program program;
        test::PackFixture pack(packs::Pack::WindowGraphics);
        test::addWindowPictures(pack, QStringLiteral("Opt"));
        test::addWindowPictures(pack, QStringLiteral("TopTen"));
        QCOMPARE(pack.writeTo(program.folders.sharedDir()), QString());
        QPushButton* command = program.window->findChild<QPushButton*>("Button9");
        command->click();
        delete program.window->findChild<TFormTopTen*>();
        QVERIFY(!program.window->findChild<world::TFormServerRead*>());

        TFormOptions* options = program.window->openOptions(8);
        options->findChild<QComboBox*>("ComboBoxD3")
            ->setCurrentIndex(int(TFormOptions::WindowDesign::PackBackgrounds));
        options->close();
        QVERIFY(program.window->options().general.packWindowBackgrounds);
        command->click();
        QVERIFY(!program.window->findChild<TFormTopTen*>());
        auto* tables = program.window->findChild<world::TFormServerRead*>();
        QVERIFY(tables);
        QCOMPARE(tables->page(), 6);
        QCOMPARE(tables->pageTitleText(), QString("WINDOWS. LOCAL GAMES WITH PC"));
        delete tables;
    }

    // The 30th game against the computer offers the cycle's score to the world table once the end-of-series
    // window has closed; other games offer nothing.
    void theCyclesLastGameOffersItsResult_data() {
        QTest::addColumn<int>("gamesBefore");
        QTest::addColumn<bool>("offered");
        QTest::newRow("30th game") << 29 << true;
        QTest::newRow("60th game") << 59 << true;
        QTest::newRow("29th game") << 28 << false;
    }
    void theCyclesLastGameOffersItsResult() {
        QFETCH(int, gamesBefore);
        QFETCH(bool, offered);
        Program program;
        PlayerEntry eve{"Eve", 0, gamesBefore, 0, {}};
        eve.cycleScore = 100;
        program.window->startGameAs({0, eve});
        program.window->finishGame({40, true});
        auto* endOfSeries = program.window->findChild<TFormEndGame*>();
        QCOMPARE(endOfSeries != nullptr, offered);
        QVERIFY(!program.window->findChild<world::TFormServerWrite*>()); // not before that window closed
        if (endOfSeries)
            endOfSeries->close();
        auto* submission = program.window->findChild<world::TFormServerWrite*>();
        QCOMPARE(submission != nullptr, offered);
        if (submission) {
            QCOMPARE(submission->score(), 140);
            delete submission;
        }
    }

    void aClickTouchesWhenTheOptionsSaySo_data() {
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<bool>("cards");
        QTest::newRow("both on") << true << true;
        QTest::newRow("buttons only") << true << false;
        QTest::newRow("cards only") << false << true;
    }
    void aClickTouchesWhenTheOptionsSaySo() {
        QFETCH(bool, buttons);
        QFETCH(bool, cards);
        Options options = defaultOptions();
        options.general.touchButtons = buttons;
        options.general.touchCards = cards;
        Program program(1, options);
        // The window-graphics pack with its touch strip, in the shared folder.
        test::PackFixture pack(packs::Pack::WindowGraphics);
        pack.addPng(QString::fromLatin1(packs::kTouchStrip),
                    test::flatPicture(QSize(3000, 100), qRgb(250, 250, 200)));
        QCOMPARE(pack.writeTo(program.folders.sharedDir()), QString());
        TForm1& window = *program.window;

        program.window->findChild<QPushButton*>("BMode")->click();
        QCOMPARE(window.touchAnimation().isPlaying(), buttons);
        QTRY_VERIFY(!window.touchAnimation().isPlaying());

        // A left click on one of the person's cards.
        window.startGameAs({0, PlayerEntry{"Eve", 0, 0, 0, {}}});
        window.tableButton(TableButton::First)->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.engine().state().hands[kPersonSeat].count() > 0, 20000);
        QTRY_VERIFY(!window.touchAnimation().isPlaying());
        QPoint onCard;
        for (int y = 380; y < 500 && onCard.isNull(); y += 4)
            for (int x = 250; x < 510 && onCard.isNull(); ++x)
                if (window.slotAt(kPersonSeat, QPoint(x, y)) > 0)
                    onCard = QPoint(x, y);
        QVERIFY(!onCard.isNull());
        QMouseEvent release(QEvent::MouseButtonRelease, onCard, window.mapToGlobal(onCard), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &release);
        QCOMPARE(window.touchAnimation().isPlaying(), cards);
        if (cards) // centred on the pointer
            QCOMPARE(window.touchAnimation().surface()->geometry().topLeft(),
                     window.mapToGlobal(onCard) - QPoint(50, 50));
    }
};

VEXLAR_REGISTER_TEST(TestMainWindowWindows)
#include "test_main_window_windows.moc"
