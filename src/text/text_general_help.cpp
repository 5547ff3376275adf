#include "text/text_parts.h"

namespace taxplan {

// Entries 207-370: the general help text; entry 371 ends it.
std::vector<std::string> GeneralHelpEntries() {
    std::vector<std::string> entries(164);
    entries.push_back(std::string(28, ' ') + "|@END");
    return entries;
}

}  // namespace taxplan
