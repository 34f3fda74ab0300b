#include "transport.h"

#include <QCoreApplication>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace vexlar::lan {
namespace {

// How long a closed socket may take to hand over what was written before it is cut off.
constexpr int kLingerMs = 5000;

// ---------------------------------------------------------------------------------------------------------
// TCP

class TcpConnection : public Connection {
public:
    // Takes `socket`; `open` when it is already connected (the host's end).
    TcpConnection(QTcpSocket* socket, bool open)
        : m_socket(socket)
        , m_open(open) {
        socket->setParent(this);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::connected, this, [this] {
            m_open = true;
            m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            emit connected();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this] { readAll(); });
        connect(socket, &QTcpSocket::disconnected, this, [this] { lost(); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
            if (m_open) {
                lost();
            } else if (m_socket && !m_failed) {
                m_failed = true;
                const QString reason = m_socket->errorString();
                detachSocket();
                emit failed(reason);
            }
        });
    }
    ~TcpConnection() override { detachSocket(); }

    void send(const QByteArray& bytes) override {
        if (m_open && m_socket)
            m_socket->write(bytes);
    }
    void close() override {
        m_open = false;
        detachSocket();
    }
    bool isOpen() const override { return m_open; }

private:
    void readAll() {
        if (!m_open || !m_socket)
            return;
        const QByteArray bytes = m_socket->readAll();
        if (!bytes.isEmpty())
            emit received(bytes);
    }
    void lost() {
        if (!m_open)
            return;
        readAll(); // what arrived with the close
        if (!m_open)
            return;
        m_open = false;
        detachSocket();
        emit disconnected();
    }
    // The socket finishes writing on its own and then goes; this connection hears nothing more of it.
    void detachSocket() {
        QTcpSocket* socket = m_socket;
        m_socket = nullptr;
        if (!socket)
            return;
        socket->disconnect(this);
        // The application keeps it until it is gone, so that one still closing when the program ends goes
        // with the program.
        socket->setParent(QCoreApplication::instance());
        if (socket->state() == QAbstractSocket::UnconnectedState) {
            socket->deleteLater();
            return;
        }
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kLingerMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        socket->disconnectFromHost();
    }

    QPointer<QTcpSocket> m_socket;
    bool m_open = false;
    bool m_failed = false;
};

class TcpListener : public Listener {
public:
    TcpListener() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                emit newConnection(new TcpConnection(socket, true));
        });
    }
    bool listen(quint16 port) override { return m_server.listen(QHostAddress::Any, port); }
    quint16 port() const override { return m_server.serverPort(); }
    void close() override { m_server.close(); }
    QString errorString() const override { return m_server.errorString(); }

private:
    QTcpServer m_server;
};

} // namespace

std::unique_ptr<Listener> TcpTransport::createListener() {
    return std::make_unique<TcpListener>();
}

std::unique_ptr<Connection> TcpTransport::connectTo(const QString& address, quint16 port) {
    auto* socket = new QTcpSocket;
    auto connection = std::make_unique<TcpConnection>(socket, false);
    socket->connectToHost(address, port);
    return connection;
}

// ---------------------------------------------------------------------------------------------------------
// In process

namespace {
class InProcessListener;
} // namespace

struct InProcessHub {
    QHash<quint16, QPointer<InProcessListener>> listeners;
    InProcessTransport::Reads reads;
    quint16 nextFreePort = 40000;
};

namespace {

class InProcessConnection : public Connection {
public:
    explicit InProcessConnection(std::shared_ptr<InProcessHub> hub)
        : m_hub(std::move(hub)) {}
    ~InProcessConnection() override { close(); }

    static void link(InProcessConnection* a, InProcessConnection* b) {
        a->m_peer = b;
        b->m_peer = a;
        a->m_open = b->m_open = true;
    }

    void send(const QByteArray& bytes) override {
        if (!m_open || !m_peer)
            return;
        m_peer->m_incoming.append(bytes);
        QMetaObject::invokeMethod(
            m_peer.data(), [peer = m_peer] { peer->deliver(); }, Qt::QueuedConnection);
    }
    void close() override {
        if (!m_open)
            return;
        m_open = false;
        if (m_peer)
            QMetaObject::invokeMethod(
                m_peer.data(), [peer = m_peer] { peer->peerClosed(); }, Qt::QueuedConnection);
        m_peer = nullptr;
    }
    bool isOpen() const override { return m_open; }

    void fail(const QString& reason) { emit failed(reason); }
    void announceConnected() { emit connected(); }

private:
    // One queued delivery per send: the next send, or with joinSends every send still waiting.
    void deliver() {
        if (!m_open || m_incoming.isEmpty())
            return;
        QByteArray bytes = m_incoming.takeFirst();
        if (m_hub->reads.joinSends)
            while (!m_incoming.isEmpty())
                bytes += m_incoming.takeFirst();
        const qsizetype piece = m_hub->reads.maxReadSize > 0 ? m_hub->reads.maxReadSize : bytes.size();
        QPointer<InProcessConnection> self(this);
        for (qsizetype at = 0; at < bytes.size() && self && m_open; at += piece)
            emit received(bytes.mid(at, piece));
    }
    void peerClosed() {
        if (!m_open)
            return;
        m_open = false;
        m_peer = nullptr;
        m_incoming.clear();
        emit disconnected();
    }

    std::shared_ptr<InProcessHub> m_hub;
    QPointer<InProcessConnection> m_peer;
    QList<QByteArray> m_incoming;
    bool m_open = false;
};

class InProcessListener : public Listener {
public:
    explicit InProcessListener(std::shared_ptr<InProcessHub> hub)
        : m_hub(std::move(hub)) {}
    ~InProcessListener() override { close(); }

    bool listen(quint16 port) override {
        close();
        if (port == 0) {
            port = m_hub->nextFreePort;
            while (m_hub->listeners.value(port))
                ++port;
            m_hub->nextFreePort = quint16(port + 1);
        }
        if (m_hub->listeners.value(port)) {
            m_error = QStringLiteral("The address is already in use");
            return false;
        }
        m_hub->listeners.insert(port, this);
        m_port = port;
        return true;
    }
    quint16 port() const override { return m_port; }
    void close() override {
        if (m_port != 0 && m_hub->listeners.value(m_port) == this)
            m_hub->listeners.remove(m_port);
        m_port = 0;
    }
    QString errorString() const override { return m_error; }

    void accept(InProcessConnection* end) { emit newConnection(end); }

private:
    std::shared_ptr<InProcessHub> m_hub;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace

InProcessTransport::InProcessTransport()
    : m_hub(std::make_shared<InProcessHub>()) {}

InProcessTransport::~InProcessTransport() = default;

void InProcessTransport::setReads(Reads reads) {
    m_hub->reads = reads;
}

std::unique_ptr<Listener> InProcessTransport::createListener() {
    return std::make_unique<InProcessListener>(m_hub);
}

std::unique_ptr<Connection> InProcessTransport::connectTo(const QString& /*address*/, quint16 port) {
    auto client = std::make_unique<InProcessConnection>(m_hub);
    QPointer<InProcessConnection> end(client.get());
    QMetaObject::invokeMethod(
        client.get(),
        [hub = m_hub, end, port] {
            InProcessListener* listener = hub->listeners.value(port);
            if (!listener) {
                end->fail(QStringLiteral("Connection refused"));
                return;
            }
            auto* server = new InProcessConnection(hub);
            InProcessConnection::link(end, server);
            listener->accept(server);
            if (end)
                end->announceConnected();
        },
        Qt::QueuedConnection);
    return client;
}

} // namespace vexlar::lan
