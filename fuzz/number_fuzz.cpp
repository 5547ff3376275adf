// The number reader of the amount prompt on any text the field can hold, and
// the rounding to an amount: never a failure, never a wrapped amount. A number
// that rounds to an amount is within half a dollar of it; one that does not
// lies beyond what 32 bits hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "base/amount.h"
#include "prompts/dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const long double number = taxplan::ReadNumber(text);
    if (std::isnan(number)) std::abort();
    if (const std::optional<taxplan::Amount> amount = taxplan::RoundedAmount(number)) {
        if (std::fabs(number - static_cast<long double>(*amount)) > 0.5L) std::abort();
    } else {
        constexpr long double kLow = std::numeric_limits<taxplan::Amount>::min();
        constexpr long double kHigh = std::numeric_limits<taxplan::Amount>::max();
        if (number > kLow - 0.5L && number < kHigh + 0.5L) std::abort();
    }
    return 0;
}
