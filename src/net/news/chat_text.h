#pragma once
// The chat's texts. A chat line travels in one blank-separated field of the world server's table, so a
// message holds only chat characters (account_rules.h) and everything else, the blank included, is sent as
// "_"; on the way back every "_" is shown as a blank.

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace vexlar::news {

// A message as it is sent: converted to the chat characters (the 80-character limit is the edit field's).
QString chatTextToSend(QStringView typed);
// A message, or the time-and-title field, as it is shown: every "_" a blank.
QString chatTextShown(QStringView sent);
// The message's second field (R9): the local time, "_", the local date, "_" and the program's title, sent as
// chat characters.
QString chatStamp(const QDateTime& local, QStringView title);

} // namespace vexlar::news
