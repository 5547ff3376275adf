#include "tools/corporate.h"

namespace taxplan {

// Not built yet: the quick corporate income tax.
CommandOutcome CorporateTax(Module&) {
    return CommandOutcome::Returned;
}

}  // namespace taxplan
