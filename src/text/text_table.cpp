/*
 * Joins the four text parts into one table, built once on first use. Each part is checked to start
 * and end at its TextEntry numbers. TextReader then walks the table forward from any entry number.
 */
#include "text/text_table.h"

#include "base/failure.h"
#include "text/text_parts.h"

namespace taxplan {
namespace {

// Appends one part, which must start exactly where the table has got to, so
// that every reader's entry numbers stay right.
void Append(std::vector<std::string>& table, std::vector<std::string> part, std::size_t first,
            std::size_t last) {
    // For example, the catalogue needs an empty table and exactly 124 entries (0 to 123); any
    // other size throws before anything is appended.
    if (table.size() != first || part.size() != last - first + 1) {
        throw Failure(FailureKind::kInternalError, "text table part out of place");
    }
    for (std::string& entry : part) table.push_back(std::move(entry));
}

std::vector<std::string> BuildTable() {
    std::vector<std::string> table;
    Append(table, CatalogueEntries(), TextEntry::kCatalogueFirst, TextEntry::kCatalogueLast);
    Append(table, HelpPageEntries(), TextEntry::kHelpPagesFirst, TextEntry::kHelpPagesLast);
    Append(table, EstateNoteEntries(), TextEntry::kEstateNotesFirst, TextEntry::kEstateNotesLast);
    Append(table, GeneralHelpEntries(), TextEntry::kGeneralHelpFirst, TextEntry::kHelpEnd);
    return table;
}

}  // namespace

const std::vector<std::string>& TextTable() {
    // Built on the first call; every later call returns this same vector.
    static const std::vector<std::string> table = BuildTable();
    return table;
}

const std::string& TextReader::Next() {
    static const std::string kEmpty;
    const auto& table = TextTable();
    // Past the end, this returns a static empty string so the reference stays valid, and next_
    // stops advancing.
    if (next_ >= table.size()) return kEmpty;
    return table[next_++];
}

}  // namespace taxplan
