// The radio window against a small station list: the countries and their stations, tuning by choosing a
// station, the volume buttons at their bounds. No radio pack: the window draws its own stand-ins.

#include "catalogue/catalogue.h"
#include "extras/radio/radio.h"
#include "extras/radio/radio_files.h"
#include "extras/radio/ui/radio_window.h"
#include "presentation/skinned_button.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vexlar;
using namespace vexlar::radio;

namespace {

const QUrl kBase(QStringLiteral("http://127.0.0.1:25680"));

const QByteArray kList =
    "# two countries\r\n"
    "RUS RROSSII#VGTRK#Radio Rossii#Russian Federation#http://r.test/a.mp3#RRADIO_LOGO_RR\r\n"
    "RUS RMAYAK0#VGTRK#Mayak#Russian Federation#http://r.test/m.mp3#\r\n"
    "DE0 DDLF000#DLR#Deutschlandfunk#Deutschland#https://d.test/s.mp3#RRADIO_LOGO_DLF\r\n"
    "DE0 DSHORT0#DLR#Cut off\r\n";

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Radio> radio;

    explicit Fixture(const QByteArray& list, const QByteArray& settings = {}) {
        write(catalogue::kRadioListFile, list);
        if (!settings.isEmpty())
            write(kSettingsFileName, settings);
        radio = std::make_unique<Radio>(dir.path(), kBase);
        radio->checkAvailability(true, false, nullptr);
    }
    void write(const char* name, const QByteArray& bytes) {
        QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class TestRadioWindow : public QObject {
    Q_OBJECT

private slots:
    // The window opens on the stored country with the current station selected; another country lists its
    // own stations and, the current one not among them, tunes to its first. The line with too few fields
    // is left out; a station without a logo wears the fallback.
    void countriesAndStations() {
        Fixture f(kList,
                  "Mayak\r\nhttp://r.test/m.mp3\r\nRussian Federation\r\nRRADIO_LOGO_M\r\n0\r\n30\r\n0\r\n");
        TFormRadio window(*f.radio, RadioPictures(packs::PackLocator(QStringList{})));
        QCOMPARE(window.countries()->count(), 28);
        QCOMPARE(window.countries()->currentIndex(), 0);
        QCOMPARE(items(window.stations()), (QStringList{"Radio Rossii", "Mayak"}));
        QCOMPARE(window.stations()->currentIndex(), 1);
        QCOMPARE(f.radio->settings().url, QString("http://r.test/m.mp3")); // selecting it did not retune

        window.countries()->activated(16); // Deutschland
        QCOMPARE(f.radio->settings().countryChoice, 16);
        QCOMPARE(window.stationKeys(), QStringList{"DDLF000"});
        QCOMPARE(f.radio->settings().station, QString("Deutschlandfunk"));
        QCOMPARE(f.radio->settings().url, QString("https://d.test/s.mp3"));

        window.countries()->activated(0);
        window.stations()->setCurrentIndex(1);
        window.stations()->activated(1);
        QCOMPARE(f.radio->settings().station, QString("Mayak"));
        QCOMPARE(f.radio->settings().logo, QString(kFallbackLogo));
        QVERIFY(!f.radio->settings().playing);
    }

    // A list of comments only: an empty station list, and the radio stays tuned where it was.
    void commentsOnly() {
        Fixture f("# nothing yet\r\n# RUS RROSSII#V#R#R#http://r.test#L\r\n");
        const RadioSettings before = f.radio->settings();
        TFormRadio window(*f.radio, RadioPictures(packs::PackLocator(QStringList{})));
        QCOMPARE(window.stations()->count(), 0);
        QCOMPARE(f.radio->settings(), before);
    }

    // Plus stops at 100 and minus at 0: each button is disabled at its bound.
    void volumeButtons() {
        Fixture f(kList, "Mayak\r\nhttp://r.test/m.mp3\r\nRussian Federation\r\nL\r\n0\r\n90\r\n0\r\n");
        TFormRadio window(*f.radio, RadioPictures(packs::PackLocator(QStringList{})));
        QVERIFY(window.plusButton()->isEnabled());
        window.plusButton()->click();
        QCOMPARE(f.radio->settings().volume, 100);
        QVERIFY(!window.plusButton()->isEnabled());
        window.plusButton()->click();
        QCOMPARE(f.radio->settings().volume, 100);
        for (int i = 0; i < 12; ++i)
            window.minusButton()->click();
        QCOMPARE(f.radio->settings().volume, 0);
        QVERIFY(!window.minusButton()->isEnabled());
        QVERIFY(window.plusButton()->isEnabled());
    }
};

QTEST_MAIN(TestRadioWindow)
#include "test_radio_window.moc"
