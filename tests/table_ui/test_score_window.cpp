// The general-score window shows the record's seven values under their labels, in order.
#include "i18n/phrases.h"
#include "table_ui/score_window.h"

#include <QTest>

using namespace vexlar;

class TestScoreWindow : public QObject {
    Q_OBJECT

private slots:
    void showsTheRecordInOrder() {
        SetLanguage(lang::English);
        // The window lists 40 + 150 = 190 as its fifth value.
        const TCount count = BuildCount(31, 2.0, 40, 150);
        TFormCount window("Ann", count);
        QCOMPARE(window.windowTitle(), PhraseIn(79, lang::English) + ":  Ann");
        const QStringList labels{PhraseIn(84, 0), PhraseIn(85, 0), PhraseIn(82, 0), PhraseIn(81, 0),
                                 PhraseIn(83, 0), PhraseIn(87, 0), PhraseIn(88, 0)};
        // Decimals are shown with a comma and two places, so 2.0 appears as "2,00".
        const QStringList values{"31", "1", "150", "40", "190", "2,00", "2,00"};
        for (int line = 0; line < 7; ++line) {
            QCOMPARE(window.labelText(line), labels[line]);
            QCOMPARE(window.valueText(line), values[line]);
        }
        // Switching the language while the window is open relabels it.
        SetLanguage(lang::German);
        QCOMPARE(window.labelText(0), PhraseIn(84, lang::German));
        SetLanguage(lang::English);
    }
};

QTEST_MAIN(TestScoreWindow)
#include "test_score_window.moc"
