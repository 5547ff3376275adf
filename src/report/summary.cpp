#include "report/summary.h"

namespace taxplan {

// Not built yet: the income tax computation and its one-screen summary.
bool ComputeIncomeTaxOnScreen(Module&, bool) {
    return true;
}

void ComputeTaxWithSummary(Module& module) {
    ComputeIncomeTaxOnScreen(module, true);
}

}  // namespace taxplan
