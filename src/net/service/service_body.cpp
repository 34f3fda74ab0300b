#include "service_body.h"

#include "net/service/service_records.h"
#include "settings/text_file.h"

#include <cmath>

namespace vexlar::service {
namespace {

constexpr double kSmallestRating = 0.00001;
constexpr int kRatingDigits = 15;

QByteArray join(const FormFields& fields, const QByteArray& separator) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += separator;
        body += formEncoded(name) + '=' + formEncoded(value);
    }
    return body;
}

} // namespace

QString gameField(const QString& name) {
    return QLatin1String(kGamePrefix) + name;
}

QByteArray formEncoded(const QString& text) {
    return toCp1251(text).toPercentEncoding();
}

QByteArray styleA(const FormFields& fields) {
    return join(fields, "&");
}

QByteArray styleB(const FormFields& fields) {
    return join(fields, "&&");
}

QString formatRatingForSending(double rating) {
    if (!std::isfinite(rating) || std::fabs(rating) < kSmallestRating)
        return QStringLiteral("0");
    return QString::number(rating, 'g', kRatingDigits);
}

} // namespace vexlar::service
