#pragma once
// Programs and windows under test never reach a game service: VEXLAR4_SERVICE names a port of 127.0.0.1 that
// nobody listens on, whether or not a service runs at the program's built-in address on this machine.

#include "free_port.h"
#include "net/service/service_address.h"

#include <QByteArray>

namespace vexlar::test {

inline QByteArray closedServiceAddress() {
    return "http://127.0.0.1:" + QByteArray::number(freePort());
}

inline void useNoService() {
    qputenv(service::kServiceVariable, closedServiceAddress());
}

} // namespace vexlar::test
