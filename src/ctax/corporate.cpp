#include "ctax/corporate.h"

#include <optional>
#include <string>

#include "engine/corporate_tax.h"
#include "engine/money.h"
#include "module/frame.h"
#include "module/look.h"
#include "module/module.h"
#include "prompts/dialogs.h"

namespace taxplan {
namespace {

const std::string kEscText(1, static_cast<char>(KeyCode::Esc));

// Reads the income with the field editor alone. A number no amount can hold
// is refused like a wrong sign in the amount prompt, and the field is offered
// again; Esc gives nothing.
std::optional<Amount> AskIncome(Module& module) {
    DialogState& dialog = module.dialog;
    for (;;) {
        dialog.FieldRow = 13;
        dialog.FieldColumn = 50;
        FieldEditor(module);
        if (dialog.EditText == kEscText) return std::nullopt;
        if (const std::optional<Amount> income = RoundedAmount(ReadNumber(dialog.EditText)))
            return income;
        Sound(module.console, Beep::kAmountOutOfRange);
    }
}

bool AskPersonalService(Module& module) {
    // The question cannot be left with Esc, so the Esc note goes first.
    Put(module.console, 25, 26, Colour::kEscNoteErased, std::string(50, ' '));
    ClearNoteLineAndDialogArea(module);
    module.dialog.EntryHints = {"Is corporation a `personal", "service corporation' subject",
                                "to flat 34% tax rate?"};
    YesNoPrompt(module);
    return module.dialog.EditText == "Y";
}

}  // namespace

CommandOutcome CorporateTax(Module& module) {
    Console& console = module.console;
    Put(console, 11, 39, Colour::kDialogText, "ENTER CORP'S TAXABLE INCOME:");
    Put(console, 16, 39, Colour::kDialogText, "(May be positive or negative)");
    const std::optional<Amount> income = AskIncome(module);
    if (!income) return CommandOutcome::kReturned;

    // A loss or a zero income bears no tax, so there is nothing to ask.
    Amount tax = 0;
    if (*income > 0) {
        const bool personal_service = AskPersonalService(module);
        tax = CorporateIncomeTax(module.edition.parameters, *income, personal_service);
    }

    Put(console, 11, 39, Colour::kDialogText, "    FEDERAL CORPORATION     ");
    Put(console, 13, 41, Colour::kDialogText,
        "INCOME TAX IS: " + MoneyText(tax, module.DollarSignShown()));
    Put(console, 16, 39, Colour::kDialogText, " (Press any key to continue) ");
    console.WaitKey();
    return CommandOutcome::kReturned;
}

}  // namespace taxplan
