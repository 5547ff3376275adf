#pragma once
#include "module/command_outcome.h"

namespace taxplan {

struct Module;

// CTAX: the quick corporate income tax on one taxable-income figure.
CommandOutcome CorporateTax(Module& module);

}  // namespace taxplan
