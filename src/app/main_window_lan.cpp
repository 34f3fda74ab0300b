// The main window at a LAN table. The start dialog's network section leads here: the game session hosts the
// table or joins one, and the wait window shows who came. Once the game runs, the table's messages reach the
// engine through the session's LAN host or client; the window shows what the table does to the game. The
// note panel shows the table's chat, typed into the chat line under it.

#include "app/main_window.h"
#include "app/session/speeds.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/lan/local_addresses.h"
#include "net/lan/protocol.h"
#include "net/tournament/table_records.h"
#include "settings/ui/start_dialog.h"
#include "table_ui/order_dialog.h"
#include "table_ui/wait_window.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace vexlar {

namespace {

// Typed while the chat's send button has the focus, this number shows the hands of seats 1 and 2 (and hides
// them again).
constexpr long long kShowHandsCode = 38517;
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Setting up the table

// The start dialog's checks passed: the table opens and the wait window shows who comes. The game begins
// when the host presses Ok there (the start dialog then closes) or when the host seats this client; Cancel
// closes the table and leaves the start dialog open.
void TForm1::openLanTable(TFormPassword* dialog, const SeatedPlayer& player) {
    const NetworkStart start = dialog->networkStart();
    m_options.lanPort = start.port;
    if (!start.host)
        m_options.lanAddress = start.address;
    m_session->setSessionGames(start.games);

    TableRequest request;
    request.port = start.port;
    if (!start.host) {
        request.kind = TableRequest::Kind::JoinLan;
        request.address = start.address;
    }
    if (const std::optional<QString> error = m_session->openTable(request, player)) {
        showMessage(*error, true);
        return;
    }
    auto* wait = new TFormWait(start.host, dialog);
    wait->setAttribute(Qt::WA_DeleteOnClose);
    m_waitWindow = wait;
    QPointer<TFormPassword> starting = dialog;
    connect(m_session.get(), &GameSession::tableGuestJoined, wait, &TFormWait::playerJoined);
    connect(m_session.get(), &GameSession::tableJoinFailed, wait, [wait] { wait->setJoinFailed(true); });
    connect(m_session.get(), &GameSession::tableSeated, wait, &QDialog::accept);
    // Ok at the host, or the seat a client was given: the start dialog is done and the game begins.
    connect(wait, &QDialog::accepted, this, [this, starting] {
        if (starting)
            starting->accept();
        m_session->startTableGame();
    });
    connect(wait, &QDialog::rejected, this, [this] {
        // Cancel: the table closes before anyone played.
        if (!engine().state().gameActive)
            m_session->closeTable();
    });
    wait->open();
}

void TForm1::tableOpened() {
    m_showHands = false;
    // A tournament table's chat line is longer than a LAN table's.
    m_chatEdit->setMaxLength(m_session->tournamentGame() ? tournament::kChatTextLimit : lan::kChatTextLimit);
}

// The table closed (the game's end, leaving it, or closing the program): a wait window still open goes, and
// the chat line stops.
void TForm1::tableClosed() {
    if (const QPointer<TFormWait> wait = std::exchange(m_waitWindow, nullptr); wait && wait->isVisible())
        wait->reject();
    if (m_chatEdit)
        enableChat(false);
}

// Another program left, broke the rules or aborted the table: the game stops and the menu comes back.
void TForm1::tableBreaking() {
    playEffect("WWrongs");
    // An open order dialog goes without an answer: the game is over before it could count.
    if (auto* order = qobject_cast<TFormZakaz*>(m_openDialog.data()))
        order->breakOff();
}

void TForm1::tableLost() {
    if (m_screen == Screen::Table)
        showTable(false);
    const QString text = joinedPhrases({phrase_row::oneOfPlayer, phrase_row::hasInterruptedGame}) + "\n" +
                         Phrase(phrase_row::backToMenu);
    if (m_autoplayer) {
        showMessage(text, true);
        return;
    }
    // The message waits on the menu without holding up the window's events.
    auto* box = new QMessageBox(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// ---------------------------------------------------------------------------------------------------------
// The chat

void TForm1::createChatControls() {
    m_chatEdit = new QLineEdit(this);
    m_chatEdit->setMaxLength(lan::kChatTextLimit);
    m_chatSend = new QPushButton(QStringLiteral(">"), this);
    m_chatSend->installEventFilter(this);
    connect(m_chatEdit, &QLineEdit::returnPressed, this, &TForm1::sendChat);
    connect(m_chatSend, &QPushButton::clicked, this, &TForm1::sendChat);
    m_chatEdit->hide();
    m_chatSend->hide();
    enableChat(false);
}

// The chat line and its button sit just under the note panel.
void TForm1::placeChatControls() {
    const QRect note = layout::noteArea(m_scale);
    const int height = layout::rnd(22 * m_scale.card);
    const int button = height + layout::rnd(8 * m_scale.card);
    m_chatEdit->setGeometry(note.left(), note.bottom() + 3, note.width() - button - 2, height);
    m_chatSend->setGeometry(note.right() + 1 - button, note.bottom() + 3, button, height);
    QFont font = chatFont(m_scale, m_fonts);
    m_chatEdit->setFont(font);
    m_chatSend->setFont(font);
    m_chatPicture = QImage(note.size(), QImage::Format_ARGB32_Premultiplied);
    redrawChat();
}

void TForm1::redrawChat() {
    if (m_chatPicture.isNull())
        return;
    drawChatPanel(m_chatPicture, m_scale, m_fonts, m_chat);
    update(layout::noteArea(m_scale));
}

// A client may chat once the first deal arrived; the host from the start.
void TForm1::enableChat(bool enabled) {
    m_chatEdit->setEnabled(enabled);
    m_chatSend->setEnabled(enabled);
}

void TForm1::showChat(bool clear) {
    if (clear) {
        m_chat.clear();
        redrawChat();
    }
    m_waitingForServer.reset();
    m_chatEdit->show();
    m_chatSend->show();
    enableChat(m_session->mode().chatAllowed());
    update(layout::noteArea(m_scale));
}

void TForm1::showWaitingForServer(Seat hostSeat) {
    m_waitingForServer = hostSeat;
    update();
}

void TForm1::sendChat() {
    const QString text = m_chatEdit->text();
    if (text.isEmpty())
        return;
    m_session->sendChat(text);
    m_chatEdit->clear();
}

void TForm1::addChatLine(int netSeat, const QString& text, bool incoming) {
    if (incoming)
        playEffect("WToMenK");
    m_chat.AddChatLine(netSeat, text, m_scale, m_fonts);
    redrawChat();
}

// The send button collects the keys typed on it; the code shows or hides two hands.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_chatSend) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            m_typedAtSend.clear();
        } else if (event->type() == QEvent::KeyPress) {
            m_typedAtSend += static_cast<QKeyEvent*>(event)->text();
            bool number = false;
            if (m_typedAtSend.toLongLong(&number) == kShowHandsCode && number) {
                m_typedAtSend.clear();
                m_showHands = !m_showHands;
                update(handRect(1));
                update(handRect(2));
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vexlar
