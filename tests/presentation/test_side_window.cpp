// The side windows' looks: which heading a design gives with and without the window-graphics pack, and the
// purple design's background, moving icon and animation.
#include "i18n/phrases.h"
#include "pack_fixture.h"
#include "presentation/side_window.h"
#include "test_registry.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QMovie>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using Look = SideWindowDecor::Look;

namespace {

// A window as the side windows are built: a column of controls.
struct Window {
    QDialog dialog;
    QLabel* text = nullptr;
    Window() {
        dialog.setWindowTitle(QStringLiteral("Top Ten"));
        auto* column = new QVBoxLayout(&dialog);
        text = new QLabel(QStringLiteral("1. Eve"), &dialog);
        column->addWidget(text);
    }
};

enum class PackHolds { Nothing, Everything, NoBackground };

// A game folder with a window-graphics pack for the window "TopTen" (or none).
struct Folder {
    QTemporaryDir dir;
    explicit Folder(PackHolds holds) {
        if (holds == PackHolds::Nothing)
            return;
        test::PackFixture pack(packs::Pack::WindowGraphics);
        test::addWindowPictures(pack, QStringLiteral("TopTen"));
        pack.add(packs::ResourceKind::Gif, packs::animationName(1), test::loopingGif());
        if (holds == PackHolds::NoBackground)
            pack.remove(packs::ResourceKind::Jpeg, packs::formBackgroundName(u"TopTen"));
        QCOMPARE(pack.writeTo(dir.path()), QString());
    }
    SideWindowDesign design(bool packBackgrounds, int titleStyle, bool gifAnimation = true) const {
        return {packBackgrounds, titleStyle, gifAnimation, packs::PackLocator({dir.path()})};
    }
};

const SideWindowDecor::Pictures kTopTen{QStringLiteral("TopTen"), {}, 1};

} // namespace

Q_DECLARE_METATYPE(PackHolds)
Q_DECLARE_METATYPE(Look)

class TestSideWindow : public QObject {
    Q_OBJECT

private slots:
    void theDesignChoosesTheLook_data() {
        QTest::addColumn<bool>("packBackgrounds");
        QTest::addColumn<int>("titleStyle");
        QTest::addColumn<PackHolds>("holds");
        QTest::addColumn<Look>("look");
        QTest::addColumn<int>("headingHeight");
        QTest::newRow("aristocratic") << false << 2 << PackHolds::Everything << Look::Aristocratic << 64;
        QTest::newRow("concise") << false << 1 << PackHolds::Everything << Look::Concise << 48;
        QTest::newRow("ribbons") << false << 3 << PackHolds::Everything << Look::Ribbons << 90;
        QTest::newRow("purple") << true << 2 << PackHolds::Everything << Look::Pack << 90;
        // Whatever the design asks, a missing pack or picture gives the program's own heading.
        QTest::newRow("concise without the pack")
            << false << 1 << PackHolds::Nothing << Look::Aristocratic << 64;
        QTest::newRow("ribbons without the pack")
            << false << 3 << PackHolds::Nothing << Look::Aristocratic << 64;
        QTest::newRow("purple without the pack")
            << true << 2 << PackHolds::Nothing << Look::Aristocratic << 64;
        QTest::newRow("purple without its background")
            << true << 3 << PackHolds::NoBackground << Look::Aristocratic << 64;
    }
    void theDesignChoosesTheLook() {
        QFETCH(bool, packBackgrounds);
        QFETCH(int, titleStyle);
        QFETCH(PackHolds, holds);
        QFETCH(Look, look);
        QFETCH(int, headingHeight);
        Folder folder(holds);
        Window w;
        auto* decor = new SideWindowDecor(&w.dialog, kTopTen, folder.design(packBackgrounds, titleStyle));
        QCOMPARE(decor->look(), look);
        QCOMPARE(decor->heading()->pixmap().height(), headingHeight);
        // The heading and its red bar come first in the window's column, above its controls.
        auto* column = qobject_cast<QBoxLayout*>(w.dialog.layout());
        QCOMPARE(column->itemAt(0)->widget(), decor->header());
        w.dialog.show();
        QVERIFY(decor->bar()->geometry().bottom() < decor->header()->height());
        QVERIFY(decor->header()->geometry().bottom() < w.text->geometry().top());
        QCOMPARE(decor->icon() != nullptr, look == Look::Pack);
        QCOMPARE(decor->background().isNull(), look != Look::Pack);
    }

    // The program's own heading writes the caption in capitals, yellow over a dark red plate.
    void theOwnHeadingWritesTheCaption() {
        Folder folder(PackHolds::Nothing);
        Window w;
        auto* decor = new SideWindowDecor(&w.dialog, kTopTen, folder.design(false, 2));
        const QImage heading = decor->heading()->pixmap().toImage();
        int yellow = 0;
        for (int y = 0; y < heading.height(); ++y)
            for (int x = 0; x < heading.width(); ++x) {
                const QColor c = heading.pixelColor(x, y);
                yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80;
            }
        QVERIFY(yellow > 50);
        // A window that is narrower than the heading grows to hold it.
        w.dialog.show();
        QVERIFY(w.dialog.width() >= heading.width());
    }

    void thePurpleDesignMovesItsIconAndAnimation_data() {
        QTest::addColumn<bool>("gifAnimation");
        QTest::newRow("animations on") << true;
        QTest::newRow("animations off") << false;
    }
    void thePurpleDesignMovesItsIconAndAnimation() {
        QFETCH(bool, gifAnimation);
        Folder folder(PackHolds::Everything);
        Window w;
        auto* decor = new SideWindowDecor(&w.dialog, kTopTen, folder.design(true, 2, gifAnimation));
        w.dialog.show();
        QCOMPARE(decor->iconFrames(), 10);
        QCOMPARE(decor->icon()->pixmap().toImage().pixel(10, 10), test::fixtureColour(7, 0));
        // The icon strip runs round: the frames advance and wrap.
        QTRY_VERIFY(decor->iconFrame() == 9);
        QTRY_VERIFY(decor->iconFrame() == 0);
        QVERIFY(decor->animation());
        QCOMPARE(decor->animation()->movie()->state() == QMovie::Running, gifAnimation);
        // The form background lies under the window's controls.
        const QColor corner =
            w.dialog.grab().toImage().pixelColor(w.dialog.width() - 3, w.dialog.height() - 3);
        QVERIFY2(std::abs(corner.red() - 60) < 8 && std::abs(corner.green() - 20) < 8 &&
                     std::abs(corner.blue() - 90) < 8,
                 qPrintable(corner.name()));
    }

    // A new language letters the title in its words; the icon and the animation go on undisturbed.
    void theHeadingFollowsTheLanguage() {
        QTemporaryDir dir;
        test::PackFixture pack(packs::Pack::WindowGraphics);
        test::addWindowPictures(pack, QStringLiteral("TopTen"));
        pack.add(packs::ResourceKind::Gif, packs::animationName(1), test::loopingGif());
        pack.addPng(packs::titleOverlayName(u"TopTen", u"Rus"),
                    test::flatPicture(QSize(300, 100), qRgb(20, 200, 20)));
        QCOMPARE(pack.writeTo(dir.path()), QString());
        SetLanguage(lang::English);
        Window w;
        auto* decor =
            new SideWindowDecor(&w.dialog, kTopTen, {true, 2, true, packs::PackLocator({dir.path()})});
        w.dialog.show();
        const auto middle = [&] {
            const QImage heading = decor->heading()->pixmap().toImage();
            return QColor(heading.pixel(heading.width() / 2, heading.height() / 2));
        };
        QCOMPARE(middle().red(), 240);
        SetLanguage(lang::Russian);
        QCOMPARE(middle().green(), 200);
        QCOMPARE(decor->animation()->movie()->state(), QMovie::Running);
        // A language the pack has no title for keeps the last one.
        SetLanguage(lang::German);
        QCOMPARE(middle().green(), 200);
        SetLanguage(lang::English);
        QCOMPARE(middle().red(), 240);
    }
};

VEXLAR_REGISTER_TEST(TestSideWindow)
#include "test_side_window.moc"
