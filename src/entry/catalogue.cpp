/*
 * Reads catalogue lines and builds lists from them. An item line keeps its label in the first 28
 * characters and its code in the last three, and a marker character shows whether it is input or
 * computed. BuildEntryList fills the ENTR list from the catalogue text. FindLineByCode searches
 * that list for an input item, and FilingStatusLabel takes a label straight from the text table.
 */
#include "entry/catalogue.h"

#include <charconv>

#include "shell/look.h"
#include "shell/module.h"
#include "text/text_table.h"

namespace taxplan {
namespace {

constexpr std::size_t kLabelWidth = 28;
constexpr int kFirstCatalogueLine = 11;
constexpr int kEntryListLast = 109;
constexpr int kEntryListFillerEnd = 131;

}  // namespace

std::string LineLabel(std::string_view line) {
    return std::string(line.substr(0, kLabelWidth));
}

ItemCode LineCode(std::string_view line) {
    // A line too short to hold a code gives 0.
    if (line.size() < 3) return 0;
    const std::string_view digits = line.substr(line.size() - 3);
    ItemCode code = 0;
    // If from_chars fails, code keeps its 0. For example, a line ending "019" gives 19, but one
    // ending " 19" gives 0 because parsing stops at the leading space.
    std::from_chars(digits.data(), digits.data() + digits.size(), code);
    return code;
}

bool IsInputLine(std::string_view line) {
    return line.find(kInputMarker) != std::string_view::npos;
}

bool IsComputedLine(std::string_view line) {
    // A line with both markers counts as an input line, not a computed one.
    return !IsInputLine(line) && line.find(kComputedMarker) != std::string_view::npos;
}

void BuildEntryList(Module& module) {
    ListBuffer& list = module.list;
    list.ListLast = kEntryListLast;
    TextReader reader(TextEntry::kCatalogueFirst);
    const std::string filler(43, Glyph::kFullBlock);
    for (int n = 1; n <= kEntryListFillerEnd; ++n) {
        if (n < kFirstCatalogueLine || n > list.ListLast) {
            list.Line(n) = filler;
            continue;
        }
        std::string entry = reader.Next();
        while (IsComputedLine(entry)) entry = reader.Next();
        list.Line(n) = entry.empty() ? std::string(43, ' ') : entry;
    }
    list.Line(5) = "       Press Up/Down cursor keys to";
    list.Line(6) = "       scan list, or  <Esc> to exit";
    list.Line(9) = "       Use PG-UP / PG-DN for paging";
}

int FindLineByCode(const Module& module, ItemCode code) {
    // Only input lines can match, so filler bars, hint lines and computed lines are passed over
    // even if their last three characters look like the code.
    for (int n = kFirstCatalogueLine; n <= ListBuffer::kLines; ++n) {
        const std::string& line = module.list.Line(n);
        if (IsInputLine(line) && LineCode(line) == code) return n;
    }
    return 0;
}

std::string FilingStatusLabel(int status) {
    // The status (1-3) is added to kFilingStatusBase to index the text table, so the label comes
    // from the catalogue text rather than from the list buffer.
    return LineLabel(
        TextTable().at(TextEntry::kFilingStatusBase + static_cast<std::size_t>(status)));
}

}  // namespace taxplan
