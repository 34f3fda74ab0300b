#include "help_window.h"

#include "i18n/languages.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "presentation/dialog_buttons.h"

#include <QDir>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vexlar {

namespace {

constexpr char kHelpRoot[] = ":/vexlar/help/";
constexpr char kIndexPage[] = "index.html";

} // namespace

QString helpFolder(int language) {
    const QString russian = QLatin1String(kHelpRoot) + QLatin1String("ru");
    if (language == lang::Russian && QDir(russian).exists())
        return russian;
    return QLatin1String(kHelpRoot) + QLatin1String("en");
}

TFormHelp::TFormHelp(QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    m_contents = dialogButton(QStringLiteral("<<"), this);
    m_back = dialogButton(QStringLiteral("<"), this);
    m_back->setMinimumWidth(50);
    m_contents->setMinimumWidth(50);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_contents, &QPushButton::clicked, this, [this] { showPage(QLatin1String(kIndexPage)); });
    m_back->setEnabled(false);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_browser, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_contents);
    row->addWidget(m_back);
    row->addStretch(1);
    column->addLayout(row);
    addOkButton(this, row);
    resize(640, 560);

    relabel();
    showPage(QLatin1String(kIndexPage));
    // The pages follow the language: the open page is shown again from the new language's folder.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, [this] {
        relabel();
        showPage(m_browser->source().fileName());
    });
}

void TFormHelp::relabel() {
    setWindowTitle(Phrase(phrase_row::help));
}

void TFormHelp::showPage(const QString& page) {
    const QString folder = helpFolder(Language());
    m_browser->setSearchPaths({folder});
    // ":/vexlar/help/en" is "qrc:/vexlar/help/en" as an address; the pages' links are relative to it.
    m_browser->setSource(QUrl(QLatin1String("qrc") + folder + QLatin1Char('/') +
                              (page.isEmpty() ? QLatin1String(kIndexPage) : page)));
}

} // namespace vexlar
