// The help pages and the about window: every language finds its pages, every link leads to a page that is
// there, and the help window follows the language.
#include "help/about_window.h"
#include "help/help_window.h"
#include "i18n/languages.h"
#include "i18n/phrases.h"
#include "presentation/splash.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

using namespace vexlar;

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetLanguage(lang::English); }

    void eachLanguageFindsItsPages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("folder");
        QTest::newRow("English") << int(lang::English) << ":/vexlar/help/en";
        QTest::newRow("Russian") << int(lang::Russian) << ":/vexlar/help/ru";
        // The languages without pages of their own read the English ones.
        QTest::newRow("German") << int(lang::German) << ":/vexlar/help/en";
        QTest::newRow("Chinese") << int(lang::Chinese) << ":/vexlar/help/en";
        QTest::newRow("Korean") << int(lang::Korean) << ":/vexlar/help/en";
    }
    void eachLanguageFindsItsPages() {
        QFETCH(int, language);
        QFETCH(QString, folder);
        QCOMPARE(helpFolder(language), folder);
    }

    // Both folders hold the same pages, and every link of a page leads to a page of its own folder.
    void everyLinkLeadsToAPage_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("en") << ":/vexlar/help/en";
        QTest::newRow("ru") << ":/vexlar/help/ru";
    }
    void everyLinkLeadsToAPage() {
        QFETCH(QString, folder);
        const QStringList pages = QDir(folder).entryList({"*.html"}, QDir::Files, QDir::Name);
        QCOMPARE(pages, QStringList({"index.html", "keys.html", "rules.html", "windows.html"}));
        const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
        for (const QString& page : pages) {
            QFile file(folder + '/' + page);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(file.readAll());
            QVERIFY2(html.contains("<h1>"), qPrintable(page));
            for (auto it = link.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(1);
                QVERIFY2(pages.contains(target), qPrintable(page + " -> " + target));
            }
        }
    }

    void theHelpWindowFollowsLinksAndTheLanguage() {
        SetLanguage(lang::Russian);
        TFormHelp help;
        QCOMPARE(help.windowTitle(), PhraseIn(27, lang::Russian));
        QCOMPARE(help.browser()->source().toString(), QString("qrc:/vexlar/help/ru/index.html"));
        QVERIFY(help.browser()->toPlainText().contains(QString::fromUtf8("Правила игры")));
        // A link within the pages.
        help.browser()->setSource(QUrl("rules.html"));
        QCOMPARE(help.browser()->source().fileName(), QString("rules.html"));
        QVERIFY(help.browser()->toPlainText().contains(QString::fromUtf8("бубны")));
        // Another language shows the same page in its own words, or in English.
        SetLanguage(lang::German);
        QCOMPARE(help.windowTitle(), PhraseIn(27, lang::German));
        QCOMPARE(help.browser()->source().toString(), QString("qrc:/vexlar/help/en/rules.html"));
        QVERIFY(help.browser()->toPlainText().contains("Diamonds are always trump"));
        help.browser()->backward();
        QVERIFY(!help.browser()->toPlainText().isEmpty());
    }

    void theAboutWindowNamesVersionLicenceAndSources() {
        SetLanguage(lang::Russian);
        TFormAbout about;
        QCOMPARE(about.windowTitle(), PhraseIn(29, lang::Russian));
        QVERIFY(about.title()->text().contains(QString::fromLatin1(kVersionText)));
        const QString text = about.credits()->toPlainText();
        for (const char* needed : {"GPL-3.0-or-later", "kdegames-card-data-kf5", "timgm6mb-soundfont",
                                   "espeak-ng", "famfamfam", "Larry Ewing"})
            QVERIFY2(text.contains(QLatin1String(needed)), needed);
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
