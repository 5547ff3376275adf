#pragma once
#include <cstdint>
#include <vector>

#include "base/amount.h"
#include "engine/entry_state.h"
#include "engine/item_store.h"
#include "engine/parameters.h"
#include "engine/questions.h"

namespace taxplan {

// One item cell the computation wrote: a computed item, or an input item it
// rewrites (015, 019, 047, 119, 120).
struct ItemCell {
    ItemCode code;
    Amount value;
};

// What one income tax computation leaves behind: the result fields the
// summary and the detailed report show, and every item cell it wrote. Amounts
// are whole dollars; the three reals are single-precision, as they are held
// while the tax is worked out.
struct IncomeTaxResult {
    // Income, adjustments and adjusted gross income.
    float NetCapitalGain = 0;
    Amount AllowedSeHealth = 0;
    Amount AllowedRentalLoss = 0;
    Amount TaxableSocialSecurity = 0;
    Amount TotalIncome = 0;
    Amount TotalAdjustments = 0;  // positive
    Amount Agi = 0;
    Amount SelfEmploymentTax = 0;
    Amount OtherTaxes = 0;

    // Deductions and exemptions.
    Amount MedicalDeduction = 0;
    Amount MiscDeduction = 0;
    // Also read by the next computation: it decides whether item 045 is asked for.
    Amount AllowedInvestmentInterest = 0;
    Amount AllowedCharity = 0;
    Amount AllowedCasualty = 0;
    Amount ItemizedTotal = 0;
    Amount ItemizedPhaseOut = 0;
    Amount ExemptionPhaseOut = 0;
    Amount StandardDeductionAllowed = 0;
    Amount DeductionTaken = 0;
    float TaxableIncomeReal = 0;
    Amount TaxableIncome = 0;

    // Tax liability, credits and net tax due.
    Amount RegularTax = 0;
    float TentativeMinimumTax = 0;
    Amount MinimumTax = 0;
    Amount Credits = 0;  // positive
    Amount NetTaxLiability = 0;

    // The cells written, each once, in the order first written.
    std::vector<ItemCell> cells;

    // The value written for `code`, or `otherwise` when the computation did not write it.
    Amount Cell(ItemCode code, Amount otherwise = 0) const;
};

enum class IncomeTaxOutcome {
    kComputed,         // the store and the result hold the new figures
    kAmountsTooLarge,  // a figure left the 32-bit range; nothing was written
};

// The whole income tax computation, from total income to net tax due.
//
// Reads the item store and the entry state; asks `questions` for what is
// missing (exemptions when item 004 is 0, the age and blindness questions
// once, the total medical insurance when `may_ask_medical_insurance` — true
// only while the item list of ENTR is running —, pension participation for
// IRA contributions, other net investment income) and goes on with the
// answers it finds in the store and entry state.
//
// `result` is carried from one computation to the next: on entry it holds the
// previous computation's figures (its AllowedInvestmentInterest takes part in
// the rule for the item 045 question). When the outcome is kComputed, the
// computed cells and the rewritten input cells are in the store and `result`
// holds this computation's figures. When a figure does not fit in 32 bits the
// computation stops with kAmountsTooLarge and neither the store nor `result` is
// changed; answers given to its questions stay, as any entered value does.
IncomeTaxOutcome ComputeIncomeTax(const TaxYearParameters& parameters, ItemStore& store,
                                  EntryState& entry, EntryQuestions& questions,
                                  bool may_ask_medical_insurance, IncomeTaxResult& result);

}  // namespace taxplan
