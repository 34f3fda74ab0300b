#pragma once
// The addresses a person tells the others when he hosts a LAN table.

#include <QStringList>

namespace vexlar::lan {

inline constexpr int kShownAddresses = 6;

// The IPv4 addresses of this computer's network interfaces that are up, loopback left out, at most
// `limit` of them in the system's order.
QStringList localIPv4Addresses(int limit = kShownAddresses);

} // namespace vexlar::lan
