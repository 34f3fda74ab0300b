#pragma once
// The computer players the engine talks to: orders by table lookup (order_estimate.h) and cards by sampling
// and exact search (card_choice.h). A seat set to the expert level orders and plays by simulation instead
// (expert.h); every seat plays at the classic level until setLevels() says otherwise.
//
// SearchingPlayer answers at once, on the caller's thread (which waits while the layouts are solved on the
// solving threads). The command-line tool and the headless table use it.
//
// BackgroundPlayer answers a card choice later, so that the window never waits: it draws the layouts on the
// caller's thread (the shared random generator is never touched by another thread; an expert seat draws on
// the worker from a generator of its own seeded there), solves them on a worker thread, reports progress and
// hands the slot to the owner's callback. An expert seat's order, which simulates for up to a second, goes
// to the worker the same way once the owner gave a callback for orders. The callbacks run on the worker
// thread: the owner carries the answer over to its own thread (a queued call) and passes it to
// Engine::cardChosen or Engine::computerOrdered there. They must not wait for the owner's thread.
//
// Both players give an expert seat a generator of its own for every decision, seeded from the shared one, so
// that they make the same decisions from the same seed.

#include "card_choice.h"
#include "engine/interfaces.h"
#include "engine/random.h"
#include "expert.h"

#include <atomic>
#include <functional>
#include <thread>

namespace vexlar {

class SearchingPlayer : public ComputerPlayer {
public:
    // `random` is the program's shared generator; `threads` 0 means one per processor core.
    explicit SearchingPlayer(Random& random, int threads = 0, ChoiceOptions options = {});

    void setLevels(const PerSeat<PlayerLevel>& levels) override { m_levels = levels; }
    int estimateOrder(const OrderQuery& query) override;
    std::optional<int> chooseCard(const TableState& state, Seat seat) override;

    PlayerLevel level(Seat seat) const { return m_levels[seat]; }
    // The last card choice in detail (totals, layouts solved, whether the time limit was reached).
    const Choice& lastChoice() const { return m_last; }
    // The last order an expert seat placed, in detail.
    const OrderDecision& lastOrder() const { return m_lastOrder; }

private:
    Random& m_random;
    CardChooser m_chooser;
    ExpertPlayer m_expert;
    ChoiceOptions m_options;
    PerSeat<PlayerLevel> m_levels;
    Choice m_last;
    OrderDecision m_lastOrder;
};

class BackgroundPlayer : public ComputerPlayer {
public:
    using Answer = std::function<void(Seat seat, int slot)>;
    using OrderAnswer = std::function<void(Seat seat, int order)>;
    using Progress = std::function<void(Seat seat, int percent)>;

    BackgroundPlayer(Random& random, Answer answer, Progress progress = {}, int threads = 0);
    ~BackgroundPlayer() override;
    BackgroundPlayer(const BackgroundPlayer&) = delete;
    BackgroundPlayer& operator=(const BackgroundPlayer&) = delete;

    // From now on an expert seat's order goes to the worker thread and comes back through `answer`.
    void answerOrdersLater(OrderAnswer answer) { m_orderAnswer = std::move(answer); }

    void setLevels(const PerSeat<PlayerLevel>& levels) override { m_levels = levels; }
    // At once, on the caller's thread (an expert seat's order waits for its simulation).
    int estimateOrder(const OrderQuery& query) override;
    // An expert seat's order goes to the worker when there is a callback for orders (nullopt; the answer
    // follows); every other order comes back at once.
    std::optional<int> chooseOrder(const OrderQuery& query) override;
    // With one card in hand the slot comes back at once; otherwise nullopt, and the answer follows.
    std::optional<int> chooseCard(const TableState& state, Seat seat) override;
    // Gives up an order or a card choice under way: its answer never comes. Returns when the worker has
    // stopped.
    void cancelChoice() override;

    // For tests and the time limit: the options of every choice.
    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

private:
    void finishWorker();
    void solveAndAnswer(Seat seat, const PreparedChoice& prepared, std::chrono::milliseconds limit);

    Random& m_random;
    Answer m_answer;
    OrderAnswer m_orderAnswer;
    Progress m_progress;
    CardChooser m_chooser;
    ExpertPlayer m_expert;
    PerSeat<PlayerLevel> m_levels;
    std::chrono::milliseconds m_timeLimit = kDecisionTimeLimit;
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;
};

} // namespace vexlar
