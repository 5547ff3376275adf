#pragma once
#include <string>

#include "base/outcome.h"

namespace taxplan {

struct Module;

// How a run of the module ended: by MAIN, or by a failure, with its number.
using ProgramEnd = Outcome<Done, int>;

// Runs the module from start-up to its end: MAIN, or a failure, which the
// central handler reports on the screen ("UNRECOVERABLE ERROR -- #" and the
// number, a three-second pause) before the end.
ProgramEnd RunProgram(Module& module);

// The message line of a fatal failure.
std::string FailureMessage(int number);

}  // namespace taxplan
