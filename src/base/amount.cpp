#include "base/amount.h"

#include <cmath>
#include <limits>

#include "base/failure.h"

namespace taxplan {

bool TryRoundHalfEven(long double value, Amount& result) {
    if (!std::isfinite(value)) return false;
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
        return false;
    }
    result = static_cast<Amount>(rounded);
    return true;
}

Amount RoundHalfEven(long double value) {
    Amount result = 0;
    if (!TryRoundHalfEven(value, result))
        throw Failure(FailureKind::Overflow, "amount out of range");
    return result;
}

bool TryNarrow(std::int64_t value, Amount& result) {
    if (value < std::numeric_limits<Amount>::min() || value > std::numeric_limits<Amount>::max())
        return false;
    result = static_cast<Amount>(value);
    return true;
}

bool TryAdd(Amount a, Amount b, Amount& result) {
    return TryNarrow(std::int64_t{a} + b, result);
}

bool TryMultiply(Amount a, Amount b, Amount& result) {
    return TryNarrow(std::int64_t{a} * b, result);
}

Amount CheckedAdd(Amount a, Amount b) {
    Amount result = 0;
    if (!TryAdd(a, b, result)) throw Failure(FailureKind::Overflow, "sum out of range");
    return result;
}

Amount CheckedSubtract(Amount a, Amount b) {
    Amount result = 0;
    if (!TryNarrow(std::int64_t{a} - b, result))
        throw Failure(FailureKind::Overflow, "difference out of range");
    return result;
}

Amount CheckedMultiply(Amount a, Amount b) {
    Amount result = 0;
    if (!TryMultiply(a, b, result)) throw Failure(FailureKind::Overflow, "product out of range");
    return result;
}

}  // namespace taxplan
