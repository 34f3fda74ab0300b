#pragma once
// The chat and news state of the program (one instance, kept by the main window) and the checks that keep
// the menu's two indicators up to date.
//
// Chat: ChatLatest is the newest message the service has, ChatSeen the newest the player has seen (kept in
// the chat file with the window's two options); ChatNews says an unseen message exists. News: NewsLatest is
// the newest item on the news page (found after the marker "QivNews"), NewsNews says the player has not
// opened it yet (the news file keeps the last one opened).
//
// The checks ask the service and return at once; the state changes when the answer arrives, and `changed`
// tells the menu. A check already on its way is not asked again. An answer that arrives after the object is
// gone changes nothing.

#include "net/news/news_files.h"

#include <QObject>
#include <QString>

namespace vexlar::service {
class ServiceClient;
}

namespace vexlar::news {

// The "new message" rule: a message is new to the player while its number is above the newest seen.
constexpr bool isNewMessage(int number, int seen) {
    return number > seen;
}

// The checks the calendar timer's ticks (every ten seconds) ask for: the news on every third tick while the
// menu is shown and no news is waiting, the chat on every ninetieth tick while no message is waiting.
class IndicatorTiming {
public:
    struct Checks {
        bool news = false;
        bool chat = false;
    };
    static constexpr int kNewsEveryTicks = 3;
    static constexpr int kChatEveryTicks = 90;

    Checks tick(bool menuShown, bool newsWaiting, bool chatWaiting);

private:
    long long m_ticks = 0;
};

class LiveNews : public QObject {
    Q_OBJECT
public:
    // The files live in `sharedDir`.
    LiveNews(service::ServiceClient& client, const QString& sharedDir, QObject* parent = nullptr);

    int chatLatest() const { return m_chatLatest; }
    int chatSeen() const { return m_chat.seen; }
    bool chatNewestAtBottom() const { return m_chat.newestAtBottom; }
    bool chatOpenOnNew() const { return m_chat.openOnNew; }
    bool chatNews() const { return m_chatNews; }
    int newsLatest() const { return m_newsLatest; }
    bool newsNews() const { return m_newsNews; }
    QString chatFilePath() const;
    QString newsFilePath() const;

    // CheckChat: reads the chat file (creating it), then the newest message number from the service (0 when
    // the read fails); ChatNews := ChatLatest > ChatSeen.
    void CheckChat();
    // CheckNews: reads the news file, then the news page's newest number; NewsNews := file < NewsLatest.
    void CheckNews();
    bool chatCheckRunning() const { return m_chatAsked; }
    bool newsCheckRunning() const { return m_newsAsked; }

    // The chat window's changes.
    void setChatLatest(int number) { m_chatLatest = number; }
    void setChatSeen(int number) { m_chat.seen = number; }
    void setChatNewestAtBottom(bool on);
    void setChatOpenOnNew(bool on);
    // Writes the chat file with line 1 = ChatLatest (when the chat opens, after a message was sent and when
    // an option changes), keeping the options.
    bool writeChatFile();
    void clearChatNews();
    // The player opens the news: the news file takes NewsLatest and NewsNews is cleared.
    void newsOpened();

signals:
    // A check finished, or the state changed otherwise. `newMessage` is true when a chat check found a
    // message the player has not seen while none was waiting before.
    void changed(bool newMessage);

private:
    service::ServiceClient& m_client;
    QString m_sharedDir;
    ChatFile m_chat;
    int m_chatLatest = 0;
    bool m_chatNews = false;
    int m_newsLatest = 0;
    bool m_newsNews = false;
    bool m_chatAsked = false;
    bool m_newsAsked = false;
};

} // namespace vexlar::news
