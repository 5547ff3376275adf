#include "engine/estate_tax.h"

#include <array>

namespace taxplan {
namespace {

// One line of the unified rate schedule: above `from`, the tax is `base`
// plus `rate` of the excess.
struct RateLine {
    Amount from;
    long double base;
    float rate;
};

constexpr std::array<RateLine, 8> kSchedule{{
    {500000, 155800, 0.37f},
    {750000, 248300, 0.39f},
    {1000000, 345800, 0.41f},
    {1250000, 448300, 0.43f},
    {1500000, 555800, 0.45f},
    {2000000, 780800, 0.49f},
    {2500000, 1025800, 0.53f},
    {3000000, 1290800, 0.55f},
}};

// From 1993 on the rates stop at 50%, replacing the 53% and 55% lines.
constexpr int kLastYearOfHigherRates = 1992;
constexpr RateLine kTopLineAfter1992{2500000, 1025800, 0.50f};

constexpr Amount kExemptUpTo = 600000;
constexpr Amount kSurchargeFrom = 10000000;
constexpr float kSurchargeRate = 0.05f;
constexpr Amount kSurchargeCap = 552000;
constexpr Amount kSurchargeCapAfter1992 = 417000;
constexpr long double kUnifiedCredit = 192800;  // the tentative tax on 600,000

constexpr float kPercent = 0.01f;

long double LineTax(const RateLine& line, Amount estate) {
    return line.base + static_cast<long double>(line.rate) *
                           (static_cast<long double>(estate) - static_cast<long double>(line.from));
}

// The estate after one year's growth, or nothing when no amount holds it.
std::optional<Amount> Grown(Amount estate, float factor) {
    Amount grown = 0;
    if (!TryRoundHalfEven(static_cast<long double>(factor) * estate, grown)) return std::nullopt;
    return grown;
}

// The estate after `years` years of growth.
std::optional<Amount> GrownFor(Amount estate, float factor, int years) {
    std::optional<Amount> grown = estate;
    for (int year = 0; year < years && grown; ++year) grown = Grown(*grown, factor);
    return grown;
}

}  // namespace

long double EstateTax(Amount estate, int year_of_death) {
    if (estate <= kExemptUpTo) return 0;
    const bool lower_rates = year_of_death > kLastYearOfHigherRates;

    long double tentative = 0;
    for (const RateLine& line : kSchedule) {
        if (estate > line.from) tentative = LineTax(line, estate);
    }
    if (lower_rates && estate > kTopLineAfter1992.from) {
        tentative = LineTax(kTopLineAfter1992, estate);
    }

    Amount surcharge = 0;
    if (estate > kSurchargeFrom) {
        surcharge = RoundHalfEven(static_cast<long double>(kSurchargeRate) *
                                  (static_cast<long double>(estate) - kSurchargeFrom));
    }
    if (surcharge > kSurchargeCap) surcharge = kSurchargeCap;
    if (lower_rates && surcharge > kSurchargeCapAfter1992) surcharge = kSurchargeCapAfter1992;

    return tentative + surcharge - kUnifiedCredit;
}

float GrowthFactor(Amount rate_percent) {
    const float rate = static_cast<float>(static_cast<long double>(rate_percent) * kPercent);
    return static_cast<float>(static_cast<long double>(rate) + 1);
}

std::optional<EstatePlan> PlanEstates(const EstatePlanInputs& inputs) {
    EstatePlan plan;
    plan.growth_factor = GrowthFactor(inputs.growth_rate);
    const float g = plan.growth_factor;

    // Both estates grow from the base year to the first death.
    const int years_to_first = inputs.first_death - inputs.base_year;
    const auto estate1 = GrownFor(inputs.spouse1, g, years_to_first);
    const auto estate2 = GrownFor(inputs.spouse2, g, years_to_first);
    if (!estate1 || !estate2) return std::nullopt;
    if (!TryAdd(*estate1, *estate2, plan.both_at_first_death)) return std::nullopt;

    // The first spouse's estate funds the trust up to the limit; the rest
    // passes to the survivor.
    plan.trust = *estate1 >= kBypassTrustLimit ? kBypassTrustLimit : *estate1;
    plan.survivor_after_trust = *estate2 + (*estate1 - plan.trust);

    // The survivor's estate grows on to the second death.
    const int years_between = inputs.second_death - inputs.first_death;
    const auto without_trust = GrownFor(plan.both_at_first_death, g, years_between);
    const auto with_trust = GrownFor(plan.survivor_after_trust, g, years_between);
    if (!without_trust || !with_trust) return std::nullopt;
    plan.estate_without_trust = *without_trust;
    plan.estate_with_trust = *with_trust;

    plan.tax_without_trust =
        RoundHalfEven(EstateTax(plan.estate_without_trust, inputs.second_death));
    plan.tax_with_trust = RoundHalfEven(EstateTax(plan.estate_with_trust, inputs.second_death));
    return plan;
}

}  // namespace taxplan
