// How long the screen work behind one keystroke takes, without a terminal:
// a redraw of the item list into the in-memory screen.
#include <benchmark/benchmark.h>

#include "console/script_console.h"
#include "entr/browser.h"
#include "entr/entry_list.h"
#include "module/module.h"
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

}  // namespace
