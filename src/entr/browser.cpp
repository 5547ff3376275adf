/*
 * Runs the item entry list: ItemBrowser builds the list, places its window and hands drawing,
 * Enter and F3 to the shared list loop. Each redraw labels every input line with its current value
 * from the item store or entry state, and Enter on an item line opens that item's entry.
 */
#include "entr/browser.h"

#include <optional>

#include "engine/item_codes.h"
#include "engine/money.h"
#include "entr/entry_list.h"
#include "entr/rules.h"
#include "entr/summary.h"
#include "list/list_view.h"
#include "module/frame.h"
#include "module/module.h"
#include "text/catalogue.h"

namespace taxplan {
namespace {

constexpr int kPage = 11;
constexpr int kHomeTop = 11;
constexpr int kOpeningTop = 4;
constexpr int kOpeningPointer = 15;
// Values are right-aligned in 14 columns, and each shown row is cut or padded to 42 columns.
constexpr std::size_t kValueWidth = 14;
constexpr std::size_t kRowWidth = 42;

// The list shows amounts without a dollar sign. The husband's and wife's
// amounts are added in 64 bits, so their sum shows whole even beyond a cell.
std::string Number(std::int64_t value) {
    return GroupedDigits(value);
}

// The compute hint appears on the key line only once a filing status has been chosen.
void ShowF3Hint(Module& module) {
    if (module.entry.FilingStatus == FilingStatusCode::kNone) return;
    Put(module.console, 25, 1, Colour::kF1Key, " F3");
    Put(module.console, 25, 4, Colour::kF1Label, "-COMPUTE TAX");
}

}  // namespace

std::string FormatListValue(const Module& module, ItemCode code) {
    const EntryState& entry = module.entry;
    const Amount cell = module.store.Item(code);
    std::string text;
    switch (code) {
        case item::kExemptions:
            text = Number(entry.ExemptionCount);
            break;
        case item::kAgeBlind:
            text = entry.AgeBlindCount > 0 ? "Y" : "N";
            break;
        case item::kPensionParticipant:
            text = cell > 0 ? "Y" : "N";
            break;
        case item::kSelfEmployment:
            text = Number(std::int64_t{entry.TaxpayerSelfEmployment} + entry.SpouseSelfEmployment);
            break;
        case item::kWages:
            text = Number(std::int64_t{entry.TaxpayerWages} + entry.SpouseWages);
            break;
        case item::kIraContributions:
            text = Number(std::int64_t{entry.TaxpayerIra} + entry.SpouseIra);
            break;
        // Payments are shown by their magnitude, so a negative entry shows without its minus sign.
        case item::kTaxWithheld:
        case item::kEstimatedPayments:
            text = Number(cell < 0 ? -std::int64_t{cell} : std::int64_t{cell});
            break;
        default:
            // A filing status line shows X only when its status is the chosen one; the other
            // status lines show blank.
            if (const std::optional<FilingStatusCode> status = FilingStatusOfItem(code)) {
                text = *status == entry.FilingStatus ? "X" : "";
            } else {
                text = Number(cell);
            }
            break;
    }
    // Right-aligns the value: "1,234,567" gets five leading blanks, and text of 14 characters or
    // more is left as it is.
    if (text.size() < kValueWidth) text.insert(0, kValueWidth - text.size(), ' ');
    return text;
}

void DrawItemList(Module& module) {
    Console& console = module.console;
    const ListBuffer& list = module.list;
    console.SetColour(Colour::kDialogText.foreground, Colour::kDialogText.background);
    ClampListWindow(module, kPage);
    for (int n = list.ListTop; n <= list.ListPointer; ++n) {
        const std::string& line = list.Line(n);
        // The window's top line lands on screen row 8.
        const int row = n + 8 - list.ListTop;
        // A line starting with a full block keeps that block in column 32 as filler; any other
        // line gets a blank there, which the pointer may then replace.
        const bool filler = !line.empty() && line[0] == Glyph::kFullBlock;
        Put(console, row, 32, Colour::kDialogText,
            filler ? std::string(1, Glyph::kFullBlock) : " ");
        std::string shown =
            IsInputLine(line) ? LineLabel(line) + FormatListValue(module, LineCode(line)) : line;
        shown.resize(kRowWidth, ' ');
        Put(console, row, 33, Colour::kDialogText, shown);
        // The pointer shows only on an item line whose marker stands right after its label.
        if (n == list.ListPointer && line.size() > 28 && line[28] == kInputMarker) {
            Put(console, row, 32, Colour::kDialogText, std::string(1, Glyph::kPointer));
        }
    }
}

void SelectItem(Module& module) {
    const std::string& line = module.list.Line(module.list.ListPointer);
    // Only an input line that does not end in the marker opens an entry.
    if (!IsInputLine(line) || line.back() == kInputMarker) return;
    const ItemCode code = LineCode(line);
    // Blanks the first 16 columns of the key line before the entry takes over.
    Put(module.console, 25, 1, Colour::kKeyLine, std::string(16, ' '));
    EnterItem(module, code);
}

CommandOutcome ItemBrowser(Module& module) {
    BuildEntryList(module);
    Put(module.console, 23, 39, Colour::kSelectNote,
        std::string("Press <ENTER> to select ") + Glyph::kPointer + "Item");
    module.list.ListTop = kOpeningTop;
    module.list.ListPointer = kOpeningPointer;
    ListWindow window;
    window.page = kPage;
    window.home_top = kHomeTop;
    window.draw = [&module] { DrawItemList(module); };
    window.on_enter = [&module] { SelectItem(module); };
    window.on_f3 = [&module] { ComputeTaxWithSummary(module); };
    window.after_draw = [&module] { ShowF3Hint(module); };
    // After the loop ends, the browser always reports a normal return.
    RunListLoop(module, window);
    return CommandOutcome::kReturned;
}

}  // namespace taxplan
