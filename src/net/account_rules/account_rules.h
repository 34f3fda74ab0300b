#pragma once
// The rules of a club account's fields, as the account window's lamps show them and as the game service
// checks them again before it stores anything.
//
// Every field takes the passport's characters (Latin and Cyrillic letters, digits, ! ( ) , - . @ _) and at
// least two of them, up to its own limit. Only the city may hold Cyrillic letters, which make it partly valid
// (a yellow lamp; the account can still be created); in any other field they make it invalid. The password
// needs at least four characters, and the e-mail an "@" that is neither its first nor its last character.
//
// The chat takes the same characters; everything else, the blank included, travels as "_".

#include "i18n/countries.h"

#include <QString>
#include <QStringView>

namespace vexlar {

enum class AccountField { Nick, Password, City, EMail };

// The most characters a field takes: nick 12, password 12, city 15, e-mail 30.
int accountFieldMaxLength(AccountField field);
inline constexpr int kPasswordMinLength = 4;

FieldCheck checkAccountField(AccountField field, QStringView text);

// A chat text as it is sent: every character that is not a chat character becomes "_".
inline constexpr int kChatTextMaxLength = 80;
bool isChatCharacter(QChar ch);
QString chatText(QStringView text);

} // namespace vexlar
