#pragma once
#include <array>
#include <span>
#include <string_view>

#include "engine/item_store.h"

namespace taxplan {

// The one registry of items: for every item code the program knows (every
// input item and every computed figure), how the item is entered, the sign
// its amount may have, the names of its columns in batch files and the hint
// lines of its amount prompt. Every other list of items is derived from it;
// the codes themselves are named in engine/item_codes.h.

// Which sign an entered amount may have.
enum class AllowedSign : int {
    kNotPositive = -1,  // a loss or nothing, such as the net active rental loss
    kNotNegative = 0,
    kAnySign = 1,
};

// How an item gets its value.
enum class ItemKind {
    kFilingStatus,  // a filing status choice: picking its line is the entry
    kCount,         // a count: personal exemptions, age and blindness answered yes
    kAnswer,        // a yes/no answer held as a number: the pension participation
    kPerPerson,     // an amount each spouse of a joint return enters for his or her own
    kAmount,        // an amount entered once for the household
    kComputed,      // a figure the computation fills in
};

// One item of the registry.
struct ItemRow {
    ItemCode code = 0;
    ItemKind kind = ItemKind::kAmount;
    AllowedSign sign = AllowedSign::kNotNegative;
    // The readable names of the batch file columns that enter the item: the
    // taxpayer's and the spouse's for an item entered per person, else at
    // most one. An amount item is entered under its three-digit code too.
    std::array<std::string_view, 2> input_columns;
    // The name of the item's column in the output: the figure of its report
    // line (or of the input item the report leaves out); empty for an item
    // the output does not carry.
    std::string_view output_column;
    // The three lines under the item's amount prompt; an empty one leaves
    // its line empty.
    std::array<std::string_view, 3> hints;
};

// Every row, in item code order.
std::span<const ItemRow> Items();

// The row of an item code, or nullptr for a code the registry does not know.
const ItemRow* FindItem(ItemCode code);

// Whether the user enters the item: anything but a computed figure.
constexpr bool IsInput(const ItemRow& row) {
    return row.kind != ItemKind::kComputed;
}

// The sign rule of an input item; amounts without a rule of their own must
// not be negative.
AllowedSign SignRuleOf(ItemCode code);

// Whether an amount obeys a sign rule.
constexpr bool SignAllowed(AllowedSign rule, long double amount) {
    if (rule == AllowedSign::kNotPositive) return amount <= 0;
    if (rule == AllowedSign::kNotNegative) return amount >= 0;
    return true;
}

}  // namespace taxplan
