#pragma once
#include <cstdint>

#include "base/amount.h"

namespace taxplan {

// Filing status codes, which are also the item codes of their catalogue lines.
// Every status other than Head of Household and Joint uses the Single values
// of the tax law, including none chosen.
namespace FilingStatusCode {
inline constexpr int kNone = 0;
inline constexpr int kSingle = 1;
inline constexpr int kHeadOfHousehold = 2;
inline constexpr int kJoint = 3;
}  // namespace FilingStatusCode

// The answers kept beside the store.
struct EntryState {
    std::int16_t FilingStatus = FilingStatusCode::kNone;
    Amount ExemptionCount = 0;
    Amount AgeBlindCount = 0;
    Amount TaxpayerSelfEmployment = 0;  // the husband's in a joint return
    Amount SpouseSelfEmployment = 0;    // the wife's
    Amount TaxpayerWages = 0;
    Amount SpouseWages = 0;
    Amount TaxpayerIra = 0;
    Amount SpouseIra = 0;
    bool SelfEmploymentAsked = false;
    bool AgeBlindAsked = false;
    // The income tax computation asks for other net investment income at most
    // once while the module runs.
    bool InvestmentIncomeAsked = false;

    bool Joint() const { return FilingStatus == FilingStatusCode::kJoint; }
};

}  // namespace taxplan
