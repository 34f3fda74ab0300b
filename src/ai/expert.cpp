/*
 * Chooses an expert seat's order and prepares its card choice by simulation. decideOrder deals the
 * unseen cards many times on the caller's thread and weighs each deal by the orders placed before.
 * It builds one SearchPosition for every picked deal and candidate order, solves them with
 * solveAll over the player's FastSearch objects, and averages the results per candidate.
 * prepareCard draws layouts from the card choice's model, weighs them by the orders, and
 * resamples; when the others have played since the seat's last card, it resamples again by how
 * well each layout explains those cards. Each FastSearch is used by one thread at a time, through
 * onEverySearch.
 */
#include "expert.h"

#include "engine/deal.h"
#include "engine/rules.h"
#include "order_estimate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace vexlar {
namespace {

using Clock = std::chrono::steady_clock;

// The place 1..4 of `seat` in the ordering sequence that `firstSeat` begins.
int placeOf(Seat seat, Seat firstSeat) {
    // Adding kSeatCount keeps the left side non-negative, so % never yields a negative place.
    // Example: firstSeat 3, seat 1 gives (1 - 3 + 4) % 4 + 1 = 3.
    return (seat - firstSeat + kSeatCount) % kSeatCount + 1;
}

// The classic estimate never draws from the generator outside the dark deals; this one stands in where no
// draw may happen.
int classicEstimate(const OrderQuery& query) {
    // A local generator leaves the caller's Random untouched, so estimating never shifts the
    // sequence of layouts drawn from it.
    Random unused(0);
    return estimateOrder(query, unused);
}

// Runs `work` once on each search, each on a thread of its own (on this thread when there is only one),
// and returns when all are done.
template <class Work> void onEverySearch(std::vector<std::unique_ptr<FastSearch>>& searches, Work& work) {
    // With a single search no thread is started and `work` runs on the caller's thread.
    if (searches.size() == 1) {
        work(*searches.front());
        return;
    }
    std::vector<std::thread> workers;
    for (auto& search : searches)
        workers.emplace_back(std::ref(work), std::ref(*search));
    // All threads are joined before returning, so the searches and anything `work` captures by
    // reference stay alive while it runs.
    for (std::thread& t : workers)
        t.join();
}

// Solves `positions` on the given searches, each item's value the relative points of `seat`. Items are
// handed out in order; one finished after `deadline` does not count and stops the rest, and so does
// `cancel` (checked before every item).
struct SolvedItems {
    // One entry per position, at the same index; an item never started, aborted, or finished after
    // the deadline stays empty.
    std::vector<std::optional<int>> values;
    bool timedOut = false;
};

SolvedItems solveAll(std::vector<std::unique_ptr<FastSearch>>& searches,
                     const std::vector<SearchPosition>& positions, Seat seat, Clock::time_point deadline,
                     const std::atomic<bool>* cancel) {
    SolvedItems out;
    out.values.resize(positions.size());
    // fetch_add hands each index to exactly one worker, so each element of out.values is written
    // by at most one thread.
    std::atomic<std::size_t> next{0};
    // `stop` also reaches every running solve(), so a worker that passes the deadline makes the
    // other workers' searches abort mid-item.
    std::atomic<bool> stop{false};
    std::atomic<bool> timedOut{false};
    auto work = [&](FastSearch& search) {
        for (;;) {
            const std::size_t i = next.fetch_add(1);
            if (i >= positions.size() || stop.load() || (cancel && cancel->load()))
                return;
            // An aborted search returns no usable result; its item stays empty and the worker
            // quits.
            const SearchResult result = search.solve(positions[i], &stop);
            if (search.aborted())
                return;
            // The deadline is checked only after an item is solved, so a late item's result is
            // thrown away. Items other threads finished earlier keep their values, which can leave
            // gaps before later filled items.
            if (Clock::now() > deadline) {
                timedOut = true;
                stop = true;
                return;
            }
            out.values[i] = result.vector[seat];
        }
    };
    onEverySearch(searches, work);
    out.timedOut = timedOut.load();
    return out;
}

} // namespace

double orderLikelihood(int placed, int estimate) {
    // A quarter for every trick of difference: an order one off the estimate is a common difference of
    // judgement, two off is rare, further off is all but unheard of (but still possible).
    const int distance = std::abs(placed - estimate);
    // Example: a distance of 2 gives 0.0625 and 3 gives about 0.0156. From a distance of 4 (about
    // 0.0039) the floor of 0.01 applies, so no order is ever ruled out.
    return std::max(0.01, std::pow(0.25, distance));
}

std::vector<std::size_t> resampleByWeight(const std::vector<double>& weights, int count, Random& random) {
    std::vector<std::size_t> picks;
    double total = 0;
    for (double w : weights)
        total += w;
    // Returns nothing for no weights, a non-positive count, or a total that is not positive; the
    // negated test also catches a NaN total.
    if (weights.empty() || count <= 0 || !(total > 0))
        return picks;
    picks.reserve(std::size_t(count));
    constexpr int kSteps = 1 << 20;
    const double step = total / count;
    // The single draw sets where the first point falls within the first step, in 2^20 grades. Each
    // later point is one step further on.
    double point = step * random.below(kSteps) / kSteps;
    double reached = weights[0];
    std::size_t i = 0;
    for (int k = 0; k < count; ++k) {
        // Walks the running sum past every weight that ends at or before the point, so an item is
        // picked once for each point inside its share. Example: weights {1, 3}, count 2, step 2,
        // first point 0.5 picks 0, then point 2.5 picks 1. The i + 1 bound keeps i in range if
        // rounding leaves a point at the total.
        while (reached <= point && i + 1 < weights.size())
            reached += weights[++i];
        picks.push_back(i);
        point += step;
    }
    return picks;
}

DealHistory dealHistoryOf(const TableState& state) {
    DealHistory h;
    h.firstSeat = state.firstSeat;
    h.orders = state.orders;
    // The completed tricks, replayed from the first lead to see who played which card.
    Seat leader = state.firstSeat;
    // Only whole tricks are replayed. playedCount - 1 is taken as the number of logged cards and
    // rounded down to a multiple of four; example: playedCount 7 gives 6, then 4, so one trick.
    const int logged = std::clamp(state.playedCount - 1, 0, kDeckSize) / kSeatCount * kSeatCount;
    for (int t = 0; t < logged; t += kSeatCount) {
        std::array<Card, kSeatCount> trick{};
        for (int k = 0; k < kSeatCount; ++k) {
            trick[std::size_t(k)] = state.playedLog[std::size_t(t + k)];
            h.played[seatAfter(leader, k)].add(trick[std::size_t(k)]);
            h.plays.push_back({seatAfter(leader, k), trick[std::size_t(k)]});
        }
        // winningPosition is 1-based within the trick, so the winner is that many seats after the
        // leader, less one, and leads next.
        leader = seatAfter(leader, winningPosition(trick) - 1);
    }
    // The cards of the unfinished trick, at most three, in table order; seatAtTablePosition takes
    // a 1-based place.
    for (int k = 0; k < std::clamp(state.tableNext - 1, 0, kSeatCount - 1); ++k) {
        h.played[state.seatAtTablePosition(k + 1)].add(state.table[std::size_t(k)]);
        h.plays.push_back({state.seatAtTablePosition(k + 1), state.table[std::size_t(k)]});
    }
    return h;
}

OrderQuery orderQueryAt(Seat seat, const Hand& hand, int dealNo, Seat firstSeat, const PerSeat<int>& orders) {
    OrderQuery q;
    q.seat = seat;
    q.hand = hand;
    q.position = placeOf(seat, firstSeat);
    // Only the orders of the seats before `seat` in the ordering sequence are copied. Later
    // entries of `orders` are ignored, so passing all four orders is harmless.
    for (int i = 0; i < q.position - 1; ++i)
        q.earlier[std::size_t(i)] = orders[seatAfter(firstSeat, i)];
    q.dealNo = dealNo;
    return q;
}

double layoutWeight(const PerSeat<CardSet>& layout, Seat seat, int dealNo, const DealHistory& history) {
    if (isDarkDeal(dealNo))
        return 1; // orders placed in the dark say nothing about the hands
    double weight = 1;
    // Starting at 1 skips the deciding seat and visits the other three.
    for (int i = 1; i < kSeatCount; ++i) {
        const Seat x = seatAfter(seat, i);
        // The hand a seat ordered with is what the layout gives it now plus every card it has
        // played this deal.
        const Hand ordered = Hand::fromSet(layout[x] | history.played[x]);
        const int estimate =
            classicEstimate(orderQueryAt(x, ordered, dealNo, history.firstSeat, history.orders));
        weight *= orderLikelihood(history.orders[x], estimate);
    }
    return weight;
}

double playLikelihood(int value, int best, double temperature) {
    // Example: temperature 15 and a card 15 points below the best gives e^-1, about 0.37. At 60
    // below, e^-4 is about 0.018 and is raised to the floor 0.02. A value above `best` counts as
    // the best.
    return std::max(0.02, std::exp(double(std::min(0, value - best)) / temperature));
}

std::vector<PastPlay> recentPlays(const PerSeat<CardSet>& layout, Seat seat, const Hand& hand,
                                  const DealHistory& history) {
    std::vector<PastPlay> out;
    const std::size_t count = history.plays.size();
    // The cards played since the seat's own last card: the three others' latest decisions.
    std::size_t from = 0;
    // After the loop, `from` is one past the seat's last play, or 0 if it has not played.
    for (std::size_t i = 0; i < count; ++i)
        if (history.plays[i].seat == seat)
            from = i + 1;
    auto winnerOf = [&](std::size_t start) {
        std::array<Card, kSeatCount> trick{};
        for (std::size_t k = 0; k < kSeatCount; ++k)
            trick[k] = history.plays[start + k].card;
        return history.plays[start + std::size_t(winningPosition(trick) - 1)].seat;
    };
    PerSeat<int> tricks; // taken before the trick of the play looked at
    // Counts the winners of the full tricks that end before the trick holding `from`. Example:
    // from = 6 rounds to 4, so only trick 0 is counted.
    for (std::size_t t = 0; t + kSeatCount <= from / kSeatCount * kSeatCount; t += kSeatCount)
        ++tricks[winnerOf(t)];
    for (std::size_t i = from; i < count; ++i) {
        const std::size_t start = i / kSeatCount * kSeatCount;
        // Entering a later trick adds the winner of the one just finished. At i == from that trick
        // was already counted above.
        if (i == start && i > from)
            ++tricks[winnerOf(start - kSeatCount)];
        if (history.plays[i].seat == seat)
            continue;
        PastPlay past;
        past.card = history.plays[i].card;
        SearchPosition& p = past.position;
        // Rebuilds the hands as they were before play i: the layout's hands, the deciding seat's
        // real hand, and every card played from i on handed back to whoever played it.
        PerSeat<CardSet> held = layout;
        held[seat] = hand.cards();
        for (std::size_t j = i; j < count; ++j)
            held[history.plays[j].seat].add(history.plays[j].card);
        for (Seat s = 1; s <= kSeatCount; ++s)
            p.hands[s] = Hand::fromSet(held[s]);
        p.leader = history.plays[start].seat;
        // trickSize is the number of cards already on the trick when play i was made; the trick's
        // first play gives its leader.
        p.trickSize = int(i - start);
        for (std::size_t k = start; k < i; ++k)
            p.trick[k - start] = history.plays[k].card;
        p.orders = history.orders;
        p.tricks = tricks;
        out.push_back(past);
    }
    return out;
}

ExpertPlayer::ExpertPlayer(int threads, ExpertSettings settings)
    : m_settings(settings) {
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < threads; ++i)
        m_searches.push_back(std::make_unique<FastSearch>());
}

ExpertPlayer::~ExpertPlayer() = default;

OrderDecision ExpertPlayer::decideOrder(const OrderQuery& query, Random& random,
                                        const std::atomic<bool>* cancel) {
    const auto started = Clock::now();
    OrderDecision decision;
    const int dealNo = query.dealNo;
    const int n = cardsInDeal(dealNo);
    const bool dark = isDarkDeal(dealNo);
    const Seat seat = query.seat;
    // The seat that ordered first, found by going back position - 1 seats. Example: position 3
    // gives the seat two before `seat`; position 1 gives `seat` itself.
    const Seat first = seatAfter(seat, kSeatCount - (query.position - 1));
    PerSeat<int> placed;
    for (int i = 0; i < query.position - 1; ++i)
        placed[seatAfter(first, i)] = query.earlier[std::size_t(i)];
    // In the dark the seat's own hand is treated as unseen and drawn with the rest.
    const CardSet own = dark ? CardSet{} : query.hand.cards();
    // The candidates: in the dark 0 up to darkOrderMax; otherwise the orders within orderSpread of the
    // classic estimate (an order further off is never the best one in practice, and each candidate costs a
    // search of every layout).
    int minOrder = 0;
    int maxOrder = std::min(m_settings.darkOrderMax, n);
    if (!dark) {
        const int estimate = classicEstimate(query);
        // Example: estimate 3, spread 2, n = 6 gives candidates 1 to 5, five of them.
        minOrder = std::max(0, estimate - m_settings.orderSpread);
        maxOrder = std::min(n, estimate + m_settings.orderSpread);
    }
    const int candidates = maxOrder - minOrder + 1;
    const int count = m_settings.orderLayouts[std::size_t(std::clamp(n, 1, kMaxHand))];

    // Layouts of the unseen cards, weighed by the orders already placed with seen hands.
    const bool informative = !dark && query.position > 1;
    // Only seats that ordered earlier with their hands seen carry information. Without any,
    // drawing extra layouts would gain nothing.
    const int drawn = informative ? count * std::max(1, m_settings.drawFactor) : count;
    std::vector<PerSeat<CardSet>> layouts;
    std::vector<double> weights;
    layouts.reserve(std::size_t(drawn));
    for (int i = 0; i < drawn; ++i) {
        PerSeat<CardSet> hands;
        CardSet unseen = CardSet::wholeDeck().without(own);
        for (int k = 1; k <= kSeatCount; ++k) {
            const Seat x = seatAfter(seat, k); // the deciding seat last: its own hand when it sees it
            // The draw starts after the deciding seat and ends with it, so in a deal it can see,
            // its own cards were removed from `unseen` before anyone drew.
            hands[x] = x == seat && !dark ? own : drawCards(unseen, n, random);
            unseen = unseen.without(hands[x]);
        }
        double weight = 1;
        if (informative) {
            for (int k = 0; k < query.position - 1; ++k) {
                const Seat x = seatAfter(first, k);
                // `placed` holds only the earlier orders, which are all orderQueryAt reads for a
                // seat that ordered before the deciding one.
                const int estimate =
                    classicEstimate(orderQueryAt(x, Hand::fromSet(hands[x]), dealNo, first, placed));
                weight *= orderLikelihood(placed[x], estimate);
            }
        }
        layouts.push_back(hands);
        weights.push_back(weight);
    }
    std::vector<std::size_t> picks;
    if (informative) {
        picks = resampleByWeight(weights, count, random);
    } else {
        // Here `drawn` equals `count`, so every drawn layout is used in draw order.
        for (int i = 0; i < count; ++i)
            picks.push_back(std::size_t(i));
    }

    // Every picked layout with every candidate order, the later seats ordering the classic way.
    std::vector<SearchPosition> positions;
    // Positions are grouped by layout, with the candidates in ascending order inside a group.
    // Index l * candidates + c is relied on below.
    positions.reserve(picks.size() * std::size_t(candidates));
    for (std::size_t pick : picks) {
        const PerSeat<CardSet>& hands = layouts[pick];
        SearchPosition base;
        for (Seat s = 1; s <= kSeatCount; ++s)
            base.hands[s] = Hand::fromSet(hands[s]);
        base.leader = first;
        // In the dark the later seats' orders do not depend on this one: draw them once for all candidates.
        PerSeat<int> darkOrders;
        if (dark) {
            for (int k = query.position; k < kSeatCount; ++k) {
                const Seat x = seatAfter(first, k);
                // The dark orders are drawn from the caller's generator here, before any solving,
                // which keeps decisions deterministic for a seed.
                darkOrders[x] = estimateOrder(orderQueryAt(x, base.hands[x], dealNo, first, placed), random);
            }
        }
        for (int order = minOrder; order <= maxOrder; ++order) {
            SearchPosition p = base;
            p.orders = placed;
            p.orders[seat] = order;
            for (int k = query.position; k < kSeatCount; ++k) {
                const Seat x = seatAfter(first, k);
                // Each later seat is estimated with the candidate order and the estimates already
                // set for the seats before it, since p.orders fills in sequence.
                p.orders[x] = dark ? darkOrders[x]
                                   : classicEstimate(orderQueryAt(x, base.hands[x], dealNo, first, p.orders));
            }
            positions.push_back(p);
        }
    }
    decision.planned = int(picks.size());

    const SolvedItems solved =
        solveAll(m_searches, positions, seat, started + m_settings.orderTimeLimit, cancel);
    decision.timedOut = solved.timedOut;
    // Indexed by candidate, not by order; kMaxHand + 1 slots cover the largest candidate range, 0
    // to 6.
    std::array<long long, kMaxHand + 1> sums{};
    for (std::size_t l = 0; l < picks.size(); ++l) {
        const std::size_t at = l * std::size_t(candidates);
        bool complete = true;
        for (int c = 0; c < candidates; ++c)
            complete = complete && solved.values[at + std::size_t(c)].has_value();
        // Only the unbroken run of complete layouts from the first one counts. Layouts after a gap
        // are dropped even if solved, so the result depends on layout order and not on thread
        // timing.
        if (!complete)
            break;
        for (int c = 0; c < candidates; ++c)
            sums[std::size_t(c)] += *solved.values[at + std::size_t(c)];
        ++decision.layouts;
    }
    if (decision.layouts == 0) {
        // With no layout solved, the classic estimate decides, drawing from the caller's
        // generator.
        decision.order = estimateOrder(query, random);
        return decision;
    }
    double best = -std::numeric_limits<double>::infinity();
    for (int c = 0; c < candidates; ++c) {
        const int order = minOrder + c;
        double mean = double(sums[std::size_t(c)]) / decision.layouts;
        // The discount is also stored in `expected`, so reported means match the comparison.
        if (n == kMaxHand && !dark && order <= 1)
            mean -= m_settings.lowSixOrderDiscount;
        decision.expected[std::size_t(order)] = mean;
        if (mean > best) { // equal means: the smaller order
            best = mean;
            decision.order = order;
        }
    }
    return decision;
}

PreparedChoice ExpertPlayer::prepareCard(const ChoiceView& view, const DealHistory& history, Random& random) {
    PreparedChoice p;
    const std::optional<ChoiceBasis> basis = beginChoice(view, p);
    // When beginChoice gives no basis, `p` is returned as beginChoice left it, with no layouts
    // added.
    if (!basis)
        return p;
    const OpponentModel& model = basis->model;
    const SearchPosition& base = basis->base;

    const int count = m_settings.cardLayouts[std::size_t(std::clamp(p.hand.count(), 0, kMaxHand))];
    const bool informative = !isDarkDeal(view.dealNo);
    const int drawn = informative ? count * std::max(1, m_settings.drawFactor) : count;
    std::vector<PerSeat<CardSet>> layouts;
    std::vector<double> weights;
    layouts.reserve(std::size_t(drawn));
    for (int i = 0; i < drawn; ++i) {
        layouts.push_back(drawLayout(model, random));
        weights.push_back(informative ? layoutWeight(layouts.back(), view.seat, view.dealNo, history) : 1.0);
    }
    // The cards the others played lately: without any, the orders' weights pick the layouts at once.
    const bool weighPlays = !recentPlays(layouts.front(), view.seat, view.hand, history).empty();
    const int kept = weighPlays ? count * std::max(1, m_settings.playFactor) : count;
    std::vector<std::size_t> picks;
    if (informative) {
        picks = resampleByWeight(weights, kept, random);
    } else {
        // In the dark `drawn` equals `count`, so every drawn layout is kept without weighing by
        // the orders.
        for (int i = 0; i < count; ++i)
            picks.push_back(std::size_t(i));
    }
    if (weighPlays) {
        std::vector<double> playWeights(picks.size(), 1.0);
        std::atomic<std::size_t> next{0};
        auto work = [&](FastSearch& search) {
            for (;;) {
                const std::size_t i = next.fetch_add(1);
                if (i >= picks.size())
                    return;
                double w = 1;
                for (const PastPlay& past : recentPlays(layouts[picks[i]], view.seat, view.hand, history)) {
                    // Solved without a stop flag: this weighing has no time limit and always runs
                    // to the end.
                    const SearchResult r = search.solve(past.position);
                    const Hand& mover = past.position.hands[past.position.mover()];
                    int best = std::numeric_limits<int>::min();
                    std::optional<int> value;
                    for (int slot = 1; slot <= kMaxHand; ++slot) {
                        if (const auto& v = r.values[std::size_t(slot - 1)]) {
                            best = std::max(best, *v);
                            if (mover[slot] == past.card)
                                value = *v;
                        }
                    }
                    // A played card that got no value from the search leaves the weight unchanged.
                    if (value)
                        w *= playLikelihood(*value, best, m_settings.playTemperature);
                }
                playWeights[i] = w;
            }
        };
        onEverySearch(m_searches, work);
        std::vector<std::size_t> chosen;
        // The resample gives indices into `picks`, which are mapped back to indices into
        // `layouts`.
        for (std::size_t k : resampleByWeight(playWeights, count, random))
            chosen.push_back(picks[k]);
        picks = chosen;
    }
    p.layouts.reserve(picks.size());
    for (std::size_t pick : picks) {
        SearchPosition layout = base;
        // Each layout keeps everything from the basis position and replaces only the opponents'
        // hands.
        for (Seat x : model.opponents)
            layout.hands[x] = Hand::fromSet(layouts[pick][x]);
        p.layouts.push_back(layout);
    }
    return p;
}

} // namespace vexlar
