#pragma once
#include <cstdint>
#include <optional>

#include "base/amount.h"
#include "engine/item_store.h"

namespace taxplan {

// The filing status. Every status other than Head of Household and Joint
// uses the Single values of the tax law, including none chosen.
enum class FilingStatusCode : std::int16_t {
    kNone = 0,
    kSingle = 1,
    kHeadOfHousehold = 2,
    kJoint = 3,
};

// The number of a filing status, which is the item code of its catalogue
// line (001-003) and numbers its label among the catalogue's texts.
constexpr int FilingStatusNumber(FilingStatusCode status) {
    return static_cast<int>(status);
}

// The filing status whose catalogue line holds item `code`; nothing for any
// other item.
constexpr std::optional<FilingStatusCode> FilingStatusOfItem(ItemCode code) {
    for (const FilingStatusCode status :
         {FilingStatusCode::kSingle, FilingStatusCode::kHeadOfHousehold,
          FilingStatusCode::kJoint}) {
        if (code == FilingStatusNumber(status)) return status;
    }
    return std::nullopt;
}

// The answers kept beside the store.
struct EntryState {
    FilingStatusCode FilingStatus = FilingStatusCode::kNone;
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
