// The flight-speed window changes the speed as the slider moves and keeps it within 1 to 6.
#include "engine/ui/speed_window.h"

#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace vexlar;

class TestSpeedWindow : public QObject {
    Q_OBJECT

private slots:
    void sliderSetsTheSpeedAtOnce() {
        TFormSpeed window(4);
        QCOMPARE(window.speed(), 4);
        QSignalSpy changed(&window, &TFormSpeed::speedChanged);
        window.slider()->setValue(2);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toInt(), 2);
        window.slider()->setValue(9);
        QCOMPARE(window.speed(), 6);
        QCOMPARE(TFormSpeed(0).speed(), 1); // a stored speed out of range starts at the nearest end
    }
};

QTEST_MAIN(TestSpeedWindow)
#include "test_speed_window.moc"
