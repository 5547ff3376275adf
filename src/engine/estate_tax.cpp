#include "engine/estate_tax.h"

namespace taxplan {
namespace {

constexpr float kPercent = 0.01f;

// The tax by one line of the schedule, on an estate above its start.
long double LineTax(const RateLine& line, Amount estate) {
    return static_cast<long double>(line.base) +
           static_cast<long double>(line.rate) *
               (static_cast<long double>(estate) - static_cast<long double>(line.from));
}

// The estate after `years` years of growth, or nothing when no amount holds it.
std::optional<Amount> GrownFor(Amount estate, float factor, int years) {
    std::optional<Amount> grown = estate;
    for (int year = 0; year < years && grown; ++year) {
        grown = RoundedAmount(static_cast<long double>(factor) * *grown);
    }
    return grown;
}

}  // namespace

long double EstateTax(const TaxYearParameters& law, Amount estate, int year_of_death) {
    if (estate <= law.EstateExemptionEquivalent) return 0;
    const bool lower_rates = year_of_death > law.EstateLastYearOfHigherRates;

    long double tentative = 0;
    for (const RateLine& line : law.EstateRateSchedule) {
        if (estate > line.from) tentative = LineTax(line, estate);
    }
    const RateLine& lower_top = law.EstateTopLineAfterHigherRates;
    if (lower_rates && estate > lower_top.from) tentative = LineTax(lower_top, estate);

    Amount surcharge = 0;
    if (estate > law.EstateSurchargeFrom) {
        surcharge = RoundHalfEven(static_cast<long double>(law.EstateSurchargeRate) *
                                  (static_cast<long double>(estate) - law.EstateSurchargeFrom));
    }
    if (surcharge > law.EstateSurchargeCap) surcharge = law.EstateSurchargeCap;
    if (lower_rates && surcharge > law.EstateSurchargeCapAfterHigherRates) {
        surcharge = law.EstateSurchargeCapAfterHigherRates;
    }

    return tentative + surcharge - static_cast<long double>(law.UnifiedCredit);
}

float GrowthFactor(Amount rate_percent) {
    const float rate = static_cast<float>(static_cast<long double>(rate_percent) * kPercent);
    return static_cast<float>(static_cast<long double>(rate) + 1);
}

std::optional<EstatePlan> PlanEstates(const TaxYearParameters& law,
                                      const EstatePlanInputs& inputs) {
    EstatePlan plan;
    plan.growth_factor = GrowthFactor(inputs.growth_rate);
    const float g = plan.growth_factor;

    // Both estates grow from the base year to the first death.
    const int years_to_first = inputs.first_death - inputs.base_year;
    const auto estate1 = GrownFor(inputs.spouse1, g, years_to_first);
    const auto estate2 = GrownFor(inputs.spouse2, g, years_to_first);
    if (!estate1 || !estate2) return std::nullopt;
    const std::optional<Amount> both = ExactSum(*estate1, *estate2);
    if (!both) return std::nullopt;
    plan.both_at_first_death = *both;

    // The first spouse's estate funds the trust up to what the unified
    // credit shelters; the rest passes to the survivor.
    const Amount trust_limit = law.EstateExemptionEquivalent;
    plan.trust = *estate1 >= trust_limit ? trust_limit : *estate1;
    plan.survivor_after_trust = *estate2 + (*estate1 - plan.trust);

    // The survivor's estate grows on to the second death.
    const int years_between = inputs.second_death - inputs.first_death;
    const auto without_trust = GrownFor(plan.both_at_first_death, g, years_between);
    const auto with_trust = GrownFor(plan.survivor_after_trust, g, years_between);
    if (!without_trust || !with_trust) return std::nullopt;
    plan.estate_without_trust = *without_trust;
    plan.estate_with_trust = *with_trust;

    plan.tax_without_trust =
        RoundHalfEven(EstateTax(law, plan.estate_without_trust, inputs.second_death));
    plan.tax_with_trust =
        RoundHalfEven(EstateTax(law, plan.estate_with_trust, inputs.second_death));
    return plan;
}

}  // namespace taxplan
