// How many keys per second the scripted console takes through whole sessions
// of the program: what sets the pace of the screen tests, of taxplan-replay
// and of the random-key runs. Each benchmark reports items_per_second as keys
// per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "console/script_console.h"
#include "editions/edition.h"
#include "main/program.h"
#include "module/module.h"
#include "programs/replay_script.h"

namespace {

using namespace taxplan;

std::string Repeat(const std::string& keys, int times) {
    std::string script;
    for (int i = 0; i < times; ++i) script += keys;
    return script;
}

// Runs the program over `keys` until they are all typed: MAIN ends a run
// early, and the keys left over go to a fresh module, as a user starting it
// again would type them.
void RunSession(const std::vector<Key>& keys) {
    ScriptConsole console(keys);
    for (;;) {
        Module module(console, Edition1992(), DriveMap::None());
        try {
            benchmark::DoNotOptimize(RunProgram(module).has_value());
        } catch (const ScriptExhausted&) {
            return;
        }
        if (console.KeysLeft() == 0) return;
    }
}

void RunKeys(benchmark::State& state, const std::vector<Key>& keys) {
    for (auto _ : state) RunSession(keys);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(keys.size()));
    state.counters["keys"] = static_cast<double>(keys.size());
}

// The bar up and down the command menu.
void BM_MenuWalk(benchmark::State& state) {
    RunKeys(state, ParseKeyScript(Repeat("<Down> ", 60) + Repeat("<Up> ", 60) + "m <Enter>"));
}
BENCHMARK(BM_MenuWalk);

// Open ENTR, choose Single, page to the end and back, enter wages, leave.
void BM_EntrySession(benchmark::State& state) {
    RunKeys(state, ParseKeyScript("<Enter> <PgDn> <Enter> x <End> <Home> <PgDn> <Down> <Down> "
                                  "<Down> <Down> <Enter> 50000 <Enter> <Esc> m <Enter>"));
}
BENCHMARK(BM_EntrySession);

// Single lines down the whole item list and back up, then pages.
void BM_ListScroll(benchmark::State& state) {
    RunKeys(state,
            ParseKeyScript("<Enter> <PgDn> " + Repeat("<Down> ", 150) + Repeat("<Up> ", 150) +
                           Repeat("<PgDn> ", 20) + Repeat("<PgUp> ", 20) + "<Esc> m <Enter>"));
}
BENCHMARK(BM_ListScroll);

// Random keys from the pool the random-key tests type: every prompt, every
// beep, wrong keys and all.
std::vector<Key> RandomKeys(unsigned seed, int count) {
    const std::vector<Key> pool = ParseKeyScript(
        "<Enter> <Enter> <Enter> <Esc> <Backspace> <Space> + - . E D y n Y N 0 1 2 3 5 7 8 9 e w "
        "<0> <255> \" _ <Tab> <Up> <Down> <PgUp> <PgDn> <Home> <End> <F1> <F3> <Left> <Del>");
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::vector<Key> keys;
    for (int i = 0; i < count; ++i) keys.push_back(pool[pick(generator)]);
    return keys;
}

void BM_RandomKeys(benchmark::State& state) {
    RunKeys(state, RandomKeys(1, 2000));
}
BENCHMARK(BM_RandomKeys);

}  // namespace
