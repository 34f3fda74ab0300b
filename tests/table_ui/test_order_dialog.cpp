// The order dialog: which numbers can be chosen in which deal, and that it cannot be left without a choice.
#include "engine/table_state.h"
#include "i18n/phrases.h"
#include "table_ui/order_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace vexlar;

// Each slot builds its own TFormZakaz, so no dialog state carries from one slot to the next; only
// the language set through SetLanguage is shared by the whole run.
class TestOrderDialog : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a deal with the highest order that must be enabled in it, for example deal 16
    // allows only 0 and 1, and deal 12 allows 0 to 5.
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
        // All nine buttons, 0 to 8, are checked, so in deal 6 buttons 7 and 8 must be disabled
        // while 0 to 6 stay enabled.
        for (int order = 0; order <= 8; ++order)
            QCOMPARE(dialog.orderButton(order)->isEnabled(), order <= highest);
    }

    void aClickAnswersAndCloses() {
        TFormZakaz dialog(6);
        // The spy is made before show(), so an orderChosen emitted while showing would also be
        // counted.
        QSignalSpy chosen(&dialog, &TFormZakaz::orderChosen);
        dialog.show();
        QTest::mouseClick(dialog.orderButton(3), Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        // first() is the first emission's argument list, and its first entry is the chosen number.
        QCOMPARE(chosen.first().first().toInt(), 3);
        QCOMPARE(dialog.orderReply(), 3);
        QVERIFY(!dialog.isVisible());
        // A button pressed twice in a hurry answers once.
        dialog.orderButton(2)->click();
        // The second click comes after the dialog has hidden itself, and it must not emit a second
        // answer.
        QCOMPARE(chosen.count(), 1);
    }

    void itCannotBeLeftWithoutAChoice() {
        TFormZakaz dialog(3);
        dialog.show();
        // close() returns false when the close event is refused.
        QVERIFY(!dialog.close());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        // Neither the refused close nor Escape changes the reply from the pending value.
        QCOMPARE(dialog.orderReply(), kOrderReplyPending);
        // Deal 3 enables only orders 0 to 3, so a click on disabled button 7 must neither answer
        // nor hide the dialog.
        QTest::mouseClick(dialog.orderButton(7), Qt::LeftButton); // not in this deal
        QVERIFY(dialog.isVisible());
    }

    void aBrokenOffGameClosesIt() {
        TFormZakaz dialog(4);
        QSignalSpy chosen(&dialog, &TFormZakaz::orderChosen);
        dialog.show();
        // breakOff() hides the dialog and records kOrderReplyBrokenOff without emitting
        // orderChosen, which keeps a broken-off game apart from a chosen number.
        dialog.breakOff();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.orderReply(), kOrderReplyBrokenOff);
        QCOMPARE(chosen.count(), 0);
    }

    // The arrows move while the dialog waits and stop once a number is chosen (or the game broke off).
    void theArrowsMoveUntilTheChoice_data() {
        QTest::addColumn<int>("deal");
        QTest::addColumn<bool>("newButtons");
        QTest::addColumn<bool>("brokenOff");
        QTest::newRow("rising half, classic") << 3 << false << false;
        QTest::newRow("falling half, new buttons") << 12 << true << false;
        QTest::newRow("broken off") << 10 << false << true;
    }
    void theArrowsMoveUntilTheChoice() {
        QFETCH(int, deal);
        QFETCH(bool, newButtons);
        QFETCH(bool, brokenOff);
        TFormZakaz dialog(deal, nullptr, newButtons);
        dialog.show();
        QVERIFY(dialog.arrowsRunning());
        // The first QLabel child found is taken as the animated arrow.
        auto* arrow = dialog.findChildren<QLabel*>().first();
        const QImage first = arrow->pixmap().toImage();
        // QTRY_VERIFY keeps the event loop running until the picture differs, so a timer must
        // already be animating after show().
        QTRY_VERIFY(arrow->pixmap().toImage() != first);
        if (brokenOff)
            dialog.breakOff();
        else
            dialog.orderButton(0)->click();
        // This is checked at once, with no wait, so the animation must stop as part of the click
        // or the breakOff() call.
        QVERIFY(!dialog.arrowsRunning());
    }

    // The classic arrows travel the way they point: up in deals 1 to 8, down in 9 to 16.
    void theClassicArrowsTravelTheWayTheyPoint_data() {
        QTest::addColumn<bool>("up");
        QTest::newRow("up") << true;
        QTest::newRow("down") << false;
    }
    void theClassicArrowsTravelTheWayTheyPoint() {
        QFETCH(bool, up);
        // The height of the first row with ink.
        const auto top = [](const QImage& image) {
            // Rows are scanned from the top, and a pixel with alpha above 128 counts as ink; a
            // blank picture gives -1.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 128)
                        return y;
            return -1;
        };
        const int start = top(TFormZakaz::arrowPicture(up, false, 0));
        const int later = top(TFormZakaz::arrowPicture(up, false, TFormZakaz::kArrowFrames - 1));
        QVERIFY(start >= 0 && later >= 0);
        // For an up arrow, the first inked row of the last frame must lie above (a smaller y) that
        // of frame 0.
        QVERIFY2(up ? later < start : later > start, qPrintable(QString("%1 -> %2").arg(start).arg(later)));
        // The new look's arrows pulse in place instead: their middle stays where it is.
        const QImage small = TFormZakaz::arrowPicture(up, true, 0);
        const QImage big = TFormZakaz::arrowPicture(up, true, TFormZakaz::kArrowFrames / 2);
        // The middle frame's bigger arrow reaches higher than frame 0's smaller one, so its first
        // inked row is nearer the top.
        QVERIFY(top(small) > top(big));
    }

    void theButtonsFollowTheNewButtonsOption_data() {
        QTest::addColumn<bool>("newButtons");
        QTest::newRow("classic") << false;
        QTest::newRow("new buttons") << true;
    }
    void theButtonsFollowTheNewButtonsOption() {
        QFETCH(bool, newButtons);
        TFormZakaz dialog(5, nullptr, newButtons);
        // The "Nata" property of every button mirrors the newButtons flag, and this holds even
        // though the dialog is never shown.
        for (int order = 0; order <= 8; ++order)
            QCOMPARE(dialog.orderButton(order)->property("Nata").toBool(), newButtons);
    }

    // A window manager offers no border icons and cannot stretch it: asked to maximise, it keeps its size.
    void itHasOneSizeAndNoBorderIcons() {
        QWidget table;
        table.resize(1600, 900);
        table.show();
        TFormZakaz dialog(6, &table);
        const Qt::WindowFlags flags = dialog.windowFlags();
        for (const Qt::WindowType icon :
             {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
            QVERIFY(!flags.testFlag(icon));
        // CustomizeWindowHint makes the window manager use only the hints that are set, so the
        // missing minimize, maximize and close hints leave no icons.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        dialog.show();
        const QSize shown = dialog.size();
        QCOMPARE(shown.height(), 85);
        // A minimum size equal to the maximum size fixes the size, so neither showMaximized() nor
        // resize() can change it.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        dialog.showMaximized();
        QCOMPARE(dialog.size(), shown);
        dialog.resize(1600, 85);
        QCOMPARE(dialog.size(), shown);
        // Every button and the label stay inside it.
        for (int order = 0; order <= 8; ++order)
            QVERIFY(dialog.rect().contains(dialog.orderButton(order)->geometry()));
    }

    void itRelabelsWithTheLanguage() {
        TFormZakaz dialog(1);
        // The dialog already exists when the language changes, so its title must update after
        // construction.
        SetLanguage(lang::English);
        const QString english = dialog.windowTitle();
        SetLanguage(lang::Russian);
        QVERIFY(dialog.windowTitle() != english);
        QCOMPARE(dialog.windowTitle(), PhraseIn(478, lang::Russian));
        // The language is restored to English because it is shared by the rest of the run.
        SetLanguage(lang::English);
    }
};

QTEST_MAIN(TestOrderDialog)
#include "test_order_dialog.moc"
