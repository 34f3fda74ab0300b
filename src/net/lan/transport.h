#pragma once
// The connections a LAN table runs on, behind one small interface: TCP sockets for the game, and an
// in-process transport whose two ends live in one program, for tests. Both deliver through the event loop:
// nothing sent is received before the sender returns to it.
//
// A Connection carries bytes both ways. send() writes one message with one write; `received` hands over
// whatever one read delivered, which may be part of a message or several (see MessageCutter). After close()
// a connection emits nothing more; bytes already sent still reach the other end before it sees the close.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace vexlar::lan {

class Connection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Connection() override = default;

    virtual void send(const QByteArray& bytes) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

signals:
    // Client end: the connection to the host is made.
    void connected();
    // The connection could not be made (refused, unreachable): the client end's only signal then.
    void failed(const QString& reason);
    void received(const QByteArray& read);
    // The other end closed, or the connection broke.
    void disconnected();
};

class Listener : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Listener() override = default;

    // Port 0 takes any free port. False with errorString() when the port cannot be had.
    virtual bool listen(quint16 port) = 0;
    virtual quint16 port() const = 0;
    virtual void close() = 0;
    virtual QString errorString() const = 0;

signals:
    // A program connected; the receiver takes ownership of `connection`.
    void newConnection(vexlar::lan::Connection* connection);
};

class Transport {
public:
    virtual ~Transport() = default;
    virtual std::unique_ptr<Listener> createListener() = 0;
    // Starts connecting; the connection reports `connected` or `failed` later.
    virtual std::unique_ptr<Connection> connectTo(const QString& address, quint16 port) = 0;
};

// ---------------------------------------------------------------------------------------------------------

// QTcpServer and QTcpSocket on the thread that creates them.
class TcpTransport : public Transport {
public:
    std::unique_ptr<Listener> createListener() override;
    std::unique_ptr<Connection> connectTo(const QString& address, quint16 port) override;
};

// ---------------------------------------------------------------------------------------------------------

struct InProcessHub;

// Listeners and connections inside one program; the address is ignored, the port picks the listener.
// By default every send arrives as one read. For tests of the framing the reads can be cut smaller
// (`maxReadSize`) or the sends that wait for delivery joined into one read (`joinSends`).
class InProcessTransport : public Transport {
public:
    InProcessTransport();
    ~InProcessTransport() override;

    std::unique_ptr<Listener> createListener() override;
    std::unique_ptr<Connection> connectTo(const QString& address, quint16 port) override;

    struct Reads {
        int maxReadSize = 0; // 0: a read is as long as what it delivers
        bool joinSends = false;
    };
    void setReads(Reads reads);

private:
    // Shared with the listeners and connections, which may outlive the transport.
    std::shared_ptr<InProcessHub> m_hub;
};

} // namespace vexlar::lan
