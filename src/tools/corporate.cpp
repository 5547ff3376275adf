#include "shell/commands.h"

namespace taxplan {

// Not built yet: the quick corporate income tax.
CommandOutcome CorporateTax(Module&) {
    return CommandOutcome::Returned;
}

}  // namespace taxplan
