#pragma once
#include <string>
#include <string_view>

#include "entry/item_store.h"

namespace taxplan {

struct Module;

// The markers of the catalogue's item lines.
inline constexpr char kInputMarker = '\\';
inline constexpr char kComputedMarker = '|';

// The first 28 characters of a line: an item's label.
std::string LineLabel(std::string_view line);
// The line's last three characters read as a number: an item's code.
ItemCode LineCode(std::string_view line);
// True for a line the user can pick: it holds the input marker.
bool IsInputLine(std::string_view line);
// True for a computed item or the end of the report: the other marker alone.
bool IsComputedLine(std::string_view line);

// Fills list lines 1-131 for ENTR: filler bars around the three key hints,
// then the catalogue without its computed items, then filler bars again.
void BuildEntryList(Module& module);

// The first list line from 11 on that holds the input item `code`; 0 if none.
int FindLineByCode(const Module& module, ItemCode code);

// The catalogue label of a filing status (1-3).
std::string FilingStatusLabel(int status);

}  // namespace taxplan
