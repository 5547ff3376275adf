#include "engine/report_values.h"

namespace taxplan {

std::int64_t ReportAmount(ItemCode code, const ItemStore& store, const EntryState& entry,
                          const IncomeTaxResult& result) {
    switch (code) {
        case 7:
            // Added in 64 bits: the sum of two cells may not fit one.
            return std::int64_t{entry.TaxpayerWages} + entry.SpouseWages;
        case 14:
            return result.TaxableSocialSecurity;
        case 15:
            return result.AllowedRentalLoss;
        case 20:
            return result.AllowedSeHealth;
        case 28:
            return result.AllowedInvestmentInterest;
        case 30:
            return result.AllowedCharity;
        case 31:
            return result.AllowedCasualty;
        default:
            return store.Item(code);
    }
}

}  // namespace taxplan
