#include "net/world/ui/result_window.h"

#include "i18n/countries.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/service/service_client.h"
#include "net/world/world_rules.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"
#include "settings/options.h"
#include "settings/ui/passport_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

namespace vexlar::world {

TFormServerWrite::TFormServerWrite(service::ServiceClient& service, Options& options, int score,
                                   QWidget* parent)
    : QDialog(parent)
    , m_service(service)
    , m_options(options)
    , m_score(score) {
    setModal(true);
    setWindowTitle(QStringLiteral("World Top Ten"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 10);

    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 1);
    auto* passport = new QHBoxLayout;
    m_flag = new QLabel(this);
    m_sex = new QLabel(this);
    m_nick = new QLabel(this);
    m_city = new QLabel(this);
    for (QLabel* label : {m_nick, m_city}) {
        label->setTextFormat(Qt::PlainText);
        label->setFont(bold);
    }
    passport->addWidget(m_flag);
    passport->addWidget(m_sex);
    passport->addWidget(m_nick);
    passport->addSpacing(12);
    passport->addWidget(m_city, 1);
    column->addLayout(passport);

    m_scoreLabel = new QLabel(this);
    m_placeLabel = new QLabel(this);
    for (QLabel* label : {m_scoreLabel, m_placeLabel}) {
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    m_placeLabel->setVisible(false);

    auto* buttons = new QHBoxLayout;
    m_passport = dialogButton(QString(), this);
    m_send = dialogButton(QString(), this);
    for (TQivCardsButton* b : {m_passport, m_send}) {
        b->setMinimumSize(110, 30);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(m_send, &QPushButton::clicked, this, &TFormServerWrite::send);
    connect(m_passport, &QPushButton::clicked, this, [this] {
        auto* window = new TFormServerInfo(m_options, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &QDialog::finished, this, &TFormServerWrite::passportChanged);
        window->open();
    });
    addOkButton(this, column);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    relabel();
    showPassport();
    updateSend();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
            &TFormServerWrite::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("TopTen"), {}, 2});
}

void TFormServerWrite::relabel() {
    m_scoreLabel->setText(Phrase(phrase_row::yourScore) + ": " + QString::number(m_score));
    m_placeLabel->setText(Phrase(phrase_row::yourPlace) + ": " + QString::number(m_place));
    m_passport->setText(Phrase(phrase_row::passport));
    m_send->setText(Phrase(phrase_row::send));
}

void TFormServerWrite::showPassport() {
    m_flag->setPixmap(QPixmap::fromImage(flagPicture(m_options.countryCode)));
    m_sex->setPixmap(QPixmap::fromImage(sexPicture(m_options.gender)));
    m_nick->setText(m_options.nickname);
    m_city->setText(m_options.city);
}

void TFormServerWrite::updateSend() {
    m_send->setEnabled(!m_sending &&
                       submissionSendEnabled(checkPassportField(m_options.nickname, kPassportNickMaxLength),
                                             checkPassportField(m_options.city, kPassportCityMaxLength),
                                             m_passportUsed, m_sent));
}

void TFormServerWrite::passportChanged() {
    m_passportUsed = true;
    showPassport();
    updateSend();
}

void TFormServerWrite::send() {
    if (!m_send->isEnabled())
        return;
    service::WorldSubmission result;
    result.gid = service::kGameWindows;
    result.nick = m_options.nickname;
    result.city = m_options.city;
    result.country = m_options.countryCode;
    result.sex = QString(m_options.gender);
    result.score = m_score;
    m_sending = true;
    updateSend();
    const QPointer<TFormServerWrite> self(this);
    m_service.SubmitWorldResult(result, [self](int place) {
        if (!self)
            return;
        self->m_sending = false;
        if (place >= 0) {
            self->m_sent = true;
            self->m_place = place;
            self->relabel();
            self->m_placeLabel->setVisible(true);
        } else {
            self->m_lastMessage = Phrase(phrase_row::cannotWriteResult);
            auto* box = new QMessageBox(QMessageBox::Warning, self->windowTitle(), self->m_lastMessage,
                                        QMessageBox::Ok, self);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        }
        self->updateSend();
        emit self->submitted(place);
    });
}

QString TFormServerWrite::placeText() const {
    return m_placeLabel->isHidden() ? QString() : m_placeLabel->text();
}

QString TFormServerWrite::passportText() const {
    return m_nick->text() + u' ' + m_city->text();
}

} // namespace vexlar::world
