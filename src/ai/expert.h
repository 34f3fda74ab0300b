#pragma once
// The expert level of the computer players: it spends the speed of the exact search on simulation.
//
// Orders. For every order the seat may place it deals the cards it cannot see at random many times over,
// solves each layout exactly from the first card to the last (fast_search.h) with the orders of the seats
// still to order estimated the classic way (order_estimate.h), and places the order with the best mean
// relative points (in the six-card deals, orders of 0 and 1 less a discount for the search's perfect sight,
// see ExpertSettings::lowSixOrderDiscount). In the dark deals it does the same with its own hand unseen as
// well: the best fixed order for its place at the table and the orders already placed, in place of the
// classic 1 or 2 at random.
//
// Inference. The others' orders and cards tell a lot about their hands. Every layout is weighed by how likely
// each other seat's order was with the hand the layout gives it (the cards it holds now and the cards it
// played in the deal), taking the classic estimate as the model of that seat, softened so that a player who
// orders differently is merely less likely, never ruled out. The cards they played since the seat's own
// last card weigh in the same way: each is solved as the player saw it then (with the layout's hands), and a
// card that the search finds worse than that player's best is less likely the more points it gives away (the
// classic card choice, which solves sampled layouts, mostly plays what the true layout's search would). Many
// more layouts are drawn than are solved; the layouts solved are picked from them by weight (systematic
// resampling). Each drawn layout fits everything the seat has seen, so whatever the weights, no impossible
// layout is ever solved.
//
// Cards. The classic card choice (card_choice.h) on the weighted layouts, with many more of them.
//
// Deterministic for a seed and a thread count: all layouts are drawn on the caller's thread before any is
// solved, and results are added up in layout order. The time limits are a safety net: the layout counts are
// chosen to stay well inside them on a two-core machine; a decision that reaches one uses the layouts solved
// by then (in layout order) and says so.

#include "card_choice.h"
#include "engine/interfaces.h"
#include "engine/random.h"
#include "fast_search.h"

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace vexlar {

struct ExpertSettings {
    // Layouts solved for each candidate order, by cards in the deal (index 1..6).
    std::array<int, kMaxHand + 1> orderLayouts{0, 48, 48, 40, 36, 32, 28};
    // Layouts solved for a card, by cards in hand (index 2..6; one card is played at once).
    std::array<int, kMaxHand + 1> cardLayouts{0, 0, 400, 300, 200, 120, 80};
    // Layouts drawn for each one solved; the weights of the orders pick among them.
    int drawFactor = 4;
    // Layouts kept by the orders' weights, for each one solved, to be weighed by the cards played.
    int playFactor = 2;
    // How fast a card's likelihood falls with the points it gives away against the player's best card.
    double playTemperature = 15.0;
    // The orders tried by simulation: within this many tricks of the classic estimate, and in the dark deals
    // 0 up to darkOrderMax.
    int orderSpread = 2;
    int darkOrderMax = 3;
    // The exact search plays every hand as if it saw all four. A seat that orders nothing or one trick of six
    // counts on ducking every trick it must, which it manages far less often when it cannot see the others'
    // cards: played out, those orders scored about 8 points below their simulated means more than the higher
    // orders did (bench/expert_match.md). So much is taken off their means in the six-card deals it sees.
    double lowSixOrderDiscount = 8.0;
    std::chrono::milliseconds orderTimeLimit{400};
    std::chrono::milliseconds cardTimeLimit{1000};
};

// How likely a seat is to place `placed` when the classic estimate for its hand is `estimate`: 1 when they
// agree, less the further apart they are, never 0.
double orderLikelihood(int placed, int estimate);

// `count` indices into `weights` (not all zero), picked in proportion to the weights by systematic
// resampling with one draw from `random`; in ascending order.
std::vector<std::size_t> resampleByWeight(const std::vector<double>& weights, int count, Random& random);

// What a seat saw of the deal before its card: every order and who played which card.
struct DealHistory {
    struct Play {
        Seat seat = 1;
        Card card;
    };
    Seat firstSeat = 1;      // ordered first and led the first trick
    PerSeat<int> orders;     // all four, placed before the play began
    PerSeat<CardSet> played; // the cards each seat has played in this deal
    std::vector<Play> plays; // every card of the deal so far, in play order, the trick on the table last
};
DealHistory dealHistoryOf(const TableState& state);

// The order a seat at `position` places (what OrderQuery::earlier holds): the orders of the seats before it.
// The hand the seat ordered with is `hand`.
OrderQuery orderQueryAt(Seat seat, const Hand& hand, int dealNo, Seat firstSeat, const PerSeat<int>& orders);

// The weight of one layout of the other seats' hands (their hands now; the deciding seat's entry is
// ignored): the product over the seats that ordered with their hands seen of orderLikelihood().
double layoutWeight(const PerSeat<CardSet>& layout, Seat seat, int dealNo, const DealHistory& history);

// How likely a player was to play a card worth `value` when its best card was worth `best` (relative points
// of the deal as the search finds them): 1 for the best card, falling with the points given away, never 0.
double playLikelihood(int value, int best, double temperature);

// The positions before each card the other seats played since the seat's own last card (from the start of
// the deal when it has not played yet), as they would have been with the other seats' hands of `layout` (the
// deciding seat's hand is `hand`), with the card each played.
struct PastPlay {
    SearchPosition position;
    Card card;
};
std::vector<PastPlay> recentPlays(const PerSeat<CardSet>& layout, Seat seat, const Hand& hand,
                                  const DealHistory& history);

struct OrderDecision {
    int order = 0;
    // Mean relative points of each candidate order over the layouts solved, less the low orders' discount
    // (index = order; nothing for an order not tried).
    std::array<std::optional<double>, kMaxHand + 1> expected{};
    int layouts = 0;       // layouts solved for every candidate
    int planned = 0;       // layouts drawn for every candidate
    bool timedOut = false; // the time limit stopped the solving
};

class ExpertPlayer {
public:
    explicit ExpertPlayer(int threads = 0, ExpertSettings settings = {});
    ExpertPlayer(const ExpertPlayer&) = delete;
    ExpertPlayer& operator=(const ExpertPlayer&) = delete;
    ~ExpertPlayer();

    int threads() const { return int(m_searches.size()); }
    const ExpertSettings& settings() const { return m_settings; }

    // The order for the seat `query` describes. Draws from `random` on this thread only. When `cancel`
    // becomes true the solving stops and the decision is worthless.
    OrderDecision decideOrder(const OrderQuery& query, Random& random,
                              const std::atomic<bool>* cancel = nullptr);

    // The card choice's layouts, drawn and picked by weight, for CardChooser::solve(). The weighing by the
    // cards played solves positions on the expert's threads: call it where a wait of some milliseconds does
    // no harm. `random` is used on this thread only.
    PreparedChoice prepareCard(const ChoiceView& view, const DealHistory& history, Random& random);

private:
    ExpertSettings m_settings;
    std::vector<std::unique_ptr<FastSearch>> m_searches;
};

} // namespace vexlar
