#include "computer_players.h"

#include "order_estimate.h"

namespace vexlar {

SearchingPlayer::SearchingPlayer(Random& random, int threads, ChoiceOptions options)
    : m_random(random)
    , m_chooser(threads)
    , m_options(std::move(options)) {}

int SearchingPlayer::estimateOrder(const OrderQuery& query) {
    return vexlar::estimateOrder(query, m_random);
}

std::optional<int> SearchingPlayer::chooseCard(const TableState& state, Seat seat) {
    m_last = m_chooser.choose(choiceViewOf(state, seat), m_random, m_options);
    return m_last.slot;
}

BackgroundPlayer::BackgroundPlayer(Random& random, Answer answer, Progress progress, int threads)
    : m_random(random)
    , m_answer(std::move(answer))
    , m_progress(std::move(progress))
    , m_chooser(threads) {}

BackgroundPlayer::~BackgroundPlayer() {
    cancelChoice();
}

int BackgroundPlayer::estimateOrder(const OrderQuery& query) {
    return vexlar::estimateOrder(query, m_random);
}

void BackgroundPlayer::finishWorker() {
    if (m_worker.joinable())
        m_worker.join();
}

std::optional<int> BackgroundPlayer::chooseCard(const TableState& state, Seat seat) {
    // The engine asks again only after the previous answer arrived, so a worker still around is finishing.
    finishWorker();
    PreparedChoice prepared = prepareChoice(choiceViewOf(state, seat), m_random);
    if (prepared.immediateSlot != 0)
        return prepared.immediateSlot;

    m_cancel = false;
    m_worker = std::thread([this, seat, limit = m_timeLimit, prepared = std::move(prepared)] {
        ChoiceOptions options;
        options.timeLimit = limit;
        options.cancel = &m_cancel;
        if (m_progress)
            options.progress = [this, seat](int percent) { m_progress(seat, percent); };
        const Choice choice = m_chooser.solve(prepared, options);
        if (!m_cancel.load())
            m_answer(seat, choice.slot);
    });
    return std::nullopt;
}

void BackgroundPlayer::cancelChoice() {
    m_cancel = true;
    finishWorker();
}

} // namespace vexlar
