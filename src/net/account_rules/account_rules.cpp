#include "net/account_rules/account_rules.h"

namespace vexlar {

int accountFieldMaxLength(AccountField field) {
    switch (field) {
    case AccountField::Nick:
    case AccountField::Password:
        return 12;
    case AccountField::City:
        return 15;
    case AccountField::EMail:
        return 30;
    }
    return 0;
}

FieldCheck checkAccountField(AccountField field, QStringView text) {
    const FieldCheck characters = checkPassportField(text, accountFieldMaxLength(field));
    if (characters == FieldCheck::Invalid)
        return FieldCheck::Invalid;
    switch (field) {
    case AccountField::City:
        return characters;
    case AccountField::Password:
        if (text.size() < kPasswordMinLength)
            return FieldCheck::Invalid;
        break;
    case AccountField::EMail: {
        const qsizetype at = text.indexOf(u'@');
        if (at <= 0 || at == text.size() - 1)
            return FieldCheck::Invalid;
        break;
    }
    case AccountField::Nick:
        break;
    }
    return characters == FieldCheck::Valid ? FieldCheck::Valid : FieldCheck::Invalid;
}

bool isChatCharacter(QChar ch) {
    return isPassportCharacter(ch);
}

QString chatText(QStringView text) {
    QString sent;
    sent.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        sent += isChatCharacter(text[i]) ? text[i] : QChar(u'_');
        // A character beyond the first plane is one character, though it takes two QChars.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    return sent;
}

} // namespace vexlar
