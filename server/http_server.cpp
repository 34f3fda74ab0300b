#include "server/http_server.h"

#include <QElapsedTimer>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <microhttpd.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vexlar::service {

namespace {

// A body up to this many times the limit is read to its end before the answer 413.
constexpr qint64 kDrainFactor = 4;

// What one request collects between its request line and its answer.
struct RequestState {
    QElapsedTimer clock;
    bool started = false;
    bool tooLarge = false;
    qint64 limit = 0;
    QByteArray method;
    QByteArray path;
    QByteArray body;
    QByteArray peer;
    int status = 0;
    quint64 bytes = 0;
};

using Clock = std::chrono::steady_clock;

// The demo station's listeners. A listener whose stream is ahead of real time is suspended (it costs no
// thread and no polling) and put on the waiting list; one thread resumes each when its audio is due.
class Radio {
public:
    explicit Radio(const DemoStation& demoStation)
        : station(demoStation)
        , m_thread([this] { wakeListeners(); }) {}
    ~Radio() { stop(); }

    // Resumes every waiting listener and ends every stream: before the daemon stops, which must not meet a
    // suspended connection.
    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }
    // Called with the mutex held, from the listener's own reader: it sleeps until `at`.
    void suspend(MHD_Connection* connection, Clock::time_point at) {
        MHD_suspend_connection(connection);
        m_waiting.emplace(at, connection);
        m_wake.notify_one();
    }

    const DemoStation& station;
    std::atomic<unsigned> listeners{0};
    std::mutex mutex;
    bool stopping = false;

private:
    void wakeListeners() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (m_waiting.empty()) {
                m_wake.wait(lock);
            } else if (m_waiting.begin()->first > Clock::now()) {
                m_wake.wait_until(lock, m_waiting.begin()->first);
            } else {
                MHD_resume_connection(m_waiting.begin()->second);
                m_waiting.erase(m_waiting.begin());
            }
        }
        for (const auto& [at, connection] : m_waiting)
            MHD_resume_connection(connection);
        m_waiting.clear();
    }

    std::condition_variable m_wake;
    std::multimap<Clock::time_point, MHD_Connection*> m_waiting;
    std::thread m_thread;
};

struct Context {
    GameService* service;
    HttpLimits limits;
    Radio radio;
};

// One listener of the demo station.
struct Listener {
    Radio* radio;
    MHD_Connection* connection;
    quint64* bytes; // the request's count for its log line
    StationCursor cursor;
    Clock::time_point start = Clock::now();
};

// A listener is woken when this much audio is due, so that its connection is not resumed for every frame.
constexpr auto kListenerNap = std::chrono::milliseconds(100);

ssize_t readStation(void* cls, uint64_t, char* out, size_t room) {
    auto* listener = static_cast<Listener*>(cls);
    Radio& radio = *listener->radio;
    std::lock_guard lock(radio.mutex);
    if (radio.stopping)
        return MHD_CONTENT_READER_END_WITH_ERROR;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - listener->start);
    const qsizetype written = listener->cursor.read(out, qsizetype(room), elapsed.count());
    if (written > 0) {
        *listener->bytes += quint64(written);
        return ssize_t(written);
    }
    radio.suspend(listener->connection, listener->start +
                                            std::chrono::microseconds(listener->cursor.nextDueMicros()) +
                                            kListenerNap);
    return 0;
}

void freeListener(void* cls) {
    auto* listener = static_cast<Listener*>(cls);
    listener->radio->listeners.fetch_sub(1);
    delete listener;
}

QByteArray peerAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return "?";
    char text[INET6_ADDRSTRLEN] = {};
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    else if (address->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof text);
    return text[0] ? QByteArray(text) : QByteArray("?");
}

// A path as the log shows it: printable ASCII only, at most 200 characters.
QByteArray printable(const QByteArray& text) {
    QByteArray out = text.left(200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e)
            c = '?';
    return out;
}

void logLine(const RequestState& state) {
    static std::mutex mutex;
    const QByteArray line = state.peer + " " + printable(state.method) + " " + printable(state.path) + " " +
                            QByteArray::number(state.status) + " " + QByteArray::number(state.bytes) + " " +
                            QByteArray::number(state.clock.elapsed()) + "ms\n";
    std::lock_guard lock(mutex);
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

void* onRequestLine(void* cls, const char*, MHD_Connection* connection) {
    const auto* context = static_cast<Context*>(cls);
    auto* state = new RequestState;
    state->clock.start();
    state->peer = peerAddress(connection);
    // From now on the request must go on arriving: a silent client is dropped after the request time-out.
    MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT, context->limits.requestSeconds);
    return state;
}

void onCompleted(void* cls, MHD_Connection* connection, void** stateSlot, MHD_RequestTerminationCode) {
    const auto* context = static_cast<Context*>(cls);
    auto* state = static_cast<RequestState*>(*stateSlot);
    *stateSlot = nullptr;
    if (!state)
        return;
    if (context->limits.logRequests && state->started)
        logLine(*state);
    delete state;
    MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT, context->limits.idleSeconds);
}

MHD_Result queue(MHD_Connection* connection, RequestState& state, const HttpResponse& answer, Radio& radio,
                 unsigned maxListeners) {
    MHD_Response* response = nullptr;
    quint64 size = 0;
    if (answer.demoStation) {
        if (radio.listeners.fetch_add(1) >= maxListeners) {
            radio.listeners.fetch_sub(1);
            return queue(connection, state, {503, "text/plain", "the station is full\n", {}}, radio,
                         maxListeners);
        }
        auto* listener =
            new Listener{&radio, connection, &state.bytes, StationCursor(radio.station), Clock::now()};
        response = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 16 * 1024, &readStation, listener,
                                                     &freeListener);
        if (!response) {
            freeListener(listener);
            return MHD_NO;
        }
        MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    } else if (!answer.file.isEmpty()) {
        const int fd = ::open(answer.file.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        struct stat info {};
        if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            size = quint64(info.st_size);
            response = MHD_create_response_from_fd64(size, fd);
        } else if (fd >= 0) {
            ::close(fd);
        }
        if (!response) {
            HttpResponse missing{404, "text/plain; charset=utf-8", "not found\n", {}};
            return queue(connection, state, missing, radio, maxListeners);
        }
    } else {
        size = quint64(answer.body.size());
        response = MHD_create_response_from_buffer(
            size_t(answer.body.size()), const_cast<char*>(answer.body.constData()), MHD_RESPMEM_MUST_COPY);
    }
    if (!response)
        return MHD_NO;
    if (!answer.contentType.isEmpty())
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.constData());
    const MHD_Result result = MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
    MHD_destroy_response(response);
    state.status = answer.status;
    if (!answer.demoStation)
        state.bytes = size;
    return result;
}

MHD_Result sumHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
    *static_cast<qint64*>(cls) += qint64(std::strlen(key)) + (value ? qint64(std::strlen(value)) : 0) + 4;
    return MHD_YES;
}

MHD_Result queue(MHD_Connection* connection, RequestState& state, Context& context,
                 const HttpResponse& answer) {
    return queue(connection, state, answer, context.radio, context.limits.radioListeners);
}

MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char* upload, size_t* uploadSize, void** stateSlot) {
    auto* context = static_cast<Context*>(cls);
    auto* state = static_cast<RequestState*>(*stateSlot);
    if (!state)
        return MHD_NO;
    if (!state->started) {
        state->started = true;
        state->method = method;
        state->path = url;
        state->limit = GameService::bodyLimit(state->path);
        qint64 headerBytes = 0;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, sumHeader, &headerBytes);
        if (headerBytes > context->limits.headerBytes)
            return queue(connection, *state, *context, {431, "text/plain", "header block too large\n", {}});
        // A body announced far beyond the limit is refused before a byte of it is read (the connection then
        // closes, and a client still sending may miss the answer). One a little too large is read and
        // dropped, so that its sender gets the answer 413 cleanly.
        if (const char* length =
                MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
            bool ok = false;
            const qint64 announced = QByteArray(length).toLongLong(&ok);
            if (!ok || announced > kDrainFactor * state->limit)
                return queue(connection, *state, *context, {413, "text/plain", "body too large\n", {}});
        }
        return MHD_YES;
    }
    if (*uploadSize > 0) {
        // A chunked body has no length in advance: it is read up to the limit, the rest only counted, and
        // the request time-out ends a body that would never stop.
        if (state->clock.elapsed() > qint64(context->limits.requestSeconds) * 1000)
            return MHD_NO;
        if (state->body.size() + qint64(*uploadSize) > state->limit) {
            state->tooLarge = true;
            state->body.clear();
        } else if (!state->tooLarge) {
            state->body.append(upload, qsizetype(*uploadSize));
        }
        *uploadSize = 0;
        return MHD_YES;
    }
    if (state->tooLarge)
        return queue(connection, *state, *context, {413, "text/plain", "body too large\n", {}});
    HttpRequest request;
    request.method = state->method;
    request.path = state->path;
    request.body = std::move(state->body);
    request.peer = state->peer;
    if (const char* forwarded = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "X-Forwarded-For"))
        request.forwardedFor = forwarded;
    return queue(connection, *state, *context, context->service->handle(request));
}

void onError(void*, const char* format, va_list arguments) {
    std::fputs("http: ", stderr);
    std::vfprintf(stderr, format, arguments);
}

} // namespace

HttpServer::HttpServer(GameService& service, HttpLimits limits)
    : m_service(service)
    , m_limits(limits) {}

HttpServer::~HttpServer() {
    stop();
}

bool HttpServer::start(const QHostAddress& address, quint16 port, QString* error) {
    sockaddr_storage storage{};
    socklen_t length = 0;
    unsigned flags =
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ERROR_LOG | MHD_ALLOW_SUSPEND_RESUME;
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        const Q_IPV6ADDR raw = address.toIPv6Address();
        std::memcpy(&v6->sin6_addr, &raw, sizeof raw);
        length = sizeof(sockaddr_in6);
        flags |= MHD_USE_IPv6;
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        v4->sin_addr.s_addr = htonl(address.toIPv4Address());
        length = sizeof(sockaddr_in);
    }
    Q_UNUSED(length);
    auto* context = new Context{&m_service, m_limits, Radio(m_service.demoStation())};
    m_daemon = MHD_start_daemon(flags, port, nullptr, nullptr, &onRequest, context,                      //
                                MHD_OPTION_EXTERNAL_LOGGER, &onError, nullptr,                           //
                                MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&storage),             //
                                MHD_OPTION_THREAD_POOL_SIZE, m_limits.threads,                           //
                                MHD_OPTION_CONNECTION_LIMIT, m_limits.maxConnections,                    //
                                MHD_OPTION_PER_IP_CONNECTION_LIMIT, m_limits.perAddress,                 //
                                MHD_OPTION_CONNECTION_TIMEOUT, m_limits.requestSeconds,                  //
                                MHD_OPTION_CONNECTION_MEMORY_LIMIT, size_t(m_limits.headerBytes + 4096), //
                                MHD_OPTION_LISTEN_BACKLOG_SIZE, 1024u,                                   //
                                MHD_OPTION_URI_LOG_CALLBACK, &onRequestLine, context,                    //
                                MHD_OPTION_NOTIFY_COMPLETED, &onCompleted, context,                      //
                                MHD_OPTION_END);
    if (!m_daemon) {
        delete context;
        *error = QStringLiteral("cannot listen on %1:%2").arg(address.toString()).arg(port);
        return false;
    }
    m_context = context;
    return true;
}

quint16 HttpServer::port() const {
    if (!m_daemon)
        return 0;
    const MHD_DaemonInfo* info = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
    return info ? info->port : 0;
}

void HttpServer::stop() {
    if (m_context)
        static_cast<Context*>(m_context)->radio.stop();
    if (m_daemon) {
        MHD_stop_daemon(m_daemon);
        m_daemon = nullptr;
    }
    delete static_cast<Context*>(m_context);
    m_context = nullptr;
}

} // namespace vexlar::service
