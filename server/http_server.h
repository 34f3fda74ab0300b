#pragma once
// The service's HTTP layer: libmicrohttpd with its own pool of threads (each polls its share of the
// connections with epoll and answers them, so each has its own database connection), and explicit limits on
// everything a client controls: connections in all and per address, header and body sizes, the time a
// request may take and the time an idle keep-alive connection is kept. Every request leaves one line on
// standard error: address, method, path, status, bytes and milliseconds (never a body, so never a password).
// The demo station's endless streams are paced to real time on suspended connections, woken by one thread.

#include "server/service.h"

#include <QHostAddress>
#include <QString>
#include <memory>

struct MHD_Daemon;

namespace vexlar::service {

struct HttpLimits {
    unsigned threads = 4;
    unsigned maxConnections = 4000;
    unsigned perAddress = 64;
    unsigned requestSeconds = 10; // from the request line to the answer
    unsigned idleSeconds = 30;    // a keep-alive connection between requests
    qint64 headerBytes = 8 * 1024;
    unsigned radioListeners = 16; // the demo station's streams at once (503 beyond)
    bool logRequests = true;
};

class HttpServer {
public:
    HttpServer(GameService& service, HttpLimits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on the address and port (0: any free port); false with a message when it cannot.
    bool start(const QHostAddress& address, quint16 port, QString* error);
    quint16 port() const;
    // Closes the listening socket and every connection, waiting for requests under way.
    void stop();

private:
    GameService& m_service;
    HttpLimits m_limits;
    MHD_Daemon* m_daemon = nullptr;
    void* m_context = nullptr;
};

} // namespace vexlar::service
