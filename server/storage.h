#pragma once
// The service's storage: one SQLite file in the data folder, or a PostgreSQL database that several service
// processes share. Every thread that answers requests has its own connection and its own prepared
// statements (a Qt SQL connection belongs to the thread that opened it). The schema is created and upgraded
// at start by numbered migrations, each in one transaction.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace vexlar::service {

struct DatabaseConfig {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    QString sqliteFile;
    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString database;
};

// "postgresql://user[:password]@host[:port]/database"; nothing for any other text.
std::optional<DatabaseConfig> parseDatabaseUrl(const QString& url);
DatabaseConfig sqliteIn(const QString& dataFolder);

class Storage {
public:
    explicit Storage(DatabaseConfig config);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Opens the calling thread's connection and brings the schema up to date. False with a message when the
    // database cannot be opened or a migration fails.
    bool open(QString* error);
    static int schemaVersion();

    bool isPostgres() const { return m_config.kind == DatabaseConfig::Kind::Postgres; }

    // The rows of one statement run. Its statement is released when this ends, so that a SQLite connection
    // never keeps reading an old snapshot through a statement left half-read.
    class Rows {
    public:
        explicit Rows(QSqlQuery* query)
            : m_query(query) {}
        Rows(Rows&& other) noexcept
            : m_query(std::exchange(other.m_query, nullptr)) {}
        Rows(const Rows&) = delete;
        Rows& operator=(const Rows&) = delete;
        ~Rows() {
            if (m_query)
                m_query->finish();
        }
        explicit operator bool() const { return m_query != nullptr; }
        bool next() { return m_query && m_query->next(); }
        QVariant value(int column) const { return m_query->value(column); }
        int affected() const { return m_query ? m_query->numRowsAffected() : 0; }

    private:
        QSqlQuery* m_query;
    };

    // The calling thread's statement for `sql`, prepared once per thread, its values bound in order, run.
    // Empty rows when the database refused it (the reason goes to standard error).
    Rows run(const char* sql, std::initializer_list<QVariant> values = {});
    // A statement that is not prepared (transaction control).
    bool runDirect(const char* sql);

    // Called before a request, while none of the thread's rows are held: when a statement of this thread
    // failed since, the connection is tried and, if the database went away meanwhile (a restarted
    // PostgreSQL), opened again with fresh statements.
    void recoverConnection();

    // One transaction on the calling thread's connection: it begins with the write lock held (so two
    // transfers never interleave), commits on commit(), and rolls back when it ends without one.
    class Transaction {
    public:
        explicit Transaction(Storage& storage);
        ~Transaction();
        bool begun() const { return m_begun; }
        bool commit();

    private:
        Storage& m_storage;
        std::unique_lock<std::mutex> m_writer;
        bool m_begun = false;
        bool m_done = false;
    };

private:
    struct ThreadConnection;
    ThreadConnection* threadConnection();
    bool migrate(QSqlDatabase& db, QString* error);

    DatabaseConfig m_config;
    int m_instance;
    std::mutex m_mutex;
    std::mutex m_writeLock;
    std::map<std::thread::id, std::unique_ptr<ThreadConnection>> m_connections;
};

} // namespace vexlar::service
