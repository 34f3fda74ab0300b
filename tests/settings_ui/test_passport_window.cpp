// The passport window: the field checks with their lamps and the Ok button, the country code from the two
// lists, and the refusal to close while a field is invalid.
#include "i18n/phrases.h"
#include "presentation/skinned_button.h"
#include "settings/options.h"
#include "settings/ui/passport_window.h"
#include "test_registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace vexlar;

// Each test builds default Options, opens a TFormServerInfo over them, drives its widgets and then
// reads the same Options object back, so the window must write accepted values into the object it
// was constructed with. Nothing is written while a field fails; in that case the defaults
// "Incognito" and "Moscow" stay. The metatype declaration lets FieldCheck values travel through
// the QTest data columns and QFETCH. The country tests rely on the continent entry being one less
// than the code's first digit, and on the country entry being the code's three-digit number.
Q_DECLARE_METATYPE(vexlar::FieldCheck)

class TestPassportWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so lookups such as "Russia" and "Unknown" compare against
    // English texts.
    void init() { SetLanguage(lang::English); }

    void fields_data() {
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("city");
        // The lamp state of the nick field alone; Ok depends on the city as well, as the last two
        // rows show.
        QTest::addColumn<FieldCheck>("nickCheck");
        QTest::addColumn<bool>("okEnabled");
        QTest::newRow("latin") << "Ann_01"
                               << "Paris" << FieldCheck::Valid << true;
        // A partly valid nick still counts as passing: Ok is enabled and the nick is stored.
        QTest::newRow("cyrillic nick") << "Вера"
                                       << "Tver" << FieldCheck::PartlyValid << true;
        QTest::newRow("signs") << "a!(),-.@_"
                               << "St.Ives" << FieldCheck::Valid << true;
        QTest::newRow("one letter") << "A"
                                    << "Rome" << FieldCheck::Invalid << false;
        QTest::newRow("empty nick") << ""
                                    << "Rome" << FieldCheck::Invalid << false;
        QTest::newRow("blank inside") << "Mr X"
                                      << "Rome" << FieldCheck::Invalid << false;
        // The nick is valid, but a one-letter city keeps Ok off and keeps both fields out of the
        // settings.
        QTest::newRow("good nick, one-letter city") << "Boris"
                                                    << "X" << FieldCheck::Valid << false;
        // A star is not among the allowed signs, so the city fails while the nick lamp stays
        // Valid.
        QTest::newRow("good nick, city with a star") << "Boris"
                                                     << "Tver*" << FieldCheck::Valid << false;
    }

    // Every change is checked; only while both fields pass do the nick and city reach the settings.
    void fields() {
        QFETCH(QString, nick);
        QFETCH(QString, city);
        QFETCH(FieldCheck, nickCheck);
        QFETCH(bool, okEnabled);
        Options options = defaultOptions();
        TFormServerInfo window(options);
        // From an invalid nick, so that nothing passes before both fields are typed.
        window.nickField()->clear();
        window.cityField()->setText(city);
        // Setting the nick last makes it the edit that runs the final check, with the city already
        // in place.
        window.nickField()->setText(nick);
        QCOMPARE(window.nickCheck(), nickCheck);
        QCOMPARE(window.okButton()->isEnabled(), okEnabled);
        // When Ok stays off, the expected value is the default, which proves nothing leaked in
        // from the partial edits.
        QCOMPARE(options.nickname, okEnabled ? nick : QString("Incognito"));
        QCOMPARE(options.city, okEnabled ? city : QString("Moscow"));
    }

    // The fields keep to their lengths: twelve characters of nick, fifteen of city.
    void lengths() {
        Options options = defaultOptions();
        TFormServerInfo window(options);
        window.nickField()->clear();
        window.cityField()->clear();
        // Sixteen letters are typed one key at a time, as a user would type them, and the field
        // stops after the twelfth.
        QTest::keyClicks(window.nickField(), "abcdefghijklmnop");
        QCOMPARE(window.nickField()->text(), QString("abcdefghijkl"));
        // Twenty letters are typed and fifteen are kept.
        QTest::keyClicks(window.cityField(), "abcdefghijklmnopqrst");
        QCOMPARE(window.cityField()->text(), QString("abcdefghijklmno"));
    }

    // Africa, then country 12: the code 6-012 (the Congo Republic).
    void countryCode() {
        Options options = defaultOptions();
        TFormServerInfo window(options);
        // With default options the window opens on the first continent entry, with Russia chosen.
        QCOMPARE(window.continentList()->currentIndex(), 0);
        QCOMPARE(window.countryList()->currentText(), QString("Russia"));
        // Entry 5 stands for the code's digit 6; choosing a continent writes that continent's
        // country 000 at once.
        window.continentList()->setCurrentIndex(5);
        QCOMPARE(options.countryCode, QString("6-000"));
        // Entry 0 is "Unknown", so an entry's index equals its three-digit number, and index 12
        // gives "012" below.
        QCOMPARE(window.countryList()->count(), 55);
        QCOMPARE(window.countryList()->itemText(0), QString("Unknown"));
        window.countryList()->setCurrentIndex(12);
        QCOMPARE(options.countryCode, QString("6-012"));
        // The stored code parses back to the country named in the comment above, so the list and
        // the code table agree.
        QCOMPARE(CountryCode::parse(options.countryCode)->names().shortName, QString("Congo_Republic"));
        window.sexList()->setCurrentIndex(1);
        // Entry 1 of the sex list stores 'W'.
        QCOMPARE(options.gender, QChar('W'));
    }

    void storedCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("continentEntry");
        QTest::addColumn<QString>("country");
        // The continent digit 4 maps to entry 3, and country 000 is shown as "Unknown".
        QTest::newRow("unknown of South America") << "4-000" << 3 << "Unknown";
        QTest::newRow("USA") << "3-034" << 2 << "USA";
        // 3-036 has no entry, so the window falls back to the first continent and Russia, yet it
        // leaves the stored code as it was.
        QTest::newRow("outside the table") << "3-036" << 0 << "Russia";
    }

    void storedCode() {
        QFETCH(QString, code);
        QFETCH(int, continentEntry);
        QFETCH(QString, country);
        Options options = defaultOptions();
        options.countryCode = code;
        TFormServerInfo window(options);
        QCOMPARE(window.continentList()->currentIndex(), continentEntry);
        QCOMPARE(window.countryList()->currentText(), country);
        QCOMPARE(options.countryCode, code); // opening the window changes nothing
        // Whatever entry is chosen, including the fallback, it carries an icon.
        QVERIFY(!window.countryList()->itemIcon(window.countryList()->currentIndex()).isNull());
    }

    void refusesToClose_data() {
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("city");
        QTest::addColumn<bool>("closes");
        // objectName of the widget that should hold the focus after a refusal: Edit1 is the nick
        // field and Edit2 the city field; with both invalid the nick wins.
        QTest::addColumn<QString>("focused");
        QTest::newRow("both valid") << "Ann"
                                    << "Oslo" << true << "";
        QTest::newRow("nick invalid") << "A"
                                      << "Oslo" << false << "Edit1";
        QTest::newRow("city invalid") << "Ann"
                                      << "" << false << "Edit2";
        QTest::newRow("both invalid") << ""
                                      << "" << false << "Edit1";
    }

    // Ok, Escape and the frame all close the window only when the fields pass.
    void refusesToClose() {
        QFETCH(QString, nick);
        QFETCH(QString, city);
        QFETCH(bool, closes);
        QFETCH(QString, focused);
        Options options = defaultOptions();
        // 0 closes as Ok through done(Accepted), 1 closes by Escape, 2 closes as the frame would.
        // Each way gets a fresh window over the same options.
        for (const int way : {0, 1, 2}) {
            TFormServerInfo window(options);
            window.show();
            // The window must be active before setFocus takes effect, and before focusWidget can
            // be compared after a refusal.
            QVERIFY(QTest::qWaitForWindowActive(&window));
            window.nickField()->setText(nick);
            window.cityField()->setText(city);
            // Focus starts on the city, so a refusal for the nick shows that the window moved the
            // focus itself.
            window.cityField()->setFocus();
            if (way == 0)
                window.done(QDialog::Accepted);
            else if (way == 1)
                QTest::keyClick(&window, Qt::Key_Escape);
            else
                window.close();
            // A window that is still visible is one that refused to close.
            QCOMPARE(window.isVisible(), !closes);
            if (!closes)
                QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        }
    }

    void pictures() {
        // The man and the woman are told apart, and so are the three lamps.
        QVERIFY(sexPicture(u'M') != sexPicture(u'W'));
        // The sex picture is 16 by 16 pixels.
        QCOMPARE(sexPicture(u'M').size(), QSize(16, 16));
        QVERIFY(lampImage(FieldCheck::Invalid) != lampImage(FieldCheck::Valid));
        QVERIFY(lampImage(FieldCheck::PartlyValid) != lampImage(FieldCheck::Valid));
    }
};

VEXLAR_REGISTER_TEST(TestPassportWindow)
#include "test_passport_window.moc"
