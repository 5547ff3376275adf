#include "itax/report.h"

#include <cstdint>

#include "document/text_document.h"
#include "engine/report_values.h"
#include "entr/summary.h"
#include "list/text_viewer.h"
#include "module/frame.h"
#include "module/module.h"

namespace taxplan {
namespace {

// Where the menu bar comes back after ITAX: MenuChoice + MenuStep names the item.
constexpr int kBarOnEntrChoice = 0;
constexpr int kBarOnEntrStep = 1;
constexpr int kBarOnItaxChoice = 3;
constexpr int kBarOnItaxStep = -1;

// The amount a report line shows, from the last computation's figures.
std::int64_t LineAmount(const Module& module, ItemCode code) {
    return ReportAmount(code, module.store, module.entry, module.income_tax);
}

}  // namespace

void BuildReport(Module& module) {
    LoadViewerText(
        module,
        ReportDocument({module.edition.texts.report_title, module.edition.texts.report_basis},
                       module.entry.FilingStatus,
                       [&module](ItemCode code) { return LineAmount(module, code); }));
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
        return CommandOutcome::kReturned;
    }
    if (!ComputeIncomeTaxOnScreen(module, false)) {
        // The computation has told the user why it stopped; nothing is shown.
        menu.MenuChoice = kBarOnItaxChoice;
        menu.MenuStep = kBarOnItaxStep;
        return CommandOutcome::kReturned;
    }
    DrawTextViewerFrame(module);
    BuildReport(module);
    ViewText(module);
    menu.MenuChoice = kBarOnItaxChoice;
    menu.MenuStep = kBarOnItaxStep;
    return CommandOutcome::kRedrawScreen;
}

}  // namespace taxplan
