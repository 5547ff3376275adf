#pragma once
#include <cstdint>

#include "engine/entry_state.h"
#include "engine/income_tax.h"
#include "engine/item_store.h"

namespace taxplan {

// The amount the detailed report shows on the line of an item: the store's
// cell, except on the lines of seven input items, which show what the
// computation allowed or counted rather than what was entered (both spouses'
// wages, the taxable social security benefits, the allowed rental loss,
// self-employed health insurance, investment interest, charity and
// casualty loss).
std::int64_t ReportAmount(ItemCode code, const ItemStore& store, const EntryState& entry,
                          const IncomeTaxResult& result);

}  // namespace taxplan
