#pragma once
#include <string>

#include "engine/item_store.h"
#include "module/command_outcome.h"

namespace taxplan {

struct Module;

// The 14-character value column of an item line in the ENTR list.
std::string FormatListValue(const Module& module, ItemCode code);

// Redraws the ENTR list window from the window state.
void DrawItemList(Module& module);

// ENTR: the scrolling list of input items until Esc.
CommandOutcome ItemBrowser(Module& module);

// Runs the entry rules of the item under the pointer.
void SelectItem(Module& module);

}  // namespace taxplan
