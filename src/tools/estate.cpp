#include "tools/estate.h"

namespace taxplan {

// Not built yet: the estate tax planner.
CommandOutcome EstatePlanner(Module&) {
    return CommandOutcome::Returned;
}

}  // namespace taxplan
