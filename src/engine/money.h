#pragma once
#include <cstdint>
#include <string>

#include "base/amount.h"

namespace taxplan {

// The amount with a comma between groups of three digits and a leading minus
// sign when negative; no blanks, no currency sign.
std::string GroupedDigits(std::int64_t amount);

// The trimmed money text of lists, reports and results, with a "$" in front
// when asked for (the planning tools' results carry one; the income tax
// list and report do not).
std::string MoneyText(Amount amount, bool dollar_sign);

// The fixed 13-character field of the income tax summary. An amount too wide
// for it is written whole with "%" in front, as the display format does. It
// takes 64 bits because one summary line shows a sum of three amounts.
std::string SummaryField(std::int64_t amount);

}  // namespace taxplan
