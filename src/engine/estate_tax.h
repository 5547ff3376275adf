#pragma once
#include <optional>

#include "base/amount.h"
#include "engine/parameters.h"

namespace taxplan {

// The federal estate tax on a taxable estate for a death in `year_of_death`:
// the unified rate schedule with the surcharge on large estates, less the
// unified credit. Deaths after the law's last year of higher rates have a
// lower top rate and a lower surcharge cap. The result is not rounded;
// callers round it to whole dollars.
long double EstateTax(const TaxYearParameters& law, Amount estate, int year_of_death);

// The yearly growth factor for a rate in whole percent, as a single-precision
// real: 6 gives 1.05999994.
float GrowthFactor(Amount rate_percent);

// What the two spouses' net worths at the base year become under the two
// plans: everything to the survivor, or up to the exemption equivalent of the
// first estate into a bypass trust at the first death.
struct EstatePlanInputs {
    Amount spouse1 = 0;      // net worth of Spouse #1 at the base year
    Amount spouse2 = 0;      // net worth of Spouse #2 at the base year
    Amount growth_rate = 0;  // whole percent a year
    int base_year = 0;
    int first_death = 0;   // not before the base year
    int second_death = 0;  // not before the first death
};

struct EstatePlan {
    float growth_factor = 1;
    Amount both_at_first_death = 0;   // both estates together at the first death
    Amount trust = 0;                 // placed in the trust at the first death
    Amount survivor_after_trust = 0;  // the survivor's assets at the first death, with the trust
    Amount estate_without_trust = 0;  // the survivor's taxable estate at the second death
    Amount estate_with_trust = 0;     // the same with the trust
    Amount tax_without_trust = 0;
    Amount tax_with_trust = 0;
};

// Grows both estates year by year to the first death, sets up the trust,
// grows the survivor's estate to the second death and taxes it both ways.
// Each year's growth is rounded to whole dollars, ties to even. Nothing when
// an estate would grow beyond what an amount can hold.
std::optional<EstatePlan> PlanEstates(const TaxYearParameters& law, const EstatePlanInputs& inputs);

}  // namespace taxplan
