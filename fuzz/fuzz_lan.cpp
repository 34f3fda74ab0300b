// libFuzzer target: what another program at a LAN table may send. The input is a stream of reads (each a
// length byte and that many bytes) and of steps of the local game, fed to a host or a client with its own
// engine, optionally after a correct join so that the game is under way. Whatever arrives, the table must
// not crash or hang, the engine's state must stay a possible one, and everything this program sends must be
// well-formed messages.
#include "engine/headless.h"
#include "engine/rules.h"
#include "net/lan/lan_client.h"
#include "net/lan/lan_host.h"

#include <QCoreApplication>
#include <cstdlib>

using namespace vexlar;
using namespace vexlar::lan;

namespace {

// A connection whose other end is the fuzzer: reads are injected, sends are kept.
class FuzzConnection : public Connection {
public:
    void send(const QByteArray& bytes) override {
        if (m_open)
            sent.append(bytes);
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }

    void open() {
        m_open = true;
        emit connected();
    }
    void inject(const QByteArray& read) {
        if (m_open)
            emit received(read);
    }
    void hangUp() {
        if (!m_open)
            return;
        m_open = false;
        emit disconnected();
    }

    QList<QByteArray> sent; // one entry per send

private:
    bool m_open = true;
};

class FuzzListener : public Listener {
public:
    bool listen(quint16 /*port*/) override { return true; }
    quint16 port() const override { return 1; }
    void close() override {}
    QString errorString() const override { return {}; }
    void accept(Connection* c) { emit newConnection(c); }
};

class FuzzTransport : public Transport {
public:
    std::unique_ptr<Listener> createListener() override {
        auto l = std::make_unique<FuzzListener>();
        listener = l.get();
        return l;
    }
    std::unique_ptr<Connection> connectTo(const QString& /*address*/, quint16 /*port*/) override {
        auto c = std::make_unique<FuzzConnection>();
        client = c.get();
        return c;
    }
    FuzzListener* listener = nullptr;
    FuzzConnection* client = nullptr;
};

class LowestCard : public ComputerPlayer {
public:
    int estimateOrder(const OrderQuery& q) override { return q.dealNo % 2; }
    std::optional<int> chooseCard(const TableState& st, Seat seat) override {
        return lowestLegalSlot(st.hands[seat], st.leadSuit);
    }
};

class View : public EngineView {
public:
    std::optional<int> askOrder(int dealNo) override { return dealNo % 3 == 0 ? 1 : 0; }
};

// A state the rules can reach: no card twice, orders and tricks within the deal, a known phase.
void checkState(const TableState& st) {
    if (st.dealNo < 0 || st.dealNo > kDealsPerGame)
        std::abort();
    CardSet seen;
    for (const Hand& h : st.hands)
        for (int slot = 1; slot <= kMaxHand; ++slot) {
            if (seen.contains(h[slot]))
                std::abort();
            seen.add(h[slot]);
        }
    for (Card c : st.table)
        if (seen.contains(c))
            std::abort();
    if (st.dealNo == 0)
        return;
    const int n = cardsInDeal(st.dealNo);
    int tricks = 0;
    for (Seat s = 1; s <= kSeatCount; ++s) {
        if (st.orders[s] < 0 || st.orders[s] > n || st.hands[s].count() > n)
            std::abort();
        tricks += st.tricks[s];
    }
    const int p = int(st.phase);
    if (tricks > n || !(p == 0 || (p >= 1 && p <= 4) || (p >= 11 && p <= 15) || p == 30 || p == 31))
        std::abort();
}

// Every send on a connection must be one whole, well-formed message for the reader at the other end.
void checkSent(const QList<QByteArray>& sent, Reader reader) {
    for (const QByteArray& one : sent) {
        MessageCutter cutter(reader);
        const QList<CutMessage> cut = cutter.feed(one);
        if (cut.size() != 1 || cut[0].bytes != one)
            std::abort();
        const std::string bytes = one.toStdString();
        bool good = false;
        switch (cut[0].kind) {
        case MessageKind::JoinRequest:
            good = std::holds_alternative<JoinRequest>(parseJoinRequest(one));
            break;
        case MessageKind::SeatAssignment:
            good = std::holds_alternative<SeatAssignment>(parseSeatAssignment(one));
            break;
        case MessageKind::RosterUpdate:
            good = std::holds_alternative<RosterUpdate>(parseRosterUpdate(one));
            break;
        case MessageKind::Deal:
            good = std::holds_alternative<DealMessage>(parseDealMessage(bytes));
            break;
        case MessageKind::ActionUnit:
            good = std::holds_alternative<ActionUnit>(parseActionUnit(bytes));
            break;
        case MessageKind::Chat:
            good = std::holds_alternative<ChatLine>(parseChatLine(one));
            break;
        case MessageKind::Abort:
            good = one == kAbortNotice;
            break;
        }
        if (!good)
            std::abort();
    }
}

// The cutter alone: every message it cuts is a piece of the stream, in order, of its kind's length.
void checkCutter(Reader reader, const std::uint8_t* data, std::size_t size) {
    MessageCutter cutter(reader);
    QByteArray stream;
    QByteArray cut;
    std::size_t at = 0;
    while (at < size) {
        const std::size_t len = std::min<std::size_t>(size - at, data[at] % 23 + 1);
        const QByteArray read(reinterpret_cast<const char*>(data + at), qsizetype(len));
        stream += read;
        for (const CutMessage& m : cutter.feed(read)) {
            const qsizetype n = m.bytes.size();
            const bool lengthFits = m.kind == MessageKind::Chat ? n >= kChatMinSize && n <= kChatMaxSize
                                    : m.kind == MessageKind::ActionUnit ? n == qsizetype(kActionUnitSize)
                                    : m.kind == MessageKind::Deal       ? n == qsizetype(kDealMessageSize)
                                                                        : n >= kAbortSize;
            if (!lengthFits)
                std::abort();
            cut += m.bytes;
        }
        if (!stream.startsWith(cut) || cutter.pendingBytes() > qsizetype(kDealMessageSize) + 23)
            std::abort();
        at += len;
    }
}

QByteArray deal(std::uint8_t seed) {
    Random r(seed);
    return QByteArray::fromStdString(formatDealMessage({shuffleDeck(r), (seed & 1) != 0}));
}

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool done() const { return at >= size; }
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    QByteArray bytes(std::size_t n) {
        n = std::min(n, size - at);
        QByteArray out(reinterpret_cast<const char*>(data + at), qsizetype(n));
        at += n;
        return out;
    }
};

constexpr int kStepsPerGo = 6;

// The decision a remote program would send now on the table `st` seen by program `ownNetSeat` with
// `clients` clients, as that program's action unit; empty when no remote program is to act. Inputs made of
// these reach deep into the game, and the random bytes between them test every stage of it.
QByteArray fairDecision(const Engine& engine, int ownNetSeat, int clients) {
    const TableState& st = engine.state();
    if (!st.gameActive || engine.isBusy())
        return {};
    const bool host = ownNetSeat == 1;
    if (!host && st.beginState == 1)
        return "hbegin1";
    if (!host && st.phase == GamePhase::TrickComplete)
        return "hslits1";
    const Seat seat = phaseSeat(st.phase);
    if (seat == kPersonSeat || !(isOrderPhase(st.phase) || isPlayPhase(st.phase)))
        return {};
    const int sender = netSeatDeciding(ownNetSeat, clients, seat);
    if (host && sender == 1)
        return {}; // the host's own computer plays this seat
    const QByteArray digit = QByteArray::number(sender);
    if (isOrderPhase(st.phase))
        return "htake0" + digit;
    return "hhods" + QByteArray::number(lowestLegalSlot(st.hands[seat], st.leadSuit)) + digit;
}

void fuzzHost(Input& in, bool joined) {
    FuzzTransport transport;
    LanHost host(transport);
    View view;
    LowestCard computer;
    Random random(in.byte());
    Engine engine(view, computer, random, &host);
    host.setEngine(&engine);
    bool lost = false;
    QObject::connect(&host, &LanHost::peerLost, [&] { lost = true; });
    if (host.listenOnAnyPort(QStringLiteral("Host")))
        std::abort();

    // Two programs connect; with `joined` both join at once and the game starts.
    FuzzConnection* peers[2];
    for (FuzzConnection*& p : peers) {
        p = new FuzzConnection;
        transport.listener->accept(p);
    }
    if (joined) {
        peers[0]->inject(formatJoinRequest("Ann "));
        peers[1]->inject(formatJoinRequest("Bob "));
        host.startGame(PlayerRecord{"Host", 0, 0, 0, false});
    }
    LowestCard person;
    while (!in.done() && !lost) {
        const std::uint8_t head = in.byte();
        FuzzConnection* peer = peers[head & 1];
        switch ((head >> 1) & 7) {
        case 0: // the local game goes on
            for (int i = 0; i < kStepsPerGo && engine.state().gameActive; ++i)
                autoplayStep(engine, person);
            break;
        case 1:
            peer->hangUp();
            break;
        case 2:
            if (host.phase() == NetPhase::Joining)
                host.startGame(PlayerRecord{"Host", 0, 0, 0, false});
            break;
        case 3:
            if (const QByteArray unit = fairDecision(engine, 1, host.clientCount()); !unit.isEmpty())
                for (FuzzConnection* p : peers)
                    if (!p->sent.isEmpty() && p->sent[0].startsWith("connect2+") && p->sent[0][9] == unit[6])
                        p->inject(unit);
            break;
        default:
            peer->inject(in.bytes(head >> 4));
            break;
        }
        checkState(engine.state());
    }
    if (lost && host.phase() != NetPhase::Idle)
        std::abort();
    for (FuzzConnection* p : peers)
        checkSent(p->sent, Reader::Client);
}

void fuzzClient(Input& in, bool seated) {
    FuzzTransport transport;
    LanClient client(transport);
    View view;
    LowestCard computer;
    Random random(1);
    Engine engine(view, computer, random, &client);
    client.setEngine(&engine);
    bool lost = false;
    QObject::connect(&client, &LanClient::hostLost, [&] { lost = true; });
    if (client.connectToHost(QStringLiteral("127.0.0.1"), 25666, PlayerRecord{"Ann", 0, 0, 0, false}))
        std::abort();
    FuzzConnection* host = transport.client;
    host->open();
    if (seated) {
        const std::uint8_t seat = in.byte() % 3 + 2;
        host->inject("connect2+" + QByteArray::number(seat) + "HostAnn Bob Cy  ");
        host->inject(deal(in.byte()) + "hbegin1");
    }
    LowestCard person;
    while (!in.done() && !lost) {
        const std::uint8_t head = in.byte();
        switch (head & 7) {
        case 0:
            for (int i = 0; i < kStepsPerGo && engine.state().gameActive; ++i)
                autoplayStep(engine, person);
            break;
        case 1:
            host->hangUp();
            break;
        case 2:
            host->inject(deal(in.byte()));
            break;
        case 3:
            host->inject(fairDecision(engine, client.netSeat(), client.netClientCount() + 1));
            break;
        default:
            host->inject(in.bytes(head >> 3));
            break;
        }
        checkState(engine.state());
    }
    if (lost && client.phase() != NetPhase::Idle)
        std::abort();
    checkSent(host->sent, Reader::Host);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_lan";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size < 1)
        return 0;
    checkCutter(Reader::Host, data + 1, size - 1);
    checkCutter(Reader::Client, data + 1, size - 1);
    Input in{data + 1, size - 1};
    switch (data[0] & 3) {
    case 0:
        fuzzHost(in, false);
        break;
    case 1:
        fuzzHost(in, true);
        break;
    case 2:
        fuzzClient(in, false);
        break;
    default:
        fuzzClient(in, true);
        break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
