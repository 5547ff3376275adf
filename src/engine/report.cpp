#include "shell/commands.h"

namespace taxplan {

// Not built yet: the detailed computation report.
CommandOutcome DetailedReport(Module&) {
    return CommandOutcome::Returned;
}

}  // namespace taxplan
