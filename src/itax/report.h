#pragma once
#include "module/command_outcome.h"

namespace taxplan {

struct Module;

// ITAX: computes the income tax and shows every line of the computation in
// the scrolling viewer.
CommandOutcome DetailedReport(Module& module);

// Fills the list buffer with the detailed report of the last computation and
// sets ListLast to the last line the End key may reach.
void BuildReport(Module& module);

}  // namespace taxplan
