/*
 * Holds the sign rule of every input item in one table of 48 entries in ascending code order, with
 * 29 and 44 absent, and looks a code's rule up in it.
 */
#include "engine/input_items.h"

#include <array>

namespace taxplan {
namespace {

constexpr AllowedSign kNotPositive = AllowedSign::NotPositive;
constexpr AllowedSign kNotNegative = AllowedSign::NotNegative;
constexpr AllowedSign kAnySign = AllowedSign::AnySign;

constexpr std::array<InputItem, 48> kInputItems{{
    {1, kNotNegative},  {2, kNotNegative},  {3, kNotNegative},   {4, kNotNegative},
    {5, kNotNegative},  {6, kNotNegative},  {7, kNotNegative},   {8, kNotNegative},
    {9, kNotNegative},  {10, kNotNegative}, {11, kAnySign},      {12, kAnySign},
    {13, kNotNegative}, {14, kNotNegative}, {15, kNotPositive},  {16, kAnySign},
    {17, kNotNegative}, {18, kNotNegative}, {19, kNotNegative},  {20, kNotNegative},
    {21, kNotNegative}, {22, kNotNegative}, {23, kNotNegative},  {24, kNotNegative},
    {25, kNotNegative}, {26, kNotNegative}, {27, kNotNegative},  {28, kNotNegative},
    {30, kNotNegative}, {31, kNotNegative}, {32, kNotNegative},  {33, kNotNegative},
    {34, kNotNegative}, {35, kNotNegative}, {36, kNotNegative},  {37, kNotNegative},
    {38, kNotNegative}, {39, kNotNegative}, {40, kNotNegative},  {41, kNotNegative},
    {42, kAnySign},     {43, kNotNegative}, {45, kAnySign},      {46, kNotNegative},
    {47, kNotNegative}, {95, kAnySign},     {119, kNotNegative}, {120, kNotNegative},
}};

}  // namespace

std::span<const InputItem> InputItems() {
    return kInputItems;
}

// Scans the table in order and returns the first match. A code with no entry, such as 29 or a
// computed item like 101, gets NotNegative, so callers need not check first whether the code is an
// input item.
AllowedSign SignRuleOf(ItemCode code) {
    for (const InputItem& item : kInputItems) {
        if (item.code == code) return item.sign;
    }
    return AllowedSign::NotNegative;
}

}  // namespace taxplan
