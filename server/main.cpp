// vexlar4-service: the game service (accounts, world tables, chat, statistics, downloads), and the
// operator's commands on its storage.

#include "server/http_server.h"
#include "server/operator_commands.h"
#include "server/service.h"
#include "server/storage.h"
#include "server/table_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <thread>

using namespace vexlar::service;

namespace {

int fail(const QString& message, int code = 2) {
    std::fprintf(stderr, "vexlar4-service: %s\n", qPrintable(message));
    return code;
}

// "ADDR:PORT" or "[IPv6]:PORT".
bool parseListen(const QString& text, QHostAddress* address, quint16* port) {
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0)
        return false;
    QString host = text.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint number = text.mid(colon + 1).toUInt(&ok);
    if (!ok || number > 65535 || !address->setAddress(host))
        return false;
    *port = quint16(number);
    return true;
}

// Thousands of keep-alive connections need as many descriptors: the soft limit goes up to the hard one.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vexlar4-service");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "The Vexlar-Quartet game service.\n\nOperator commands (instead of serving):\n"
        "  qivs add NICK N            credit N Qivs to an account (negative N takes them back)\n"
        "  news set N                 the newest news number\n"
        "  pause chat|world on|off    pause the chat or the world tables\n"
        "  tour on|off                the online tournament's server on or off\n"
        "  tour greeting TEXT         the tournament's greeting\n"
        "  accounts list              every account");
    parser.addHelpOption();
    const QCommandLineOption listen("listen", "Address and port to serve on (default 127.0.0.1:25680).",
                                    "ADDR:PORT", "127.0.0.1:25680");
    const QCommandLineOption publicUrl(
        "public-url", "The base address the locator names (default http://ADDR:PORT).", "URL");
    const QCommandLineOption data("data", "The service's data folder.", "DIR");
    const QCommandLineOption database("database",
                                      "A PostgreSQL database instead of SQLite in the data folder.",
                                      "postgresql://user@host[:port]/db");
    const QCommandLineOption trustProxy("trust-proxy", "Take the caller's address from X-Forwarded-For.");
    const QCommandLineOption threads("threads", "Threads answering requests (default 4).", "N", "4");
    const QCommandLineOption perAddress("per-address-limit", "Connections per client address (default 64).",
                                        "N", "64");
    const QCommandLineOption pwhashOps("pwhash-ops",
                                       "Argon2id passes for new passwords (default: interactive).", "N", "0");
    const QCommandLineOption pwhashMem("pwhash-mem", "Argon2id memory in bytes (default: interactive).",
                                       "BYTES", "0");
    const QCommandLineOption tourBasePort(
        "tour-base-port", "Tournament table T listens on N + T (default: the HTTP port).", "N");
    const QCommandLineOption tourAddress(
        "tour-address", "The address players connect to the tables at (default: the public URL's host).",
        "ADDR");
    const QCommandLineOption moveSeconds("move-seconds", "Seconds for each move at a table (default 26).",
                                         "N", "26");
    const QCommandLineOption tourGreeting("tour-greeting", "Set the tournament's greeting at start.", "TEXT");
    const QCommandLineOption tourOff("tour-off", "Start with the tournament's server off.");
    parser.addOptions({listen, publicUrl, data, database, trustProxy, threads, perAddress, pwhashOps,
                       pwhashMem, tourBasePort, tourAddress, moveSeconds, tourGreeting, tourOff});
    parser.addPositionalArgument("command", "An operator command (see above); none to serve.");
    parser.process(app);

    const QString dataFolder = parser.isSet(data)
                                   ? parser.value(data)
                                   : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                         QStringLiteral("/qiv-games/service");
    if (!QDir().mkpath(dataFolder))
        return fail("cannot create the data folder " + dataFolder);
    DatabaseConfig config = sqliteIn(dataFolder);
    if (parser.isSet(database)) {
        const std::optional<DatabaseConfig> postgres = parseDatabaseUrl(parser.value(database));
        if (!postgres)
            return fail("--database takes postgresql://user@host[:port]/db");
        config = *postgres;
    }

    QHostAddress address;
    quint16 port = 0;
    if (!parseListen(parser.value(listen), &address, &port))
        return fail("--listen takes ADDR:PORT");
    bool threadsOk = false, perAddressOk = false, opsOk = false, memOk = false;
    HttpLimits limits;
    limits.threads = parser.value(threads).toUInt(&threadsOk);
    limits.perAddress = parser.value(perAddress).toUInt(&perAddressOk);
    ServiceConfig serviceConfig;
    serviceConfig.dataFolder = dataFolder;
    serviceConfig.trustProxy = parser.isSet(trustProxy);
    serviceConfig.passwordCost = {parser.value(pwhashOps).toULongLong(&opsOk),
                                  parser.value(pwhashMem).toULongLong(&memOk)};
    if (!threadsOk || limits.threads < 1 || limits.threads > 64 || !perAddressOk || limits.perAddress < 1 ||
        !opsOk || !memOk)
        return fail("--threads, --per-address-limit, --pwhash-ops and --pwhash-mem take whole numbers");
    TableServerConfig tableConfig;
    bool secondsOk = false, baseOk = true;
    tableConfig.moveSeconds = parser.value(moveSeconds).toInt(&secondsOk);
    uint tableBase = 0;
    if (parser.isSet(tourBasePort))
        tableBase = parser.value(tourBasePort).toUInt(&baseOk);
    if (!secondsOk || tableConfig.moveSeconds < 1 || tableConfig.moveSeconds > 3600 || !baseOk ||
        tableBase + 10 > 65535)
        return fail("--move-seconds takes 1..3600, --tour-base-port a port with ten more above it");
    serviceConfig.tourAddress = parser.value(tourAddress);
    serviceConfig.publicUrl =
        parser.isSet(publicUrl) ? parser.value(publicUrl) : "http://" + parser.value(listen);
    while (serviceConfig.publicUrl.endsWith(u'/'))
        serviceConfig.publicUrl.chop(1);

    Storage storage(config);
    QString error;
    if (!storage.open(&error))
        return fail(error, 1);

    if (!parser.positionalArguments().isEmpty()) {
        const CommandResult result = runOperatorCommand(storage, parser.positionalArguments());
        if (!result.output.isEmpty())
            std::fprintf(result.exitCode == 0 ? stdout : stderr, "%s\n", qPrintable(result.output));
        return result.exitCode;
    }

    if ((parser.isSet(tourGreeting) && !setTourGreeting(storage, parser.value(tourGreeting))) ||
        (parser.isSet(tourOff) && !setTourState(storage, false)))
        return fail("--tour-greeting takes 1..200 characters");

    // SIGTERM and SIGINT wait for sigwait below: blocked here, before the server's threads start, so that
    // none of them takes the signal.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    raiseDescriptorLimit();

    GameService service(serviceConfig, storage);
    HttpServer server(service, limits);
    if (!server.start(address, port, &error))
        return fail(error, 1);
    // The tournament's tables run on this thread's event loop, on the same address as the HTTP side.
    TableServer tables(service.tourSeats(), storage, tableConfig);
    if (!tables.start(address, quint16(parser.isSet(tourBasePort) ? tableBase : server.port()), &error))
        return fail(error, 1);
    std::fprintf(stderr, "vexlar4-service: serving %s on %s:%u, tournament tables on %u..%u, data in %s\n",
                 qPrintable(serviceConfig.publicUrl), qPrintable(address.toString()), unsigned(server.port()),
                 unsigned(service.tourSeats().basePort()) + 1, unsigned(service.tourSeats().basePort()) + 10,
                 qPrintable(dataFolder));
    // A thread waits for the stop signal and ends the event loop.
    std::thread waiter([&stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        std::fprintf(stderr, "vexlar4-service: stopping (signal %d)\n", signal);
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    });
    app.exec();
    waiter.join();
    tables.stop();
    server.stop();
    return 0;
}
