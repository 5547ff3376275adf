#pragma once
#include <optional>
#include <string_view>

#include "engine/item_store.h"

namespace taxplan {

// The readable name of an item's column: every line of the detailed report
// that carries a figure, and the input items the report does not show. An
// empty view for any other code.
std::string_view ColumnName(ItemCode code);

// The input item a column of that readable name holds: its code, or nothing
// when the name is none, or names a report line that shows something other
// than the amount entered (the allowed rental loss, the taxable part of the
// benefits).
std::optional<ItemCode> InputItemNamed(std::string_view name);

}  // namespace taxplan
