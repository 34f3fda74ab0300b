// The play-out searches and the card choice: the cost of solving a full six-card deal, of one decision with
// six cards in hand, and of a whole game with four searching players.
#include "ai/card_choice.h"
#include "ai/computer_players.h"
#include "ai/fast_search.h"
#include "ai/random_positions.h"
#include "ai/reference_search.h"
#include "engine/deal.h"
#include "engine/headless.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vexlar;

const std::vector<SearchPosition>& benchSet() {
    static const std::vector<SearchPosition> deals = vexlar::benchDeals();
    return deals;
}

// One full six-card deal per iteration, each from an empty cache.
void BM_FastSearchSixCards(benchmark::State& state) {
    FastSearch search;
    std::size_t i = 0;
    std::int64_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        search.clearCache();
        search.resetNodes();
        state.ResumeTiming();
        benchmark::DoNotOptimize(search.solve(benchSet()[i]));
        nodes += search.nodes();
        i = (i + 1) % benchSet().size();
    }
    state.counters["nodes/deal"] = benchmark::Counter(double(nodes) / double(state.iterations()));
}
BENCHMARK(BM_FastSearchSixCards)->Unit(benchmark::kMicrosecond);

void BM_ReferenceSearchSixCards(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(referenceSearch(benchSet()[i]));
        i = (i + 1) % benchSet().size();
    }
}
BENCHMARK(BM_ReferenceSearchSixCards)->Unit(benchmark::kMillisecond);

// A card choice with six cards in hand: ten layouts drawn and solved, on one thread or two.
void BM_CardChoiceSixCards(benchmark::State& state) {
    Random deals(7);
    CardChooser chooser(int(state.range(0)));
    Random random(11);
    for (auto _ : state) {
        state.PauseTiming();
        TableState st;
        st.dealNo = 7;
        const Deck deck = shuffleDeck(deals);
        for (Seat s = 1; s <= kSeatCount; ++s) {
            st.hands[s] = dealtHand(deck, s, kMaxHand);
            st.orders[s] = 1;
        }
        const ChoiceView view = choiceViewOf(st, 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(chooser.choose(view, random));
    }
}
BENCHMARK(BM_CardChoiceSixCards)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SearchingGame(benchmark::State& state) {
    Random random(1);
    SearchingPlayer computer(random, 2);
    HeadlessTable table(computer, random);
    int games = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(table.playGame({"PC", 0, games++, 0, false}));
}
BENCHMARK(BM_SearchingGame)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
