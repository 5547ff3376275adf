#include "shell/commands.h"

namespace taxplan {

// Not built yet: the income tax computation and its one-screen summary.
void ComputeTaxWithSummary(Module&) {}

}  // namespace taxplan
