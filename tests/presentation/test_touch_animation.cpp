// The touch animation: the ripple plays its frames centred on the point and goes; without the pack nothing
// happens.
#include "pack_fixture.h"
#include "presentation/touch_animation.h"
#include "test_registry.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;

namespace {

// A strip of `frames` 100 x 100 frames, frame k in its own flat colour.
QImage touchStrip(int frames) {
    QImage strip(100 * frames, 100, QImage::Format_ARGB32);
    for (int k = 0; k < frames; ++k)
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                strip.setPixel(k * 100 + x, y, test::fixtureColour(9, k));
    return strip;
}

} // namespace

class TestTouchAnimation : public QObject {
    Q_OBJECT

private slots:
    void theRipplePlaysCentredOnThePointAndGoes_data() {
        QTest::addColumn<int>("stripFrames");
        QTest::addColumn<int>("played");
        QTest::newRow("30 frames") << 30 << 30;
        QTest::newRow("a longer strip plays 30") << 40 << 30;
        QTest::newRow("a shorter strip plays what it has") << 12 << 12;
    }
    void theRipplePlaysCentredOnThePointAndGoes() {
        QFETCH(int, stripFrames);
        QFETCH(int, played);
        QTemporaryDir dir;
        test::PackFixture pack(packs::Pack::WindowGraphics);
        pack.addPng(QString::fromLatin1(packs::kTouchStrip), touchStrip(stripFrames));
        QCOMPARE(pack.writeTo(dir.path()), QString());

        TouchAnimation touch;
        QVERIFY(touch.load(packs::PackLocator({dir.path()})));
        touch.play(QPoint(300, 200));
        QVERIFY(touch.isPlaying());
        QWidget* surface = touch.surface();
        QVERIFY(surface && surface->isVisible());
        QCOMPARE(surface->geometry(), QRect(250, 150, 100, 100));
        const auto shown = [&] { return qobject_cast<QLabel*>(surface)->pixmap().toImage().pixel(50, 50); };
        QCOMPARE(shown(), test::fixtureColour(9, 0));
        // Every frame up to the last is shown, then the ripple goes and leaves nothing behind.
        QTRY_COMPARE(touch.frame(), played - 1);
        QCOMPARE(shown(), test::fixtureColour(9, played - 1));
        QTRY_VERIFY(!touch.isPlaying());
        QVERIFY(!surface->isVisible());

        // A second click plays again from the first frame, where it is.
        touch.play(QPoint(20, 30));
        QCOMPARE(surface->geometry().topLeft(), QPoint(-30, -20));
        QCOMPARE(touch.frame(), 0);
        QVERIFY(surface->isVisible());
    }

    void withoutThePackNothingHappens() {
        QTemporaryDir dir;
        TouchAnimation touch;
        QVERIFY(!touch.load(packs::PackLocator({dir.path()})));
        touch.play(QPoint(300, 200));
        QVERIFY(!touch.isPlaying());
        QVERIFY(!touch.surface());
    }
};

VEXLAR_REGISTER_TEST(TestTouchAnimation)
#include "test_touch_animation.moc"
