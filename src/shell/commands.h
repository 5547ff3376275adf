#pragma once

namespace taxplan {

struct Module;

// How a command hands control back to the command loop.
enum class CommandOutcome {
    Returned,      // the loop erases the dialog window and redraws the menu
    RedrawScreen,  // the whole module screen is drawn again
};

// The handlers the command menu dispatches to.
CommandOutcome ItemBrowser(Module& module);     // ENTR
CommandOutcome DetailedReport(Module& module);  // ITAX
CommandOutcome CorporateTax(Module& module);    // CTAX
CommandOutcome EstatePlanner(Module& module);   // WILL
CommandOutcome GeneralHelp(Module& module);     // HELP

// The help page of the highlighted command, on F1 in the menu.
void ShowCommandHelp(Module& module);

// F3 in the item list: computes the income tax and shows its summary.
void ComputeTaxWithSummary(Module& module);

}  // namespace taxplan
