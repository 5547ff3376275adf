#include "tools/help.h"

namespace taxplan {

// Not built yet: the general help text and the per-command help pages.
CommandOutcome GeneralHelp(Module&) {
    return CommandOutcome::Returned;
}

void ShowCommandHelp(Module&) {}

}  // namespace taxplan
