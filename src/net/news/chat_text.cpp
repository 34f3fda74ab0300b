#include "net/news/chat_text.h"

#include "net/account_rules/account_rules.h"

namespace vexlar::news {

QString chatTextToSend(QStringView typed) {
    return chatText(typed);
}

QString chatTextShown(QStringView sent) {
    QString shown = sent.toString();
    shown.replace(u'_', u' ');
    return shown;
}

QString chatStamp(const QDateTime& local, QStringView title) {
    // The time's colons and the date's dots: the colons become "_" with every other outside character.
    return chatText(local.toString(u"hh:mm:ss") + u'_' + local.toString(u"dd.MM.yyyy") + u'_' +
                    title.toString());
}

} // namespace vexlar::news
