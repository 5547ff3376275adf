// The engine's computations, without any screen.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/money.h"

namespace {

using namespace taxplan;

// The money text of every amount a list, report or result shows.
void BM_MoneyText(benchmark::State& state) {
    Amount amount = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MoneyText(amount, true));
        amount = amount < 200'000'000 ? amount * 3 + 7 : -amount / 2;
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
