#include "service_address.h"

#include "settings/scrambler.h"

namespace vexlar::service {
namespace {

// Kept scrambled like the program's other service addresses.
constexpr std::uint32_t kServiceBaseKey = 25680;
constexpr char16_t kBuiltInBase[] = uR"(|hI\<(Y]OO[,)AokPH7mO&)";

bool isWebAddress(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

QUrl builtInServiceBase() {
    return QUrl(unscramble(QString::fromUtf16(kBuiltInBase), kServiceBaseKey));
}

QUrl serviceBaseAddress() {
    const QUrl configured(QString::fromUtf8(qgetenv(kServiceVariable)).trimmed(), QUrl::StrictMode);
    return isWebAddress(configured) ? configured : builtInServiceBase();
}

QUrl serviceUrl(const QUrl& base, const QString& path) {
    QString text = base.toString(QUrl::StripTrailingSlash);
    if (text.endsWith(u'/'))
        text.chop(1);
    text += path.startsWith(u'/') ? path : u'/' + path;
    return QUrl(text);
}

} // namespace vexlar::service
