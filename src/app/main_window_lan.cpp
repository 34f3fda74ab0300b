// The main window at a LAN table. The start dialog's network section leads here: this program hosts the
// table or joins one, and the wait window shows who came. Once the game runs, the table's messages reach the
// engine through the LAN host or client, which the engine also uses to tell the others what happens here.
// The note panel shows the table's chat, typed into the chat line under it.

#include "i18n/phrases.h"
#include "main_window.h"
#include "net/lan/local_addresses.h"
#include "net/lan/transport.h"
#include "settings/ui/start_dialog.h"
#include "speeds.h"
#include "table_ui/order_dialog.h"
#include "table_ui/wait_window.h"

#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace vexlar {

namespace {

namespace row {
constexpr int kInterruptedOne = 112; // "One of player"
constexpr int kInterrupted = 101;    // "has interrupted game!"
constexpr int kBackToMenu = 102;     // "Press OK for exit to the main menu..."
constexpr int kNoGames = 400;        // "There are no accessible games"
} // namespace row

// Typed while the chat's send button has the focus, this number shows the hands of seats 1 and 2 (and hides
// them again).
constexpr long long kShowHandsCode = 38517;
// Automation: a client tries to join again this often until the host takes it.
constexpr int kJoinRetryMs = 500;
// Automation: the exit code of a program whose table broke.
constexpr int kTableLostExitCode = 3;

QString lanErrorText(const lan::LanError& error) {
    return error.phraseRow > 0 ? Phrase(error.phraseRow) : error.detail;
}

} // namespace

int TForm1::ownNetSeat() const {
    if (m_lanHost)
        return 1;
    return m_lanClient ? m_lanClient->netSeat() : 0;
}

QStringList TForm1::rosterByNetSeat() const {
    const lan::WireNames* names = m_lanHost     ? &m_lanHost->wireNames()
                                  : m_lanClient ? &m_lanClient->wireNames()
                                                : nullptr;
    QStringList out;
    if (names)
        for (const lan::WireName& name : *names)
            out << lan::fromWire(name);
    return out;
}

void TForm1::reportLanProgress(const QString& what) const {
    const TableState& st = m_engine->state();
    QString line =
        QStringLiteral("lan %1 netseat %2 game %3 ").arg(what).arg(ownNetSeat()).arg(m_gamesFinished + 1);
    if (what == QLatin1String("deal")) {
        line += QString::number(st.dealNo);
    } else {
        for (int net = 1; net <= kSeatCount; ++net)
            line += QString::number(st.totalScore[lan::localSeatOfNetSeat(ownNetSeat(), net)]) + ' ';
        line += QStringLiteral("names ") + rosterByNetSeat().join(u'|');
    }
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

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
    m_sessionGames = start.games;

    const std::optional<QString> error =
        start.host ? hostLanTable(start.port, player) : joinLanTable(start.address, start.port, player);
    if (error) {
        showMessage(*error, true);
        return;
    }
    auto* wait = new TFormWait(start.host, dialog);
    wait->setAttribute(Qt::WA_DeleteOnClose);
    m_waitWindow = wait;
    QPointer<TFormPassword> starting = dialog;
    if (m_lanHost) {
        connect(m_lanHost.get(), &lan::LanHost::clientJoined, wait,
                [this, wait] { wait->playerJoined(m_lanHost->clientCount()); });
        connect(wait, &QDialog::accepted, this, [this, starting] {
            if (starting)
                starting->accept();
            if (m_lanHost)
                m_lanHost->startGame(playerRecordOf(m_player));
        });
    } else {
        connect(m_lanClient.get(), &lan::LanClient::connectionFailed, wait,
                [wait] { wait->setJoinFailed(true); });
        connect(m_lanClient.get(), &lan::LanClient::seated, wait, [wait, starting] {
            wait->accept();
            if (starting)
                starting->accept();
        });
    }
    connect(wait, &QDialog::rejected, this, [this] {
        // Cancel: the table closes before anyone played.
        if (!m_engine->state().gameActive)
            closeLanTable();
    });
    wait->open();
}

// Opens the table on `port`; the reason it could not be opened otherwise.
std::optional<QString> TForm1::hostLanTable(int port, const SeatedPlayer& player) {
    closeLanTable();
    if (!m_transport)
        m_transport = std::make_unique<lan::TcpTransport>();
    m_lanHost = std::make_unique<lan::LanHost>(*m_transport);
    if (const auto error = m_lanHost->listen(port, player.entry.name)) {
        m_lanHost.reset();
        return lanErrorText(*error);
    }
    m_lanHost->setEngine(m_engine.get());
    m_engine->setLink(m_lanHost.get());
    beginGame(player);
    connect(m_lanHost.get(), &lan::LanHost::chatLine, this, &TForm1::addChatLine);
    connect(m_lanHost.get(), &lan::LanHost::peerLost, this, &TForm1::lanTableLost);
    return std::nullopt;
}

// Starts joining the host at `address`:`port`. When the host seats this program the engine's game starts
// and waits for the first deal.
std::optional<QString> TForm1::joinLanTable(const QString& address, int port, const SeatedPlayer& player) {
    closeLanTable();
    if (!m_transport)
        m_transport = std::make_unique<lan::TcpTransport>();
    m_lanClient = std::make_unique<lan::LanClient>(*m_transport);
    m_lanClient->setEngine(m_engine.get());
    m_engine->setLink(m_lanClient.get());
    beginGame(player);
    if (const auto error = m_lanClient->connectToHost(address, port, playerRecordOf(player))) {
        closeLanTable();
        return lanErrorText(*error);
    }
    connect(m_lanClient.get(), &lan::LanClient::chatLine, this, &TForm1::addChatLine);
    connect(m_lanClient.get(), &lan::LanClient::hostLost, this, &TForm1::lanTableLost);
    return std::nullopt;
}

// Closes the table, quietly: the game's end, leaving it, or closing the program. The others notice the
// closed connections. The host or client object may be the one whose signal brought us here, so it goes
// when the event loop comes back.
void TForm1::closeLanTable() {
    // The window adopts them, so that they go with it should it close before the event loop comes back.
    const auto retire = [this](QObject* link) {
        link->setParent(this);
        link->deleteLater();
    };
    m_lanRetryPending = false;
    if (m_engine)
        m_engine->setLink(nullptr);
    if (m_lanHost) {
        m_lanHost->close();
        m_lanHost->setEngine(nullptr);
        m_lanHost->disconnect(this);
        retire(m_lanHost.release());
    }
    if (m_lanClient) {
        m_lanClient->close();
        m_lanClient->setEngine(nullptr);
        m_lanClient->disconnect(this);
        retire(m_lanClient.release());
    }
    if (const QPointer<TFormWait> wait = std::exchange(m_waitWindow, nullptr); wait && wait->isVisible())
        wait->reject();
    if (m_chatEdit)
        enableChat(false);
}

// Another program left, broke the rules or aborted the table: the game stops and the menu comes back.
void TForm1::lanTableLost(const lan::PeerLoss& loss) {
    qWarning("LAN table ended: %s", qPrintable(loss.detail));
    closeLanTable();
    playEffect("WWrongs");
    // An open order dialog goes without an answer: the game is over before it could count.
    if (auto* order = qobject_cast<TFormZakaz*>(m_openDialog.data()))
        order->breakOff();
    m_engine->abandon();
    if (m_screen == Screen::Table)
        showTable(false);
    const QString text =
        joinedPhrases({row::kInterruptedOne, row::kInterrupted}) + "\n" + Phrase(row::kBackToMenu);
    if (m_launch.autoplay) {
        showMessage(text, true);
        if (m_launch.lanAutomated())
            QCoreApplication::exit(kTableLostExitCode);
        return;
    }
    // The message waits on the menu without holding up the window's events.
    auto* box = new QMessageBox(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Automation (--lan-host / --lan-join with --autoplay): from the menu, the table opens without dialogs; the
// host starts as soon as the asked number of clients joined, a client keeps trying until a host takes it.
void TForm1::automateLan() {
    if (m_lanHost || m_lanClient || m_lanRetryPending)
        return;
    const auto file = PlayerFile::load(m_folders.lanFile());
    const SeatedPlayer player = file && file->player(1)
                                    ? SeatedPlayer{1, *file->player(1)}
                                    : SeatedPlayer{0, PlayerEntry{m_options.playerName, 0, 0, 0, {}}};
    m_sessionGames = std::max(1, m_launch.quitAfterGames);
    if (m_launch.lanHostPort > 0) {
        if (const auto error = hostLanTable(m_launch.lanHostPort, player)) {
            qWarning("%s", qPrintable(*error));
            QCoreApplication::exit(kTableLostExitCode);
            return;
        }
        connect(m_lanHost.get(), &lan::LanHost::clientJoined, this, [this] {
            if (m_lanHost && m_lanHost->clientCount() >= m_launch.lanClients)
                QTimer::singleShot(0, this, [this] {
                    if (m_lanHost && m_lanHost->phase() == lan::NetPhase::Joining)
                        m_lanHost->startGame(playerRecordOf(m_player));
                });
        });
        return;
    }
    // A client tries for a while, then gives up as a person would who sees no game to join.
    if (!m_lanJoinDeadline.isActive())
        m_lanJoinDeadline.start(kLanJoinGiveUpMs);
    const qsizetype colon = m_launch.lanJoin.lastIndexOf(u':');
    const QString address = m_launch.lanJoin.left(colon);
    const int port = m_launch.lanJoin.mid(colon + 1).toInt();
    if (const auto error = joinLanTable(address, port, player)) {
        qWarning("%s", qPrintable(*error));
        QCoreApplication::exit(kTableLostExitCode);
        return;
    }
    connect(m_lanClient.get(), &lan::LanClient::seated, this, [this] { m_lanJoinDeadline.stop(); });
    // Not there yet, or it is not seating now: try again shortly.
    connect(m_lanClient.get(), &lan::LanClient::connectionFailed, this, [this] {
        m_lanRetryPending = true;
        QTimer::singleShot(kJoinRetryMs, this, [this] {
            m_lanRetryPending = false;
            closeLanTable();
        });
    });
}

// Automation: the client found no table in time.
void TForm1::giveUpJoining() {
    if (m_lanClient && m_lanClient->phase() != lan::NetPhase::Joining)
        return;
    closeLanTable();
    showMessage(Phrase(row::kNoGames), true);
    QCoreApplication::exit(kTableLostExitCode);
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
    enableChat(m_lanHost || (m_lanClient && !m_lanClient->awaitingFirstDeal()));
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
    if (m_lanHost)
        m_lanHost->sendChat(text);
    else if (m_lanClient)
        m_lanClient->sendChat(text);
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
