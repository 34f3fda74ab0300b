#include "server/form.h"

#include "settings/text_file.h"

#include <cmath>
#include <limits>

namespace vexlar::service {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<QByteArray> percentDecoded(QByteArrayView text) {
    QByteArray decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%') {
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            decoded += char(high * 16 + low);
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

bool hasControlCharacter(const QByteArray& bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return true;
    return false;
}

} // namespace

QString FormFields::text(const QByteArray& name) const {
    return fromCp1251(m_values.value(name));
}

qint64 FormFields::integer(const QByteArray& name) const {
    return parseFormInteger(m_values.value(name)).value_or(0);
}

double FormFields::decimal(const QByteArray& name) const {
    return parseFormDecimal(m_values.value(name)).value_or(0.0);
}

std::variant<FormFields, FormError> decodeForm(QByteArrayView body, int maxFields) {
    FormFields fields;
    qsizetype start = 0;
    while (start <= body.size()) {
        qsizetype end = body.indexOf('&', start);
        if (end < 0)
            end = body.size();
        const QByteArrayView entry = body.sliced(start, end - start);
        start = end + 1;
        if (entry.isEmpty())
            continue;
        const qsizetype equals = entry.indexOf('=');
        if (equals < 0)
            return FormError{"an entry without \"=\""};
        const std::optional<QByteArray> name = percentDecoded(entry.first(equals));
        const std::optional<QByteArray> value = percentDecoded(entry.sliced(equals + 1));
        if (!name || !value)
            return FormError{"a malformed percent escape"};
        if (name->isEmpty())
            return FormError{"an empty field name"};
        if (hasControlCharacter(*name) || hasControlCharacter(*value))
            return FormError{"a control character"};
        if (fields.has(*name))
            return FormError{"a field given twice"};
        if (fields.size() >= maxFields)
            return FormError{"too many fields"};
        fields.set(*name, *value);
    }
    return fields;
}

std::optional<qint64> parseFormInteger(QByteArrayView text) {
    const QByteArrayView digits = text.startsWith('-') ? text.sliced(1) : text;
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (text.startsWith('-'))
        value = -value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return value;
}

std::optional<double> parseFormDecimal(QByteArrayView text) {
    // Digits, at most one ".", an optional sign in front and an optional exponent: no blanks, no "inf", no
    // "nan", no hexadecimal, which a general-purpose conversion would take.
    qsizetype i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    qsizetype mantissaDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ++mantissaDigits;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    if (mantissaDigits == 0 || mantissaDigits > 40)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        qsizetype exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++exponentDigits;
        if (exponentDigits == 0 || exponentDigits > 3)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    bool ok = false;
    const double value = text.toByteArray().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace vexlar::service
