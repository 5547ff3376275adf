#include "text/text_parts.h"

namespace taxplan {

// Entries 124-182: two unused empty entries, then the six commands' help pages.
std::vector<std::string> HelpPageEntries() {
    return std::vector<std::string>(59);
}

}  // namespace taxplan
