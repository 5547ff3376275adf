// The engine's computations, without any screen.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <iterator>

#include "engine/money.h"

namespace {

using namespace taxplan;

// The money text of every amount a list, report or result shows.
void BM_MoneyText(benchmark::State& state) {
    static constexpr Amount kAmounts[] = {0,       7,       -42,        1'234,
                                          -56'789, 250'000, 12'345'678, -999'999'999};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MoneyText(kAmounts[next], true));
        next = (next + 1) % std::size(kAmounts);
    }
}
BENCHMARK(BM_MoneyText);

// ---------------------------------------------------------------------------
// ENGINE BENCHMARK GOES HERE: BM_ComputeIncomeTax.
// The income tax computation is being written in the engine; once
// `ComputeIncomeTax` exists, time one call for a full household: every input
// item entered, a joint return, in the minimum tax case. The target is under
// 2 microseconds per call.
// ---------------------------------------------------------------------------

}  // namespace
