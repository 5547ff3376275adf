#pragma once
#include <array>
#include <cstddef>

#include "base/amount.h"
#include "base/failure.h"

namespace taxplan {

// The three-digit number of a line item; input and computed items share one
// number space, and the estate planner keeps its figures there too.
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
            throw Failure(FailureKind::kSubscriptOutOfRange, "item code");
        return static_cast<std::size_t>(code);
    }
    std::array<Amount, kLastCode + 1> cells_{};
};

}  // namespace taxplan
