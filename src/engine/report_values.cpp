/*
 * Chooses, per item code, the figure a detailed report line shows, taking it from the computation
 * result, from the entry state's wages for each spouse, or from the item store.
 */
#include "engine/report_values.h"

#include "engine/item_codes.h"

namespace taxplan {

std::int64_t ReportAmount(ItemCode code, const ItemStore& store, const EntryState& entry,
                          const IncomeTaxResult& result) {
    switch (code) {
        case item::kWages:
            // Added in 64 bits: the sum of two cells may not fit one.
            return std::int64_t{entry.TaxpayerWages} + entry.SpouseWages;
        // The report shows the taxable share the computation counted, not the benefits entered.
        case item::kSocialSecurityBenefits:
            return result.TaxableSocialSecurity;
        case item::kActiveRentalLoss:
            return result.AllowedRentalLoss;
        case item::kSelfEmployedHealthInsurance:
            return result.AllowedSeHealth;
        case item::kInvestmentInterest:
            return result.AllowedInvestmentInterest;
        case item::kCharity:
            return result.AllowedCharity;
        case item::kCasualtyLosses:
            return result.AllowedCasualty;
        // Every other code, input or computed, shows its store cell unchanged.
        default:
            return store.Item(code);
    }
}

}  // namespace taxplan
