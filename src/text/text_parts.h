#pragma once
#include <string>
#include <vector>

namespace taxplan {

// The parts of the built-in text table, in the order they follow each other.
std::vector<std::string> CatalogueEntries();    // entries 0-123
std::vector<std::string> HelpPageEntries();     // entries 124-182
std::vector<std::string> EstateNoteEntries();   // entries 183-206
std::vector<std::string> GeneralHelpEntries();  // entries 207-371, the end entry last

}  // namespace taxplan
