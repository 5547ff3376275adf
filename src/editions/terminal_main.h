#pragma once

namespace taxplan {

struct Edition;

// Runs an edition on the terminal and returns the process's exit status.
int RunInTerminal(const Edition& edition);

}  // namespace taxplan
