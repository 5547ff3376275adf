/*
 * Fills the shared list buffer for ENTR. Lines outside kFirstItemLine through ListLast (109) get
 * bars of 43 full-block glyphs. Lines inside take the catalogue's entries in order, with computed
 * entries skipped and empty entries turned into 43 spaces.
 */
#include "entr/entry_list.h"

#include "module/item_lines.h"
#include "module/look.h"
#include "module/module.h"
#include "text/catalogue.h"
#include "text/text_table.h"

namespace taxplan {
namespace {

constexpr int kEntryListLast = 109;
constexpr int kEntryListFillerEnd = 131;

}  // namespace

void BuildEntryList(Module& module) {
    ListBuffer& list = module.list;
    list.ListLast = kEntryListLast;
    TextReader reader(TextEntry::kCatalogueFirst);
    const std::string filler(43, Glyph::kFullBlock);
    for (int n = 1; n <= kEntryListFillerEnd; ++n) {
        if (n < kFirstItemLine || n > list.ListLast) {
            list.Line(n) = filler;
            continue;
        }
        // One reader is shared by all the lines, so each line takes the next entry that is not a
        // computed line, and the catalogue's order is kept.
        std::string entry = reader.Next();
        while (IsComputedLine(entry)) entry = reader.Next();
        list.Line(n) = entry.empty() ? std::string(43, ' ') : entry;
    }
    list.Line(5) = "       Press Up/Down cursor keys to";
    list.Line(6) = "       scan list, or  <Esc> to exit";
    list.Line(9) = "       Use PG-UP / PG-DN for paging";
}

}  // namespace taxplan
