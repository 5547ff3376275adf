#include "report/report.h"

#include <cstdint>
#include <limits>

#include "engine/money.h"
#include "list/text_viewer.h"
#include "report/summary.h"
#include "shell/frame.h"
#include "shell/module.h"
#include "text/catalogue.h"
#include "text/text_table.h"

namespace taxplan {
namespace {

constexpr int kLineWidth = 71;
constexpr int kFirstBodyLine = 7;
constexpr std::size_t kLabelWidth = 28;
constexpr std::size_t kValueWidth = 13;
constexpr std::size_t kMargin = 15;  // blanks before the label
constexpr std::string_view kEndWord = "@END";
constexpr std::string_view kLeftOutMarker = "\\|";  // an input item the report leaves out

// Where the menu bar comes back after ITAX: MenuChoice + MenuStep names the item.
constexpr int kBarOnEntrChoice = 0;
constexpr int kBarOnEntrStep = 1;
constexpr int kBarOnItaxChoice = 3;
constexpr int kBarOnItaxStep = -1;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool HasItemCode(std::string_view entry) {
    return IsInputLine(entry) || IsComputedLine(entry);
}

// The amount a report line shows: the store cell of its item, except for the
// input items whose line shows what the computation counted rather than what
// was typed. The two wage amounts are added in 64 bits, so their sum shows
// whole even beyond a cell.
std::int64_t ReportAmount(const Module& module, int code) {
    if (code == 7) return std::int64_t{module.entry.TaxpayerWages} + module.entry.SpouseWages;
    return module.store.Item(code);
}

// The six header lines: the edition's title, its underline and the basis of
// the law, then the filing status, indented three more for the two shorter labels.
void WriteReportHeader(Module& module) {
    ListBuffer& list = module.list;
    const EditionTexts& texts = module.edition.texts;
    list.Line(2) = texts.report_title;
    list.Line(3) = std::string(17, ' ') + std::string(36, Glyph::kLine);
    list.Line(4) = texts.report_basis;
    const int status = module.entry.FilingStatus;
    std::string line = std::string(14, ' ') + "FILING STATUS:  " + FilingStatusLabel(status);
    if (status == FilingStatusCode::kSingle || status == FilingStatusCode::kHeadOfHousehold) {
        line.insert(0, 3, ' ');
    }
    list.Line(6) = line;
}

// A body line: under ITAX the label with its value between margins; under
// HELP the text entry whole.
std::string BodyLine(const Module& module, const std::string& entry, bool report) {
    std::string text = entry.empty() ? std::string(kLabelWidth, ' ') : entry;
    if (!report) return text;
    const std::string value =
        HasItemCode(entry) ? ReportValue(module, entry) : std::string(kValueWidth, ' ');
    std::string line = std::string(kMargin, ' ') + LineLabel(text) + value;
    line.resize(kLineWidth, ' ');
    return line;
}

}  // namespace

std::string ReportValue(const Module& module, std::string_view entry) {
    const std::int64_t amount = ReportAmount(module, LineCode(entry));
    // A figure wider than the column (-1,000,000,000 and beyond) keeps every
    // character and reaches into the blanks after the column: cutting it to
    // fit would drop its minus sign and show a loss as a gain.
    const bool fits = amount >= std::numeric_limits<Amount>::min() &&
                      amount <= std::numeric_limits<Amount>::max();
    std::string text = fits ? MoneyText(static_cast<Amount>(amount), module.DollarSignShown())
                            : GroupedDigits(amount);
    if (text.size() < kValueWidth) text.insert(0, kValueWidth - text.size(), ' ');
    return text;
}

void BuildReport(Module& module) {
    ListBuffer& list = module.list;
    const bool report = module.menu.CurrentCommand != "HELP";
    for (int n = 1; n <= ListBuffer::kLines; ++n) list.Line(n) = std::string(kLineWidth, ' ');
    if (report) WriteReportHeader(module);

    TextReader reader(report ? TextEntry::kReportFirst : TextEntry::kGeneralHelpFirst);
    // The End key can never go past the buffer's last page, even should the
    // text run on without its end marker.
    list.ListLast = ListBuffer::kLines - kViewerPage;
    for (int n = kFirstBodyLine; n <= ListBuffer::kLines;) {
        const std::string& entry = reader.Next();
        if (Contains(entry, kEndWord)) {
            list.ListLast = n + 1;
            break;
        }
        if (Contains(entry, kLeftOutMarker)) continue;
        list.Line(n) = BodyLine(module, entry, report);
        ++n;
    }
}

CommandOutcome DetailedReport(Module& module) {
    MenuState& menu = module.menu;
    const EntryState& entry = module.entry;
    if (entry.FilingStatus == FilingStatusCode::kNone || entry.ExemptionCount == 0) {
        const char* missing =
            entry.FilingStatus == FilingStatusCode::kNone ? "FILING STATUS" : "PERSONAL EXEMPTIONS";
        Put(module.console, 13, 42, Colour::kDialogText, "YOU MUST FIRST ENTER");
        Put(module.console, 14, 42, Colour::kDialogText, std::string(missing) + "....");
        menu.MenuChoice = kBarOnEntrChoice;
        menu.MenuStep = kBarOnEntrStep;
        module.console.WaitKey();
        return CommandOutcome::Returned;
    }
    if (!ComputeIncomeTaxOnScreen(module, false)) {
        // The computation has told the user why it stopped; nothing is shown.
        menu.MenuChoice = kBarOnItaxChoice;
        menu.MenuStep = kBarOnItaxStep;
        return CommandOutcome::Returned;
    }
    DrawTextViewerFrame(module);
    BuildReport(module);
    ViewText(module);
    menu.MenuChoice = kBarOnItaxChoice;
    menu.MenuStep = kBarOnItaxStep;
    return CommandOutcome::RedrawScreen;
}

}  // namespace taxplan
