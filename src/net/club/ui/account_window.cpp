#include "net/club/ui/account_window.h"

#include "i18n/countries.h"
#include "i18n/languages.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/club/ui/club_pictures.h"
#include "net/club/ui/details_window.h"
#include "net/club/user_file.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"
#include "presentation/skinned_button.h"
#include "settings/ui/flags/flags.h"
#include "settings/ui/passport_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vexlar::club {

namespace {

constexpr int kLampSize = 24;
constexpr int kFieldWidth = 200;
constexpr int kMinimumTabsWidth = 640; // the six tabs' titles side by side in every language

QChar sexOfEntry(int entry) {
    return entry == 1 ? u'W' : u'M';
}

QLabel* lampLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setFixedSize(kLampSize, kLampSize);
    return l;
}

void setLamp(QLabel* lamp, FieldCheck check) {
    lamp->setPixmap(QPixmap::fromImage(lampImage(check, kLampSize)));
    lamp->setToolTip(lampPicture(check).toString());
}

// A rating as the club shows it: two decimals.
QString ratingText(double rating) {
    return QString::number(rating, 'f', 2);
}

// The leader's card: the field's text and whether a click opens it in the browser.
struct CardField {
    int phraseRow;
    QString service::TInfo14::*field;
    bool web;
};
const std::array<CardField, 14> kCardFields{{
    {phrase_row::firstName, &service::TInfo14::Name1, false},
    {phrase_row::lastName, &service::TInfo14::Name2, false},
    {phrase_row::aboutMe, &service::TInfo14::About, false},
    {phrase_row::telephone, &service::TInfo14::Telephone, false},
    {phrase_row::eMail, &service::TInfo14::EMailO, false},
    {phrase_row::skype, &service::TInfo14::Skype, false},
    {phrase_row::webSite, &service::TInfo14::WebSite, true},
    {phrase_row::odnoklassniki, &service::TInfo14::OK, true},
    {phrase_row::vkontakte, &service::TInfo14::VK, true},
    {phrase_row::telegram, &service::TInfo14::Telegram, false},
    {phrase_row::facebook, &service::TInfo14::FaceBook, true},
    {phrase_row::twitter, &service::TInfo14::Twitter, true},
    {phrase_row::instagram, &service::TInfo14::Instagramm, true},
    {phrase_row::youtube, &service::TInfo14::YouTube, true},
}};

// A web field as typed by its owner: "vk.com/ann" opens as "https://vk.com/ann". Only http and https
// addresses are opened.
std::optional<QUrl> webAddress(const QString& text) {
    QUrl url = QUrl::fromUserInput(text.trimmed());
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return std::nullopt;
    return url;
}

} // namespace

TFAcc1::TFAcc1(ClubAccount& account, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_account(account) {
    setObjectName(QStringLiteral("FAcc1"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    column->addWidget(m_tabs);
    m_tabs->setMinimumWidth(kMinimumTabsWidth);
    buildAccountTab();
    buildResultsTab();
    buildTopTenTab();
    buildQivsTab();
    buildPhotoTab();
    buildLeaderTab();

    connect(&m_account, &ClubAccount::changed, this, &TFAcc1::showAccount);
    connect(&m_account, &ClubAccount::busyChanged, this, &TFAcc1::busyChanged);
    connect(&m_account, &ClubAccount::message, this, &TFAcc1::showMessage);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFAcc1::relabel);
    relabel();
    fieldsEdited();
    m_account.refresh();
    SideWindowDecor::dress(this, {QStringLiteral("Acc1"), {}, -1});
}

TFAcc1::~TFAcc1() {
    m_account.dropWindowReplies();
}

void TFAcc1::buildAccountTab() {
    auto* page = new QWidget(m_tabs);
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    const auto edit = [page](const char* name, int maxLength) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        e->setFixedWidth(kFieldWidth);
        return e;
    };
    m_nick = edit("Edit1", accountFieldMaxLength(AccountField::Nick));
    m_password = edit("Edit2", accountFieldMaxLength(AccountField::Password));
    m_countryName = edit("Edit3", 40);
    m_countryName->setReadOnly(true);
    m_city = edit("Edit4", accountFieldMaxLength(AccountField::City));
    m_email = edit("Edit5", accountFieldMaxLength(AccountField::EMail));
    m_nickLamp = lampLabel(page);
    m_passwordLamp = lampLabel(page);
    m_cityLamp = lampLabel(page);
    m_emailLamp = lampLabel(page);
    const auto combo = [page](const char* name) {
        auto* c = new QComboBox(page);
        c->setObjectName(QLatin1String(name));
        c->setFixedWidth(kFieldWidth);
        return c;
    };
    m_continent = combo("ComboBox1");
    m_country = combo("ComboBox2");
    m_country->setIconSize(flags::kSmallFlagSize);
    m_country->setMaxVisibleItems(16);
    m_sex = combo("ComboBox3");
    for (int c = 1; c <= kContinentCount; ++c)
        m_continent->addItem(QString());
    for (const QChar sex : {u'M', u'W'})
        m_sex->addItem(QIcon(QPixmap::fromImage(sexPicture(sex, 16))), QString());

    const QList<QWidget*> fields{m_nick,        m_password, m_continent, m_country,
                                 m_countryName, m_city,     m_email,     m_sex};
    const QList<QLabel*> lamps{m_nickLamp, m_passwordLamp, nullptr,     nullptr,
                               nullptr,    m_cityLamp,     m_emailLamp, nullptr};
    for (int row = 0; row < fields.size(); ++row) {
        auto* label = new QLabel(page);
        m_accountLabels << label;
        label->setBuddy(fields[row]);
        grid->addWidget(label, row, 0);
        grid->addWidget(fields[row], row, 1);
        if (lamps[row])
            grid->addWidget(lamps[row], row, 2, Qt::AlignCenter);
    }
    m_hidePassword = new QCheckBox(page);
    m_hidePassword->setObjectName(QStringLiteral("CheckBox1"));
    m_hidePassword->setChecked(true);
    m_playRating = new QCheckBox(page);
    m_playRating->setObjectName(QStringLiteral("CheckBox2"));
    m_playRating->setChecked(m_account.state() == AccountState::PlayingForRating);
    grid->addWidget(m_hidePassword, int(fields.size()), 0, 1, 3);
    grid->addWidget(m_playRating, int(fields.size()) + 1, 0, 1, 3);

    auto* buttons = new QGridLayout;
    const auto button = [page](const char* name) {
        auto* b = dialogButton(QString(), page);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_create = button("Button1");
    m_logIn = button("Button2");
    m_remember = button("Button3");
    m_forget = button("Button4");
    buttons->addWidget(m_create, 0, 0);
    buttons->addWidget(m_logIn, 0, 1);
    buttons->addWidget(m_remember, 1, 0);
    buttons->addWidget(m_forget, 1, 1);
    grid->addLayout(buttons, int(fields.size()) + 2, 0, 1, 3);
    m_members = new QLabel(page);
    grid->addWidget(m_members, int(fields.size()) + 3, 0, 1, 3);
    grid->setRowStretch(int(fields.size()) + 4, 1);
    m_tabs->addTab(page, QString());

    // The fields as the account holds them: a logged-out account shows the defaults of a new one.
    const service::TQivUser& user = m_account.user();
    const CountryCode code = CountryCode::parse(user.Country2).value_or(CountryCode::defaultCode());
    m_filling = true;
    m_continent->setCurrentIndex(code.continent() - 1);
    fillCountries(code.continent());
    m_country->setCurrentIndex(code.index());
    m_countryName->setText(code.names().english);
    m_sex->setCurrentIndex(user.Sex == u'W' ? 1 : 0);
    m_nick->setText(user.Nick);
    m_password->setText(user.Pw);
    m_city->setText(user.City == u"#" ? QString() : user.City);
    m_email->setText(user.EMail == u"#" ? QString() : user.EMail);
    m_password->setEchoMode(QLineEdit::Password);
    m_filling = false;

    for (QLineEdit* e : {m_nick, m_password, m_city, m_email})
        connect(e, &QLineEdit::textChanged, this, &TFAcc1::fieldsEdited);
    connect(m_continent, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (m_filling || entry < 0)
            return;
        fillCountries(entry + 1);
        m_country->setCurrentIndex(0);
        fieldsEdited();
    });
    connect(m_country, &QComboBox::currentIndexChanged, this, [this] { fieldsEdited(); });
    connect(m_sex, &QComboBox::currentIndexChanged, this, [this] { fieldsEdited(); });
    connect(m_hidePassword, &QCheckBox::toggled, this,
            [this](bool hide) { m_password->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal); });
    m_password->setEchoMode(QLineEdit::Password);
    connect(m_playRating, &QCheckBox::toggled, this, [this](bool play) { m_account.setPlayForRating(play); });
    connect(m_create, &QPushButton::clicked, this,
            [this] { m_account.createAccount(m_playRating->isChecked()); });
    connect(m_logIn, &QPushButton::clicked, this, &TFAcc1::logInOrOut);
    connect(m_remember, &QPushButton::clicked, this, [this] {
        if (!m_account.writeUserFile())
            showMessage(Phrase(phrase_row::diskWriteError));
    });
    connect(m_forget, &QPushButton::clicked, this, [this] { m_account.deleteUserFile(); });
}

void TFAcc1::fillCountries(int continent) {
    const bool filling = m_filling;
    m_filling = true;
    fillCountryList(*m_country, continent);
    m_filling = filling;
}

// Every change checks the four typed fields, lights their lamps, enables the buttons and stores the fields
// into the account record.
void TFAcc1::fieldsEdited() {
    if (m_filling)
        return;
    const AccountFieldChecks checks =
        checkAccountFields(m_nick->text(), m_password->text(), m_city->text(), m_email->text());
    setLamp(m_nickLamp, checks.nick);
    setLamp(m_passwordLamp, checks.password);
    setLamp(m_cityLamp, checks.city);
    setLamp(m_emailLamp, checks.email);
    service::TQivUser fields = m_account.user();
    fields.Nick = m_nick->text();
    fields.Pw = m_password->text();
    fields.City = m_city->text();
    fields.EMail = m_email->text();
    fields.Sex = sexOfEntry(m_sex->currentIndex());
    if (const auto code =
            CountryCode::of(m_continent->currentIndex() + 1, std::max(0, m_country->currentIndex()))) {
        fields.Country2 = code->toString();
        fields.Country1 = code->names().shortName;
        m_countryName->setText(code->names().english);
    }
    m_account.setFields(fields);
    busyChanged(m_account.busy());
}

void TFAcc1::busyChanged(bool busy) {
    const AccountFieldChecks checks =
        checkAccountFields(m_nick->text(), m_password->text(), m_city->text(), m_email->text());
    const AccountButtons buttons = accountButtons(m_account.state(), checks);
    const bool in = m_account.loggedIn();
    m_create->setEnabled(!busy && buttons.create);
    m_logIn->setEnabled(!busy && buttons.logInOut);
    m_remember->setEnabled(!busy && in && !m_account.userFileExists());
    m_forget->setEnabled(!busy && m_account.userFileExists());
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_nick, m_password, m_city, m_email, m_continent, m_country, m_sex})
        w->setEnabled(!in);
    m_refreshResults->setEnabled(!busy && in);
    m_refreshTopTen->setEnabled(!busy);
    m_topUp->setEnabled(!busy && in);
    m_transfer->setEnabled(!busy && in);
    m_refreshQivs->setEnabled(!busy && in);
    m_refreshPhoto->setEnabled(!busy && in);
    m_details->setEnabled(!busy && in);
    if (busy && !QApplication::overrideCursor())
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!busy)
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

void TFAcc1::logInOrOut() {
    if (m_account.loggedIn())
        m_account.logOut();
    else
        m_account.logIn(m_nick->text(), m_password->text(), m_playRating->isChecked());
}

void TFAcc1::buildResultsTab() {
    auto* page = new QWidget(m_tabs);
    auto* column = new QVBoxLayout(page);
    m_resultsGrid = new QGridLayout;
    m_resultsGrid->setHorizontalSpacing(24);
    m_resultsGrid->setVerticalSpacing(6);
    for (int row = 0; row < 10; ++row) {
        auto* name = new QLabel(page);
        auto* value = new QLabel(page);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_resultNames << name;
        m_resultValues << value;
        m_resultsGrid->addWidget(name, row, 0);
        m_resultsGrid->addWidget(value, row, 1);
    }
    QFont bold = m_resultNames[0]->font();
    bold.setBold(true);
    m_resultNames[0]->setFont(bold);
    m_resultValues[0]->setFont(bold);
    column->addLayout(m_resultsGrid);
    column->addStretch(1);
    m_refreshResults = dialogButton(QString(), page);
    m_refreshResults->setObjectName(QStringLiteral("ButtonRef2"));
    column->addWidget(m_refreshResults, 0, Qt::AlignCenter);
    connect(m_refreshResults, &QPushButton::clicked, this, [this] { m_account.refreshGameRecord(); });
    m_tabs->addTab(page, QString());
}

void TFAcc1::buildTopTenTab() {
    auto* page = new QWidget(m_tabs);
    auto* column = new QVBoxLayout(page);
    m_topTen = new QTableWidget(10, 5, page);
    m_topTen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_topTen->setSelectionMode(QAbstractItemView::NoSelection);
    m_topTen->verticalHeader()->setVisible(true);
    m_topTen->horizontalHeader()->setStretchLastSection(true);
    m_topTen->setIconSize(flags::kSmallFlagSize);
    column->addWidget(m_topTen);
    m_refreshTopTen = dialogButton(QString(), page);
    m_refreshTopTen->setObjectName(QStringLiteral("ButtonRef3"));
    column->addWidget(m_refreshTopTen, 0, Qt::AlignCenter);
    connect(m_refreshTopTen, &QPushButton::clicked, this, [this] { m_account.refreshTopTen(); });
    m_tabs->addTab(page, QString());
}

void TFAcc1::buildQivsTab() {
    auto* page = new QWidget(m_tabs);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(10);
    m_balance = new QLabel(page);
    QFont big = m_balance->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_balance->setFont(big);
    m_topUp = dialogButton(QString(), page);
    m_topUp->setObjectName(QStringLiteral("ButtonQivsAddMe"));
    m_recipientLabel = new QLabel(page);
    m_recipient = new QLineEdit(page);
    m_recipient->setObjectName(QStringLiteral("EditQivsAddUs"));
    m_recipient->setMaxLength(accountFieldMaxLength(AccountField::Nick));
    m_recipient->setFixedWidth(kFieldWidth);
    m_amountLabel = new QLabel(page);
    m_amount = new QSpinBox(page);
    m_amount->setObjectName(QStringLiteral("SpinQivsAddUs"));
    m_amount->setRange(0, 1000000);
    m_amount->setFixedWidth(kFieldWidth);
    m_transfer = dialogButton(QString(), page);
    m_transfer->setObjectName(QStringLiteral("ButtonQivsAddUs"));
    m_refreshQivs = dialogButton(QString(), page);
    m_refreshQivs->setObjectName(QStringLiteral("ButtonRef4"));
    grid->addWidget(m_balance, 0, 0, 1, 2);
    grid->addWidget(m_topUp, 1, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_recipientLabel, 2, 0);
    grid->addWidget(m_recipient, 2, 1);
    grid->addWidget(m_amountLabel, 3, 0);
    grid->addWidget(m_amount, 3, 1);
    grid->addWidget(m_transfer, 4, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(5, 1);
    grid->addWidget(m_refreshQivs, 6, 0, 1, 2, Qt::AlignCenter);
    connect(m_topUp, &QPushButton::clicked, this, &TFAcc1::topUpQivs);
    connect(m_transfer, &QPushButton::clicked, this, &TFAcc1::askTransfer);
    connect(m_refreshQivs, &QPushButton::clicked, this, [this] { m_account.refreshQivs(); });
    m_tabs->addTab(page, QString());
}

void TFAcc1::buildPhotoTab() {
    auto* page = new QWidget(m_tabs);
    auto* column = new QVBoxLayout(page);
    m_photo = new QLabel(page);
    m_photo->setFixedSize(kFrameSize, kFrameSize);
    column->addWidget(m_photo, 0, Qt::AlignCenter);
    auto* row = new QHBoxLayout;
    m_refreshPhoto = dialogButton(QString(), page);
    m_refreshPhoto->setObjectName(QStringLiteral("ButtonAva1"));
    m_details = dialogButton(QString(), page);
    row->addWidget(m_refreshPhoto);
    row->addWidget(m_details);
    column->addLayout(row);
    column->addStretch(1);
    connect(m_refreshPhoto, &QPushButton::clicked, this, [this] { m_account.refreshPhotos(); });
    connect(m_details, &QPushButton::clicked, this, [this] {
        auto* details = new TFAcc2(m_account, this);
        details->setAttribute(Qt::WA_DeleteOnClose);
        connect(details, &TFAcc2::messageWanted, this, &TFAcc1::showMessage);
        details->open();
    });
    m_tabs->addTab(page, QString());
}

void TFAcc1::buildLeaderTab() {
    auto* page = new QWidget(m_tabs);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    m_leaderName = new QLabel(page);
    QFont bold = m_leaderName->font();
    bold.setBold(true);
    m_leaderName->setFont(bold);
    m_leaderPhoto = new QLabel(page);
    m_leaderPhoto->setFixedSize(kFrameSize, kFrameSize);
    grid->addWidget(m_leaderName, 0, 0, 1, 2);
    grid->addWidget(m_leaderPhoto, 1, 1, 8, 1, Qt::AlignTop);
    for (int f = 0; f < int(kCardFields.size()); ++f) {
        auto* field = new QToolButton(page);
        field->setIcon(QIcon(QPixmap::fromImage(contactIcon(f))));
        field->setIconSize(QSize(kContactIconSize, kContactIconSize));
        field->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        field->setAutoRaise(true);
        field->setCursor(Qt::PointingHandCursor);
        field->setMinimumWidth(300);
        m_leaderFields << field;
        grid->addWidget(field, f + 1, 0);
        connect(field, &QToolButton::clicked, this, [this, f] {
            const CardField& card = kCardFields[std::size_t(f)];
            const QString text = m_account.leaderInfo().*card.field;
            if (text.trimmed().isEmpty())
                return;
            if (card.web) {
                if (const auto url = webAddress(text))
                    QDesktopServices::openUrl(*url);
                return;
            }
            QGuiApplication::clipboard()->setText(text);
            showMessage(Phrase(phrase_row::copiedToClipboard));
        });
    }
    grid->setRowStretch(int(kCardFields.size()) + 1, 1);
    m_tabs->addTab(page, QString());
}

void TFAcc1::relabel() {
    setWindowTitle(Phrase(phrase_row::accountWindow));
    const std::array<int, kTabs> tabRows{phrase_row::accountTabData, phrase_row::accountTabResults,
                                         phrase_row::clubTopTen,     phrase_row::qivs,
                                         phrase_row::photo,          phrase_row::clubLeader};
    for (int t = 0; t < kTabs; ++t)
        m_tabs->setTabText(t, Phrase(tabRows[std::size_t(t)]));
    const std::array<int, 8> labelRows{phrase_row::nick,    phrase_row::password, phrase_row::continent,
                                       phrase_row::country, phrase_row::country,  phrase_row::city,
                                       phrase_row::eMail,   phrase_row::sex};
    for (int l = 0; l < m_accountLabels.size(); ++l)
        m_accountLabels[l]->setText(Phrase(labelRows[std::size_t(l)]));
    m_accountLabels[4]->clear(); // the country's name stands under its list
    for (int c = 0; c < kContinentCount; ++c)
        m_continent->setItemText(c, Phrase(phrase_row::europe + c));
    m_sex->setItemText(0, Phrase(phrase_row::man));
    m_sex->setItemText(1, Phrase(phrase_row::woman));
    m_hidePassword->setText(Phrase(phrase_row::hidePassword));
    m_playRating->setText(Phrase(phrase_row::playGlobalRating));
    m_create->setText(Phrase(phrase_row::createAccount));
    m_remember->setText(Phrase(phrase_row::rememberMe));
    m_forget->setText(Phrase(phrase_row::forgetMe));
    const QString refresh = Phrase(phrase_row::refresh);
    for (TQivCardsButton* b : {m_refreshResults, m_refreshTopTen, m_refreshQivs, m_refreshPhoto})
        b->setText(refresh);
    m_topUp->setText(Phrase(phrase_row::refill));
    m_transfer->setText(Phrase(phrase_row::transferQivs));
    m_recipientLabel->setText(Phrase(phrase_row::clubMember));
    m_amountLabel->setText(Phrase(phrase_row::amount));
    m_details->setText(Phrase(phrase_row::myDetails));
    m_topTen->setHorizontalHeaderLabels({Phrase(phrase_row::nick), Phrase(phrase_row::city),
                                         Phrase(phrase_row::country), Phrase(phrase_row::sex),
                                         Phrase(phrase_row::accountRating)});
    showAccount();
}

// Everything the account holds, as it stands now.
void TFAcc1::showAccount() {
    const bool in = m_account.loggedIn();
    const service::TQivUser& user = m_account.user();
    m_logIn->setText(Phrase(in ? phrase_row::logOut : phrase_row::logIn));
    {
        const QSignalBlocker blocker(m_playRating);
        m_playRating->setChecked(m_account.state() == AccountState::PlayingForRating ||
                                 (!in && m_playRating->isChecked()));
    }
    m_members->setText(m_account.memberCount() >= 0
                           ? Phrase(phrase_row::clubMembers) + QString::number(m_account.memberCount())
                           : QString());

    // Tab 2: the own results, "No Connect" when the record could not be read.
    const std::array<int, 10> resultRows{phrase_row::accountGame,   phrase_row::accountPlayer,
                                         phrase_row::accountRating, phrase_row::accountPlace,
                                         phrase_row::playedGames,   phrase_row::myBestScore,
                                         phrase_row::playedCycles,  phrase_row::currentDeal,
                                         phrase_row::accountScore,  -1};
    for (int r = 0; r < 10; ++r) {
        m_resultNames[r]->setText(resultRows[std::size_t(r)] >= 0 ? Phrase(resultRows[std::size_t(r)])
                                                                  : QString());
        m_resultValues[r]->clear();
    }
    m_resultValues[0]->setText(languageEntry(Language()).productTitle.toString());
    if (in) {
        m_resultValues[1]->setText(user.Nick);
        if (const auto& game = m_account.gameRecord()) {
            m_resultValues[2]->setText(ratingText(game->Rating));
            m_resultValues[3]->setText(m_account.ratingPlace() > 0 ? QString::number(m_account.ratingPlace())
                                                                   : QStringLiteral("-"));
            m_resultValues[4]->setText(QString::number(game->Kon));
            m_resultValues[5]->setText(QString::number(game->Best));
            m_resultValues[6]->setText(QString::number(game->Sessions));
            m_resultValues[7]->setText(QString::number(game->KonL));
            m_resultValues[8]->setText(QString::number(game->Score));
        } else {
            m_resultValues[2]->setText(noConnectText());
        }
    }

    // Tab 3: the club's top ten.
    const auto& top = m_account.topTen();
    for (int r = 0; r < 10; ++r) {
        const service::TQivTop10 line = top ? (*top)[std::size_t(r)] : service::TQivTop10{};
        const bool used = !line.Nick.isEmpty();
        const auto code = CountryCode::parse(line.Country);
        auto* nick = new QTableWidgetItem(used ? line.Nick : QString());
        auto* city = new QTableWidgetItem(used ? line.City : QString());
        auto* country = new QTableWidgetItem(used && code ? code->names().english : QString());
        if (used && code)
            country->setIcon(QIcon(QPixmap::fromImage(flags::countryFlag(*code))));
        auto* sex = new QTableWidgetItem;
        if (used)
            sex->setIcon(QIcon(QPixmap::fromImage(sexPicture(line.Sex, 16))));
        auto* rating = new QTableWidgetItem(used ? ratingText(line.Rating) : QString());
        rating->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_topTen->setItem(r, 0, nick);
        m_topTen->setItem(r, 1, city);
        m_topTen->setItem(r, 2, country);
        m_topTen->setItem(r, 3, sex);
        m_topTen->setItem(r, 4, rating);
    }
    m_topTen->resizeColumnsToContents();

    // Tab 4: the balance.
    m_balance->setText(Phrase(phrase_row::balance) + u' ' +
                       (in ? QString::number(user.R04) : QStringLiteral("-")) + u' ' +
                       Phrase(phrase_row::qivs));

    // Tab 5 and 6: the photos.
    m_photo->setPixmap(QPixmap::fromImage(framedPhoto(in ? m_account.ownPhoto() : QByteArray(), user.Sex)));
    const QString leader = m_account.leaderNick();
    m_leaderName->setText(leader.isEmpty() ? QStringLiteral("-") : leader);
    m_leaderPhoto->setPixmap(QPixmap::fromImage(framedPhoto(m_account.leaderPhoto(), m_account.leaderSex())));
    for (int f = 0; f < m_leaderFields.size(); ++f) {
        const CardField& card = kCardFields[std::size_t(f)];
        const QString text = m_account.leaderInfo().*card.field;
        m_leaderFields[f]->setText(Phrase(card.phraseRow) + QStringLiteral(": ") + text);
        m_leaderFields[f]->setToolTip(text);
    }
    busyChanged(m_account.busy());
}

void TFAcc1::askTransfer() {
    const QString recipient = m_recipient->text().trimmed();
    const int amount = m_amount->value();
    if (const auto refusal = transferRefusal(amount, m_account.user().R04)) {
        emit soundWanted(QStringLiteral("WWrongs"));
        showMessage(*refusal);
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Question, windowTitle(), transferQuestion(recipient, amount),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, recipient, amount](int result) {
        if (result == QMessageBox::Yes)
            m_account.transfer(recipient, amount);
    });
    box->open();
}

void TFAcc1::topUpQivs() {
    if (!m_account.loggedIn())
        return;
    const TopUp top = topUp(m_account.user().Nick, m_account.serviceBase());
    QGuiApplication::clipboard()->setText(top.clipboard);
    showMessage(top.message);
    QDesktopServices::openUrl(top.page);
}

void TFAcc1::showMessage(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("AccountMessage"));
    box->open();
}

} // namespace vexlar::club
