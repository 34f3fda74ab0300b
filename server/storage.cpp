#include "server/storage.h"

#include <QDir>
#include <QSqlError>
#include <QUrl>
#include <QVector>
#include <atomic>
#include <cstdio>
#include <unordered_map>

namespace vexlar::service {

namespace {

// The schema, one migration after the other. "{serial}" and "{blob}" become the column types of the database
// in use; everything else is the SQL both databases speak.
const QVector<QVector<const char*>>& migrations() {
    static const QVector<QVector<const char*>> list = {
        // 1: accounts, their records in this game, contact cards and photos, the world tables and the chat,
        // counters (chat numbers, statistics) and the operator's switches.
        {
            "CREATE TABLE accounts (nick_key TEXT PRIMARY KEY, nick TEXT NOT NULL, pw_hash TEXT NOT NULL, "
            "city TEXT NOT NULL, country1 TEXT NOT NULL, country2 TEXT NOT NULL, sex TEXT NOT NULL, "
            "email TEXT NOT NULL, dater TEXT NOT NULL, r01 TEXT NOT NULL, r02 TEXT NOT NULL, r03 TEXT NOT "
            "NULL, "
            "qivs BIGINT NOT NULL DEFAULT 0 CHECK (qivs >= 0), r05 BIGINT NOT NULL DEFAULT 0, "
            "r06 BIGINT NOT NULL DEFAULT 0, created TEXT NOT NULL)",
            "CREATE TABLE contacts (nick_key TEXT PRIMARY KEY REFERENCES accounts (nick_key), "
            "name1 TEXT NOT NULL, name2 TEXT NOT NULL, about TEXT NOT NULL, telephone TEXT NOT NULL, "
            "emailo TEXT NOT NULL, website TEXT NOT NULL, skype TEXT NOT NULL, ok TEXT NOT NULL, "
            "vk TEXT NOT NULL, telegram TEXT NOT NULL, facebook TEXT NOT NULL, twitter TEXT NOT NULL, "
            "instagramm TEXT NOT NULL, youtube TEXT NOT NULL)",
            "CREATE TABLE game_records (nick_key TEXT NOT NULL REFERENCES accounts (nick_key), "
            "game TEXT NOT NULL, kon BIGINT NOT NULL, best BIGINT NOT NULL, rating DOUBLE PRECISION NOT "
            "NULL, "
            "sessions BIGINT NOT NULL, konl BIGINT NOT NULL, score BIGINT NOT NULL, r1 BIGINT NOT NULL, "
            "r2 TEXT NOT NULL, pending BIGINT NOT NULL, last_cycle_place BIGINT NOT NULL, "
            "PRIMARY KEY (nick_key, game))",
            "CREATE INDEX game_records_rating ON game_records (game, rating)",
            "CREATE TABLE world_results (id {serial}, gid INTEGER NOT NULL, score BIGINT NOT NULL, "
            "nick TEXT NOT NULL, nick_key TEXT NOT NULL, country TEXT NOT NULL, city TEXT NOT NULL, "
            "r07 TEXT NOT NULL, r08 TEXT NOT NULL, r09 TEXT NOT NULL, r10 TEXT NOT NULL, "
            "entry_place BIGINT NOT NULL, created TEXT NOT NULL)",
            "CREATE INDEX world_results_order ON world_results (gid, score DESC, id)",
            "CREATE INDEX world_results_newest ON world_results (gid, id)",
            "CREATE INDEX world_results_player ON world_results (gid, nick_key, city)",
            "CREATE TABLE photos (nick_key TEXT PRIMARY KEY REFERENCES accounts (nick_key), "
            "jpeg {blob} NOT NULL)",
            "CREATE TABLE counters (name TEXT PRIMARY KEY, value BIGINT NOT NULL)",
            "INSERT INTO counters (name, value) VALUES ('chat', 0), ('stat1', 0), ('stat2', 0), ('stat3', "
            "0), "
            "('statx1', 0), ('statx2', 0), ('statx3', 0), ('statx4', 0), ('statx5', 0), ('statx6', 0), "
            "('statx7', 0), ('statx8', 0), ('statx9', 0), ('statx10', 0), ('statx11', 0), ('statx12', 0), "
            "('staty', 0)",
            "CREATE TABLE switches (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
            "INSERT INTO switches (name, value) VALUES ('news', '0'), ('pause_chat', '0'), "
            "('pause_world', '0'), ('last_like', '')",
        },
        // 2: the world tables' generation, raised by every change of a table or the chat, so that a process
        // can keep a table's reply until it changes, whichever process changed it.
        {
            "INSERT INTO counters (name, value) VALUES ('world_generation', 0)",
        },
        // 3: the online tournament: each account's figures from the games the service refereed, and the
        // tournament server's state letter and greeting, which the operator sets.
        {
            "CREATE TABLE tour_records (nick_key TEXT PRIMARY KEY REFERENCES accounts (nick_key), "
            "score BIGINT NOT NULL, kon BIGINT NOT NULL, rating BIGINT NOT NULL)",
            "CREATE INDEX tour_records_score ON tour_records (score)",
            "CREATE INDEX tour_records_rating ON tour_records (rating)",
            "CREATE INDEX tour_records_kon ON tour_records (kon)",
            "INSERT INTO switches (name, value) VALUES ('tour_state', 'Y'), "
            "('tour_greeting', 'Welcome to the World Online Tournament!')",
        },
    };
    return list;
}

std::atomic<int> g_instances{0};

void report(const char* what, const QSqlError& error) {
    std::fprintf(stderr, "storage: %s: %s\n", what, qPrintable(error.text()));
}

} // namespace

struct Storage::ThreadConnection {
    QString name;
    bool failed = false; // a statement failed since the last recoverConnection()
    std::unordered_map<const char*, std::unique_ptr<QSqlQuery>> statements;
};

std::optional<DatabaseConfig> parseDatabaseUrl(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"postgresql" && url.scheme() != u"postgres") ||
        url.host().isEmpty())
        return std::nullopt;
    DatabaseConfig config;
    config.kind = DatabaseConfig::Kind::Postgres;
    config.host = url.host();
    config.port = url.port(5432);
    config.user = url.userName();
    config.password = url.password();
    config.database = url.path().mid(1);
    if (config.database.isEmpty() || config.database.contains(u'/'))
        return std::nullopt;
    return config;
}

DatabaseConfig sqliteIn(const QString& dataFolder) {
    DatabaseConfig config;
    config.sqliteFile = QDir(dataFolder).filePath(QStringLiteral("service.sqlite"));
    return config;
}

Storage::Storage(DatabaseConfig config)
    : m_config(std::move(config))
    , m_instance(g_instances.fetch_add(1)) {}

Storage::~Storage() {
    std::lock_guard lock(m_mutex);
    QStringList names;
    for (auto& [thread, connection] : m_connections) {
        connection->statements.clear();
        names << connection->name;
    }
    m_connections.clear();
    for (const QString& name : names)
        QSqlDatabase::removeDatabase(name);
}

int Storage::schemaVersion() {
    return int(migrations().size());
}

Storage::ThreadConnection* Storage::threadConnection() {
    const std::thread::id self = std::this_thread::get_id();
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_connections.find(self);
        if (it != m_connections.end())
            return it->second.get();
    }
    static std::atomic<int> counter{0};
    auto connection = std::make_unique<ThreadConnection>();
    connection->name = QStringLiteral("vexlar-service-%1-%2").arg(m_instance).arg(counter.fetch_add(1));
    const bool postgres = isPostgres();
    QSqlDatabase db = QSqlDatabase::addDatabase(postgres ? "QPSQL" : "QSQLITE", connection->name);
    if (postgres) {
        db.setHostName(m_config.host);
        db.setPort(m_config.port);
        db.setUserName(m_config.user);
        db.setPassword(m_config.password);
        db.setDatabaseName(m_config.database);
        db.setConnectOptions("connect_timeout=10");
    } else {
        db.setDatabaseName(m_config.sqliteFile);
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
    }
    if (!db.open()) {
        report("cannot open the database", db.lastError());
    } else if (!postgres) {
        QSqlQuery pragma(db);
        // Readers never wait for the writer; each commit reaches the disk before it is answered.
        pragma.exec("PRAGMA journal_mode=WAL");
        pragma.exec("PRAGMA synchronous=FULL");
        pragma.exec("PRAGMA foreign_keys=ON");
    }
    std::lock_guard lock(m_mutex);
    return m_connections.emplace(self, std::move(connection)).first->second.get();
}

bool Storage::open(QString* error) {
    ThreadConnection* connection = threadConnection();
    QSqlDatabase db = QSqlDatabase::database(connection->name, false);
    if (!db.isOpen()) {
        *error = QStringLiteral("cannot open the database: ") + db.lastError().text();
        return false;
    }
    return migrate(db, error);
}

bool Storage::migrate(QSqlDatabase& db, QString* error) {
    QSqlQuery query(db);
    if (!query.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) {
        *error = query.lastError().text();
        return false;
    }
    for (;;) {
        // Several service processes may start at once on one PostgreSQL database: each migration runs with
        // the schema's lock held and looks at the version again under it.
        if (!query.exec(isPostgres() ? "BEGIN" : "BEGIN IMMEDIATE") ||
            (isPostgres() && !query.exec("LOCK TABLE schema_version IN EXCLUSIVE MODE"))) {
            *error = query.lastError().text();
            return false;
        }
        int version = 0;
        if (query.exec("SELECT MAX(version) FROM schema_version") && query.next())
            version = query.value(0).toInt();
        if (version >= schemaVersion()) {
            query.exec("COMMIT");
            return true;
        }
        for (const char* statement : migrations()[version]) {
            QString sql = QString::fromLatin1(statement);
            sql.replace("{serial}",
                        isPostgres() ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT");
            sql.replace("{blob}", isPostgres() ? "BYTEA" : "BLOB");
            if (!query.exec(sql)) {
                *error = QStringLiteral("migration %1: %2").arg(version + 1).arg(query.lastError().text());
                query.exec("ROLLBACK");
                return false;
            }
        }
        query.prepare("INSERT INTO schema_version (version) VALUES (?)");
        query.addBindValue(version + 1);
        if (!query.exec() || !query.exec("COMMIT")) {
            *error = query.lastError().text();
            query.exec("ROLLBACK");
            return false;
        }
    }
}

Storage::Rows Storage::run(const char* sql, std::initializer_list<QVariant> values) {
    ThreadConnection* connection = threadConnection();
    std::unique_ptr<QSqlQuery>& statement = connection->statements[sql];
    if (!statement) {
        statement = std::make_unique<QSqlQuery>(QSqlDatabase::database(connection->name, false));
        if (!statement->prepare(QString::fromLatin1(sql))) {
            report(sql, statement->lastError());
            statement.reset();
            connection->failed = true;
            return Rows(nullptr);
        }
    }
    statement->finish();
    int i = 0;
    for (const QVariant& value : values) {
        // A null text would be stored as NULL; the service's texts are never missing, only empty.
        const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
        statement->bindValue(i++, nullText ? QVariant(QStringLiteral("")) : value);
    }
    if (!statement->exec()) {
        report(sql, statement->lastError());
        statement->finish();
        connection->failed = true;
        return Rows(nullptr);
    }
    return Rows(statement.get());
}

void Storage::recoverConnection() {
    ThreadConnection* connection = threadConnection();
    if (!connection->failed)
        return;
    connection->failed = false;
    QSqlDatabase db = QSqlDatabase::database(connection->name, false);
    if (db.isOpen() && QSqlQuery(db).exec("SELECT 1"))
        return;
    connection->statements.clear();
    db.close();
    if (!db.open())
        report("cannot open the database again", db.lastError());
}

bool Storage::runDirect(const char* sql) {
    ThreadConnection* connection = threadConnection();
    QSqlQuery query(QSqlDatabase::database(connection->name, false));
    if (!query.exec(QString::fromLatin1(sql))) {
        report(sql, query.lastError());
        connection->failed = true;
        return false;
    }
    return true;
}

Storage::Transaction::Transaction(Storage& storage)
    : m_storage(storage) {
    // SQLite has one writer at a time, and a writer that finds the lock taken polls for it with growing
    // sleeps. The threads of this process queue here instead, and are woken the moment it is free.
    if (!m_storage.isPostgres())
        m_writer = std::unique_lock(m_storage.m_writeLock);
    m_begun = m_storage.runDirect(m_storage.isPostgres() ? "BEGIN" : "BEGIN IMMEDIATE");
}

Storage::Transaction::~Transaction() {
    if (m_begun && !m_done)
        m_storage.runDirect("ROLLBACK");
}

bool Storage::Transaction::commit() {
    m_done = m_begun && m_storage.runDirect("COMMIT");
    return m_done;
}

} // namespace vexlar::service
