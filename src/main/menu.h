#pragma once

namespace taxplan {

struct Module;

// The module's one main loop: draws the module screen, then moves the bar,
// shows hints and help pages and dispatches commands until MAIN ends the
// program (by throwing EndProgram). Never returns.
[[noreturn]] void RunCommandLoop(Module& module);

}  // namespace taxplan
