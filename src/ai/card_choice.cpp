/*
 * Picks a computer seat's card by sampling. An opponent model is built from the view, random
 * layouts of the unseen cards that fit it are drawn, each layout is solved exactly by a
 * FastSearch, and the per-slot values are summed. replayDeal rebuilds and checks a view from a
 * list of played cards. layoutExists and fits decide whether the model allows any layout at all.
 * prepareChoice must run first: it starts the clock and draws every layout from the caller's
 * generator, and CardChooser::solve then spreads those layouts over its threads.
 */
#include "card_choice.h"

#include "engine/deal.h"
#include "engine/rules.h"

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

namespace vexlar {
namespace {

// Deals 6 to 11 give out the whole deck.
bool wholeDeckDealt(int dealNo) {
    return dealNo >= 6 && dealNo <= 11;
}

// Hall's condition for giving every opponent `need` more cards out of its pool, no card twice: every group of
// opponents together has pools at least as big as its needs.
bool fits(const std::array<CardSet, 3>& pools, const std::array<int, 3>& need) {
    // Each of the 7 nonzero masks is one group of opponents, where bit i adds pools[i] and
    // need[i]; mask 5 (binary 101) joins the first and third opponent.
    for (unsigned group = 1; group < 8; ++group) {
        CardSet cards;
        int wanted = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            if (group >> i & 1u) {
                cards = cards | pools[i];
                wanted += need[i];
            }
        }
        // Example: needs 2 and 1 from pools {A,B} and {B} fail at mask 3, since 2 distinct cards
        // cannot cover 3 wanted.
        if (cards.size() < wanted)
            return false;
    }
    return true;
}

// The draw that never fails: every card an opponent takes leaves a problem that can still be completed.
PerSeat<CardSet> drawLayoutStepwise(const OpponentModel& model, Random& random) {
    std::array<CardSet, 3> pools{};
    std::array<int, 3> need{};
    PerSeat<CardSet> hands;
    for (std::size_t i = 0; i < 3; ++i) {
        const Seat x = model.opponents[i];
        pools[i] = model.pool[x];
        // Only cards still to give are counted; hands start from the known cards, which the pools
        // already leave out.
        need[i] = model.holds[x] - model.known[x].size();
        hands[x] = model.known[x];
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const Seat x = model.opponents[i];
        while (need[i] > 0 && !pools[i].empty()) {
            std::array<Card, kDeckSize> cards{};
            int size = 0;
            pools[i].forEach([&](Card card) { cards[std::size_t(size++)] = card; });
            // A uniform pick among the cards left in this opponent's pool.
            const Card c = cards[std::size_t(random.below(size))];
            std::array<CardSet, 3> nextPools = pools;
            std::array<int, 3> nextNeed = need;
            // The card is tried on a copy: it leaves every pool, because no second seat may get
            // it, and only this seat's need drops.
            for (CardSet& p : nextPools)
                p.remove(c);
            --nextNeed[i];
            if (fits(nextPools, nextNeed)) {
                hands[x].add(c);
                pools = nextPools;
                need = nextNeed;
            } else {
                pools[i].remove(c); // the others need it
            }
        }
    }
    return hands;
}

} // namespace

// Partial Fisher–Yates shuffle: step i swaps a random card from positions i..size-1 into position
// i. With 5 cards and count 2, the first pick is among 5 and the second among the 4 left.
CardSet drawCards(CardSet from, int count, Random& random) {
    std::array<Card, kDeckSize> cards{};
    int size = 0;
    from.forEach([&](Card c) { cards[std::size_t(size++)] = c; });
    CardSet drawn;
    for (int i = 0; i < count; ++i) {
        const int pick = i + random.below(size - i);
        std::swap(cards[std::size_t(i)], cards[std::size_t(pick)]);
        drawn.add(cards[std::size_t(i)]);
    }
    return drawn;
}

ChoiceView choiceViewOf(const TableState& state, Seat seat) {
    ChoiceView v;
    v.dealNo = state.dealNo;
    v.seat = seat;
    v.hand = state.hands[seat];
    // tableNext 3 means two cards lie on the table; the clamp keeps the count within
    // 0..kSeatCount-1.
    v.trickSize = std::clamp(state.tableNext - 1, 0, kSeatCount - 1);
    for (int k = 0; k < v.trickSize; ++k)
        v.trick[std::size_t(k)] = state.table[std::size_t(k)];
    v.leader = state.leader;
    v.orders = state.orders;
    v.tricks = state.tricks;
    for (Seat s = 1; s <= kSeatCount; ++s)
        v.handCounts[s] = state.hands[s].count();
    v.knownHands = state.knownHands;
    v.excludedCards = state.excludedCards;
    return v;
}

ReplayResult replayDeal(int dealNo, Seat firstSeat, Seat seat, const Hand& hand,
                        const std::vector<Card>& played, const PerSeat<int>& orders) {
    auto fail = [](std::string problem) { return ReplayResult{std::nullopt, std::move(problem)}; };
    if (dealNo < 1 || dealNo > kDealsPerGame)
        return fail("the deal must be from 1 to 16");
    if (firstSeat < 1 || firstSeat > kSeatCount || seat < 1 || seat > kSeatCount)
        return fail("seats are 1 to 4");
    const int n = cardsInDeal(dealNo);
    for (Seat s = 1; s <= kSeatCount; ++s)
        if (orders[s] < 0 || orders[s] > n)
            return fail("orders in deal " + std::to_string(dealNo) + " are 0 to " + std::to_string(n));
    // seen gathers the own hand, then every played card, so a card held and also played, or played
    // twice, fails.
    CardSet seen;
    for (int slot = 1; slot <= kMaxHand; ++slot) {
        const Card c = hand[slot];
        if (!c.isEmpty() && seen.contains(c))
            return fail("the card " + c.ascii() + " appears twice");
        seen.add(c);
    }
    for (Card c : played) {
        if (c.isEmpty())
            return fail("a played card is missing");
        if (seen.contains(c))
            return fail("the card " + c.ascii() + " appears twice");
        seen.add(c);
    }
    // A deal has kSeatCount times n cards, so a list this long leaves nothing to choose.
    if (int(played.size()) >= kSeatCount * n)
        return fail("all cards of deal " + std::to_string(dealNo) + " have been played");

    ChoiceView v;
    v.dealNo = dealNo;
    v.seat = seat;
    v.hand = Hand::fromSet(hand.cards());
    v.leader = firstSeat;
    v.orders = orders;
    // Every seat starts with n cards, and each play below takes one from its player's count.
    v.handCounts.fill(n);
    // The deciding seat's holdings before each of its cards: its hand and every card it played since.
    CardSet holding = hand.cards();
    std::vector<std::pair<Card, std::optional<Suit>>> ownPlays;
    for (std::size_t i = 0; i < played.size(); ++i) {
        const Card c = played[i];
        // The card's 1-based place in the trick, turned into its player by counting on from the
        // leader.
        const int position = v.trickSize + 1;
        const Seat player = seatAfter(v.leader, position - 1);
        if (v.excludedCards[player].contains(c))
            return fail("seat " + std::to_string(player) + " plays " + c.ascii() +
                        " after showing it holds none");
        if (player == seat)
            ownPlays.emplace_back(c, v.leadSuit());
        v.trick[std::size_t(v.trickSize++)] = c;
        --v.handCounts[player];
        // Updates the card memories, which the exclusion test above reads for the later cards.
        recordPlayedCard(position, v.trick, v.leader, v.excludedCards);
        // A full trick goes to the seat at the winning position, and that seat leads the next one.
        if (v.trickSize == kSeatCount) {
            const Seat winner = seatAfter(v.leader, winningPosition(v.trick) - 1);
            ++v.tricks[winner];
            v.leader = winner;
            v.trick.fill(kNoCard);
            v.trickSize = 0;
        }
    }
    // Walking back from the last own play, each card is returned to holding before its test, so
    // holding is the hand the seat had when it played that card.
    for (auto it = ownPlays.rbegin(); it != ownPlays.rend(); ++it) {
        holding.add(it->first);
        if (isIllegalPlay(Hand::fromSet(holding), it->first, it->second))
            return fail("seat " + std::to_string(seat) + " played " + it->first.ascii() +
                        " against the rules");
    }
    if (v.mover() != seat)
        return fail("seat " + std::to_string(v.mover()) + " is to play, not seat " + std::to_string(seat));
    if (v.hand.count() != v.handCounts[seat])
        return fail("seat " + std::to_string(seat) + " must hold " + std::to_string(v.handCounts[seat]) +
                    " cards, not " + std::to_string(v.hand.count()));
    // This check runs last because the model needs the counts and memories rebuilt above.
    if (!layoutExists(buildOpponentModel(v)))
        return fail("no way to deal the unseen cards fits the cards played");
    return {v, {}};
}

OpponentModel buildOpponentModel(const ChoiceView& view) {
    OpponentModel m;
    m.seat = view.seat;
    const CardSet own = view.hand.cards();
    for (int i = 0; i < 3; ++i)
        m.opponents[std::size_t(i)] = seatAfter(view.seat, i + 1);

    PerSeat<CardSet> excluded;
    for (Seat x : m.opponents) {
        excluded[x] = view.excludedCards[x].without(own);
        // An opponent may hold any card except the deciding seat's own cards and those it has
        // shown it lacks.
        m.possible[x] = CardSet::wholeDeck().without(own).without(excluded[x]);
        m.holds[x] = view.handCounts[x];
        m.known[x] = view.knownHands[x] & m.possible[x];
    }
    // When the whole deck is out, a card nobody else can hold is in this seat's hand.
    if (wholeDeckDealt(view.dealNo)) {
        for (std::size_t i = 0; i < 3; ++i) {
            const Seat x = m.opponents[i];
            const Seat y = m.opponents[(i + 1) % 3];
            const Seat z = m.opponents[(i + 2) % 3];
            m.known[x] = m.known[x] | (m.possible[x] & excluded[y] & excluded[z]);
        }
    }
    const CardSet allKnown = m.known[m.opponents[0]] | m.known[m.opponents[1]] | m.known[m.opponents[2]];
    for (Seat x : m.opponents)
        m.pool[x] = m.possible[x].without(allKnown);
    return m;
}

bool layoutExists(const OpponentModel& model) {
    std::array<CardSet, 3> pools{};
    std::array<int, 3> need{};
    CardSet known;
    for (std::size_t i = 0; i < 3; ++i) {
        const Seat x = model.opponents[i];
        if (!(model.known[x] & known).empty())
            return false; // a card two seats must hold
        known = known | model.known[x];
        pools[i] = model.pool[x];
        // A negative need means more cards are known for this seat than it holds.
        need[i] = model.holds[x] - model.known[x].size();
        if (need[i] < 0)
            return false;
    }
    return fits(pools, need);
}

PerSeat<CardSet> drawLayout(const OpponentModel& model, Random& random) {
    // Rejection sampling: an attempt is dropped whole when a later seat finds too few cards left.
    // After 10,000 failed attempts the stepwise draw takes over.
    constexpr int kAttempts = 10'000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        PerSeat<CardSet> hands;
        CardSet given;
        bool complete = true;
        for (Seat x : model.opponents) {
            const CardSet pool = model.pool[x].without(given);
            const int need = model.holds[x] - model.known[x].size();
            if (pool.size() < need) {
                complete = false; // start again from the next seat
                break;
            }
            hands[x] = model.known[x] | drawCards(pool, need, random);
            given = given | hands[x];
        }
        if (complete)
            return hands;
    }
    return drawLayoutStepwise(model, random);
}

int sampleCount(int cardsInHand) {
    static constexpr std::array<int, kMaxHand + 1> kSamples{0, 0, 200, 100, 50, 20, 10};
    // Counts beyond the table use its last entry, and negative counts use 0.
    return kSamples[std::size_t(std::clamp(cardsInHand, 0, kMaxHand))];
}

std::optional<ChoiceBasis> beginChoice(const ChoiceView& view, PreparedChoice& p) {
    // The clock starts before the layouts are drawn, so drawing counts against the time limit.
    p.started = std::chrono::steady_clock::now();
    p.seat = view.seat;
    p.hand = view.hand;
    p.leadSuit = view.leadSuit();
    if (p.hand.count() <= 1) {
        p.immediateSlot = 1;
        return std::nullopt;
    }
    ChoiceBasis basis{buildOpponentModel(view), {}};
    // With no layout the prepared choice has none to solve; solve then counts no samples and plays
    // the lowest legal card.
    if (!layoutExists(basis.model))
        return std::nullopt;
    SearchPosition& base = basis.base;
    // Only the own hand is set here; prepareChoice fills in the opponents' hands for each layout.
    base.hands[view.seat] = p.hand;
    base.trick = view.trick;
    base.trickSize = view.trickSize;
    base.leader = view.leader;
    base.orders = view.orders;
    base.tricks = view.tricks;
    return basis;
}

PreparedChoice prepareChoice(const ChoiceView& view, Random& random) {
    PreparedChoice p;
    const std::optional<ChoiceBasis> basis = beginChoice(view, p);
    if (!basis)
        return p;
    const int count = sampleCount(p.hand.count());
    p.layouts.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const PerSeat<CardSet> drawn = drawLayout(basis->model, random);
        SearchPosition layout = basis->base;
        for (Seat x : basis->model.opponents)
            layout.hands[x] = Hand::fromSet(drawn[x]);
        p.layouts.push_back(layout);
    }
    return p;
}

CardChooser::CardChooser(int threads) {
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < threads; ++i)
        m_searches.push_back(std::make_unique<FastSearch>());
}

Choice CardChooser::solve(const PreparedChoice& prepared, const ChoiceOptions& options) {
    Choice choice;
    const Hand& hand = prepared.hand;
    // planned is set before the early returns, so it reports the layouts drawn even when none are
    // solved.
    choice.planned = int(prepared.layouts.size());
    if (prepared.immediateSlot != 0) {
        choice.slot = prepared.immediateSlot;
        return choice;
    }
    auto cancelled = [&] { return options.cancel && options.cancel->load(); };
    if (cancelled()) {
        choice.cancelled = true;
        choice.slot = lowestLegalSlot(hand, prepared.leadSuit);
        return choice;
    }

    // The layouts are handed out in order to the solving threads; this thread watches the clock and the
    // owner's cancel flag and stops the search when either says so.
    const std::size_t count = prepared.layouts.size();
    const auto deadline = prepared.started + options.timeLimit;
    std::vector<std::optional<SearchResult>> results(count);
    // next hands out layout indices. stop is passed to every search; solved, running and timedOut
    // are guarded by mutex.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable wake;
    std::size_t solved = 0;
    std::size_t running = m_searches.size();
    bool timedOut = false;

    auto work = [&](FastSearch& search) {
        for (;;) {
            const std::size_t i = next.fetch_add(1);
            if (i >= count || stop.load())
                break;
            const SearchResult result = search.solve(prepared.layouts[i], &stop);
            // An aborted search's result is dropped and its thread quits.
            if (search.aborted())
                break;
            if (std::chrono::steady_clock::now() > deadline) {
                // A layout finished after the time limit does not count, and nothing after it does.
                stop = true;
                std::lock_guard lock(mutex);
                timedOut = true;
                break;
            }
            results[i] = result;
            std::lock_guard lock(mutex);
            ++solved;
            if (options.progress)
                options.progress(int((solved * 100 + count / 2) / count));
        }
        std::lock_guard lock(mutex);
        // The last worker to leave brings running to 0, which ends the wait loop below.
        --running;
        wake.notify_all();
    };

    std::vector<std::thread> workers;
    for (auto& search : m_searches)
        workers.emplace_back(work, std::ref(*search));
    {
        std::unique_lock lock(mutex);
        while (running > 0) {
            const auto now = std::chrono::steady_clock::now();
            // A deadline reached here marks the choice timed out; a cancel only stops the search.
            if (now >= deadline && !stop.load()) {
                stop = true;
                timedOut = true;
            }
            if (cancelled() && !stop.load())
                stop = true;
            // Wake at the deadline, and now and then to look at the cancel flag.
            wake.wait_until(lock, std::min(deadline, now + std::chrono::milliseconds(5)));
        }
    }
    for (std::thread& t : workers)
        t.join();
    choice.timedOut = timedOut;
    choice.cancelled = cancelled();

    // Add up the layouts solved in time, in order, up to the first that was not.
    for (const auto& result : results) {
        // Stopping at the first gap means that layouts a faster thread solved beyond it do not
        // change the sum.
        if (!result)
            break;
        ++choice.samples;
        for (int slot = 1; slot <= kMaxHand; ++slot) {
            auto& total = choice.totals[std::size_t(slot - 1)];
            // A slot without a value in a layout adds nothing, and its total stays empty if no
            // layout gave it one.
            if (const auto& value = result->values[std::size_t(slot - 1)])
                total = total.value_or(0) + *value;
        }
    }
    // A cancel discards even the totals already summed.
    if (choice.samples == 0 || choice.cancelled) {
        choice.totals = {};
        choice.slot = lowestLegalSlot(hand, prepared.leadSuit);
        return choice;
    }
    // Starting from the least value lets any total win, and the strict > keeps the lowest slot
    // among equal totals.
    long long best = std::numeric_limits<long long>::min();
    for (int slot = 1; slot <= kMaxHand; ++slot) {
        const auto& total = choice.totals[std::size_t(slot - 1)];
        if (total && *total > best) {
            best = *total;
            choice.slot = slot;
        }
    }
    return choice;
}

} // namespace vexlar
