#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/numeric.h"

namespace taxplan {

// The amount with a comma between groups of three digits and a leading minus
// sign when negative; no blanks, no currency sign.
std::string GroupedDigits(std::int64_t amount);

// The trimmed money text of lists, reports and results. Amounts carry a "$"
// in front except while the running command is ITAX or ENTR.
std::string MoneyText(Amount amount, std::string_view current_command);

// The fixed 13-character field of the income tax summary. An amount too wide
// for it is written whole with "%" in front, as the display format does.
std::string SummaryField(Amount amount);

}  // namespace taxplan
