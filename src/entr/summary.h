#pragma once

namespace taxplan {

struct Module;

// Runs the income tax computation on the screen, asking there whatever it
// needs, and shows the one-screen summary when asked. False when the amounts
// were too large to compute; the user has been told and nothing was changed.
bool ComputeIncomeTaxOnScreen(Module& module, bool show_summary);

// F3 in the ENTR list: computes the income tax and shows its summary.
void ComputeTaxWithSummary(Module& module);

// The one-screen summary of the last computation in the dialog area, until a
// key is pressed.
void ShowTaxSummary(Module& module);

}  // namespace taxplan
