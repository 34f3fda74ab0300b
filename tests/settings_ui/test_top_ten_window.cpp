// The local top ten: the ten lines of the player file as they stand, in their colours.
#include "i18n/phrases.h"
#include "settings/text_file.h"
#include "settings/ui/top_ten_window.h"
#include "test_files.h"
#include "test_registry.h"

#include <QTest>

using namespace vexlar;

namespace {

const QColor kRed(255, 0, 0);
const QColor kNavy(0, 0, 128);

// The fixture club, with a Cyrillic name (Windows-1251 bytes) in third place.
QList<QByteArray> clubLines() {
    // The fixture is expected to split into exactly 17 lines; any other count stops the whole run,
    // because every row below indexes fixed lines.
    QList<QByteArray> lines = splitLines(test::fileBytes(QString(VEXLAR_TEST_DATA) + "/club.clb"));
    if (lines.size() != 17)
        qFatal("club.clb does not load");
    lines[7] = "\xC2\xE5\xF0\xE0                    75"; // "Вера"
    return lines;
}

} // namespace

class TestTopTenWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetLanguage(lang::English); }

    void lines_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QColor>("colour");
        // Unused places are expected to fill the same 20- and 6-character widths with '#'.
        const QString unusedName(20, u'#');
        const QString unusedScore(6, u'#');
        QTest::newRow("first") << 0 << "1."
                               << "Ann                 "
                               << "   250" << kRed;
        QTest::newRow("second") << 1 << "2."
                                << "Boris               "
                                << "    90" << kRed;
        QTest::newRow("third, Cyrillic") << 2 << "3."
                                         << "Вера                "
                                         << "    75" << kRed;
        QTest::newRow("fourth, unused") << 3 << "4." << unusedName << unusedScore << kNavy;
        QTest::newRow("tenth") << 9 << "10." << unusedName << unusedScore << kNavy;
    }

    void lines() {
        QFETCH(int, line);
        QFETCH(QString, place);
        QFETCH(QString, name);
        QFETCH(QString, score);
        QFETCH(QColor, colour);
        // Each row builds a fresh local window (false) from an unmodified copy of the fixture.
        TFormTopTen window(clubLines(), false);
        QCOMPARE(window.placeText(line), place);
        QCOMPARE(window.nameText(line), name);
        QCOMPARE(window.scoreText(line), score);
        QCOMPARE(window.lineColour(line), colour);
    }

    // A damaged file never reaches past its end: a short line shows what it has, missing lines show nothing.
    void shortLines() {
        // Seven lines leave only places 1 and 2 in the file: "Zed" has no score part, and the
        // 23-character line gives a 3-character score.
        QList<QByteArray> lines = clubLines().mid(0, 7);
        lines[5] = "Zed";
        lines[6] = "Yolanda               1";
        TFormTopTen window(lines, false);
        QCOMPARE(window.nameText(0), QString("Zed"));
        QCOMPARE(window.scoreText(0), QString());
        QCOMPARE(window.scoreText(1), QString("  1"));
        // A place past the end of the file still shows its number; only name and score are empty.
        QCOMPARE(window.placeText(9), QString("10."));
        QCOMPARE(window.nameText(9), QString());
        TFormTopTen empty({}, false);
        QCOMPARE(empty.nameText(0), QString());
    }

    void titleAndHeadings() {
        TFormTopTen local(clubLines(), false);
        TFormTopTen lan(clubLines(), true);
        QCOMPARE(local.windowTitle(), QString("WINDOWS. LOCAL GAMES WITH PC"));
        QCOMPARE(lan.windowTitle(), QString("WINDOWS. NET GAMES"));
        QCOMPARE(local.nameHeading(), PhraseIn(3, lang::English));
        QCOMPARE(local.scoreHeading(), PhraseIn(19, lang::English));
        // Headings follow the current language while the title stays English, and English is
        // restored afterwards so later tests start from it.
        SetLanguage(lang::Spanish);
        QCOMPARE(local.nameHeading(), PhraseIn(3, lang::Spanish));
        QCOMPARE(local.scoreHeading(), PhraseIn(19, lang::Spanish));
        QCOMPARE(local.windowTitle(), QString("WINDOWS. LOCAL GAMES WITH PC"));
        SetLanguage(lang::English);
    }
};

VEXLAR_REGISTER_TEST(TestTopTenWindow)
#include "test_top_ten_window.moc"
