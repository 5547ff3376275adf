#include "entr/summary.h"

#include <cstdint>
#include <string>

#include "engine/income_tax.h"
#include "engine/item_codes.h"
#include "engine/money.h"
#include "entr/rules.h"
#include "module/frame.h"
#include "module/look.h"
#include "module/module.h"
#include "text/text_table.h"

namespace taxplan {
namespace {

// The computation's questions on the screen. The question for other net
// investment income can come while the list buffer holds something other than
// the ENTR list, so its catalogue line is put where the amount prompt finds
// its label.
class ComputationQuestions : public ScreenEntryQuestions {
public:
    explicit ComputationQuestions(Module& module) : ScreenEntryQuestions(module), module_(module) {}

    void EnterItem(ItemCode code) override {
        if (code == item::kOtherInvestmentIncome) {
            module_.list.Line(ListBuffer::kLines) =
                TextTable().at(TextEntry::kOtherInvestmentIncome);
        }
        ScreenEntryQuestions::EnterItem(code);
    }
    void ClearDialogArea() override { taxplan::ClearDialogArea(module_); }

private:
    Module& module_;
};

// A figure too large for a 32-bit amount: the computation was refused and
// nothing entered has changed, so the user can correct an amount and compute again.
void RefuseAmountsTooLarge(Module& module) {
    Console& console = module.console;
    taxplan::ClearDialogArea(module);
    Put(console, 13, 45, Colour::kDialogText, "AMOUNTS TOO LARGE");
    Put(console, 15, 49, Colour::kDialogText, "TO COMPUTE");
    Sound(console, Beep::kNegativeRefused);
    console.WaitKey();
}

}  // namespace

bool ComputeIncomeTaxOnScreen(Module& module, bool show_summary) {
    ComputationQuestions questions(module);
    // The total medical insurance is asked for only from the ENTR list.
    const bool may_ask_medical_insurance = module.menu.CurrentCommand == Command::kEntr;
    const IncomeTaxOutcome outcome =
        ComputeIncomeTax(module.edition.parameters, module.store, module.entry, questions,
                         may_ask_medical_insurance, module.income_tax);
    // The questions leave no hint lines behind for whatever prompt comes next.
    module.dialog.EntryHints = {"", "", ""};
    if (outcome == IncomeTaxOutcome::kAmountsTooLarge) {
        RefuseAmountsTooLarge(module);
        return false;
    }
    if (show_summary) ShowTaxSummary(module);
    return true;
}

void ComputeTaxWithSummary(Module& module) {
    ComputeIncomeTaxOnScreen(module, true);
}

void ShowTaxSummary(Module& module) {
    Console& console = module.console;
    const IncomeTaxResult& r = module.income_tax;
    taxplan::ClearDialogArea(module);
    Put(console, 8, 42, Colour::kDialogText, module.edition.texts.summary_title);
    Put(console, 9, 35, Colour::kDialogText, std::string(36, Glyph::kDoubleLine));
    // Each figure is formed in 64 bits: the other taxes are a sum of three amounts.
    const std::int64_t exemptions =
        std::int64_t{module.store.Item(item::kExemptions)} - r.ExemptionPhaseOut;
    const struct {
        const char* label;
        std::int64_t amount;
    } lines[] = {
        {"TOTAL INCOME:          ", r.TotalIncome},
        {"   LESS:  ADJUSTMENTS: ", -std::int64_t{r.TotalAdjustments}},
        {"ADJUSTED GROSS INCOME: ", r.Agi},
        {"   LESS:  DEDUCTIONS:  ", -std::int64_t{r.DeductionTaken}},
        {"   LESS:  EXEMPTIONS:  ", -exemptions},
        {"TAXABLE INCOME:        ", r.TaxableIncome},
        {"REGULAR TAX LIABILITY: ", r.RegularTax},
        {"   LESS:  TAX CREDITS: ", -std::int64_t{r.Credits}},
        {"   PLUS: OTHER TAXES:  ",
         std::int64_t{r.SelfEmploymentTax} + r.OtherTaxes + r.MinimumTax},
        {"NET TAX LIABILITY:     ", r.NetTaxLiability},
    };
    int row = 10;
    for (const auto& line : lines) {
        Put(console, row++, 35, Colour::kDialogText, line.label + SummaryField(line.amount));
    }
    console.WaitKey();
}

}  // namespace taxplan
