#pragma once
#include "module/command_outcome.h"

namespace taxplan {

struct Module;

// HELP: the general help text in the scrolling viewer.
CommandOutcome GeneralHelp(Module& module);

// F1 on the menu: the help page of the highlighted command.
void ShowCommandHelp(Module& module);

}  // namespace taxplan
