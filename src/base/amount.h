#pragma once
#include <cstdint>
#include <optional>

namespace taxplan {

// Whole dollars, as the item store holds them.
using Amount = std::int32_t;

// Each figure below is worked out exactly and then either fits an amount or
// is no amount at all: the caller that can refuse what was typed gets nothing
// back and refuses it; RoundHalfEven, for figures that nothing typed can make
// too large, fails instead.

// The nearest whole dollar, an exact half going to the even neighbour;
// nothing when no amount can hold it.
std::optional<Amount> RoundedAmount(long double value);

// The same rounding where a result out of range is a fault of the program:
// an overflow failure, never a wrapped value.
Amount RoundHalfEven(long double value);

// A figure worked out in 64 bits (a sum of several amounts, say, where only
// the total must fit) as an amount; nothing when no amount can hold it.
std::optional<Amount> AmountOf(std::int64_t value);

// Exact 32-bit sums and products; nothing when out of range.
std::optional<Amount> ExactSum(Amount a, Amount b);
std::optional<Amount> ExactProduct(Amount a, Amount b);

}  // namespace taxplan
