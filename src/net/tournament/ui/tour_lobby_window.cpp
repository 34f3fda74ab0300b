/*
 * Builds the lobby dialog and drives it from a TourLobby it owns. The dialog has a grid of seat
 * buttons per table and a side column with the server picture, the greeting, the own results sheet
 * and the commands. Every changed signal marks the lobby as read and redraws everything from the
 * lobby's getters; until the first one the seats stay disabled and show their table's number. Two
 * timers refresh the lobby and check the connection. The connection's first deal stops both
 * timers, accepts the dialog and emits gameBegins. While a seat is held before the game, closing
 * is blocked.
 */
#include "net/tournament/ui/tour_lobby_window.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/tournament/table_connection.h"
#include "net/tournament/tour_lobby.h"
#include "net/tournament/ui/tour_pictures.h"
#include "net/tournament/ui/tour_top_ten_window.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace vexlar::tournament {
namespace {

constexpr char kServerOnHint[] = "Server On";
constexpr char kServerOffHint[] = "Server Off";
constexpr int kSeatWidth = 150;
constexpr int kSideWidth = 230;
// The own results panel's lines: nick, score, place, rating, games, city.
constexpr std::array<int, 6> kOwnRows{phrase_row::nick,          phrase_row::yourScore, phrase_row::yourPlace,
                                      phrase_row::accountRating, phrase_row::game,      phrase_row::city};
const QColor kOwnValueColour(0, 0, 128);

} // namespace

TFTour4::TFTour4(service::ServiceClient& service, TableConnection& connection,
                 const service::TQivUser& account, const QString& password, QWidget* parent)
    : QDialog(parent)
    , m_service(service)
    , m_lobby(new TourLobby(service, connection, this)) {
    setModal(true);
    setObjectName(QStringLiteral("TFTour4"));
    setWindowTitle(QStringLiteral("World Online Tournament"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 10);
    auto* body = new QHBoxLayout;

    // The ten tables, one line each: the table's number and its four seats.
    auto* tables = new QGridLayout;
    tables->setHorizontalSpacing(6);
    tables->setVerticalSpacing(4);
    QFont bold = font();
    bold.setBold(true);
    for (int t = 1; t <= kTables; ++t) {
        auto* label = new QLabel(QString::number(t) + u'.', this);
        label->setFont(bold);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tables->addWidget(label, t - 1, 0);
        m_tableLabels[std::size_t(t - 1)] = label;
        for (int s = 1; s <= kSeats; ++s) {
            // Until the first read comes back every seat shows its table's number.
            auto* b = dialogButton(QString::number(t), this);
            b->setObjectName(QStringLiteral("Seat%1_%2").arg(t).arg(s));
            b->setFixedWidth(kSeatWidth);
            b->setEnabled(false);
            // Table and seat are captured 1-based, as the lobby expects them.
            connect(b, &QPushButton::clicked, this, [this, t, s] { seatClicked(t, s); });
            tables->addWidget(b, t - 1, s);
            m_seats[std::size_t(t - 1)][std::size_t(s - 1)] = b;
        }
    }
    body->addLayout(tables);

    // Beside them: the server and its greeting, the own results, the commands.
    auto* side = new QVBoxLayout;
    m_server = new QLabel(this);
    m_server->setObjectName(QStringLiteral("ImServer"));
    m_server->setAlignment(Qt::AlignCenter);
    side->addWidget(m_server);
    m_greeting = new QLabel(this);
    m_greeting->setObjectName(QStringLiteral("LabelGreeting"));
    m_greeting->setTextFormat(Qt::PlainText);
    m_greeting->setWordWrap(true);
    m_greeting->setAlignment(Qt::AlignCenter);
    m_greeting->setFixedWidth(kSideWidth);
    m_greeting->setFont(bold);
    side->addWidget(m_greeting);

    QFrame* sheet = whiteSheet(this);
    sheet->setFixedWidth(kSideWidth);
    auto* own = new QGridLayout(sheet);
    own->setContentsMargins(10, 8, 10, 8);
    own->setVerticalSpacing(3);
    // Rows follow kOwnRows; showOwnResults fills the values in the same order.
    for (std::size_t k = 0; k < kOwnRows.size(); ++k) {
        m_ownNames[k] = new QLabel(sheet);
        m_ownValues[k] = new QLabel(sheet);
        m_ownValues[k]->setTextFormat(Qt::PlainText);
        m_ownValues[k]->setFont(bold);
        setTextColour(m_ownNames[k], Qt::black);
        setTextColour(m_ownValues[k], kOwnValueColour);
        own->addWidget(m_ownNames[k], int(k), 0);
        own->addWidget(m_ownValues[k], int(k), 1);
    }
    own->setColumnStretch(1, 1);
    side->addWidget(sheet);
    side->addStretch();

    m_refresh = dialogButton(QString(), this);
    m_refresh->setObjectName(QStringLiteral("ButtonRefresh"));
    m_topTen = dialogButton(QStringLiteral("Top 10"), this);
    m_topTen->setObjectName(QStringLiteral("ButtonTop10"));
    m_close = dialogButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("ButtonClose"));
    for (TQivCardsButton* b : {m_refresh, m_topTen, m_close}) {
        b->setFixedWidth(kSideWidth);
        side->addWidget(b);
    }
    body->addLayout(side);
    column->addLayout(body);
    // The dialog takes the size of its content and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_refresh, &QPushButton::clicked, m_lobby, &TourLobby::refresh);
    connect(m_close, &QPushButton::clicked, this, &TFTour4::reject);
    connect(m_topTen, &QPushButton::clicked, this, [this] {
        // An installed openTopTen takes the place of the built-in window; otherwise a top-ten
        // window opens without blocking and deletes itself on close.
        if (openTopTen) {
            openTopTen();
            return;
        }
        auto* window = new TFormTourTop10(m_service, m_lobby->ownClient(), this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
    });
    // The default tell shows a non-blocking box that deletes itself; it can be replaced.
    tell = [this](const QString& text) {
        auto* box = new QMessageBox(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };

    connect(m_lobby, &TourLobby::changed, this, [this] {
        // m_read turns on with the first answered refresh and stays on; only then do the seats and
        // the greeting show read data.
        m_read = true;
        showLobby();
    });
    connect(m_lobby, &TourLobby::refused, this, &TFTour4::refused);
    connect(&connection, &TableConnection::firstDeal, this, [this] {
        // Set first so the dialog may close even though the seat is still held; stopping the
        // timers ends lobby refreshes and checks during the game.
        m_gameBegun = true;
        m_timer1.stop();
        m_timer2.stop();
        accept();
        emit gameBegins();
    });

    m_timer1.setInterval(kRefreshMs);
    connect(&m_timer1, &QTimer::timeout, m_lobby, &TourLobby::refresh);
    m_timer2.setInterval(kConnectCheckMs);
    connect(&m_timer2, &QTimer::timeout, this, [this] {
        // True only when this check handled an error, so one message is shown per reported error.
        if (m_lobby->checkConnection())
            tell(Phrase(phrase_row::serverConnectionError));
    });
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFTour4::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("Tour"), {}, -1});
    relabel();

    m_lobby->start(account, password);
    m_timer1.start();
    m_timer2.start();
}

TQivCardsButton* TFTour4::seatButton(int table, int seat) const {
    // Places out of range give null; showLobby asks only for places in range.
    if (table < 1 || table > kTables || seat < 1 || seat > kSeats)
        return nullptr;
    return m_seats[std::size_t(table - 1)][std::size_t(seat - 1)];
}

void TFTour4::relabel() {
    m_refresh->setText(Phrase(phrase_row::refresh));
    for (std::size_t k = 0; k < kOwnRows.size(); ++k)
        m_ownNames[k]->setText(Phrase(kOwnRows[k]) + u':');
    showLobby();
}

void TFTour4::showLobby() {
    // The server picture and hint are updated even before the first read.
    const bool on = m_lobby->serverIsOn();
    m_server->setPixmap(QPixmap::fromImage(serverPicture(on)));
    m_server->setToolTip(QString::fromLatin1(on ? kServerOnHint : kServerOffHint));
    if (m_read)
        m_greeting->setText(m_lobby->infoRead() ? m_lobby->greeting() : noConnectText());
    for (int t = 1; t <= kTables; ++t)
        for (int s = 1; s <= kSeats; ++s) {
            TQivCardsButton* b = seatButton(t, s);
            // Before the first read the buttons keep their table number and stay disabled.
            if (!m_read)
                continue;
            const SeatButton seat = m_lobby->seatButton(t, s);
            b->setText(seatCaptionText(seat));
            b->setEnabled(seat.enabled);
            // A seat that can be taken next stands out in green; the others keep the windows' navy.
            b->setColorSB(seat.highlighted ? TQivCardsButton::DGreen : TQivCardsButton::DNavy);
            // Only a seat captioned with its occupant gets a tooltip, and the tooltip is the
            // occupant.
            b->setToolTip(seat.caption == SeatCaption::Occupant ? seat.occupant : QString());
        }
    // Refresh, Top 10 and Close share one rule from the lobby, based on the held seat and the
    // server state.
    const bool commands = m_lobby->commandsEnabled();
    for (TQivCardsButton* b : {m_refresh, m_topTen, m_close})
        b->setEnabled(commands);
    showOwnResults();
}

void TFTour4::showOwnResults() {
    const service::TQivClient& own = m_lobby->ownClient();
    const QString noConnect = noConnectText();
    const bool figures = m_lobby->figuresRead();
    const int place = m_lobby->ownPlace();
    // The place shows only when the figures were read and it is positive: a failed place read
    // gives -1 and so the no-connect text.
    const std::array<QString, 6> values{
        own.Nick,
        figures ? QString::number(own.Score) : noConnect,
        figures && place > 0 ? QString::number(place) : noConnect,
        figures ? QString::number(own.Rating) : noConnect,
        figures ? QString::number(own.Kon) : noConnect,
        own.City,
    };
    for (std::size_t k = 0; k < values.size(); ++k)
        m_ownValues[k]->setText(m_read ? values[k] : QString());
}

void TFTour4::seatClicked(int table, int seat) {
    const SeatButton button = m_lobby->seatButton(table, seat);
    // A LogOff caption marks the own held seat, and clicking it leaves; any other click asks to
    // take the seat, and the lobby refuses what is not allowed.
    if (button.caption == SeatCaption::LogOff)
        m_lobby->leaveSeat();
    else
        m_lobby->takeSeat(table, seat);
}

void TFTour4::refused(int phraseRow) {
    emit soundWanted(QStringLiteral("WWrongs"));
    // Row 0 means the sound alone, with no message.
    if (phraseRow > 0)
        tell(Phrase(phraseRow));
}

QString TFTour4::greetingText() const {
    return m_greeting->text();
}

QString TFTour4::serverHint() const {
    return m_server->toolTip();
}

QStringList TFTour4::ownResults() const {
    QStringList lines;
    for (std::size_t k = 0; k < m_ownNames.size(); ++k)
        lines << m_ownNames[k]->text() + u' ' + m_ownValues[k]->text();
    return lines;
}

bool TFTour4::mayClose() const {
    // Closing is allowed once the game has begun or while no seat is held; a seat held before the
    // game keeps the dialog open.
    return m_gameBegun || !m_lobby->holdingSeat();
}

void TFTour4::reject() {
    // The Close button and Escape both come here, so both are held back while closing is not
    // allowed.
    if (!mayClose())
        return;
    QDialog::reject();
}

void TFTour4::closeEvent(QCloseEvent* event) {
    // The title bar's close is ignored under the same rule.
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace vexlar::tournament
