#include "engine/corporate_tax.h"

namespace taxplan {
namespace {

// The rate times a whole-dollar amount, widened before the product is formed.
long double Times(float rate, Amount dollars) {
    return static_cast<long double>(rate) * static_cast<long double>(dollars);
}

}  // namespace

Amount CorporateIncomeTax(const TaxYearParameters& law, Amount income, bool personal_service) {
    if (income <= 0) return 0;
    if (personal_service) return RoundHalfEven(Times(law.PersonalServiceCorporationRate, income));

    // Each line replaces the one before when the income passes its start.
    Amount tax = 0;
    for (const RateLine& line : law.CorporateRateSchedule) {
        if (income > line.from) {
            tax = RoundHalfEven(static_cast<long double>(line.base) +
                                Times(line.rate, income - line.from));
        }
    }
    if (income >= law.CorporateFlatRateFrom)
        tax = RoundHalfEven(Times(law.CorporateFlatRate, income));
    return tax;
}

}  // namespace taxplan
