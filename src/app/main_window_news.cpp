// The club's live news on the main menu: the news siren "GSirenaB" and the chat siren "GSirenaR", the
// service dial ImClock2, the chat window (the pop-up item MChat, the chat siren, or by itself during a game)
// and the news page in the browser.
//
// The checks run when the menu is entered and then on the ten-second ticks of TimerCal's period: the news
// every third tick while the menu is shown, the chat every ninetieth. The calendar's own timer stops with the
// menu, so these ticks keep a timer of their own, which runs whenever the calendar pack is there. Every
// request is asynchronous: the menu never waits for the service.

#include "app/main_window.h"
#include "extras/calendar/menu_calendar.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/club/club_account.h"
#include "net/news/live_news.h"
#include "net/news/service_dial.h"
#include "net/news/ui/chat_window.h"
#include "net/news/ui/menu_widgets.h"
#include "net/service/service_client.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QTime>

namespace vexlar {

namespace {

constexpr int kDialTickMs = 1000;
constexpr QSize kSirenMargin{8, 8};

} // namespace

void TForm1::setUpLiveNews() {
    service::ServiceClient& client = m_session->service();
    m_news = new news::LiveNews(client, m_folders.sharedDir(), this);
    m_dial = new news::ServiceDial(client, this);
    m_dial->setLoggedInNick([this]() -> std::optional<QString> {
        if (!m_club || !m_club->loggedIn())
            return std::nullopt;
        return m_club->login().nick;
    });
    m_dialView = new news::ServiceDialView(*m_dial, this);
    m_dialView->hide();
    m_newsSiren = new news::NewsSiren(false, this);
    m_chatSiren = new news::NewsSiren(true, this);
    connect(m_newsSiren, &news::NewsSiren::clicked, this, &TForm1::OpenNews);
    connect(m_chatSiren, &news::NewsSiren::clicked, this, &TForm1::OpenChat);
    connect(m_news, &news::LiveNews::changed, this, &TForm1::liveNewsChanged);

    m_newsTimer.setObjectName(QStringLiteral("TimerCalNews"));
    m_newsTimer.setInterval(calendar::kCalendarTurnMs);
    connect(&m_newsTimer, &QTimer::timeout, this, &TForm1::newsTick);
    m_dialTimer.setInterval(kDialTickMs);
    connect(&m_dialTimer, &QTimer::timeout, this, [this] {
        const QTime now = QTime::currentTime();
        m_dial->tick(now.minute(), now.second());
    });

    openInBrowser = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    m_chatItem->setEnabled(true);
    connect(m_chatItem, &QAction::triggered, this, &TForm1::OpenChat);
}

// The menu is entered: both checks, and the dial on this minute's mode where the dial stands.
void TForm1::menuEnteredNews() {
    m_news->CheckNews();
    m_news->CheckChat();
    placeLiveNews(true);
    if (m_calendar->isShown() && !m_newsTimer.isActive())
        m_newsTimer.start();
    if (m_menu.clocksShown) {
        m_dial->show(QTime::currentTime().minute());
        m_dialTimer.start();
    }
}

// The sirens and the dial stand on the menu only.
void TForm1::placeLiveNews(bool menu) {
    m_newsSiren->move(kSirenMargin.width(), kSirenMargin.height());
    m_chatSiren->move(width() - m_chatSiren->width() - kSirenMargin.width(), kSirenMargin.height());
    m_newsSiren->setRunning(menu && m_news->newsNews());
    m_chatSiren->setRunning(menu && m_news->chatNews());
    m_dialView->move(m_menu.serviceDial.topLeft());
    m_dialView->setVisible(menu && m_menu.clocksShown);
    if (!menu || !m_menu.clocksShown)
        m_dialTimer.stop();
}

void TForm1::liveNewsChanged(bool newMessage) {
    placeLiveNews(m_screen == Screen::Menu);
    if (!newMessage)
        return;
    playEffect("WToMenK");
    if (m_screen == Screen::Table && m_news->chatOpenOnNew() && !m_chatWindow)
        OpenChat();
}

void TForm1::newsTick() {
    const auto checks = m_newsTiming.tick(m_screen == Screen::Menu, m_news->newsNews(), m_news->chatNews());
    if (checks.news)
        m_news->CheckNews();
    if (checks.chat)
        m_news->CheckChat();
}

void TForm1::OpenChat() {
    if (m_chatWindow)
        return;
    if (m_session->chatPaused()) {
        showMessage(Phrase(phrase_row::chatUnavailable));
        return;
    }
    playEffect("WOpenFo");
    m_news->writeChatFile();
    m_chatSiren->setRunning(false);
    auto* window = new news::TFormChat(m_session->service(), *m_news, m_options, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_chatWindow = window;
    connect(window, &QDialog::finished, this, [this] { m_news->clearChatNews(); });
    // Modal to the window, without a loop of its own: the game and the menu go on drawing meanwhile.
    window->open();
}

void TForm1::OpenNews() {
    m_news->newsOpened();
    m_newsSiren->setRunning(false);
    if (openInBrowser)
        openInBrowser(m_session->service().endpoints().news);
}

// --window chat: the chat window as it stands once its messages (or the failure to read them) arrived,
// pictured as chat.png in the screenshot folder; then the program ends.
void TForm1::screenshotWindow() {
    if (m_launch.window != u"chat") {
        close();
        return;
    }
    OpenChat();
    auto* poll = new QTimer(this);
    poll->setInterval(kDialTickMs / 10);
    connect(poll, &QTimer::timeout, this, [this, poll] {
        const bool ready = !m_chatWindow || (!m_chatWindow->reading() &&
                                             (m_chatWindow->messages() || m_chatWindow->readFailed()));
        if (!ready)
            return;
        poll->stop();
        if (m_chatWindow && !m_launch.screenshotDir.isEmpty()) {
            QDir().mkpath(m_launch.screenshotDir);
            m_chatWindow->grab().save(QDir(m_launch.screenshotDir).filePath(QStringLiteral("chat.png")));
        }
        if (m_chatWindow)
            m_chatWindow->close();
        close();
    });
    poll->start();
}

} // namespace vexlar
