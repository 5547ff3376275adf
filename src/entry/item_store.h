#pragma once
#include <array>
#include <cstdint>

#include "engine/numeric.h"
#include "shell/failure.h"

namespace taxplan {

using ItemCode = int;

// One whole-dollar cell per item code; all 0 when the module starts and kept
// until it ends.
class ItemStore {
public:
    static constexpr ItemCode kLastCode = 200;

    Amount Item(ItemCode code) const { return cells_.at(Checked(code)); }
    void SetItem(ItemCode code, Amount value) { cells_.at(Checked(code)) = value; }

private:
    static std::size_t Checked(ItemCode code) {
        if (code < 1 || code > kLastCode)
            throw Failure(FailureKind::SubscriptOutOfRange, "item code");
        return static_cast<std::size_t>(code);
    }
    std::array<Amount, kLastCode + 1> cells_{};
};

// The answers kept beside the store.
struct EntryState {
    std::int16_t FilingStatus = 0;  // 0 none, 1 Single, 2 Head of Household, 3 Joint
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

    bool Joint() const { return FilingStatus == 3; }
};

// Filing status codes, which are also the item codes of their catalogue lines.
namespace FilingStatusCode {
inline constexpr int kNone = 0;
inline constexpr int kSingle = 1;
inline constexpr int kHeadOfHousehold = 2;
inline constexpr int kJoint = 3;
}  // namespace FilingStatusCode

}  // namespace taxplan
