#include "engine/corporate_tax.h"

namespace taxplan {
namespace {

// The rates are single-precision constants, as the schedule was always
// computed: 0.15 is a hair above 0.15, 0.39 a hair below.
constexpr float kRate15 = 0.15f;
constexpr float kRate25 = 0.25f;
constexpr float kRate34 = 0.34f;
constexpr float kRate39 = 0.39f;

constexpr Amount kTop15 = 50000;
constexpr Amount kTop25 = 75000;
constexpr Amount kTop34 = 100000;
constexpr Amount kFlatFrom = 335000;  // where the 5% bubble has used up the lower brackets

constexpr long double kBase25 = 7500;
constexpr long double kBase34 = 13750;
constexpr long double kBase39 = 22250;

// The rate times a whole-dollar amount, widened before the product is formed.
long double Times(float rate, Amount dollars) {
    return static_cast<long double>(rate) * static_cast<long double>(dollars);
}

}  // namespace

Amount CorporateIncomeTax(Amount income, bool personal_service) {
    if (income <= 0) return 0;
    if (personal_service) return RoundHalfEven(Times(kRate34, income));

    // Each line replaces the one before when the income reaches it.
    Amount tax = 0;
    if (income <= kTop15) tax = RoundHalfEven(Times(kRate15, income));
    if (income > kTop15) tax = RoundHalfEven(kBase25 + Times(kRate25, income - kTop15));
    if (income > kTop25) tax = RoundHalfEven(kBase34 + Times(kRate34, income - kTop25));
    if (income > kTop34) tax = RoundHalfEven(kBase39 + Times(kRate39, income - kTop34));
    if (income >= kFlatFrom) tax = RoundHalfEven(Times(kRate34, income));
    return tax;
}

}  // namespace taxplan
