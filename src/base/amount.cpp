#include "base/amount.h"

#include <cmath>
#include <limits>

#include "base/amount_internal.h"
#include "base/failure.h"

namespace taxplan {
namespace {

// The amount, or an overflow failure where there is none.
Amount OrOverflow(std::optional<Amount> value, const char* what) {
    if (!value) throw Failure(FailureKind::kOverflow, what);
    return *value;
}

}  // namespace

std::optional<Amount> RoundedAmount(long double value) {
    if (!std::isfinite(value)) return std::nullopt;
    long double floor_value = std::floor(value);
    const long double fraction = value - floor_value;
    long double rounded = floor_value;
    if (fraction > 0.5L) {
        rounded = floor_value + 1;
    } else if (fraction == 0.5L) {
        // A tie goes to the even neighbour. Halving a whole number is exact,
        // so it is even when its half is whole too (no fmod: the terminal
        // programs load no maths library, which would cost them memory).
        const long double half = floor_value / 2;
        rounded = std::floor(half) == half ? floor_value : floor_value + 1;
    }
    if (rounded < std::numeric_limits<Amount>::min() ||
        rounded > std::numeric_limits<Amount>::max()) {
        return std::nullopt;
    }
    return static_cast<Amount>(rounded);
}

Amount RoundHalfEven(long double value) {
    return OrOverflow(RoundedAmount(value), "amount out of range");
}

std::optional<Amount> AmountOf(std::int64_t value) {
    if (value < std::numeric_limits<Amount>::min() || value > std::numeric_limits<Amount>::max())
        return std::nullopt;
    return static_cast<Amount>(value);
}

std::optional<Amount> ExactSum(Amount a, Amount b) {
    return AmountOf(std::int64_t{a} + b);
}

std::optional<Amount> ExactProduct(Amount a, Amount b) {
    return AmountOf(std::int64_t{a} * b);
}

Amount CheckedAdd(Amount a, Amount b) {
    return OrOverflow(ExactSum(a, b), "sum out of range");
}

Amount CheckedSubtract(Amount a, Amount b) {
    return OrOverflow(AmountOf(std::int64_t{a} - b), "difference out of range");
}

Amount CheckedMultiply(Amount a, Amount b) {
    return OrOverflow(ExactProduct(a, b), "product out of range");
}

}  // namespace taxplan
