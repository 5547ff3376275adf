#include "text/text_parts.h"

namespace taxplan {

// Entries 183-206: the estate planner's two note pages of twelve lines.
std::vector<std::string> EstateNoteEntries() {
    return std::vector<std::string>(24);
}

}  // namespace taxplan
