#pragma once
#include "module/command_outcome.h"

namespace taxplan {

struct Module;

// WILL: the estate tax and bypass-trust planner.
CommandOutcome EstatePlanner(Module& module);

}  // namespace taxplan
