#pragma once
// A TCP port on 127.0.0.1 that nothing listens on right now, for tests that open a LAN table.

#include <QTcpServer>
#include <array>
#include <memory>

namespace vexlar::test {

inline quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A base port whose ten tournament table ports (base + 1 .. base + 10) are free now, and a free HTTP port
// apart from them; false when none was found.
inline bool freeTablePorts(quint16& http, quint16& base) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return false;
        const quint16 candidate = probe.serverPort();
        if (candidate > 65000)
            continue;
        bool free = true;
        std::array<std::unique_ptr<QTcpServer>, 11> held;
        for (int t = 1; t <= 10 && free; ++t) {
            held[std::size_t(t)] = std::make_unique<QTcpServer>();
            free = held[std::size_t(t)]->listen(QHostAddress::LocalHost, quint16(candidate + t));
        }
        if (!free)
            continue;
        QTcpServer other;
        if (!other.listen(QHostAddress::LocalHost, 0))
            return false;
        base = candidate;
        http = other.serverPort();
        return true;
    }
    return false;
}

} // namespace vexlar::test
