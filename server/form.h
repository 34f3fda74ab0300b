#pragma once
// The body of a form post: "name=value" entries joined by "&", names and values percent-encoded ("+" for a
// blank), the values Windows-1251 bytes. Empty entries ("a=1&&b=2", as the program's list posts send them)
// are skipped. A body that is not such a text is refused before any field is looked at.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace vexlar::service {

inline constexpr int kMaxFormFields = 100;

class FormFields {
public:
    bool has(const QByteArray& name) const { return m_values.contains(name); }
    QByteArray raw(const QByteArray& name) const { return m_values.value(name); }
    // The value as text (Windows-1251).
    QString text(const QByteArray& name) const;
    // The value of a field the request check already found to be a number (0 when it is none).
    qint64 integer(const QByteArray& name) const;
    double decimal(const QByteArray& name) const;
    QList<QByteArray> names() const { return m_values.keys(); }
    qsizetype size() const { return m_values.size(); }

    void set(const QByteArray& name, const QByteArray& value) { m_values.insert(name, value); }

private:
    QHash<QByteArray, QByteArray> m_values;
};

struct FormError {
    QByteArray message;
};

// Refuses a malformed percent sign, an entry without "=", an empty name, a name given twice, a control
// character in a name or a value, and more than `maxFields` fields.
std::variant<FormFields, FormError> decodeForm(QByteArrayView body, int maxFields = kMaxFormFields);

// A whole number as the forms carry it: an optional "-" and one to ten digits, within 32 bits.
std::optional<qint64> parseFormInteger(QByteArrayView text);
// A decimal fraction with "." as its mark, optionally with an exponent ("1234.5", "-0.25", "5e-05"); finite.
std::optional<double> parseFormDecimal(QByteArrayView text);

} // namespace vexlar::service
