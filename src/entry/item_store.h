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
    std::int16_t filing_status = 0;  // 0 none, 1 Single, 2 Head of Household, 3 Joint
    Amount exemption_count = 0;
    Amount age_blind_count = 0;
    Amount taxpayer_self_employment = 0;  // the husband's in a joint return
    Amount spouse_self_employment = 0;    // the wife's
    Amount taxpayer_wages = 0;
    Amount spouse_wages = 0;
    Amount taxpayer_ira = 0;
    Amount spouse_ira = 0;
    bool self_employment_asked = false;
    bool age_blind_asked = false;

    bool Joint() const { return filing_status == 3; }
};

// Filing status codes, which are also the item codes of their catalogue lines.
namespace FilingStatus {
inline constexpr int kNone = 0;
inline constexpr int kSingle = 1;
inline constexpr int kHeadOfHousehold = 2;
inline constexpr int kJoint = 3;
}  // namespace FilingStatus

}  // namespace taxplan
