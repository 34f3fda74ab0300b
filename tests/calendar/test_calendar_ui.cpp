// The calendar's tiles from a small calendar pack, and the menu's two images taking turns.
//
// The fixture pack paints each picture one flat colour, so a pixel tells which picture a tile shows and
// where; its page has a transparent top-left corner, where the window's background must show.
#include "catalogue/calendar_names.h"
#include "extras/calendar/calendar_tiles.h"
#include "extras/calendar/menu_calendar.h"
#include "i18n/phrases.h"
#include "pack_fixture.h"
#include "test_registry.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

using namespace vexlar;
using namespace vexlar::calendar;

namespace {

constexpr QRgb kPage = qRgb(250, 250, 240);
constexpr QRgb kUnderLeft = qRgb(0, 90, 0);
constexpr QRgb kUnderRight = qRgb(0, 0, 90);

QRgb pictureColour(const QString& name) {
    return test::fixtureColour(int(qHash(name) % 100000));
}

// The page with its corner cut, every sign, every animal, and the holiday pictures named here.
QString writeCalendarPack(const QString& folder, const QStringList& holidays) {
    test::PackFixture pack{QString::fromLatin1(kCalendarPackFile)};
    QImage page = test::flatPicture(kTileSize, kPage).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            page.setPixel(x, y, qRgba(0, 0, 0, 0));
    pack.addPng(QString::fromLatin1(kTileBase), page);
    for (const char* sign : kZodiacPictures)
        pack.addPng(QString::fromLatin1(sign), test::flatPicture(kZodiacSize, pictureColour(sign)));
    for (const char* animal : kAnimalPictures)
        pack.addPng(QString::fromLatin1(animal), test::flatPicture(kPictureSize, pictureColour(animal)));
    for (const QString& name : holidays)
        pack.addPng(name, test::flatPicture(kPictureSize, pictureColour(name)));
    return pack.writeTo(folder);
}

QImage flat(QRgb colour) {
    return test::flatPicture(kTileSize, colour);
}

// The middle of the big picture and of the sign on a tile.
constexpr QPoint kPictureMiddle = kPictureAt + QPoint(kPictureSize.width() / 2, kPictureSize.height() / 2);
constexpr QPoint kSignMiddle = kZodiacAt + QPoint(kZodiacSize.width() / 2, kZodiacSize.height() / 2);

// Pixels in rows top..bottom whose colour passes `test`.
int countPixels(const QImage& image, int top, int bottom, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixelColor(x, y));
    return n;
}

bool reddish(QColor c) {
    return c.red() > 180 && c.green() < 120 && c.blue() < 120;
}
bool dark(QColor c) {
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}

} // namespace

class TestCalendarTiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Orthodox Easter's picture is left out.
        QCOMPARE(writeCalendarPack(m_dir.path(), {"R_RUSFLAG"}), QString());
    }

    // 12 April 2026: the date, the Horse, the day of cosmonautics and Orthodox Easter, whose picture the pack
    // lacks.
    void tilesOfADay() {
        const packs::PackLocator packs({m_dir.path()});
        const CalendarBuild build = BuildCalendar(packs, QDate(2026, 4, 12), lang::English, {"DejaVu Sans"},
                                                  flat(kUnderLeft), flat(kUnderRight));
        QVERIFY(build.ok);
        QCOMPARE(build.count(), 4);
        QStringList hints;
        for (const CalendarTile& tile : build.tiles) {
            hints << tile.hint;
            QCOMPARE(tile.image.size(), kTileSize);
        }
        QCOMPARE(hints, (QStringList{"Aries", "Year Of The Horse", "Day of cosmonautics (Russian Festival)",
                                     "Easter (The Orthodox holiday)"}));
        QCOMPARE(build.tiles[0].image.pixel(kSignMiddle), pictureColour("R_01"));
        QCOMPARE(build.tiles[1].image.pixel(kPictureMiddle), pictureColour("R_VOSHORS"));
        QCOMPARE(build.tiles[2].image.pixel(kPictureMiddle), pictureColour("R_RUSFLAG"));
        QCOMPARE(build.tiles[3].image.pixel(kPictureMiddle), kPage);
        // The page's free corner shows the window under the image that shows the tile.
        QCOMPARE(build.tiles[0].image.pixel(0, 0), kUnderLeft);
        for (int t = 1; t < build.count(); ++t)
            QCOMPARE(build.tiles[std::size_t(t)].image.pixel(0, 0), kUnderRight);
    }

    // The day number is red on Sundays and black on the other days.
    void sundaysInRed() {
        const packs::PackLocator packs({m_dir.path()});
        const auto numberPixels = [&](QDate date, bool (*test)(QColor)) {
            const CalendarBuild build = BuildCalendar(packs, date, lang::English, {"DejaVu Sans"}, {}, {});
            return countPixels(build.tiles[0].image, kDayNumberTop, kMonthNameTop - 1, test);
        };
        QVERIFY(numberPixels(QDate(2026, 4, 12), reddish) > 20);
        QCOMPARE(numberPixels(QDate(2026, 4, 12), dark), 0);
        QCOMPARE(numberPixels(QDate(2026, 4, 13), reddish), 0);
        QVERIFY(numberPixels(QDate(2026, 4, 13), dark) > 20);
    }

    // The longest month names still fit across the page.
    void monthNamesFit_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Spanish September") << int(lang::Spanish);
        QTest::newRow("Russian September") << int(lang::Russian);
    }
    void monthNamesFit() {
        QFETCH(int, language);
        const packs::PackLocator packs({m_dir.path()});
        for (const QDate date : {QDate(2026, 9, 1), QDate(2026, 11, 2)}) {
            // At 10 points these names are wider than the page: the text is made smaller until it fits.
            const CalendarBuild build =
                BuildCalendar(packs, date, language, {"DejaVu Sans", 0, 10}, flat(kUnderLeft), {});
            const QImage& tile = build.tiles[0].image;
            int ink = 0;
            for (int y = kMonthNameTop; y < kZodiacAt.y(); ++y)
                for (int x = 0; x < kTileSize.width(); ++x) {
                    if (!dark(tile.pixelColor(x, y)))
                        continue;
                    ++ink;
                    QVERIFY2(x >= 1 && x < kTileSize.width() - 1,
                             qPrintable(monthName(date.month(), language)));
                }
            QVERIFY(ink > 20);
        }
    }

    void missingPack() {
        QTemporaryDir empty;
        const CalendarBuild build =
            BuildCalendar(packs::PackLocator({empty.path()}), QDate(2026, 4, 12), lang::English, {}, {}, {});
        QVERIFY(!build.ok);
        QCOMPARE(build.count(), 0);
    }

private:
    QTemporaryDir m_dir;
};

class TestMenuCalendar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QCOMPARE(writeCalendarPack(m_dir.path(), {"R_RUSFLAG", "R_PASHA00"}), QString());
        m_background = QImage(760, 500, QImage::Format_RGB32);
        m_background.fill(kUnderLeft);
    }

    void init() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(760, 500);
        m_calendar = new MenuCalendar(m_window.get(), packs::PackLocator({m_dir.path()}));
        m_now = QDateTime(QDate(2026, 4, 12), QTime(10, 0));
        m_calendar->setClock([this] { return m_now; });
    }
    void cleanup() {
        SetLanguage(lang::English);
        m_window.reset();
    }

    // The date on the left; on the right the year, then each holiday, then the year again.
    void holidaysTakeTurns() {
        QVERIFY(show());
        QVERIFY(m_calendar->leftImage()->isVisibleTo(m_window.get()));
        QCOMPARE(m_calendar->leftImage()->geometry(), QRect(150, 95, 60, 100));
        QCOMPARE(m_calendar->rightImage()->geometry(), QRect(550, 95, 60, 100));
        QCOMPARE(m_calendar->leftImage()->toolTip(), "Aries");
        QVERIFY(m_calendar->timer().isActive());
        QCOMPARE(m_calendar->timer().interval(), 10000);
        QStringList turns{m_calendar->rightImage()->toolTip()};
        for (int i = 0; i < 3; ++i) {
            m_calendar->TimerCalTimer();
            turns << m_calendar->rightImage()->toolTip();
        }
        QCOMPARE(turns, (QStringList{"Year Of The Horse", "Day of cosmonautics (Russian Festival)",
                                     "Easter (The Orthodox holiday)", "Year Of The Horse"}));
        QCOMPARE(m_calendar->rightImage()->pixmap().toImage().pixel(kPictureMiddle),
                 pictureColour("R_VOSHORS"));
    }

    void aDayWithoutHolidays() {
        m_now = QDateTime(QDate(2026, 3, 3), QTime(12, 0));
        QVERIFY(show());
        for (int i = 0; i < 3; ++i) {
            m_calendar->TimerCalTimer();
            QCOMPARE(m_calendar->rightTile(), 2);
            QCOMPARE(m_calendar->rightImage()->toolTip(), "Year Of The Horse");
        }
    }

    // Past midnight the next turn shows the new day's tiles.
    void midnight() {
        m_now = QDateTime(QDate(2026, 4, 11), QTime(23, 59, 55));
        QVERIFY(show());
        QCOMPARE(m_calendar->tiles().count(), 2);
        m_calendar->TimerCalTimer();
        m_now = QDateTime(QDate(2026, 4, 12), QTime(0, 0, 5));
        m_calendar->TimerCalTimer();
        QCOMPARE(m_calendar->tiles().count(), 4);
        QCOMPARE(m_calendar->tiles().tiles[2].hint, "Day of cosmonautics (Russian Festival)");
        QCOMPARE(m_calendar->rightTile(), 2);
        m_calendar->TimerCalTimer();
        QCOMPARE(m_calendar->rightImage()->toolTip(), "Day of cosmonautics (Russian Festival)");
    }

    void hintsFollowTheLanguage() {
        QVERIFY(show());
        SetLanguage(lang::Russian);
        QCOMPARE(m_calendar->leftImage()->toolTip(), "Овен");
        QCOMPARE(m_calendar->rightImage()->toolTip(), "Год Лошади");
    }

    // Leaving the menu hides the images and stops the turns; a turn that comes late changes nothing.
    void hiddenWithTheMenu() {
        QVERIFY(show());
        m_calendar->hide();
        m_calendar->TimerCalTimer();
        QVERIFY(!m_calendar->leftImage()->isVisibleTo(m_window.get()));
        QVERIFY(!m_calendar->rightImage()->isVisibleTo(m_window.get()));
        QVERIFY(!m_calendar->timer().isActive());
        // Back in the menu, the turns start again from the year.
        QVERIFY(show());
        QCOMPARE(m_calendar->rightTile(), 2);
        QVERIFY(m_calendar->rightImage()->isVisibleTo(m_window.get()));
    }

    void missingPack() {
        QTemporaryDir empty;
        auto* calendar = new MenuCalendar(m_window.get(), packs::PackLocator({empty.path()}));
        QVERIFY(
            !calendar->show(QRect(150, 95, 60, 100), QRect(550, 95, 60, 100), m_background, "DejaVu Sans"));
        QVERIFY(!calendar->leftImage()->isVisibleTo(m_window.get()));
        QVERIFY(!calendar->rightImage()->isVisibleTo(m_window.get()));
        QVERIFY(!calendar->timer().isActive());
    }

private:
    bool show() {
        return m_calendar->show(QRect(150, 95, 60, 100), QRect(550, 95, 60, 100), m_background,
                                "DejaVu Sans");
    }

    QTemporaryDir m_dir;
    QImage m_background;
    std::unique_ptr<QWidget> m_window;
    MenuCalendar* m_calendar = nullptr;
    QDateTime m_now;
};

VEXLAR_REGISTER_TEST(TestCalendarTiles)
VEXLAR_REGISTER_TEST(TestMenuCalendar)
#include "test_calendar_ui.moc"
