#pragma once
#include <cstdint>

namespace taxplan {

// Whole dollars, as the item store holds them.
using Amount = std::int32_t;

// Rounds to the nearest whole dollar, an exact half going to the even
// neighbour. A result outside the 32-bit range is an overflow failure, never a
// wrapped value.
Amount RoundHalfEven(long double value);

// The same rounding, reporting instead of failing: false when out of range.
bool TryRoundHalfEven(long double value, Amount& result);

// A figure worked out in 64 bits (a sum of several amounts, say, where only
// the total must fit) as an amount: false when no amount can hold it.
bool TryNarrow(std::int64_t value, Amount& result);

// Exact 32-bit sums and products. The Checked forms fail with an overflow
// when the result is out of range; the Try forms say false instead.
Amount CheckedAdd(Amount a, Amount b);
Amount CheckedSubtract(Amount a, Amount b);
Amount CheckedMultiply(Amount a, Amount b);
bool TryAdd(Amount a, Amount b, Amount& result);
bool TryMultiply(Amount a, Amount b, Amount& result);

}  // namespace taxplan
