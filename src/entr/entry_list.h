#pragma once
#include "engine/item_store.h"
#include "module/item_lines.h"  // FindLineByCode, where the catalogue starts

namespace taxplan {

struct Module;

// Fills list lines 1-131 for ENTR: filler bars around the three key hints,
// then the catalogue without its computed items, then filler bars again.
void BuildEntryList(Module& module);

}  // namespace taxplan
