#pragma once
// The checks of a LAN table's address and port, as the start dialog's fields take them. The dialog, the LAN
// client and host and the command line all check with these, so that an address or a port one of them takes
// is never refused by another. QtCore only.
//
// Address: digits and dots only (the field lets nothing else in), exactly three dots, no dot at the end, and
// one to three digits in each of the four groups. Nothing more is checked: "999.1.1.1" passes.
// Port: one to five digits and nothing else ("+80" and " 80" fail), worth 1 to 65535.

#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace vexlar::net {

inline constexpr int kPortDigits = 5;

bool isAcceptedAddress(QStringView text);
// The port the text gives, or nothing when it is no port.
std::optional<quint16> acceptedPort(QStringView text);

} // namespace vexlar::net
