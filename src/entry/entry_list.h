#pragma once
#include "engine/item_store.h"

namespace taxplan {

struct Module;

// Fills list lines 1-131 for ENTR: filler bars around the three key hints,
// then the catalogue without its computed items, then filler bars again.
void BuildEntryList(Module& module);

// The first list line from 11 on that holds the input item `code`; 0 if none.
int FindLineByCode(const Module& module, ItemCode code);

}  // namespace taxplan
