#pragma once
// A TCP port on 127.0.0.1 that nothing listens on right now, for tests that open a LAN table.

#include <QTcpServer>

namespace vexlar::test {

inline quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace vexlar::test
