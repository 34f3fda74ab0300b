// The flight-speed window changes the speed as the slider moves and keeps it within 1 to 6.
#include "table_ui/speed_window.h"

#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <vector>

namespace {

// The middles of the runs of columns in `rows` of `image` that hold a pixel unlike `background`.
std::vector<int> inkColumns(const QImage& image, int top, int bottom, QRgb background) {
    std::vector<int> middles;
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        bool ink = false;
        for (int y = top; x < image.width() && y <= bottom && !ink; ++y)
            ink = image.pixel(x, y) != background;
        if (ink && start < 0)
            start = x;
        if (!ink && start >= 0) {
            middles.push_back((start + x - 1) / 2);
            start = -1;
        }
    }
    return middles;
}

} // namespace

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

    // The numbers 1 to 6 stand each under its own tick mark, at the window's width and at a wider one.
    void theNumbersStandUnderTheirMarks_data() {
        QTest::addColumn<int>("extraWidth");
        QTest::newRow("as opened") << 0;
        QTest::newRow("wider") << 250;
    }
    void theNumbersStandUnderTheirMarks() {
        QFETCH(int, extraWidth);
        TFormSpeed window(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSlider* slider = window.slider();
        const int width = slider->width() + extraWidth;
        slider->setFixedWidth(width);
        QTRY_COMPARE(slider->width(), width);
        // The window from the slider's top down, across the slider's width.
        const QRect area(slider->x(), slider->y(), slider->width(), window.height() - slider->y());
        const QImage image = window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = image.pixel(0, 0);
        // The marks: the first row with five or six runs of ink (the handle at 1 may hide the first mark).
        std::vector<int> marks;
        int y = 0;
        for (; y < image.height() && marks.empty(); ++y)
            if (const std::vector<int> found = inkColumns(image, y, y, background);
                found.size() >= 5 && found.size() <= 6)
                marks = found;
        // The numbers: the first band of ink under the marks, down to the first empty row after it.
        while (y < image.height() && inkColumns(image, y, y, background).empty() == false)
            ++y;
        while (y < image.height() && inkColumns(image, y, y, background).empty())
            ++y;
        int bottom = y;
        while (bottom + 1 < image.height() && !inkColumns(image, bottom + 1, bottom + 1, background).empty())
            ++bottom;
        const std::vector<int> digits = inkColumns(image, y, bottom, background);
        QCOMPARE(digits.size(), std::size_t(6));
        QVERIFY2(marks.size() >= 5, "no row of tick marks");
        // Compare from the right: the handle may hide the first mark.
        for (std::size_t i = 1; i <= marks.size(); ++i)
            QVERIFY2(std::abs(digits[digits.size() - i] - marks[marks.size() - i]) <= 2,
                     qPrintable(QString("number %1 at %2, its mark at %3")
                                    .arg(7 - int(i))
                                    .arg(digits[digits.size() - i])
                                    .arg(marks[marks.size() - i])));
    }
};

QTEST_MAIN(TestSpeedWindow)
#include "test_speed_window.moc"
