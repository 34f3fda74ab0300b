// Whole games with the scripted player: the cost of the engine on its own.
#include "ai/scripted_player.h"
#include "engine/headless.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ScriptedGame(benchmark::State& state) {
    vexlar::Random random(1);
    vexlar::ScriptedPlayer computer;
    vexlar::HeadlessTable table(computer, random);
    int games = 0;
    for (auto _ : state) {
        auto record = table.playGame({"PC", 0, games++, 0, false});
        benchmark::DoNotOptimize(record);
    }
    state.counters["games/s"] = benchmark::Counter(double(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScriptedGame);

} // namespace

BENCHMARK_MAIN();
