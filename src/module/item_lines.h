#pragma once
#include "engine/item_store.h"

namespace taxplan {

struct Module;

// Where the item catalogue starts in the list buffer under ENTR: lines 1-10
// hold the filler bars and the key hints above it.
inline constexpr int kFirstItemLine = 11;

// The first list line from kFirstItemLine on that holds the input item
// `code`; 0 if none. The amount prompt shows that line's label, so a prompt
// opened while the list holds something else shows none.
int FindLineByCode(const Module& module, ItemCode code);

}  // namespace taxplan
