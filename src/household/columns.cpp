/*
 * Translates between item codes and batch-file column names through the item registry. The reverse
 * lookup checks each amount item's first input column, and an empty name never matches.
 */
#include "household/columns.h"

#include "engine/items.h"

namespace taxplan {

std::string_view ColumnName(ItemCode code) {
    const ItemRow* row = FindItem(code);
    return row != nullptr ? row->output_column : std::string_view{};
}

std::optional<ItemCode> InputItemNamed(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (const ItemRow& row : Items()) {
        if (row.kind == ItemKind::kAmount && row.input_columns[0] == name) return row.code;
    }
    return std::nullopt;
}

}  // namespace taxplan
