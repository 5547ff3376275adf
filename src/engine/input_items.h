#pragma once
#include <span>

#include "engine/item_store.h"

namespace taxplan {

// Which sign an entered amount may have.
enum class AllowedSign : int {
    NotPositive = -1,  // a loss or nothing, such as the net active rental loss
    NotNegative = 0,
    AnySign = 1,
};

// An item the user enters, with the sign its amount may have.
struct InputItem {
    ItemCode code;
    AllowedSign sign;
};

// Every input item of the catalogue in catalogue code order: the filing
// status choices, the counts and yes/no answers, and every amount.
std::span<const InputItem> InputItems();

// The sign rule of an input item; amounts without a rule of their own must
// not be negative.
AllowedSign SignRuleOf(ItemCode code);

// Whether an amount obeys a sign rule.
constexpr bool SignAllowed(AllowedSign rule, long double amount) {
    if (rule == AllowedSign::NotPositive) return amount <= 0;
    if (rule == AllowedSign::NotNegative) return amount >= 0;
    return true;
}

}  // namespace taxplan
