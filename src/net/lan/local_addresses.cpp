/*
 * Collects the IPv4 addresses of the up, non-loopback interfaces, in the order the system lists
 * them, stopping once `limit` are gathered.
 */
#include "local_addresses.h"

#include <QNetworkInterface>

namespace vexlar::lan {

QStringList localIPv4Addresses(int limit) {
    QStringList out;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // The check runs before each entry is tested, so a `limit` of 0 or less returns an
            // empty list.
            if (out.size() >= limit)
                return out;
            // IPv6 entries and loopback addresses on non-loopback interfaces are left out.
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback())
                out.append(ip.toString());
        }
    }
    return out;
}

} // namespace vexlar::lan
