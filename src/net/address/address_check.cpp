#include "address_check.h"

namespace vexlar::net {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

bool isAcceptedAddress(QStringView text) {
    int dots = 0;
    int groupLength = 0;
    for (QChar c : text) {
        if (c == u'.') {
            if (groupLength == 0)
                return false;
            ++dots;
            groupLength = 0;
        } else if (!isDigit(c) || ++groupLength > 3) {
            return false;
        }
    }
    return dots == 3 && groupLength > 0;
}

std::optional<quint16> acceptedPort(QStringView text) {
    if (text.isEmpty() || text.size() > kPortDigits)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value < 1 || value > 65535)
        return std::nullopt;
    return quint16(value);
}

} // namespace vexlar::net
