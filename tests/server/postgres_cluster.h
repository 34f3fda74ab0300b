#pragma once
// A throwaway PostgreSQL cluster for the storage tests: initdb and pg_ctl in a temporary folder, on a free
// port of 127.0.0.1, run as the "postgres" user when the tests run as root; stopped and removed at the end.

#include "free_port.h"
#include "server/storage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <optional>
#include <unistd.h>

namespace vexlar::test {

class PostgresCluster {
public:
    static constexpr char kBin[] = "/usr/lib/postgresql/15/bin";

    // Empty when the cluster runs; otherwise why it cannot.
    QString start() {
        if (!QFile::exists(QString(kBin) + "/initdb"))
            return QStringLiteral("PostgreSQL 15 is not installed");
        if (!QSqlDatabase::isDriverAvailable("QPSQL"))
            return QStringLiteral("Qt's PostgreSQL driver is not installed");
        if (geteuid() == 0 && !run({"id", "postgres"}))
            return QStringLiteral("no postgres user to run the server as");
        if (!m_folder.isValid())
            return QStringLiteral("no temporary folder");
        const QString data = m_folder.path() + "/data";
        if (geteuid() == 0 && !run({"chown", "postgres:postgres", m_folder.path()}))
            return QStringLiteral("cannot hand the folder to postgres");
        m_port = freePort();
        if (!asServer({QString(kBin) + "/initdb", "-D", data, "-A", "trust", "-U", "postgres", "--no-sync"}))
            return QStringLiteral("initdb failed");
        if (!asServer({QString(kBin) + "/pg_ctl", "-D", data, "-w", "-l", m_folder.path() + "/log", "-o",
                       QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                           .arg(m_port)
                           .arg(m_folder.path()),
                       "start"}))
            return QStringLiteral("pg_ctl start failed");
        m_running = true;
        return {};
    }

    ~PostgresCluster() {
        if (m_running)
            asServer({QString(kBin) + "/pg_ctl", "-D", m_folder.path() + "/data", "-m", "immediate", "-w",
                      "stop"});
    }

    int port() const { return m_port; }

    // Stops the server, dropping every connection, and starts it again.
    bool restart() {
        return asServer(
            {QString(kBin) + "/pg_ctl", "-D", m_folder.path() + "/data", "-m", "fast", "-w", "restart"});
    }

    // A new empty database; its name.
    QString createDatabase() {
        const QString name = QStringLiteral("service_test_%1").arg(++m_databases);
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase("QPSQL", "postgres-cluster-admin");
            admin.setHostName("127.0.0.1");
            admin.setPort(m_port);
            admin.setUserName("postgres");
            admin.setDatabaseName("postgres");
            if (admin.open())
                QSqlQuery(admin).exec("CREATE DATABASE " + name);
            admin.close();
        }
        QSqlDatabase::removeDatabase("postgres-cluster-admin");
        return name;
    }

    // The service's storage in a new empty database of this cluster.
    // A fresh database for the service, the cluster started on first use; nothing, with the reason warned,
    // on a machine where it cannot run.
    std::optional<service::DatabaseConfig> freshServiceDatabase() {
        if (!m_startTried) {
            m_startTried = true;
            m_skipReason = start();
        }
        if (!m_skipReason.isEmpty()) {
            qWarning("PostgreSQL: %s", qPrintable(m_skipReason));
            return std::nullopt;
        }
        return newServiceDatabase();
    }

    service::DatabaseConfig newServiceDatabase() {
        service::DatabaseConfig config;
        config.kind = service::DatabaseConfig::Kind::Postgres;
        config.host = QStringLiteral("127.0.0.1");
        config.port = m_port;
        config.user = QStringLiteral("postgres");
        config.database = createDatabase();
        return config;
    }

private:
    static bool run(const QStringList& command) {
        QProcess process;
        process.start(command.first(), command.mid(1));
        return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
    static bool asServer(QStringList command) {
        if (geteuid() == 0)
            command = QStringList{"runuser", "-u", "postgres", "--"} + command;
        return run(command);
    }

    QTemporaryDir m_folder;
    int m_port = 0;
    int m_databases = 0;
    bool m_running = false;
    bool m_startTried = false;
    QString m_skipReason;
};

} // namespace vexlar::test
