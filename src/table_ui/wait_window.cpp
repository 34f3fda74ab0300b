/*
 * Runs the wait window of a LAN game. It has a bold status line, three hidden lines for players 2
 * to 4, an Ok button that starts disabled, and a Cancel button. On the host, playerJoined shows
 * one line per client and hands the choice from Cancel to Ok. On a client, a one-second timer
 * turns the status into the no-games phrase while m_joinFailed is set. m_statusRow holds the
 * status's phrase row, so relabel can redraw it in a new language.
 */
#include "wait_window.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vexlar {
namespace {

constexpr int kCheckMs = 1000;

} // namespace

// The flags give a title bar without border buttons. m_joinFailed starts true only for a client,
// so unless setJoinFailed(false) comes first, its first tick after one second shows noGames; the
// host never enters that state.
TFormWait::TFormWait(bool host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_host(host)
    , m_joinFailed(!host)
    , m_statusRow(host ? phrase_row::expectPlayers : phrase_row::expectGame) {
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 10);
    m_status = new QLabel(this);
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    column->addWidget(m_status);
    for (QLabel*& line : m_joined) {
        line = new QLabel(this);
        line->setStyleSheet(QStringLiteral("color: #006000"));
        line->hide();
        column->addWidget(line);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = dialogButton(QStringLiteral("Ok"), this);
    m_ok->setEnabled(false);
    m_cancel = dialogButton(QString(), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    column->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(380);

    m_timer.setInterval(kCheckMs);
    connect(&m_timer, &QTimer::timeout, this, &TFormWait::tick);
    m_timer.start();
    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFormWait::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("Wait"), {}, 6});
}

void TFormWait::playerJoined(int clients) {
    // A client window, or a count below 1, changes nothing.
    if (!m_host || clients < 1)
        return;
    // With someone to play with, the game can start; leaving now would strand the players who joined.
    m_ok->setEnabled(true);
    m_cancel->setEnabled(false);
    // Lines are shown by count, not by who joined: clients 2 shows the lines of players 2 and 3
    // and hides player 4's.
    for (int i = 0; i < int(m_joined.size()); ++i)
        m_joined[std::size_t(i)]->setVisible(i < clients);
}

void TFormWait::setJoinFailed(bool failed) {
    m_joinFailed = failed;
    // failed true keeps the current row until the next tick switches it to noGames; false puts
    // expectGame back, and later ticks then leave it alone (the timer keeps running).
    if (!failed)
        m_statusRow = phrase_row::expectGame;
    relabel();
}

void TFormWait::tick() {
    if (m_joinFailed) {
        m_statusRow = phrase_row::noGames;
        relabel();
    }
}

QString TFormWait::statusText() const {
    return m_status->text();
}

bool TFormWait::isLineShown(int player) const {
    // Numbers outside 2..4 answer false instead of indexing the array.
    return player >= 2 && player <= 4 && !m_joined[std::size_t(player - 2)]->isHidden();
}

void TFormWait::relabel() {
    setWindowTitle(Phrase(phrase_row::pleaseWait));
    m_status->setText(Phrase(m_statusRow));
    for (std::size_t i = 0; i < m_joined.size(); ++i)
        m_joined[i]->setText(Phrase(phrase_row::secondPlayerJoined + int(i)));
    m_cancel->setText(Phrase(phrase_row::cancel));
}

} // namespace vexlar
