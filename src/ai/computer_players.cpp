#include "computer_players.h"

#include "order_estimate.h"

#include <algorithm>

namespace vexlar {

SearchingPlayer::SearchingPlayer(Random& random, int threads, ChoiceOptions options)
    : m_random(random)
    , m_chooser(threads)
    , m_expert(threads)
    , m_options(std::move(options)) {}

int SearchingPlayer::estimateOrder(const OrderQuery& query) {
    if (m_levels[query.seat] == PlayerLevel::Expert) {
        Random own(m_random.next());
        m_lastOrder = m_expert.decideOrder(query, own);
        return m_lastOrder.order;
    }
    return vexlar::estimateOrder(query, m_random);
}

std::optional<int> SearchingPlayer::chooseCard(const TableState& state, Seat seat) {
    if (m_levels[seat] == PlayerLevel::Expert) {
        ChoiceOptions options = m_options;
        options.timeLimit = std::min(options.timeLimit, m_expert.settings().cardTimeLimit);
        // The expert draws from a generator of its own, seeded from the shared one, as the background player
        // does on its worker thread: both make the same choice from the same seed.
        Random own(m_random.next());
        const PreparedChoice prepared =
            m_expert.prepareCard(choiceViewOf(state, seat), dealHistoryOf(state), own);
        m_last = m_chooser.solve(prepared, options);
    } else {
        m_last = m_chooser.choose(choiceViewOf(state, seat), m_random, m_options);
    }
    return m_last.slot;
}

BackgroundPlayer::BackgroundPlayer(Random& random, Answer answer, Progress progress, int threads)
    : m_random(random)
    , m_answer(std::move(answer))
    , m_progress(std::move(progress))
    , m_chooser(threads)
    , m_expert(threads) {}

BackgroundPlayer::~BackgroundPlayer() {
    cancelChoice();
}

int BackgroundPlayer::estimateOrder(const OrderQuery& query) {
    if (m_levels[query.seat] == PlayerLevel::Expert) {
        finishWorker(); // the expert's searches belong to the worker while it decides
        Random own(m_random.next());
        return m_expert.decideOrder(query, own).order;
    }
    return vexlar::estimateOrder(query, m_random);
}

std::optional<int> BackgroundPlayer::chooseOrder(const OrderQuery& query) {
    if (m_levels[query.seat] != PlayerLevel::Expert || !m_orderAnswer)
        return estimateOrder(query);
    finishWorker();
    m_cancel = false;
    m_worker = std::thread([this, query, seed = m_random.next()] {
        Random own(seed);
        const OrderDecision decision = m_expert.decideOrder(query, own, &m_cancel);
        if (!m_cancel.load())
            m_orderAnswer(query.seat, decision.order);
    });
    return std::nullopt;
}

void BackgroundPlayer::finishWorker() {
    if (m_worker.joinable())
        m_worker.join();
}

std::optional<int> BackgroundPlayer::chooseCard(const TableState& state, Seat seat) {
    // The engine asks again only after the previous answer arrived, so a worker still around is finishing.
    finishWorker();
    m_cancel = false;
    if (m_levels[seat] == PlayerLevel::Expert) {
        if (state.hands[seat].count() <= 1)
            return 1;
        // The expert weighs its layouts by searches too: all of it runs on the worker thread, with a
        // generator of its own seeded here.
        const auto limit = std::min(m_timeLimit, m_expert.settings().cardTimeLimit);
        m_worker = std::thread([this, seat, limit, view = choiceViewOf(state, seat),
                                history = dealHistoryOf(state), seed = m_random.next()] {
            Random own(seed);
            solveAndAnswer(seat, m_expert.prepareCard(view, history, own), limit);
        });
        return std::nullopt;
    }
    PreparedChoice prepared = prepareChoice(choiceViewOf(state, seat), m_random);
    if (prepared.immediateSlot != 0)
        return prepared.immediateSlot;
    m_worker = std::thread([this, seat, limit = m_timeLimit, prepared = std::move(prepared)] {
        solveAndAnswer(seat, prepared, limit);
    });
    return std::nullopt;
}

void BackgroundPlayer::solveAndAnswer(Seat seat, const PreparedChoice& prepared,
                                      std::chrono::milliseconds limit) {
    ChoiceOptions options;
    options.timeLimit = limit;
    options.cancel = &m_cancel;
    if (m_progress)
        options.progress = [this, seat](int percent) { m_progress(seat, percent); };
    const Choice choice = m_chooser.solve(prepared, options);
    if (!m_cancel.load())
        m_answer(seat, choice.slot);
}

void BackgroundPlayer::cancelChoice() {
    m_cancel = true;
    finishWorker();
}

} // namespace vexlar
