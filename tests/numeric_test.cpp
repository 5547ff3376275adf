// Rounding to whole dollars and exact 32-bit arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "base/amount.h"
#include "base/amount_internal.h"
#include "base/failure.h"

namespace taxplan {
namespace {

// The two ends of Amount's range. The cases below write them out as 2147483647 and -2147483648, so
// these tests take Amount to be a 32-bit signed type.
constexpr Amount kLowest = std::numeric_limits<Amount>::min();
constexpr Amount kHighest = std::numeric_limits<Amount>::max();

// Runs an operation that must fail and gives the kind of its failure.
template <typename Operation>
FailureKind FailureOf(Operation operation) {
    // Only a Failure is caught, so any other exception escapes and fails the test by itself. If
    // the operation returns normally, the test is marked failed and kInternalError is returned. A
    // caller that expects any other kind then fails too.
    try {
        operation();
    } catch (const Failure& failure) {
        return failure.kind();
    }
    ADD_FAILURE() << "no failure";
    return FailureKind::kInternalError;
}

TEST(RoundHalfEven, NearestWithTiesToTheEvenNeighbour) {
    struct Case {
        long double value;
        Amount rounded;
    };
    // Ties go to the even neighbour with the sign mirrored: 12.5 gives 12, 13.5 gives 14 and -2.5
    // gives -2. Off a tie, the nearest wins: 12.4999 gives 12. At the ends, -2147483647.5 lies
    // between odd -2147483647 and even -2147483648, so it gives kLowest. 2147483646.5 stays at the
    // even 2147483646.
    const Case cases[] = {
        {12.5L, 12},
        {13.5L, 14},
        {0.5L, 0},
        {1.5L, 2},
        {-2.5L, -2},
        {-3.5L, -4},
        {-0.5L, 0},
        {12.4999L, 12},
        {12.5001L, 13},
        {-12.6L, -13},
        {-0.4L, 0},
        {1234567.0L, 1234567},
        {2147483647.4L, kHighest},
        {-2147483648.5L, kLowest},
        {2147483646.5L, 2147483646},
        {-2147483647.5L, kLowest},
        {1073741825.5L, 1073741826},
        {-1073741824.5L, -1073741824},
    };
    for (const Case& c : cases) {
        // The value is cast to double only to print it in the failure message. The comparison uses
        // the long double result.
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
    }
}

TEST(RoundHalfEven, OutOfRangeIsAnOverflowFailure) {
    // 2147483647.5 ties to the even 2147483648 and -2147483648.6 rounds to -2147483649, so both
    // land one past the range. Infinity and NaN are also refused.
    const long double values[] = {2147483647.5L,  2147483648.0L,
                                  -2147483648.6L, -2147483649.0L,
                                  1e20L,          std::numeric_limits<long double>::infinity(),
                                  std::nanl("")};
    for (long double value : values) {
        EXPECT_EQ(FailureOf([&] { RoundHalfEven(value); }), FailureKind::kOverflow)
            << static_cast<double>(value);
        // RoundedAmount refuses the same inputs without throwing, by giving std::nullopt.
        EXPECT_EQ(RoundedAmount(value), std::nullopt);
    }
}

// -65536 * 32768 is exactly -2^31 and fits, while 65536 * 32768 is 2^31, one past kHighest.
// Likewise -1 * kLowest is 2^31 and is refused.
TEST(ExactArithmetic, TheFigureOrNothingWhereNoAmountHoldsIt) {
    EXPECT_EQ(ExactSum(kHighest, kLowest), -1);
    EXPECT_EQ(ExactSum(kHighest - 1, 1), kHighest);
    EXPECT_EQ(ExactSum(kLowest + 1, -1), kLowest);
    EXPECT_EQ(ExactSum(kHighest, 1), std::nullopt);
    EXPECT_EQ(ExactSum(kLowest, -1), std::nullopt);
    EXPECT_EQ(ExactProduct(-46341, 46340), -2147441940);
    EXPECT_EQ(ExactProduct(-65536, 32768), kLowest);
    EXPECT_EQ(ExactProduct(65536, 32768), std::nullopt);
    EXPECT_EQ(ExactProduct(-1, kLowest), std::nullopt);
    // AmountOf narrows a 64-bit value and keeps only what lies between kLowest and kHighest
    // inclusive.
    EXPECT_EQ(AmountOf(2147483647LL), kHighest);
    EXPECT_EQ(AmountOf(-2147483648LL), kLowest);
    EXPECT_EQ(AmountOf(2147483648LL), std::nullopt);
    EXPECT_EQ(AmountOf(-2147483649LL), std::nullopt);
}

TEST(CheckedArithmetic, ExactOrAnOverflowFailure) {
    EXPECT_EQ(CheckedAdd(kHighest, kLowest), -1);
    EXPECT_EQ(CheckedAdd(kHighest - 1, 1), kHighest);
    EXPECT_EQ(CheckedSubtract(kLowest + 1, 1), kLowest);
    EXPECT_EQ(CheckedMultiply(-46341, 46340), -2147441940);
    EXPECT_EQ(FailureOf([] { CheckedAdd(kHighest, 1); }), FailureKind::kOverflow);
    EXPECT_EQ(FailureOf([] { CheckedAdd(kLowest, -1); }), FailureKind::kOverflow);
    EXPECT_EQ(FailureOf([] { CheckedSubtract(kLowest, 1); }), FailureKind::kOverflow);
    // 0 - kLowest is 2^31, so subtraction can overflow even from zero.
    EXPECT_EQ(FailureOf([] { CheckedSubtract(0, kLowest); }), FailureKind::kOverflow);
    EXPECT_EQ(FailureOf([] { CheckedMultiply(65536, 32768); }), FailureKind::kOverflow);
    EXPECT_EQ(FailureOf([] { CheckedMultiply(-1, kLowest); }), FailureKind::kOverflow);
}

}  // namespace
}  // namespace taxplan
