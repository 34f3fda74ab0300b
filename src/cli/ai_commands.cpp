/*
 * Command-line tools for the computer players: estimating or deciding an order, solving a trick
 * position with the fast or the reference search, writing random positions, choosing a card from a
 * replayed deal, benchmarking the two searches, and playing whole games or level-against-level
 * matches. Each command reads its options from Args and, for solve and choose, one JSON object
 * from standard input through JsonInput. Bad input throws UsageError. Results go out as JSON
 * objects, one per line, and the batch commands end with a summary line. Timing wrappers stand
 * between the searching player and the headless table, and each command's summary reads the
 * decision times they collect.
 */
#include "ai_commands.h"

#include "ai/card_choice.h"
#include "ai/computer_players.h"
#include "ai/expert.h"
#include "ai/fast_search.h"
#include "ai/order_estimate.h"
#include "ai/random_positions.h"
#include "ai/reference_search.h"
#include "engine/deal.h"
#include "engine/headless.h"
#include "game_json.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <istream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace vexlar::cli {
namespace {

using Clock = std::chrono::steady_clock;

// The result is fractional milliseconds, so sub-millisecond searches still add up in the totals.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// An empty card is rejected along with unparsable text, so an empty slot never reaches a hand.
Card parseCard(const std::string& text, const std::string& where) {
    const auto c = Card::parse(text);
    if (!c || c->isEmpty())
        throw UsageError(where + ": '" + text + "' is not a card");
    return *c;
}

// Cards into a hand in canonical order; a card given twice is an error, not a merge.
Hand handOf(const std::vector<Card>& cards, const std::string& where) {
    if (cards.size() > std::size_t(kMaxHand))
        throw UsageError(where + " holds " + std::to_string(cards.size()) + " cards; a hand has at most 6");
    CardSet set;
    for (Card c : cards) {
        if (set.contains(c))
            throw UsageError("the card " + c.ascii() + " appears twice");
        set.add(c);
    }
    return Hand::fromSet(set);
}

// Takes the values by copy, so sorting leaves the caller's vector unchanged. With an even count it
// averages the two middle values, for example {1, 2, 3, 4} gives 2.5. An empty vector gives 0.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The value at or below which `share` of the values lie (nearest rank).
double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = std::size_t(std::max(1.0, std::ceil(share * double(values.size()))));
    return values[std::min(rank, values.size()) - 1];
}

// hardware_concurrency() may report 0, so the default is at least one thread. An explicit
// --threads must lie in 1..256.
int threadsOption(Args& args) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return int(args.integer("threads", 1, 256).value_or(cores));
}

// ---------------------------------------------------------------------------------------------------------
// JSON input

class JsonInput {
public:
    // Reads standard input to its end as one document. Invalid JSON or a top-level value other
    // than an object ends the command with a usage error.
    explicit JsonInput(std::istream& in) {
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
        if (error.error != QJsonParseError::NoError)
            throw UsageError("standard input is not JSON: " + error.errorString().toStdString());
        if (!doc.isObject())
            throw UsageError("standard input must hold one JSON object");
        m_object = doc.object();
    }

    // The fallback applies only when the key is absent. A key that is present but out of range
    // still throws.
    int integer(const char* key, int min, int max, std::optional<int> fallback = std::nullopt) const {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined() && fallback)
            return *fallback;
        return integerOf(v, key, min, max);
    }
    std::optional<std::uint64_t> seed(const char* key) const {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            return std::nullopt;
        // Integers are exact in a double only up to 2^53, hence the upper bound. The -1 default
        // for non-numbers also fails the d < 0 test.
        const double d = v.toDouble(-1);
        if (!v.isDouble() || d < 0 || d != std::floor(d) || d > 9007199254740992.0)
            throw UsageError(std::string("\"") + key + "\" must be a whole number from 0 to 2^53");
        return std::uint64_t(d);
    }
    PerSeat<int> seats(const char* key, int min, int max) const {
        const QJsonArray a = array(key);
        // Element 0 belongs to seat 1, element 3 to seat 4. Any other length is an error.
        if (a.size() != kSeatCount)
            throw UsageError(std::string("\"") + key + "\" needs 4 numbers, one per seat");
        PerSeat<int> out;
        for (Seat s = 1; s <= kSeatCount; ++s)
            out[s] = integerOf(a[s - 1], key, min, max);
        return out;
    }
    std::vector<Card> cards(const QJsonValue& v, const std::string& where) const {
        if (!v.isArray())
            throw UsageError(where + " must be an array of cards");
        std::vector<Card> out;
        for (const QJsonValue& c : v.toArray()) {
            // A non-string entry gets the same message as a non-array, so either way the message
            // names the expected form.
            if (!c.isString())
                throw UsageError(where + " must be an array of cards");
            out.push_back(parseCard(c.toString().toStdString(), where));
        }
        return out;
    }
    std::vector<Card> cards(const char* key) const {
        return cards(required(key), std::string("\"") + key + "\"");
    }
    QJsonArray array(const char* key) const {
        const QJsonValue v = required(key);
        if (!v.isArray())
            throw UsageError(std::string("\"") + key + "\" must be an array");
        return v.toArray();
    }

private:
    QJsonValue required(const char* key) const {
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined())
            throw UsageError(std::string("the input lacks \"") + key + "\"");
        return v;
    }
    static int integerOf(const QJsonValue& v, const char* key, int min, int max) {
        // A non-number converts to min - 1, which lies below the range. Comparing d with its floor
        // rejects fractions such as 2.5.
        const double d = v.toDouble(min - 1.0);
        if (!v.isDouble() || d != std::floor(d) || d < min || d > max)
            throw UsageError(std::string("\"") + key + "\" must be whole numbers from " +
                             std::to_string(min) + " to " + std::to_string(max));
        return int(d);
    }

    QJsonObject m_object;
};

// ---------------------------------------------------------------------------------------------------------
// solve

SearchPosition readPosition(const JsonInput& input) {
    SearchPosition p;
    const QJsonArray hands = input.array("hands");
    if (hands.size() != kSeatCount)
        throw UsageError("\"hands\" needs four hands, seat 1 first");
    for (Seat s = 1; s <= kSeatCount; ++s) {
        const std::string where = "the hand of seat " + std::to_string(s);
        // Each hand gets its own label, so an error names the seat whose cards are wrong.
        p.hands[s] = handOf(input.cards(hands[s - 1], where), where);
    }
    const std::vector<Card> trick = input.cards("trick");
    if (trick.size() > 3)
        throw UsageError("\"trick\" holds the cards on the table before the mover's: 0 to 3");
    // The trick cards fill positions 0.. in the order given, and trickSize counts them.
    for (Card c : trick)
        p.trick[std::size_t(p.trickSize++)] = c;
    p.leader = input.integer("leader", 1, kSeatCount);
    p.orders = input.seats("orders", 0, kMaxHand);
    p.tricks = input.seats("tricks", 0, kMaxHand);
    // Checks that involve the whole position, beyond each field's range, are left to
    // checkPosition. Its message becomes the usage error.
    if (const auto problem = checkPosition(p))
        throw UsageError(*problem);
    return p;
}

// values has one entry per slot of the mover's hand. A slot without a value is written as JSON
// null, so array positions stay aligned with the hand.
void writeResult(JsonWriter& json, const SearchPosition& p, const SearchResult& r) {
    const Seat mover = p.mover();
    const Hand& hand = p.hands[mover];
    json.beginObject().key("seat").value(mover).key("hand");
    writeHand(json, hand);
    json.key("values").beginArray();
    for (int slot = 1; slot <= hand.count(); ++slot) {
        if (const auto& v = r.values[std::size_t(slot - 1)])
            json.value(*v);
        else
            json.null();
    }
    json.endArray().key("choice").value(r.choice).key("vector");
    writeSeats(json, r.vector);
    json.endObject();
}

// A position in the form `solve` reads, so that random positions can be stored and solved again later.
void writePosition(JsonWriter& json, const SearchPosition& p) {
    // The keys and their order match what readPosition reads, so a written line can be fed back to
    // solve unchanged.
    json.beginObject().key("hands").beginArray();
    for (Seat s = 1; s <= kSeatCount; ++s)
        writeHand(json, p.hands[s]);
    json.endArray().key("trick").beginArray();
    for (int i = 0; i < p.trickSize; ++i)
        json.value(p.trick[std::size_t(i)].ascii());
    json.endArray().key("leader").value(p.leader).key("orders");
    writeSeats(json, p.orders);
    json.key("tricks");
    writeSeats(json, p.tricks);
    json.endObject();
}

// The n-th random position of a run of the searches' checks: every hand size with every place in the trick,
// in turn.
SearchPosition checkPositionAt(Random& random, long long n) {
    // Places cycle every position and hand sizes every four. Example: n = 9 gives 9 / 4 = 2, so
    // hand size 3, and 9 % 4 = 1, so place 2. The whole pattern repeats after 4 × kMaxHand
    // positions.
    const int handSize = int(n / 4 % kMaxHand) + 1;
    const int place = int(n % 4) + 1;
    return randomPosition(random, handSize, place);
}

int compareSearches(long long count, std::uint64_t seed, std::ostream& out, std::ostream& err) {
    Random random(seed);
    FastSearch fast; // one cache for all: it must tell apart positions of different deals and orders
    double fastMs = 0;
    double referenceMs = 0;
    long long differences = 0;
    // Neither search takes the random generator, so position i here is the same as line i of
    // positions with the same seed.
    for (long long i = 0; i < count; ++i) {
        const SearchPosition p = checkPositionAt(random, i);
        auto start = Clock::now();
        const SearchResult f = fast.solve(p);
        fastMs += millisecondsSince(start);
        start = Clock::now();
        const SearchResult r = referenceSearch(p);
        referenceMs += millisecondsSince(start);
        if (!(f == r)) {
            // All differences are counted, but only the first five are printed to the error
            // stream, so a broken search does not flood it.
            if (++differences <= 5) {
                JsonWriter a;
                JsonWriter b;
                writeResult(a, p, f);
                writeResult(b, p, r);
                err << "position " << i << ": fast " << a.str() << " reference " << b.str() << '\n';
            }
        }
    }
    JsonWriter json;
    json.beginObject()
        .key("positions")
        .value(count)
        .key("differences")
        .value(differences)
        .key("fastMs")
        .value(fastMs)
        .key("referenceMs")
        .value(referenceMs)
        .endObject();
    out << json.str() << '\n';
    // The exit code is 1 as soon as any position differed.
    return differences == 0 ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------------------
// play: the searching player, timed

// Times every card choice of the player it passes the questions to, by the number of cards in hand.
class TimedPlayer : public ComputerPlayer {
public:
    explicit TimedPlayer(SearchingPlayer& player)
        : m_player(player) {}
    int estimateOrder(const OrderQuery& query) override { return m_player.estimateOrder(query); }
    std::optional<int> chooseCard(const TableState& state, Seat seat) override {
        const auto start = Clock::now();
        const std::optional<int> slot = m_player.chooseCard(state, seat);
        // The time is filed under the seat's card count before this choice, so a first card from
        // six cards goes to times[6].
        times[std::size_t(state.hands[seat].count())].push_back(millisecondsSince(start));
        if (m_player.lastChoice().timedOut)
            ++timeLimitReached;
        return slot;
    }

    std::array<std::vector<double>, kMaxHand + 1> times; // by cards in hand
    long long timeLimitReached = 0;

private:
    SearchingPlayer& m_player;
};

} // namespace

// order --hand AD,9D,AH --position P --deal N [--earlier a,b,c] [--seed S] [--expert [--threads T]]
int orderCommand(Args& args, std::ostream& out) {
    const auto handText = args.text("hand");
    const auto position = args.integer("position", 1, 4);
    const auto deal = args.integer("deal", 1, kDealsPerGame);
    const auto earlier = args.integers("earlier", 3, 0, kMaxHand);
    const auto seed = args.seed("seed");
    const bool expert = args.flag("expert");
    const int threads = threadsOption(args);
    args.finish();
    if (!handText || !position || !deal)
        throw UsageError("order needs --hand, --position and --deal");

    std::vector<Card> cards;
    std::size_t start = 0;
    // Splits the hand text at commas. Every piece, including an empty one after a trailing comma,
    // goes through parseCard, and the loop ends after the piece that has no comma after it.
    while (start <= handText->size()) {
        const std::size_t comma = handText->find(',', start);
        const std::string part =
            handText->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        cards.push_back(parseCard(part, "--hand"));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    OrderQuery q;
    q.hand = handOf(cards, "--hand");
    q.position = int(*position);
    q.dealNo = int(*deal);
    const int n = cardsInDeal(q.dealNo);
    // The hand must hold exactly as many cards as the deal gives each seat.
    if (q.hand.count() != n)
        throw UsageError("deal " + std::to_string(q.dealNo) + " gives " + std::to_string(n) +
                         " cards a seat, not " + std::to_string(q.hand.count()));
    if (earlier) {
        for (int i = 0; i < 3; ++i) {
            const int e = (*earlier)[std::size_t(i)];
            // Seat position p has p - 1 orders before it, so later entries must be 0. For example,
            // position 2 allows only the first earlier order to be nonzero. Every order is also
            // limited to the deal's card count.
            if (i >= q.position - 1 && e != 0)
                throw UsageError("position " + std::to_string(q.position) + " has " +
                                 std::to_string(q.position - 1) + " earlier orders; the others are 0");
            if (e > n)
                throw UsageError("orders in deal " + std::to_string(q.dealNo) + " are 0 to " +
                                 std::to_string(n));
            q.earlier[std::size_t(i)] = e;
        }
    }
    Random random = makeRandom(seed);
    JsonWriter json;
    if (expert) {
        // The expert's order with the mean relative points of every order it tried.
        ExpertPlayer player(threads);
        const OrderDecision d = player.decideOrder(q, random);
        json.beginObject().key("order").value(d.order).key("expected").beginObject();
        // Only the orders the expert actually evaluated appear under expected; the others are left
        // out rather than written as null.
        for (int o = 0; o <= kMaxHand; ++o)
            if (const auto& e = d.expected[std::size_t(o)])
                json.key(std::to_string(o)).value(*e);
        json.endObject().key("layouts").value(d.layouts).key("timedOut").value(d.timedOut).endObject();
    } else {
        json.beginObject().key("order").value(estimateOrder(q, random)).endObject();
    }
    out << json.str() << '\n';
    return 0;
}

// solve [--reference] < position.json; solve --compare N --seed S
int solveCommand(Args& args, std::istream& in, std::ostream& out, std::ostream& err) {
    const bool reference = args.flag("reference");
    const auto compare = args.integer("compare", 1, 100'000'000);
    const auto seed = args.seed("seed");
    args.finish();
    // --compare excludes --reference and needs a seed. A seed without --compare is also rejected,
    // because the plain solve draws nothing at random.
    if (compare) {
        if (reference)
            throw UsageError("--compare runs both searches; --reference does not go with it");
        if (!seed)
            throw UsageError("--compare needs --seed");
        return compareSearches(*compare, *seed, out, err);
    }
    if (seed)
        throw UsageError("--seed goes with --compare");

    const SearchPosition p = readPosition(JsonInput(in));
    SearchResult r;
    if (reference) {
        r = referenceSearch(p);
    } else {
        FastSearch fast;
        r = fast.solve(p);
    }
    JsonWriter json;
    writeResult(json, p, r);
    out << json.str() << '\n';
    return 0;
}

// positions --count N --seed S: random positions, one a line, in the form solve reads
int positionsCommand(Args& args, std::ostream& out) {
    const auto count = args.integer("count", 1, 1'000'000);
    const auto seed = args.seed("seed");
    args.finish();
    if (!count || !seed)
        throw UsageError("positions needs --count and --seed");
    // Uses the same generator and sequence as solve --compare, so a stored line can be traced back
    // to the position it compared.
    Random random(*seed);
    for (long long i = 0; i < *count; ++i) {
        JsonWriter json;
        writePosition(json, checkPositionAt(random, i));
        out << json.str() << '\n';
    }
    return 0;
}

// choose [--threads T] < decision.json
int chooseCommand(Args& args, std::istream& in, std::ostream& out) {
    const int threads = threadsOption(args);
    args.finish();
    const JsonInput input(in);
    const int deal = input.integer("deal", 1, kDealsPerGame);
    const Seat first = input.integer("firstSeat", 1, kSeatCount);
    const Seat seat = input.integer("seat", 1, kSeatCount);
    const Hand hand = handOf(input.cards("hand"), "\"hand\"");
    const std::vector<Card> played = input.cards("played");
    const PerSeat<int> orders = input.seats("orders", 0, kMaxHand);
    const auto seed = input.seed("seed");

    // The decision is rebuilt by replaying the deal from its first seat and the cards played so
    // far. If the replay fails, its problem text becomes the usage error.
    const ReplayResult replay = replayDeal(deal, first, seat, hand, played, orders);
    if (!replay.view)
        throw UsageError(replay.problem);
    const ChoiceView& view = *replay.view;
    Random random = makeRandom(seed);
    CardChooser chooser(threads);
    // Only the chooser's search is timed, not the JSON reading or the replay.
    const auto start = Clock::now();
    const Choice c = chooser.choose(view, random);
    const double ms = millisecondsSince(start);

    JsonWriter json;
    json.beginObject().key("slot").value(c.slot).key("card").value(view.hand[c.slot].ascii());
    json.key("totals").beginArray();
    for (int slot = 1; slot <= view.hand.count(); ++slot) {
        if (const auto& t = c.totals[std::size_t(slot - 1)])
            json.value(*t);
        else
            json.null();
    }
    json.endArray().key("samples").value(c.samples).key("ms").value(ms).endObject();
    out << json.str() << '\n';
    return 0;
}

// bench [--positions N]
int benchCommand(Args& args, std::ostream& out) {
    const int count = int(args.integer("positions", 1, 10'000).value_or(kBenchDealCount));
    args.finish();

    // A fixed set of six-card deals at their first card, ordered as the computer orders.
    const std::vector<SearchPosition> positions = benchDeals(count);

    // Each search at its best of three runs in a row (the fast one from an empty position cache every time),
    // so that other work on the machine weighs less.
    constexpr int kRuns = 3;
    FastSearch fast;
    std::int64_t nodes = 0;
    std::vector<double> fastMs;
    std::vector<double> referenceMs;
    std::vector<double> speedups;
    for (const SearchPosition& p : positions) {
        double bestFast = 1e300;
        SearchResult f;
        // The fast search's cache is cleared before every run, so no run benefits from an earlier
        // one. Node counting is reset too, so nodes adds the last run's count for each position.
        for (int run = 0; run < kRuns; ++run) {
            fast.clearCache();
            fast.resetNodes();
            const auto start = Clock::now();
            f = fast.solve(p);
            bestFast = std::min(bestFast, millisecondsSince(start));
        }
        nodes += fast.nodes();
        double bestReference = 1e300;
        SearchResult r;
        for (int run = 0; run < kRuns; ++run) {
            const auto start = Clock::now();
            r = referenceSearch(p);
            bestReference = std::min(bestReference, millisecondsSince(start));
        }
        // Every bench position doubles as a correctness check: if the two searches disagree, the
        // benchmark stops instead of reporting times.
        if (!(f == r))
            throw std::runtime_error("the fast and the reference search disagree on a bench position");
        fastMs.push_back(bestFast);
        referenceMs.push_back(bestReference);
        // The speed-up is the ratio of the two best times for the same position, so speedupMedian
        // is the median of these ratios, not a ratio of medians.
        speedups.push_back(bestReference / bestFast);
    }
    JsonWriter json;
    json.beginObject()
        .key("positions")
        .value(count)
        .key("nodes")
        .value(static_cast<long long>(nodes))
        .key("fastMsMedian")
        .value(median(fastMs))
        .key("referenceMsMedian")
        .value(median(referenceMs))
        .key("speedupMedian")
        .value(median(speedups))
        .endObject();
    out << json.str() << '\n';
    return 0;
}

// play --games N [--seed S] [--threads T]
int playCommand(Args& args, std::ostream& out) {
    const auto games = args.integer("games", 1, 1'000'000);
    const auto seed = args.seed("seed");
    const int threads = threadsOption(args);
    args.finish();
    if (!games)
        throw UsageError("play needs --games");
    Random random = makeRandom(seed);
    SearchingPlayer searching(random, threads);
    TimedPlayer computer(searching);
    HeadlessTable table(computer, random);
    PerSeat<long long> sums;
    std::vector<double> gameMs;
    for (long long g = 1; g <= *games; ++g) {
        const auto start = Clock::now();
        // The table is kept across games while the per-game value passed in changes with g; each
        // game is timed as a whole.
        const GameRecord game = table.playGame({"PC", 0, int(g - 1), 0, false});
        gameMs.push_back(millisecondsSince(start));
        JsonWriter json;
        json.beginObject().key("game").value(g).key("deals").beginArray();
        for (const DealRecord& d : game.deals) {
            json.beginObject().key("deal").value(d.dealNo).key("firstSeat").value(d.firstSeat);
            json.key("orders");
            writeSeats(json, d.orders);
            json.key("tricks");
            writeSeats(json, d.tricks);
            json.key("totals");
            writeSeats(json, d.totals);
            json.endObject();
        }
        json.endArray().key("totals");
        writeSeats(json, game.totals);
        json.key("tricksPlayed").value(game.tricksPlayed).endObject();
        out << json.str() << '\n';
        // Per-seat sums are kept so that the summary can give each seat's mean total over all
        // games.
        for (Seat s = 1; s <= kSeatCount; ++s)
            sums[s] += game.totals[s];
    }

    // The summary closes the output; its times differ from run to run, the games do not.
    JsonWriter json;
    json.beginObject().key("summary").beginObject().key("games").value(*games).key("threads").value(threads);
    json.key("meanTotals").beginArray();
    for (long long sum : sums)
        json.value(double(sum) / double(*games));
    json.endArray().key("gameMs").beginObject();
    json.key("median")
        .value(median(gameMs))
        .key("max")
        .value(*std::max_element(gameMs.begin(), gameMs.end()));
    json.endObject().key("decisionMs").beginObject();
    for (int n = 1; n <= kMaxHand; ++n) {
        const std::vector<double>& t = computer.times[std::size_t(n)];
        // Hand sizes with no recorded choices are left out of decisionMs.
        if (t.empty())
            continue;
        json.key(std::to_string(n)).beginObject().key("count").value(static_cast<long long>(t.size()));
        json.key("median").value(median(t)).key("p99").value(percentile(t, 0.99));
        json.key("max").value(*std::max_element(t.begin(), t.end())).endObject();
    }
    json.endObject().key("timeLimitReached").value(computer.timeLimitReached).endObject().endObject();
    out << json.str() << '\n';
    return 0;
}

} // namespace vexlar::cli

namespace vexlar::cli {
namespace {

// A computer player that times every decision by the level of the seat that takes it.
class LevelTimedPlayer : public ComputerPlayer {
public:
    explicit LevelTimedPlayer(SearchingPlayer& player)
        : m_player(player) {}
    void setLevels(const PerSeat<PlayerLevel>& levels) override { m_player.setLevels(levels); }
    int estimateOrder(const OrderQuery& query) override {
        const auto start = Clock::now();
        const int order = m_player.estimateOrder(query);
        // Order times are filed by the level of the asking seat and by its hand size.
        byLevel(query.seat).orders[std::size_t(query.hand.count())].push_back(millisecondsSince(start));
        // An order's time-out is counted only for an expert seat. A card time-out is counted for
        // either level.
        if (m_player.level(query.seat) == PlayerLevel::Expert && m_player.lastOrder().timedOut)
            ++byLevel(query.seat).timeLimitReached;
        return order;
    }
    std::optional<int> chooseCard(const TableState& state, Seat seat) override {
        const auto start = Clock::now();
        const std::optional<int> slot = m_player.chooseCard(state, seat);
        byLevel(seat).cards[std::size_t(state.hands[seat].count())].push_back(millisecondsSince(start));
        if (m_player.lastChoice().timedOut)
            ++byLevel(seat).timeLimitReached;
        return slot;
    }

    struct Times {
        std::array<std::vector<double>, kMaxHand + 1> orders; // by cards in hand
        std::array<std::vector<double>, kMaxHand + 1> cards;
        long long timeLimitReached = 0;
    };
    // Indexed by the PlayerLevel value cast to size_t, the same index byLevel and matchCommand
    // use.
    std::array<Times, 2> times; // by level

private:
    Times& byLevel(Seat seat) { return times[std::size_t(m_player.level(seat))]; }
    SearchingPlayer& m_player;
};

const char* levelName(PlayerLevel level) {
    return level == PlayerLevel::Expert ? "expert" : "classic";
}

PlayerLevel levelOption(Args& args, const std::string& name) {
    const auto text = args.text(name);
    if (!text)
        throw UsageError("match needs --" + name + " classic|expert");
    if (*text == "classic")
        return PlayerLevel::Classic;
    if (*text == "expert")
        return PlayerLevel::Expert;
    throw UsageError("--" + name + ": '" + *text + "' is not a level; the levels are classic and expert");
}

// SplitMix64: independent seeds for the deals and the players of every game from one seed.
std::uint64_t mixSeed(std::uint64_t x) {
    // The constants are fixed parameters of SplitMix64; changing them changes every seed a match
    // derives.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

struct Spread {
    double mean = 0;
    double sd = 0;
    double low = 0;
    double high = 0;
};

// Mean, sample standard deviation and the normal 95% interval of the mean.
Spread spreadOf(const std::vector<double>& values) {
    Spread s;
    if (values.empty())
        return s;
    for (double v : values)
        s.mean += v;
    s.mean /= double(values.size());
    if (values.size() > 1) {
        double squares = 0;
        for (double v : values)
            squares += (v - s.mean) * (v - s.mean);
        s.sd = std::sqrt(squares / double(values.size() - 1));
    }
    const double half = 1.96 * s.sd / std::sqrt(double(values.size()));
    s.low = s.mean - half;
    s.high = s.mean + half;
    return s;
}

// The interval is written as a two-element array [low, high] under ci95.
void writeSpread(JsonWriter& json, const std::string& name, const Spread& s) {
    json.key(name).beginObject().key("mean").value(s.mean).key("sd").value(s.sd);
    json.key("ci95").beginArray().value(s.low).value(s.high).endArray().endObject();
}

// Unlike the play summary, only median and p99 are given per hand size, without a maximum.
void writeTimes(JsonWriter& json, const std::string& name,
                const std::array<std::vector<double>, kMaxHand + 1>& byCards) {
    json.key(name).beginObject();
    for (int n = 1; n <= kMaxHand; ++n) {
        const std::vector<double>& t = byCards[std::size_t(n)];
        if (t.empty())
            continue;
        json.key(std::to_string(n)).beginObject().key("count").value(static_cast<long long>(t.size()));
        json.key("median").value(median(t)).key("p99").value(percentile(t, 0.99)).endObject();
    }
    json.endObject();
}

} // namespace

// match --a LEVEL --b LEVEL --games N [--seed S] [--threads T] [--pairs]
int matchCommand(Args& args, std::ostream& out) {
    const PlayerLevel a = levelOption(args, "a");
    const PlayerLevel b = levelOption(args, "b");
    const auto sets = args.integer("games", 1, 100'000);
    const auto seedOption = args.seed("seed");
    const int threads = threadsOption(args);
    const bool pairs = args.flag("pairs");
    args.finish();
    if (!sets)
        throw UsageError("match needs --games, the number of deal sets (each is played four times)");
    // With no --seed, a seed is drawn from entropy. It is reported in the summary so the match can
    // be repeated.
    const std::uint64_t seed = seedOption.value_or(Random::fromEntropy().next());

    // Every set of deals is played four times from the same shuffles, the level b in each seat in turn (with
    // --pairs in two neighbouring seats in turn), so every seat holds level b's cards as often as level a's
    // and the luck of the cards cancels. The game totals add up to zero, so a table of level a alone would
    // give the four seats of a set nothing on average: the mean total of a level-b seat is its gain over
    // level a in the same seat.
    std::vector<double> gains;     // per set: mean total of the level-b seats over its four games
    std::vector<double> bMinusA;   // per set: mean of (level-b seats' mean total - level-a seats' mean total)
    std::vector<double> gameGains; // per game
    std::array<LevelTimedPlayer::Times, 2> times;
    for (long long set = 0; set < *sets; ++set) {
        // Each set gets its own deal seed, mixed from the match seed and the odd number 2 × set +
        // 1. All four turns of a set use the same deal seed, so they share the shuffles.
        const std::uint64_t dealSeed = mixSeed(seed ^ mixSeed(std::uint64_t(set) * 2 + 1));
        double setGain = 0;
        double setDiff = 0;
        for (int turn = 0; turn < kSeatCount; ++turn) {
            GameOptions options;
            PerSeat<bool> isB;
            for (Seat s = 1; s <= kSeatCount; ++s)
                isB[s] = s == turn + 1 || (pairs && s == seatAfter(turn + 1, 1));
            for (Seat s = 1; s <= kSeatCount; ++s)
                options.levels[s] = isB[s] ? b : a;
            Random dealRandom(dealSeed);
            // The players' generator differs from turn to turn, while the deals repeat across the
            // four turns of the set.
            Random playerRandom(mixSeed(dealSeed + std::uint64_t(turn) + 1));
            SearchingPlayer player(playerRandom, threads);
            LevelTimedPlayer timed(player);
            HeadlessTable table(timed, dealRandom);
            const GameRecord game = table.playGame({"PC", 0, int(set % 1000), 0, false}, options);
            double bSum = 0;
            double aSum = 0;
            for (Seat s = 1; s <= kSeatCount; ++s)
                (isB[s] ? bSum : aSum) += game.totals[s];
            const int bSeats = pairs ? 2 : 1;
            const double bMean = bSum / bSeats;
            const double aMean = aSum / (kSeatCount - bSeats);
            // Each turn adds a quarter, so after four turns setGain is the mean of bMean over the
            // set. Example without pairs: totals 12, -4, -4, -4 with seat 1 as b give bMean 12 and
            // aMean -4. That turn adds 3 to setGain and 4 to setDiff.
            setGain += bMean / kSeatCount;
            setDiff += (bMean - aMean) / kSeatCount;
            gameGains.push_back(bMean);
            // A new timed player is made for every game, so its times are copied into the
            // match-wide totals before it goes out of scope.
            for (std::size_t level = 0; level < 2; ++level) {
                for (int n = 0; n <= kMaxHand; ++n) {
                    auto& orders = times[level].orders[std::size_t(n)];
                    auto& cards = times[level].cards[std::size_t(n)];
                    const auto& o = timed.times[level].orders[std::size_t(n)];
                    const auto& c = timed.times[level].cards[std::size_t(n)];
                    orders.insert(orders.end(), o.begin(), o.end());
                    cards.insert(cards.end(), c.begin(), c.end());
                }
                times[level].timeLimitReached += timed.times[level].timeLimitReached;
            }

            JsonWriter json;
            json.beginObject().key("set").value(set + 1).key("game").value(set * kSeatCount + turn + 1);
            json.key("levels").beginArray();
            for (Seat s = 1; s <= kSeatCount; ++s)
                json.value(std::string_view(levelName(options.levels[s])));
            json.endArray().key("totals");
            writeSeats(json, game.totals);
            json.key("deals").value(static_cast<long long>(game.deals.size()));
            json.key("tricksPlayed").value(game.tricksPlayed);
            json.key("b").value(bMean).key("a").value(aMean).endObject();
            out << json.str() << '\n';
        }
        gains.push_back(setGain);
        bMinusA.push_back(setDiff);
    }

    JsonWriter json;
    json.beginObject().key("summary").beginObject();
    json.key("a").value(std::string_view(levelName(a))).key("b").value(std::string_view(levelName(b)));
    json.key("mode").value(std::string_view(pairs ? "pairs" : "one"));
    // The seed is written as a string, so 64-bit values beyond a double's exact range reach the
    // output unchanged.
    json.key("seed").value(std::to_string(seed));
    json.key("sets").value(static_cast<long long>(*sets)).key("games").value(*sets * kSeatCount);
    json.key("threads").value(threads);
    // gain: a level-b seat's points per game over level a in the same seat; bMinusA: per game, the mean
    // points of the level-b seats minus those of the level-a seats. Intervals over the deal sets.
    writeSpread(json, "gain", spreadOf(gains));
    writeSpread(json, "bMinusA", spreadOf(bMinusA));
    // gameSd is the spread of single games' b-seat means, so it can be set beside the per-set
    // spread.
    json.key("gameSd").value(spreadOf(gameGains).sd);
    json.key("decisionMs").beginObject();
    for (PlayerLevel level : {a, b}) {
        // When both levels are the same, their times share one index, so that level is written
        // only once.
        if (level == b && a == b)
            break;
        const auto& t = times[std::size_t(level)];
        json.key(levelName(level)).beginObject();
        writeTimes(json, "orders", t.orders);
        writeTimes(json, "cards", t.cards);
        json.key("timeLimitReached").value(t.timeLimitReached).endObject();
    }
    json.endObject().endObject().endObject();
    out << json.str() << '\n';
    return 0;
}

} // namespace vexlar::cli
