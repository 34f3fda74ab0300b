// libFuzzer target: whatever the game service (or something posing as it) replies. Every reply reader must
// take any bytes without crashing, and what it accepts must be a possible result: places and counts not
// negative, the ten lines of a table all of the game asked for, locator addresses only http or https ones.
// The body builders ride along: a form-encoded value decodes to exactly its Windows-1251 bytes.
#include "net/service/service_body.h"
#include "net/service/service_reply.h"
#include "settings/text_file.h"

#include <QUrl>
#include <cstdlib>

using namespace vexlar;
using namespace vexlar::service;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkAddress(const std::optional<QString>& address) {
    if (!address)
        return;
    const QUrl url(*address);
    check(url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString reply = fromCp1251(bytes);
    check(reply.size() == bytes.size());

    parseRegister(reply);
    if (const auto user = parseReadAccount(reply, QStringLiteral("Ann"), QStringLiteral("pw")))
        check(user->Nick == QLatin1String("Ann") && user->Pw == QLatin1String("pw"));
    if (const auto game = parseReadGameRecord(reply))
        check(std::isfinite(game->Rating));
    if (const auto top = parseClubTopTen(reply))
        for (const TQivTop10& line : *top)
            check(std::isfinite(line.Rating));
    parseReadQivs(reply);
    parseContactInfo(reply);
    parseAccepted(reply);
    const TransferResult transfer = parseTransfer(reply);
    check(transfer.outcome == TransferOutcome::Done || transfer.balance == 0);
    for (int gid : {kGameWindows, kGameAccount, kGameChat})
        if (const auto table = parseWorldTable(reply, gid))
            for (const TQivRecord& line : *table)
                check(line.GID == gid);
    if (const auto stat = parseStatistics(reply, kGameWindows))
        check(stat->GID == kGameWindows);
    statisticsAcknowledged(reply);
    if (const auto n = numberAfterLastDollar(reply))
        check(*n >= 0);
    const int news = parseNewsNumber(reply);
    check(news >= 0 && news <= 99999);
    check(parseExternalAddress(reply).size() <= 45);
    check(listRecords(reply, 10).size() <= 10);

    const LocatorResult locator = parseLocator(QString::fromUtf8(bytes));
    checkAddress(locator.accountAddress);
    checkAddress(locator.worldAddress);
    checkAddress(locator.statisticsAddress);
    check(!locator.worldPaused || !locator.worldAddress);

    // A value full of "&", "=", "+" and "%" still arrives as itself.
    const QByteArray body = styleA({{QStringLiteral("nick"), reply}, {QStringLiteral("pw"), reply}});
    const QList<QByteArray> pairs = body.split('&');
    check(pairs.size() == 2);
    for (const QByteArray& pair : pairs)
        check(QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1)) == toCp1251(reply));
    check(styleB({{QStringLiteral("a"), reply}, {QStringLiteral("b"), reply}}).split('&').size() == 3);
    return 0;
}
