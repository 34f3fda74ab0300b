#include "net/news/ui/chat_window.h"

#include "i18n/languages.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/account_rules/account_rules.h"
#include "net/news/chat_text.h"
#include "net/news/live_news.h"
#include "net/news/ui/news_pictures.h"
#include "net/service/service_client.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"
#include "settings/options.h"
#include "settings/ui/passport_window.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vexlar::news {

namespace {

constexpr int kSheetWidth = 620;
constexpr int kFlagLeft = 52;
constexpr int kSexLeft = 70;
constexpr int kTextLeft = 90;
constexpr int kNewMarkRight = 6;

bool emptyLine(const service::TQivRecord& r) {
    return r.Nick == u"#";
}

QImage refreshIcon() {
    QImage image(QSize(24, 24), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 120, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
    p.setBrush(QColor(20, 120, 40));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(14, 1), QPointF(20, 5), QPointF(13, 9)}));
    return image;
}

} // namespace

// The messages, a band of 50 pixels each, painted on a white sheet.
class ChatSheet : public QWidget {
public:
    explicit ChatSheet(TFormChat& window)
        : QWidget(&window)
        , m_window(window) {
        setFixedSize(kSheetWidth, TFormChat::kBandHeight * TFormChat::kLines);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        QFont header(QStringLiteral("Liberation Sans"));
        header.setPixelSize(12);
        QFont body = header;
        body.setPixelSize(14);
        body.setBold(true);
        if (!m_window.m_messages) {
            p.setFont(body);
            p.setPen(Qt::red);
            if (m_window.m_readFailed)
                p.drawText(rect(), Qt::AlignCenter, noConnectText());
            return;
        }
        const QImage newMark = newMarkPicture();
        for (int line = 0; line < TFormChat::kLines; ++line) {
            const service::TQivRecord& r = (*m_window.m_messages)[std::size_t(line)];
            if (emptyLine(r))
                continue;
            const int top = m_window.bandOf(line) * TFormChat::kBandHeight;
            if (line % 2)
                p.fillRect(QRect(0, top, width(), TFormChat::kBandHeight), QColor(238, 243, 250));
            p.setFont(header);
            p.setPen(QColor(0, 0, 128));
            p.drawText(QRect(6, top + 3, kFlagLeft - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(r.Score) + u'.');
            DrawFlag(r.Country, p, QPoint(kFlagLeft, top + 5));
            DrawSex(r.R07.isEmpty() ? QChar(u'M') : r.R07[0], p, QPoint(kSexLeft, top + 3));
            p.setPen(QColor(90, 90, 90));
            p.drawText(QRect(kTextLeft, top + 3, width() - kTextLeft - 40, 16),
                       Qt::AlignLeft | Qt::AlignVCenter, m_window.headerText(line));
            p.setFont(body);
            p.setPen(Qt::black);
            p.drawText(QRect(kTextLeft, top + 24, width() - kTextLeft - 40, 20),
                       Qt::AlignLeft | Qt::AlignVCenter, m_window.messageText(line));
            if (m_window.markedNew(line)) {
                const int x = width() - newMark.width() - kNewMarkRight;
                p.drawImage(x, top + 4, newMark);
                p.drawImage(x, top + 27, newMark);
            }
        }
    }

private:
    TFormChat& m_window;
};

TFormChat::TFormChat(service::ServiceClient& client, LiveNews& news, Options& options, QWidget* parent)
    : QDialog(parent)
    , m_client(client)
    , m_news(news)
    , m_options(options) {
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 10);

    auto* top = new QHBoxLayout;
    m_bottom = new QCheckBox(this);
    m_openOnNew = new QCheckBox(this);
    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(QStringLiteral("ImageRefresh"));
    m_refresh->setIcon(QIcon(QPixmap::fromImage(refreshIcon())));
    m_refresh->setIconSize(QSize(24, 24));
    m_refresh->setAutoRaise(true);
    m_refresh->hide();
    top->addWidget(m_bottom);
    top->addWidget(m_openOnNew);
    top->addStretch(1);
    top->addWidget(m_refresh);
    column->addLayout(top);

    m_sheet = new ChatSheet(*this);
    column->addWidget(m_sheet);

    auto* writing = new QHBoxLayout;
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    m_edit->setMaxLength(kChatTextMaxLength);
    m_send = dialogButton(QString(), this);
    m_passport = dialogButton(QString(), this);
    writing->addWidget(m_edit, 1);
    writing->addWidget(m_send);
    writing->addWidget(m_passport);
    column->addLayout(writing);
    addOkButton(this, column);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_bottom->setChecked(m_news.chatNewestAtBottom());
    m_openOnNew->setChecked(m_news.chatOpenOnNew());
    connect(m_bottom, &QCheckBox::toggled, this, [this](bool on) {
        m_news.setChatNewestAtBottom(on);
        m_news.writeChatFile();
        // The order changes with the next read; the box waits for the timer's next tick.
        m_bottom->setEnabled(false);
        m_sheet->update();
        readChat();
    });
    connect(m_openOnNew, &QCheckBox::toggled, this, [this](bool on) {
        m_news.setChatOpenOnNew(on);
        m_news.writeChatFile();
    });
    connect(m_refresh, &QToolButton::clicked, this, [this] {
        m_refresh->hide();
        readChat();
    });
    connect(m_edit, &QLineEdit::returnPressed, this, &TFormChat::sendMessage);
    connect(m_send, &QPushButton::clicked, this, &TFormChat::sendMessage);
    connect(m_passport, &QPushButton::clicked, this, [this] {
        TFormServerInfo passport(m_options, this);
        passport.exec();
        passportChanged();
    });
    m_timer1.setInterval(kTimerMs);
    connect(&m_timer1, &QTimer::timeout, this, &TFormChat::Timer1Timer);
    m_timer1.start();

    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFormChat::relabel);
    passportChanged();
    SideWindowDecor::dress(this, {QStringLiteral("Chat"), {}, -1});
    readChat();
}

TFormChat::~TFormChat() = default;

void TFormChat::relabel() {
    setWindowTitle(Phrase(phrase_row::qivGamesChat));
    m_bottom->setText(Phrase(phrase_row::lastMessageAtBottom));
    m_openOnNew->setText(Phrase(phrase_row::openOnNewMessage));
    m_send->setText(Phrase(phrase_row::send));
    m_passport->setText(Phrase(phrase_row::passport));
}

bool TFormChat::passportAcceptable() const {
    return checkPassportField(m_options.nickname, kPassportNickMaxLength) != FieldCheck::Invalid &&
           checkPassportField(m_options.city, kPassportCityMaxLength) != FieldCheck::Invalid;
}

void TFormChat::passportChanged() {
    m_edit->setEnabled(passportAcceptable());
    m_send->setEnabled(passportAcceptable());
}

QWidget* TFormChat::sheet() const {
    return m_sheet;
}

int TFormChat::bandOf(int line) const {
    return m_news.chatNewestAtBottom() ? kLines - 1 - line : line;
}

bool TFormChat::markedNew(int line) const {
    if (!m_messages)
        return false;
    const service::TQivRecord& r = (*m_messages)[std::size_t(line)];
    return !emptyLine(r) && isNewMessage(r.Score, m_news.chatSeen());
}

QString TFormChat::headerText(int line) const {
    if (!m_messages)
        return {};
    const service::TQivRecord& r = (*m_messages)[std::size_t(line)];
    return r.City + QStringLiteral(" : ") + chatTextShown(r.R09) + QChar(u' ') + r.R08 +
           QStringLiteral(" : ") + r.Nick;
}

QString TFormChat::messageText(int line) const {
    return m_messages ? chatTextShown((*m_messages)[std::size_t(line)].R10) : QString();
}

void TFormChat::readChat() {
    ++m_requests;
    m_client.ReadWorldTable(
        service::kGameChat, [self = QPointer<TFormChat>(this)](std::optional<service::WorldTable> table) {
            if (!self)
                return;
            --self->m_requests;
            self->m_messages = table;
            self->m_readFailed = !table;
            if (table)
                self->m_news.setChatLatest(emptyLine((*table)[0]) ? 0 : (*table)[0].Score);
            self->m_sheet->update();
        });
}

void TFormChat::sendMessage() {
    const QString typed = m_edit->text();
    if (typed.isEmpty() || !m_edit->isEnabled())
        return;
    service::WorldSubmission message;
    message.gid = service::kGameChat;
    message.nick = m_options.nickname;
    message.city = m_options.city;
    message.country = m_options.countryCode;
    message.sex = QString(m_options.gender);
    message.r9 = chatStamp(QDateTime::currentDateTime(), languageEntry(Language()).productTitle);
    message.r10 = chatTextToSend(typed);
    m_send->setEnabled(false);
    ++m_requests;
    // The number is the newest one + 1, so the newest is read first; the service numbers the message itself.
    m_client.ReadWorldTable(service::kGameChat, [self = QPointer<TFormChat>(this),
                                                 message](std::optional<service::WorldTable> table) mutable {
        if (!self)
            return;
        if (!table) {
            --self->m_requests;
            self->showSendFailure();
            return;
        }
        message.score = (*table)[0].Score + 1;
        self->m_client.SubmitWorldResult(message, [self](int number) {
            if (!self)
                return;
            --self->m_requests;
            if (number <= 0) {
                self->showSendFailure();
                return;
            }
            self->m_edit->clear();
            self->m_edit->setEnabled(false);
            self->m_refresh->hide();
            self->m_news.setChatLatest(number);
            self->m_news.setChatSeen(number);
            self->m_news.writeChatFile();
            self->readChat();
        });
    });
}

void TFormChat::showSendFailure() {
    m_send->setEnabled(passportAcceptable());
    auto* box = new QMessageBox(QMessageBox::Warning, Phrase(phrase_row::qivGamesChat),
                                Phrase(phrase_row::cannotSendMessage), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_errorBox = box;
    box->open();
}

void TFormChat::Timer1Timer() {
    m_refresh->show();
    passportChanged();
    m_bottom->setEnabled(true);
}

void TFormChat::done(int result) {
    m_timer1.stop();
    m_news.setChatSeen(m_news.chatLatest());
    QDialog::done(result);
}

} // namespace vexlar::news
