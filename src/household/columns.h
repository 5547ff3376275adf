#pragma once
#include <optional>
#include <string_view>

#include "engine/item_store.h"

namespace taxplan {

// The readable names of batch file columns, as the item registry
// (engine/items.h) gives them.

// The name of an item's output column: every line of the detailed report
// that carries a figure, and the input items the report does not show. An
// empty view for any other code.
std::string_view ColumnName(ItemCode code);

// The amount item a column of that readable name enters: its code, or
// nothing when the name is none, or names a report line that shows something
// other than the amount entered (the allowed rental loss, the taxable part of
// the benefits), or a column of the household's own (the filing status, the
// counts, the per-person amounts, the pension answer).
std::optional<ItemCode> InputItemNamed(std::string_view name);

}  // namespace taxplan
