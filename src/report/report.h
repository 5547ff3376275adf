#pragma once
#include "shell/command_outcome.h"

namespace taxplan {

struct Module;

// ITAX: computes the income tax and shows every line of the computation in
// the scrolling viewer.
CommandOutcome DetailedReport(Module& module);

}  // namespace taxplan
