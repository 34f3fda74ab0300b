#include "start_dialog.h"

#include "i18n/phrases.h"
#include "presentation/dialog_buttons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexlar {
namespace {

constexpr int kPhraseNewPlayer = 0;      // "New Player"
constexpr int kPhraseChangeName = 26;    // "To change a name"
constexpr int kPhraseIncorrectName = 67; // "Incorrect name!"
constexpr int kPhraseNoCoincide = 68;    // "The passwords do not coincide!"
constexpr int kPhraseWrongPassword = 69; // "The incorrect password!"
constexpr int kPhrasePlayer = 79;        // "Player"
constexpr int kPhraseEnterName = 1058;   // "Enter your name:"
constexpr int kPhrasePassword = 1059;    // "Password:"
constexpr int kPhraseRepeat = 1060;      // "Repeat the password:"
constexpr int kPhraseCancel = 1061;      // "Cancel"
constexpr int kFieldWidth = 190;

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
}

void TFormPassword::relabel() {
    switch (m_mode) {
    case StartMode::ListedPlayer:
        setWindowTitle(languageEntry(Language()).productTitle.toString());
        break;
    case StartMode::NewPlayer:
        setWindowTitle(Phrase(kPhraseNewPlayer));
        break;
    case StartMode::ChangeName:
        setWindowTitle(Phrase(kPhraseChangeName));
        break;
    }
    // A listed player's name is shown, not asked for.
    m_nameLabel->setText(m_mode == StartMode::ListedPlayer ? Phrase(kPhrasePlayer) + u':'
                                                           : Phrase(kPhraseEnterName));
    m_passwordLabel->setText(Phrase(kPhrasePassword));
    m_repeatLabel->setText(Phrase(kPhraseRepeat));
    m_cancel->setText(Phrase(kPhraseCancel));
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
    if (playerName().trimmed().isEmpty()) {
        refuse(kPhraseIncorrectName, m_name);
        return;
    }
    if (m_mode == StartMode::ListedPlayer) {
        if (padded(m_password->text()) != padded(m_storedPassword)) {
            refuse(kPhraseWrongPassword, m_password);
            return;
        }
    } else if (m_password->text() != m_repeat->text()) {
        refuse(kPhraseNoCoincide, m_password);
        return;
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
