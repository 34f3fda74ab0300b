// The history window: which files it lists, which one it shows, and how it shows the games.
#include "i18n/phrases.h"
#include "pack_fixture.h"
#include "records/ui/history_window.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;

namespace {

// The same fixed moment as the history tests, so the time cell reads "17:05" and the date cell
// "12.12.2026".
const QDateTime kWhen(QDate(2026, 12, 12), QTime(17, 5));

// Files 1..files with `games` games each, the kinds taking turns. Each file is written on its own and then
// given its number.
void writeFiles(const QString& dir, int files, int games) {
    // Game g takes kinds[g % 4]. In a four-game file, rows 0 to 3 are therefore Local, Lan,
    // ClubAccount and Tournament, the order the kind test expects.
    const std::array<GameKind, 4> kinds{GameKind::Local, GameKind::Lan, GameKind::ClubAccount,
                                        GameKind::Tournament};
    // Each file gets games named "File<f>", so a test can tell which file the table shows. Game g
    // has result g, so in row r the result cell is r right-aligned in ten characters.
    for (int f = 1; f <= files; ++f) {
        QTemporaryDir single;
        for (int g = 0; g < games; ++g)
            appendToHistory(single.path(),
                            {"File" + QString::number(f), 1, g, 0.5, kinds[std::size_t(g % 4)]}, kWhen);
        QFile::copy(historyFilePath(single.path(), 1), historyFilePath(dir, f));
    }
}

} // namespace

class TestHistoryWindow : public QObject {
    Q_OBJECT

private slots:
    // Sets the locale that gives the dotted date and the decimal comma these tests compare
    // against.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // An empty folder gives one disabled placeholder item and a single empty table row.
    // selectedFile() is 0, meaning that no file is shown.
    void noFiles() {
        QTemporaryDir dir;
        HistoryWindowMemory memory;
        TFHistory window(dir.path(), memory);
        QCOMPARE(window.fileList()->count(), 1);
        QCOMPARE(window.fileList()->item(0)->text(), QString("No History Files"));
        QVERIFY(!window.fileList()->isEnabled());
        QCOMPARE(window.table()->rowCount(), 1); // the table keeps one (empty) row
        QCOMPARE(window.selectedFile(), 0);
    }

    // The window opens on the last file, 3. Each list item begins with "File I" and the four-digit
    // number.
    void theLastFileFirstThenTheOneChosen() {
        QTemporaryDir dir;
        writeFiles(dir.path(), 3, 2);
        HistoryWindowMemory memory;
        {
            TFHistory window(dir.path(), memory);
            QCOMPARE(window.fileList()->count(), 3);
            QVERIFY(window.fileList()->item(0)->text().startsWith("File I0001 "));
            QCOMPARE(window.selectedFile(), 3);
            QCOMPARE(window.table()->item(0, 2)->text().trimmed(), QString("File3"));
            // Choosing row 0 of the list shows file 1 at once, so the table's first player becomes
            // File1.
            window.fileList()->setCurrentRow(0);
            QCOMPARE(window.selectedFile(), 1);
            QCOMPARE(window.table()->item(0, 2)->text().trimmed(), QString("File1"));
        }
        // The first window is gone, but the shared memory kept its choice, so a new window opens
        // file 1 again.
        TFHistory again(dir.path(), memory);
        QCOMPARE(again.selectedFile(), 1);
        // Fewer files than the one chosen: the last one.
        memory.selectedFile = 7;
        TFHistory fewer(dir.path(), memory);
        QCOMPARE(fewer.selectedFile(), 3);
    }

    // One game of each kind, with the column header and each row's kind, colour and result
    // checked.
    void gamesAreShownByKind() {
        QTemporaryDir dir;
        writeFiles(dir.path(), 1, 4);
        HistoryWindowMemory memory;
        TFHistory window(dir.path(), memory);
        QTableWidget* t = window.table();
        QCOMPARE(t->rowCount(), 4);
        QCOMPARE(t->horizontalHeaderItem(2)->text(), Phrase(404));
        const QStringList types{"Local", "Net", "Account", "Tourney"};
        // Local text keeps the palette's WindowText colour. Lan text is green, account text red
        // and tournament text blue; column 4 is the result.
        const QList<QColor> colours{window.palette().color(QPalette::WindowText), QColor(0, 128, 0),
                                    QColor(255, 0, 0), QColor(0, 0, 255)};
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(t->item(r, 6)->text(), types[r]);
            QCOMPARE(t->item(r, 4)->foreground().color(), colours[r]);
            QCOMPARE(t->item(r, 4)->text(), QString::number(r).rightJustified(10));
        }
        // Column 0 holds the time and column 1 the date.
        QCOMPARE(t->item(0, 0)->text(), QString("17:05"));
        QCOMPARE(t->item(0, 1)->text(), QString("12.12.2026"));
    }

    // The heading and the window's height follow the design; a design whose pictures are missing falls back
    // to the program's own heading.
    void theHeadingFollowsTheDesign_data() {
        QTest::addColumn<bool>("packBackgrounds");
        QTest::addColumn<int>("titleStyle");
        QTest::addColumn<bool>("withPack");
        QTest::addColumn<int>("look");
        QTest::addColumn<int>("height");
        // Without pack backgrounds, title style 2 gives the Aristocratic look at 490 pixels. With
        // backgrounds and a pack present, the look is Pack at 530, and with backgrounds but no
        // pack it falls back to Aristocratic at 490.
        QTest::newRow("own heading") << false << 2 << true << int(SideWindowDecor::Look::Aristocratic) << 490;
        QTest::newRow("concise") << false << 1 << true << int(SideWindowDecor::Look::Concise) << 475;
        QTest::newRow("ribbon") << false << 3 << true << int(SideWindowDecor::Look::Ribbons) << 530;
        QTest::newRow("purple") << true << 2 << true << int(SideWindowDecor::Look::Pack) << 530;
        QTest::newRow("purple without the pack")
            << true << 2 << false << int(SideWindowDecor::Look::Aristocratic) << 490;
    }
    void theHeadingFollowsTheDesign() {
        QFETCH(bool, packBackgrounds);
        QFETCH(int, titleStyle);
        QFETCH(bool, withPack);
        QFETCH(int, look);
        QFETCH(int, height);
        // When withPack is false this folder stays empty, so the locator points at a folder with
        // no pack.
        QTemporaryDir packDir;
        if (withPack) {
            test::PackFixture pack(packs::Pack::WindowGraphics);
            // The history window's ribbon is its own.
            test::addWindowPictures(pack, QStringLiteral("History"), 30,
                                    QLatin1String(packs::kHistoryRibbon));
            // A looping GIF stored as animation 0 of the pack.
            pack.add(packs::ResourceKind::Gif, packs::animationName(0), test::loopingGif());
            QCOMPARE(pack.writeTo(packDir.path()), QString());
        }
        // The window reads the design when it is built. Resetting the design just after
        // construction leaves this window's look as it was and gives later tests the default
        // design.
        setSideWindowDesign({packBackgrounds, titleStyle, true, packs::PackLocator({packDir.path()})});
        QTemporaryDir dir;
        writeFiles(dir.path(), 1, 2);
        HistoryWindowMemory memory;
        TFHistory window(dir.path(), memory);
        setSideWindowDesign({});
        QCOMPARE(int(window.decor()->look()), look);
        QCOMPARE(window.height(), height);
        QVERIFY(window.decor()->bar()->isVisibleTo(&window));
        // The animation under the file list runs while the window is open: the pack's in the purple design,
        // the program's own otherwise.
        window.show();
        QVERIFY(window.animation()->isVisible());
        // The animation must lie below the top of the file list and above Button1.
        QVERIFY(window.animation()->geometry().top() > window.fileList()->geometry().top());
        QVERIFY(window.animation()->geometry().bottom() <
                window.findChild<QPushButton*>("Button1")->geometry().top());
        QVERIFY(window.animationRunning());
        // Only the purple design with a pack present gives the animation a movie. The program's
        // own animation runs without one.
        QCOMPARE(window.animation()->movie() != nullptr, packBackgrounds && withPack);
    }

    // Row grounds by look; the current row has its own ground and its text keeps the colour of its kind.
    void rowsTakeTheLooksColours_data() {
        QTest::addColumn<bool>("packLook");
        QTest::addColumn<QColor>("header");
        QTest::addColumn<QColor>("current");
        QTest::addColumn<QColor>("other");
        // In the plain look an invalid colour means that rows other than the current one have no
        // brush at all.
        QTest::newRow("plain") << false << QColor(230, 230, 255) << QColor(255, 204, 204) << QColor();
        QTest::newRow("pack") << true << QColor(112, 52, 168) << QColor(255, 255, 180)
                              << QColor(227, 185, 255);
    }
    void rowsTakeTheLooksColours() {
        QFETCH(bool, packLook);
        QFETCH(QColor, header);
        QFETCH(QColor, current);
        QFETCH(QColor, other);
        QTemporaryDir packDir;
        test::PackFixture pack(packs::Pack::WindowGraphics);
        test::addWindowPictures(pack, QStringLiteral("History"), 30, QLatin1String(packs::kHistoryRibbon));
        QCOMPARE(pack.writeTo(packDir.path()), QString());
        setSideWindowDesign({packLook, 2, false, packs::PackLocator({packDir.path()})});
        QTemporaryDir dir;
        writeFiles(dir.path(), 1, 3);
        HistoryWindowMemory memory;
        TFHistory window(dir.path(), memory);
        setSideWindowDesign({});
        // The header colour comes from the static colours(), which depends only on the look.
        QCOMPARE(TFHistory::colours(packLook).headerGround, header);
        QTableWidget* t = window.table();
        // The first row is current when the window opens, so its ground is the current one.
        QCOMPARE(window.currentRow(), 0);
        QCOMPARE(t->item(0, 3)->background().color(), current);
        QCOMPARE(t->item(1, 3)->background().style() != Qt::NoBrush, other.isValid());
        if (other.isValid())
            QCOMPARE(t->item(1, 3)->background().color(), other);

        // A click makes the LAN game (green) the current row: its ground changes, its text stays green.
        window.show();
        // Clicking the middle of row 1's player cell makes the Lan game the current row.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(1, 2)).center());
        QCOMPARE(window.currentRow(), 1);
        QCOMPARE(t->item(1, 3)->background().color(), current);
        QCOMPARE(t->item(0, 3)->background().style() != Qt::NoBrush, other.isValid());
        // The pixels of row 1's "Net" cell are counted where green is above 90 and red and blue
        // are below 90. Both current grounds have red 255, so only the green text can be counted,
        // and more than five such pixels show that it kept its kind's colour.
        const QImage shown = t->viewport()->grab().toImage();
        const QRect row = t->visualItemRect(t->item(1, 6)); // "Net"
        int green = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                green += c.green() > 90 && c.red() < 90 && c.blue() < 90;
            }
        QVERIFY2(green > 5, "the current row's text lost the colour of its kind");
    }

    // The cells hold the fields as stored, with their spaces: the player padded to 51 characters, the
    // numbers right-aligned in their widths.
    void cellsKeepTheirStoredSpaces_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // Row 3 is game 3 of file 1. The player is padded to 51, the games count takes three
        // characters, the result 3 takes ten and the rating 0,50 takes ten.
        QTest::newRow("player") << 2 << QString("File1").leftJustified(51);
        QTest::newRow("games") << 3 << QString("  1");
        QTest::newRow("result") << 4 << QString("         3");
        QTest::newRow("rating") << 5 << QString("      0,50");
    }
    void cellsKeepTheirStoredSpaces() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QTemporaryDir dir;
        writeFiles(dir.path(), 1, 4);
        HistoryWindowMemory memory;
        TFHistory window(dir.path(), memory);
        QCOMPARE(window.table()->item(3, column)->text(), text);
    }

    // File 2 is truncated to nothing, so the list stops at file 1 although file 3 is valid, and
    // file 1 is the one shown.
    void aDamagedFileEndsTheList() {
        QTemporaryDir dir;
        writeFiles(dir.path(), 3, 1);
        QFile second(historyFilePath(dir.path(), 2));
        QVERIFY(second.open(QIODevice::WriteOnly | QIODevice::Truncate));
        second.close();
        HistoryWindowMemory memory;
        TFHistory window(dir.path(), memory);
        QCOMPARE(window.fileList()->count(), 1);
        QCOMPARE(window.selectedFile(), 1);
    }
};

// An application object is created, as the window's widgets need one.
QTEST_MAIN(TestHistoryWindow)
#include "test_history_window.moc"
