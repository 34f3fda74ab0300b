#include "net/news/live_news.h"

#include "net/service/service_client.h"

#include <QDir>
#include <QPointer>
#include <algorithm>

namespace vexlar::news {

IndicatorTiming::Checks IndicatorTiming::tick(bool menuShown, bool newsWaiting, bool chatWaiting) {
    ++m_ticks;
    return {menuShown && !newsWaiting && m_ticks % kNewsEveryTicks == 0,
            !chatWaiting && m_ticks % kChatEveryTicks == 0};
}

LiveNews::LiveNews(service::ServiceClient& client, const QString& sharedDir, QObject* parent)
    : QObject(parent)
    , m_client(client)
    , m_sharedDir(sharedDir) {}

QString LiveNews::chatFilePath() const {
    return QDir(m_sharedDir).filePath(QString::fromLatin1(kChatFileName));
}

QString LiveNews::newsFilePath() const {
    return QDir(m_sharedDir).filePath(QString::fromLatin1(kNewsFileName));
}

void LiveNews::CheckChat() {
    m_chat = readChatFile(chatFilePath());
    if (m_chatAsked)
        return;
    m_chatAsked = true;
    m_client.ReadWorldTable(service::kGameChat,
                            [self = QPointer<LiveNews>(this)](std::optional<service::WorldTable> table) {
                                if (!self)
                                    return;
                                self->m_chatAsked = false;
                                const bool before = self->m_chatNews;
                                self->m_chatLatest = table ? (*table)[0].Score : 0;
                                self->m_chatNews = isNewMessage(self->m_chatLatest, self->m_chat.seen);
                                emit self->changed(self->m_chatNews && !before);
                            });
}

void LiveNews::CheckNews() {
    const int lastOpened = readNewsFile(newsFilePath());
    if (m_newsAsked)
        return;
    m_newsAsked = true;
    m_client.ReadNews([self = QPointer<LiveNews>(this), lastOpened](int latest) {
        if (!self)
            return;
        self->m_newsAsked = false;
        self->m_newsLatest = latest;
        self->m_newsNews = lastOpened < latest;
        emit self->changed(false);
    });
}

void LiveNews::setChatNewestAtBottom(bool on) {
    m_chat.newestAtBottom = on;
}

void LiveNews::setChatOpenOnNew(bool on) {
    m_chat.openOnNew = on;
}

bool LiveNews::writeChatFile() {
    // Before the first check has answered ChatLatest is still 0: the number seen so far is kept then.
    return news::writeChatFile(
        chatFilePath(), {std::max(m_chatLatest, m_chat.seen), m_chat.newestAtBottom, m_chat.openOnNew});
}

void LiveNews::clearChatNews() {
    m_chatNews = false;
    emit changed(false);
}

void LiveNews::newsOpened() {
    writeNewsFile(newsFilePath(), m_newsLatest);
    m_newsNews = false;
    emit changed(false);
}

} // namespace vexlar::news
