#pragma once

namespace taxplan {

struct Edition;

// Runs an edition on the terminal and returns the process's exit status;
// --help and --version are answered instead, and any other argument refused.
int RunInTerminal(const Edition& edition, int argc, char** argv);

}  // namespace taxplan
