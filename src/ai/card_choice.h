#pragma once
// Card choice: which card a computer seat plays.
//
// The seat cannot see the other hands, so it plays by sampling. It deals the cards it cannot see to the three
// other seats at random, many times over, each time consistently with what the play has shown; solves every
// such layout exactly to the end of the deal (fast_search.h); adds up, card by card, the value each of its
// own cards reached in every layout; and plays the card with the greatest total, the lowest slot among
// equals.
//
// It knows only what every player at the table knows: its own hand, the cards played and which seats have
// failed to follow suit (TableState::excludedCards, kept by the engine after every card).
//
// A decision runs in two steps. prepareChoice() builds the model of the opponents and draws every layout from
// the shared random generator, on the caller's thread. CardChooser::solve() solves the layouts on as many
// threads as it is given; the layouts are fixed before solving starts and the totals are added up in layout
// order, so the result is the same with one thread or many.

#include "engine/random.h"
#include "engine/table_state.h"
#include "fast_search.h"
#include "search_position.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vexlar {

// Everything the deciding seat may know when it chooses: its own hand, the table, the counts and the card
// memories every player has. Never the other hands.
struct ChoiceView {
    int dealNo = 1;
    Seat seat = 1;
    Hand hand;
    std::array<Card, kSeatCount> trick{}; // cards on the table in play order
    int trickSize = 0;
    Seat leader = 1;
    PerSeat<int> orders;
    PerSeat<int> tricks;
    PerSeat<int> handCounts;
    PerSeat<CardSet> knownHands;
    PerSeat<CardSet> excludedCards;

    std::optional<Suit> leadSuit() const {
        return trickSize > 0 ? std::optional<Suit>(trick[0].suit()) : std::nullopt;
    }
    Seat mover() const { return seatAfter(leader, trickSize); }
};

ChoiceView choiceViewOf(const TableState& state, Seat seat);

// The view of `seat` after the cards `played` in this deal (in play order, from the first seat's lead), as
// the engine would hold it: hand counts, tricks, the table and the card memories follow from the cards
// played. Returns a message naming the problem when the cards cannot have been played that way: a card twice,
// a hand of the wrong size, a seat playing a suit it had shown out of, a card of the deciding seat's that the
// rules forbade, a deal already over or another seat to move, or no way to deal the unseen cards that fits it
// all.
struct ReplayResult {
    std::optional<ChoiceView> view;
    std::string problem;
};
ReplayResult replayDeal(int dealNo, Seat firstSeat, Seat seat, const Hand& hand,
                        const std::vector<Card>& played, const PerSeat<int>& orders);

// What the deciding seat knows about the three other seats.
struct OpponentModel {
    Seat seat = 1;                   // the deciding seat
    std::array<Seat, 3> opponents{}; // in playing order after it: next seat, across, previous seat
    PerSeat<CardSet> possible;       // cards each opponent may hold
    PerSeat<CardSet> known;          // cards each opponent must hold
    PerSeat<CardSet> pool;           // cards a layout may give it besides its known ones
    PerSeat<int> holds;              // cards in its hand
};

OpponentModel buildOpponentModel(const ChoiceView& view);

// Whether any layout fits the model. The engine's own state always has one (the real hands); a model built
// from hand-made input may not.
bool layoutExists(const OpponentModel& model);

// One layout: the three opponents' hands (the deciding seat's entry stays empty). The next seat draws its
// unknown cards from its pool, the seat across from what is left of its own, then the previous seat; when the
// seat across or the previous seat cannot be served the layout starts again. Should that keep failing (the
// constraints leave very few layouts) a slower draw that never fails takes over. The model must have a
// layout.
PerSeat<CardSet> drawLayout(const OpponentModel& model, Random& random);

// `count` distinct cards of `from` (which holds at least that many), uniformly at random.
CardSet drawCards(CardSet from, int count, Random& random);

// Layouts solved for a hand of this many cards: 1 none (the card is played at once), 2: 200, 3: 100, 4: 50,
// 5: 20, 6: 10.
int sampleCount(int cardsInHand);

inline constexpr std::chrono::milliseconds kDecisionTimeLimit{10'000};

// A decision with its layouts drawn, ready to solve.
struct PreparedChoice {
    Seat seat = 1;
    Hand hand;
    std::optional<Suit> leadSuit;
    int immediateSlot = 0; // a slot to play without solving anything (one card in hand), or 0
    std::vector<SearchPosition> layouts;
    std::chrono::steady_clock::time_point started; // the time limit counts from here
};

PreparedChoice prepareChoice(const ChoiceView& view, Random& random);

// What every card choice starts from: what the seat knows of the others, and the known part of the position
// each layout completes (the own hand, the trick, the orders and tricks so far).
struct ChoiceBasis {
    OpponentModel model;
    SearchPosition base;
};
// Fills the seat's own facts into `prepared` and starts its clock. Nullopt when nothing is left to sample: a
// single card (`prepared` then plays it at once) or no layout fits (the seat plays its lowest legal card).
std::optional<ChoiceBasis> beginChoice(const ChoiceView& view, PreparedChoice& prepared);

struct ChoiceOptions {
    // Counted from prepareChoice(). Layouts count in order up to the first one not solved within the limit;
    // searches still running at the limit are stopped there (they would not count). With none solved in time
    // the seat plays its lowest legal card.
    std::chrono::milliseconds timeLimit = kDecisionTimeLimit;
    // Called with the share of layouts solved, 0..100, from the solving threads (one call at a time).
    std::function<void(int percent)> progress;
    // Set by the owner to give the decision up; the answer then is the lowest legal card.
    const std::atomic<bool>* cancel = nullptr;
};

struct Choice {
    int slot = 0;
    std::array<std::optional<long long>, kMaxHand>
        totals{};          // per slot: the sum of its values, if it may be played
    int samples = 0;       // layouts that counted
    int planned = 0;       // layouts drawn
    bool timedOut = false; // the time limit stopped the solving
    bool cancelled = false;
};

// Solves prepared decisions on a fixed number of threads. Each thread keeps its own position cache, which
// lives across layouts and decisions (a cached value never depends on who asked), so keep one chooser for a
// whole game. One decision at a time.
class CardChooser {
public:
    explicit CardChooser(int threads = 0); // 0: one thread per processor core
    int threads() const { return int(m_searches.size()); }

    Choice solve(const PreparedChoice& prepared, const ChoiceOptions& options = {});
    Choice choose(const ChoiceView& view, Random& random, const ChoiceOptions& options = {}) {
        return solve(prepareChoice(view, random), options);
    }

private:
    std::vector<std::unique_ptr<FastSearch>> m_searches;
};

} // namespace vexlar
