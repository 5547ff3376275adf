// How long the screen work behind one keystroke takes: a redraw of the item
// list, and a whole scripted session through the menu and the item list.
#include <benchmark/benchmark.h>

#include "console/script_console.h"
#include "editions/replay_script.h"
#include "entry/browser.h"
#include "entry/entry_list.h"
#include "shell/module.h"
#include "shell/program.h"
#include "text/catalogue.h"

namespace {

using namespace taxplan;

void BM_DrawItemList(benchmark::State& state) {
    ScriptConsole console;
    Module module(console, Edition1992(), DriveMap::None());
    BuildEntryList(module);
    module.list.ListTop = 50;
    module.list.ListPointer = 61;
    for (auto _ : state) {
        DrawItemList(module);
        benchmark::DoNotOptimize(console.screen().Version());
    }
}
BENCHMARK(BM_DrawItemList);

void BM_EntrySession(benchmark::State& state) {
    // Start, open ENTR, choose Single, page to the end and back, enter wages, leave.
    const auto keys = ParseKeyScript(
        "<Enter> <PgDn> <Enter> x <End> <Home> <PgDn> <Down> <Down> <Down> <Down> <Enter> 50000 "
        "<Enter> "
        "<Esc> m <Enter>");
    for (auto _ : state) {
        ScriptConsole console(keys);
        Module module(console, Edition1992(), DriveMap::None());
        benchmark::DoNotOptimize(RunProgram(module).failure);
    }
}
BENCHMARK(BM_EntrySession);

}  // namespace
