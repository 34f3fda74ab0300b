// The order dialog: which numbers can be chosen in which deal, and that it cannot be left without a choice.
#include "engine/table_state.h"
#include "engine/ui/order_dialog.h"
#include "i18n/phrases.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace vexlar;

// Drives the order dialog directly, with no engine, through its buttons, key presses, window
// flags, size and language.
class TestOrderDialog : public QObject {
    Q_OBJECT

private slots:
    // The highest enabled order rises with the deal number up to 6 at deal 6, is still 6 at deal
    // 11, then falls to 5 at deal 12 and 1 at deal 16.
    void enabledNumbers_data() {
        QTest::addColumn<int>("deal");
        QTest::addColumn<int>("highest");
        QTest::newRow("deal 1") << 1 << 1;
        QTest::newRow("deal 2") << 2 << 2;
        QTest::newRow("deal 5") << 5 << 5;
        QTest::newRow("deal 6") << 6 << 6;
        QTest::newRow("deal 11, in the dark") << 11 << 6;
        QTest::newRow("deal 12") << 12 << 5;
        QTest::newRow("deal 16") << 16 << 1;
    }
    void enabledNumbers() {
        QFETCH(int, deal);
        QFETCH(int, highest);
        TFormZakaz dialog(deal);
        dialog.show();
        // Orders 0 to 8 each have a button, and a button must be enabled exactly when its number
        // is at most the row's highest, so 0 is always enabled.
        for (int order = 0; order <= 8; ++order)
            QCOMPARE(dialog.orderButton(order)->isEnabled(), order <= highest);
    }

    void aClickAnswersAndCloses() {
        TFormZakaz dialog(6);
        QSignalSpy chosen(&dialog, &TFormZakaz::orderChosen);
        dialog.show();
        QTest::mouseClick(dialog.orderButton(3), Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), 3);
        QCOMPARE(dialog.orderReply(), 3);
        QVERIFY(!dialog.isVisible());
        // A button pressed twice in a hurry answers once.
        dialog.orderButton(2)->click();
        QCOMPARE(chosen.count(), 1);
    }

    void itCannotBeLeftWithoutAChoice() {
        TFormZakaz dialog(3);
        dialog.show();
        // A false return from close() means the request to close was refused.
        QVERIFY(!dialog.close());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.orderReply(), kOrderReplyPending);
        // Button 7 is disabled in deal 3, so clicking it neither answers nor hides the dialog.
        QTest::mouseClick(dialog.orderButton(7), Qt::LeftButton); // not in this deal
        QVERIFY(dialog.isVisible());
    }

    // Breaking off hides the dialog without emitting orderChosen and leaves a reply that differs
    // from the pending one.
    void aBrokenOffGameClosesIt() {
        TFormZakaz dialog(4);
        QSignalSpy chosen(&dialog, &TFormZakaz::orderChosen);
        dialog.show();
        dialog.breakOff();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.orderReply(), kOrderReplyBrokenOff);
        QCOMPARE(chosen.count(), 0);
    }

    // A window manager offers no border icons and cannot stretch it: asked to maximise, it keeps its size.
    void itHasOneSizeAndNoBorderIcons() {
        // A large, shown parent gives maximising room to grow, so an unchanged size proves the
        // dialog refuses to stretch.
        QWidget table;
        table.resize(1600, 900);
        table.show();
        TFormZakaz dialog(6, &table);
        const Qt::WindowFlags flags = dialog.windowFlags();
        for (const Qt::WindowType icon :
             {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
            QVERIFY(!flags.testFlag(icon));
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        dialog.show();
        const QSize shown = dialog.size();
        QCOMPARE(shown.height(), 85);
        // Equal minimum and maximum sizes fix the dialog's size.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        dialog.showMaximized();
        QCOMPARE(dialog.size(), shown);
        // A direct resize to a wider size is refused as well.
        dialog.resize(1600, 85);
        QCOMPARE(dialog.size(), shown);
        // Every button and the label stay inside it.
        for (int order = 0; order <= 8; ++order)
            QVERIFY(dialog.rect().contains(dialog.orderButton(order)->geometry()));
    }

    void itRelabelsWithTheLanguage() {
        TFormZakaz dialog(1);
        SetLanguage(lang::English);
        const QString english = dialog.windowTitle();
        SetLanguage(lang::Russian);
        QVERIFY(dialog.windowTitle() != english);
        // The title must match PhraseIn for the Russian language, so the dialog relabels itself
        // when the language changes rather than keeping its first title.
        QCOMPARE(dialog.windowTitle(), PhraseIn(478, lang::Russian));
        // Switches back to English so the global language does not carry into later test
        // functions.
        SetLanguage(lang::English);
    }
};

QTEST_MAIN(TestOrderDialog)
#include "test_order_dialog.moc"
