#include "report/report.h"

namespace taxplan {

// Not built yet: the detailed computation report.
CommandOutcome DetailedReport(Module&) {
    return CommandOutcome::Returned;
}

}  // namespace taxplan
