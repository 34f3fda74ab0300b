#pragma once
// The game service on 127.0.0.1 inside the test program, on a free port, with a fresh database for every
// test: SQLite in a temporary folder, or a database of a PostgreSQL cluster the test started itself. Requests
// go over real HTTP with QNetworkAccessManager and hand-built form bodies.

#include "free_port.h"
#include "server/http_server.h"
#include "server/operator_commands.h"
#include "server/service.h"
#include "server/storage.h"
#include "server/table_server.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <utility>

namespace vexlar::test {

// A form body: names and values percent-encoded, values as Windows-1251 bytes.
inline QByteArray form(std::initializer_list<std::pair<QByteArray, QByteArray>> fields) {
    QList<QByteArray> entries;
    for (const auto& [name, value] : fields)
        entries << name + "=" + value.toPercentEncoding();
    return entries.join('&');
}

// A new account as the program's registration window sends it.
struct NewAccount {
    QByteArray nick;
    QByteArray pw = "secret1";
    QByteArray city = "Krasnodar";
    QByteArray email = "me@example.org";
    QByteArray r04 = "0";
};
inline QByteArray registrationForm(const NewAccount& a) {
    return form({{"nick", a.nick},
                 {"pw", a.pw},
                 {"city", a.city},
                 {"country1", "Russia"},
                 {"country2", "1-001"},
                 {"sex", "M"},
                 {"email", a.email},
                 {"dater", "13.12.2026"},
                 {"R01", "xxx"},
                 {"R02", "xxx"},
                 {"R03", "xxx"},
                 {"R04", a.r04},
                 {"R05", "0"},
                 {"R06", "0"}});
}

// A chat message as a player's program sends it: message k of the writer "Writer" from Omsk.
inline QByteArray chatLine(int k) {
    return form({{"gid", "100"},
                 {"nick", "Writer"},
                 {"city", "Omsk"},
                 {"country", "1-001"},
                 {"score", "1"},
                 {"R7", "W"},
                 {"R8", "5.7f"},
                 {"R9", "10_00_00_13.12.2026_Vexlar-Quartet"},
                 {"R10", "message_" + QByteArray::number(k)}});
}

struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

class ServiceFixture {
public:
    // How the locator names the service: a made-up address (requests never go there), or the address this
    // service really listens on, for a client that follows the locator.
    enum class Locator { MadeUp, Real };

    // Starts the service on `config`, its data in `dataFolder`; false when it could not.
    bool start(const service::DatabaseConfig& config, const QString& dataFolder,
               Locator locator = Locator::MadeUp) {
        m_storage = std::make_unique<service::Storage>(config);
        QString error;
        if (!m_storage->open(&error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        service::ServiceConfig serviceConfig;
        serviceConfig.dataFolder = dataFolder;
        // The real address needs the port before the service starts: a free one is taken.
        const quint16 port = locator == Locator::Real ? freePort() : 0;
        serviceConfig.publicUrl =
            port ? QStringLiteral("http://127.0.0.1:%1").arg(port) : QStringLiteral("http://club.test");
        // The smallest Argon2id limits: hundreds of logins in a test stay quick.
        serviceConfig.passwordCost = {1, 8192};
        // The tournament's tables are on this machine whatever the public address says.
        serviceConfig.tourAddress = QStringLiteral("127.0.0.1");
        m_service = std::make_unique<service::GameService>(serviceConfig, *m_storage);
        service::HttpLimits limits;
        limits.threads = 3;
        limits.logRequests = false;
        m_server = std::make_unique<service::HttpServer>(*m_service, limits);
        if (!m_server->start(QHostAddress::LocalHost, port, &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        // The tournament's tables above the HTTP port, or above another free port when one of those is taken.
        m_tables = std::make_unique<service::TableServer>(m_service->tourSeats(), *m_storage, tableConfig);
        quint16 base = m_server->port();
        for (int attempt = 0; !m_tables->start(QHostAddress::LocalHost, base, &error); ++attempt) {
            if (attempt == 20) {
                qWarning("%s", qPrintable(error));
                return false;
            }
            base = quint16(std::min(freePort(), quint16(65500)));
        }
        return true;
    }
    void stop() {
        m_tables.reset();
        m_server.reset();
        m_service.reset();
        m_storage.reset();
    }

    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server->port())); }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->port()).arg(path));
    }
    service::Storage& storage() { return *m_storage; }
    service::GameService& service() { return *m_service; }
    service::TableServer& tables() { return *m_tables; }
    // Table T listens on 127.0.0.1 at this + T.
    quint16 tourBasePort() { return m_service->tourSeats().basePort(); }

    // The tables' clocks and limits, taken at start (the clock of a move shortened for tests that wait for
    // it).
    service::TableServerConfig tableConfig = [] {
        service::TableServerConfig config;
        config.log = false;
        return config;
    }();

    // One request, waited for without a clock: the network layer's own time-out ends a reply that never
    // comes.
    HttpAnswer request(const QByteArray& method, const QString& path, const QByteArray& body = {}) {
        QNetworkRequest request(url(path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        request.setTransferTimeout(60000);
        QNetworkReply* reply = m_network.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        HttpAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          reply->readAll()};
        reply->deleteLater();
        return answer;
    }
    QByteArray post(const QString& path, const QByteArray& body) { return request("POST", path, body).body; }
    QByteArray account(const QByteArray& body) { return post("/club/account", body); }
    QByteArray world(const QByteArray& body) { return post("/world/table", body); }
    QByteArray stats(const QByteArray& body) { return post("/stats/report", body); }
    QNetworkAccessManager& network() { return m_network; }

private:
    std::unique_ptr<service::Storage> m_storage;
    std::unique_ptr<service::GameService> m_service;
    std::unique_ptr<service::HttpServer> m_server;
    std::unique_ptr<service::TableServer> m_tables;
    QNetworkAccessManager m_network;
};

} // namespace vexlar::test
