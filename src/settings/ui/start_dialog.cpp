#include "start_dialog.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/address/address_check.h"
#include "net/service/service_address.h"
#include "net/service/service_client.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"
#include "settings/player_name.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace vexlar {
namespace {

constexpr int kFieldWidth = 190;
constexpr int kNetworkNameLength = 4;
constexpr int kAddressLength = 20;
// The service's page of help on opening a router's port.
constexpr char kRouterHelpPage[] = "/help/router.html";
constexpr char kLoopback[] = "127.0.0.1";

QString withoutTrailingSpaces(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

// The player file keeps passwords padded with blanks to five characters, so "ab" and "ab   " are the same
// password.
QString padded(const QString& password) {
    return password.leftJustified(TFormPassword::kPasswordLength, u' ', true);
}

// A password field: five characters at most, each shown as "#".
QLineEdit* makePasswordField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setMaxLength(TFormPassword::kPasswordLength);
    field->setEchoMode(QLineEdit::Password);
    field->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 35; }")); // '#'
    field->setFixedWidth(kFieldWidth);
    return field;
}

} // namespace

TFormPassword::TFormPassword(StartMode mode, const std::optional<PlayerEntry>& listed, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_mode(mode) {
    setModal(true);
    if (listed) {
        m_listedName = withoutTrailingSpaces(listed->name).left(kNameLength);
        m_storedPassword = listed->password;
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 10);
    column->setSpacing(10);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    m_nameLabel = new QLabel(this);
    m_passwordLabel = new QLabel(this);
    m_repeatLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("Label1"));
    m_passwordLabel->setObjectName(QStringLiteral("Label2"));
    m_repeatLabel->setObjectName(QStringLiteral("Label3"));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Edit1"));
    m_name->setMaxLength(kNameLength);
    m_name->setFixedWidth(kFieldWidth);
    m_password = makePasswordField(this);
    m_password->setObjectName(QStringLiteral("Edit2"));
    m_repeat = makePasswordField(this);
    m_repeat->setObjectName(QStringLiteral("Edit3"));
    m_nameLabel->setBuddy(m_name);
    m_passwordLabel->setBuddy(m_password);
    m_repeatLabel->setBuddy(m_repeat);

    grid->addWidget(m_nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_passwordLabel, 1, 0);
    grid->addWidget(m_password, 1, 1);
    grid->addWidget(m_repeatLabel, 2, 0);
    grid->addWidget(m_repeat, 2, 1);
    column->addLayout(grid);

    if (mode == StartMode::ListedPlayer) {
        // The member's name is his; only the password is asked.
        m_name->setText(m_listedName);
        m_name->setReadOnly(true);
        m_name->setFocusPolicy(Qt::NoFocus);
        m_repeatLabel->hide();
        m_repeat->hide();
        m_password->setFocus();
    } else {
        m_name->setText(m_listedName);
        m_name->selectAll();
        m_name->setFocus();
    }

    // Ok is the default button, so Enter in any of the fields confirms as well.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = dialogButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_ok->setDefault(true);
    m_cancel = dialogButton(QString(), this);
    m_cancel->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    column->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &TFormPassword::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFormPassword::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("Pw"), {}, -1});
}

void TFormPassword::showNetworkSection(const NetworkStart& remembered, const QStringList& localAddresses) {
    if (m_network)
        return;
    m_remembered = remembered;
    m_machineAddresses = localAddresses.mid(0, int(m_localAddresses.size()));
    m_name->setMaxLength(kNetworkNameLength);
    m_name->setText(m_name->text().left(kNetworkNameLength));

    m_network = new QWidget(this);
    auto* grid = new QGridLayout(m_network);
    grid->setContentsMargins(0, 6, 0, 0);
    m_roleCaption = new QLabel(m_network);
    QFont bold = m_roleCaption->font();
    bold.setBold(true);
    m_roleCaption->setFont(bold);
    m_hostChoice = new QRadioButton(m_network);
    m_clientChoice = new QRadioButton(m_network);
    m_addressLabel = new QLabel(m_network);
    m_address = new QLineEdit(m_network);
    m_address->setObjectName(QStringLiteral("Edit4"));
    m_address->setMaxLength(kAddressLength);
    m_portLabel = new QLabel(m_network);
    m_port = new QLineEdit(m_network);
    m_port->setObjectName(QStringLiteral("Edit5"));
    m_port->setMaxLength(net::kPortDigits);
    m_port->setText(QString::number(remembered.port));
    m_gamesLabel = new QLabel(m_network);
    m_games = new QSpinBox(m_network);
    m_games->setRange(1, 999);
    m_games->setValue(remembered.games);
    m_games->setEnabled(false);
    m_listAddresses = dialogButton(QString(), m_network);
    m_routerHelp = dialogButton(QStringLiteral("?"), m_network);
    m_routerHelp->setMinimumWidth(0);
    m_routerHelp->setFixedWidth(m_listAddresses->sizeHint().height() * 3 / 2);
    grid->addWidget(m_roleCaption, 0, 0, 1, 2);
    grid->addWidget(m_hostChoice, 1, 0, 1, 2);
    grid->addWidget(m_clientChoice, 2, 0, 1, 2);
    grid->addWidget(m_addressLabel, 3, 0);
    grid->addWidget(m_address, 3, 1);
    grid->addWidget(m_portLabel, 4, 0);
    grid->addWidget(m_port, 4, 1);
    grid->addWidget(m_gamesLabel, 5, 0);
    grid->addWidget(m_games, 5, 1);
    auto* addressButtons = new QHBoxLayout;
    addressButtons->addWidget(m_listAddresses, 1);
    addressButtons->addWidget(m_routerHelp);
    grid->addLayout(addressButtons, 6, 0, 1, 2);
    for (std::size_t i = 0; i < m_localAddresses.size(); ++i) {
        m_localAddresses[i] = new QLineEdit(m_network);
        m_localAddresses[i]->setReadOnly(true);
        grid->addWidget(m_localAddresses[i], 7 + int(i) / 2, int(i) % 2);
    }
    // The section stands above the buttons.
    auto* column = qobject_cast<QVBoxLayout*>(layout());
    column->insertWidget(column->count() - 1, m_network);

    connect(m_hostChoice, &QRadioButton::clicked, this, [this] { chooseHost(true); });
    connect(m_clientChoice, &QRadioButton::clicked, this, [this] { chooseHost(false); });
    // Only digits and dots are taken; anything else brings the remembered address back.
    connect(m_address, &QLineEdit::textEdited, this, [this](const QString& text) {
        const bool clean =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || c == u'.'; });
        if (!clean)
            m_address->setText(m_remembered.address);
        else if (!text.isEmpty())
            m_remembered.address = text;
    });
    connect(m_port, &QLineEdit::textEdited, this, [this](const QString& text) {
        const bool clean = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
        if (!clean)
            m_port->setText(QString::number(m_remembered.port));
    });
    connect(m_listAddresses, &QPushButton::clicked, this, &TFormPassword::listAddresses);
    connect(m_routerHelp, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(
            service::serviceUrl(service::serviceBaseAddress(), QString::fromLatin1(kRouterHelpPage)));
    });
    chooseHost(true);
    relabel();
}

// The machine's addresses first, then the address the service sees (filled in when its answer comes, empty
// when it cannot be reached), then the loopback address; the last two always have their fields.
void TFormPassword::listAddresses() {
    const int fields = int(m_localAddresses.size());
    QStringList shown = m_machineAddresses.mid(0, fields - 2);
    const int external = int(shown.size());
    shown << QString() << QString::fromLatin1(kLoopback);
    for (int i = 0; i < fields; ++i) {
        m_localAddresses[std::size_t(i)]->setText(i < shown.size() ? shown[i] : QString());
        m_localAddresses[std::size_t(i)]->setToolTip(i == external + 1 ? QStringLiteral("Loop") : QString());
    }
    // The service's text is shown only when it is an address.
    if (!m_service)
        m_service = new service::ServiceClient(this);
    QPointer<QLineEdit> field = m_localAddresses[std::size_t(external)];
    m_service->ReadExternalAddress([field](const QString& address) {
        if (field)
            field->setText(address);
    });
}

void TFormPassword::chooseHost(bool host) {
    if (!m_network)
        return;
    m_hostChoice->setChecked(host);
    m_clientChoice->setChecked(!host);
    m_address->setEnabled(!host);
    m_address->setText(host ? QString() : m_remembered.address);
}

NetworkStart TFormPassword::networkStart() const {
    NetworkStart start = m_remembered;
    if (!m_network)
        return start;
    start.host = m_hostChoice->isChecked();
    start.address = start.host ? m_remembered.address : m_address->text();
    start.port = m_port->text().toInt();
    return start;
}

void TFormPassword::relabel() {
    switch (m_mode) {
    case StartMode::ListedPlayer:
        setWindowTitle(languageEntry(Language()).productTitle.toString());
        break;
    case StartMode::NewPlayer:
        setWindowTitle(Phrase(phrase_row::newPlayer));
        break;
    case StartMode::ChangeName:
        setWindowTitle(Phrase(phrase_row::changeName));
        break;
    }
    // A listed player's name is shown, not asked for.
    m_nameLabel->setText(m_mode == StartMode::ListedPlayer ? Phrase(phrase_row::player) + u':'
                                                           : Phrase(phrase_row::enterName));
    m_passwordLabel->setText(Phrase(phrase_row::password));
    m_repeatLabel->setText(Phrase(phrase_row::repeatPassword));
    m_cancel->setText(Phrase(phrase_row::cancel));
    if (m_network) {
        m_roleCaption->setText(Phrase(phrase_row::serverOrClient));
        m_hostChoice->setText(Phrase(phrase_row::serverCreatesGame));
        m_clientChoice->setText(Phrase(phrase_row::clientJoinsGame));
        m_addressLabel->setText(Phrase(phrase_row::serverAddress));
        m_portLabel->setText(Phrase(phrase_row::serverPort));
        m_gamesLabel->setText(Phrase(phrase_row::numberGames));
        m_listAddresses->setText(Phrase(phrase_row::listAddresses));
    }
}

void TFormPassword::showEvent(QShowEvent* event) {
    relabel();
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

QString TFormPassword::playerName() const {
    if (m_mode == StartMode::ListedPlayer)
        return m_listedName;
    return withoutTrailingSpaces(m_name->text()).left(kNameLength);
}

QString TFormPassword::password() const {
    return m_password->text();
}

void TFormPassword::confirm() {
    if (!isAcceptablePlayerName(playerName())) {
        refuse(phrase_row::incorrectName, m_name);
        return;
    }
    if (m_mode == StartMode::ListedPlayer) {
        if (padded(m_password->text()) != padded(m_storedPassword)) {
            refuse(phrase_row::wrongPassword, m_password);
            return;
        }
    } else if (m_password->text() != m_repeat->text()) {
        refuse(phrase_row::passwordsDoNotCoincide, m_password);
        return;
    }
    if (m_network) {
        if (m_clientChoice->isChecked() && !net::isAcceptedAddress(m_address->text())) {
            refuse(phrase_row::incorrectAddress, m_address);
            return;
        }
        // A port outside 1..65535 could never be listened on or reached.
        const std::optional<quint16> port = net::acceptedPort(m_port->text());
        if (!port) {
            refuse(phrase_row::incorrectPort, m_port);
            return;
        }
        m_remembered.port = *port;
        if (networkConfirmed) {
            networkConfirmed();
            return;
        }
    }
    accept();
}

void TFormPassword::refuse(int row, QLineEdit* field) {
    // The focus is set first: when the message box closes, the dialog gives it back to this field.
    if (field->focusPolicy() != Qt::NoFocus)
        field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    showMessage(Phrase(row));
}

void TFormPassword::showMessage(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, languageEntry(Language()).productTitle.toString(), text,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace vexlar
