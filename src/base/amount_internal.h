#pragma once
#include "base/amount.h"

// For base's own files and tests: no part of the program needs these yet.

namespace taxplan {

// Exact 32-bit sums, differences and products that fail with an overflow when
// the result is out of range, for figures that nothing typed can make too large.
Amount CheckedAdd(Amount a, Amount b);
Amount CheckedSubtract(Amount a, Amount b);
Amount CheckedMultiply(Amount a, Amount b);

}  // namespace taxplan
