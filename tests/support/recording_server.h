#pragma once
// A small HTTP peer on 127.0.0.1 for the tests of what the program asks of the game service (its scripts,
// pack downloads, the address echo): it records every request (method, path, headers, body) and answers
// each with the next canned reply for its path; a held path answers only when the test releases it, and a
// silent one never answers. A reply may break off after fewer body bytes than its header announces.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace vexlar::test {

class RecordingServer : public QObject {
public:
    struct Request {
        QByteArray method, path, body;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };
    struct Answer {
        int status = 200;
        QByteArray body;
        qsizetype sent = -1; // bytes of the body actually sent before the connection closes; -1 all
    };

    RecordingServer() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("cannot listen on 127.0.0.1");
    }

    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    // Replies for `path`, one per request in order; the last one repeats.
    void answer(const QByteArray& path, QList<Answer> answers) { m_answers[path] = std::move(answers); }
    void answer(const QByteArray& path, const QByteArray& body) { answer(path, {{200, body}}); }
    // Requests to `path` wait until release(); silent ones are never answered.
    void hold(const QByteArray& path) { m_held = path; }
    void silence(const QByteArray& path) { m_silent = path; }
    void release() {
        m_held.clear();
        const auto waiting = std::exchange(m_waiting, {});
        for (const auto& [socket, path] : waiting)
            if (socket)
                reply(socket, path);
    }

    QList<Request> requests;

private:
    void serve(QTcpSocket* socket) {
        auto* buffer = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            Request request;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers[lines[i].left(colon).trimmed().toLower()] =
                        lines[i].mid(colon + 1).trimmed();
            }
            const qsizetype length = request.headers.value("content-length", "0").toLongLong();
            if (buffer->size() < end + 4 + length)
                return;
            request.body = buffer->mid(end + 4, length);
            buffer->clear();
            requests << request;
            if (request.path == m_silent)
                return;
            if (request.path == m_held) {
                m_waiting.append({QPointer<QTcpSocket>(socket), request.path});
                return;
            }
            reply(socket, request.path);
        });
    }

    void reply(QTcpSocket* socket, const QByteArray& path) {
        QList<Answer>& answers = m_answers[path];
        const Answer a = answers.isEmpty()     ? Answer{404, "not here", -1}
                         : answers.size() == 1 ? answers.front()
                                               : answers.takeFirst();
        socket->write("HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Error") +
                      "\r\nContent-Type: text/plain; charset=windows-1251\r\nContent-Length: " +
                      QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n" +
                      (a.sent < 0 ? a.body : a.body.left(a.sent)));
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, QList<Answer>> m_answers;
    QByteArray m_held, m_silent;
    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> m_waiting;
};

} // namespace vexlar::test
