#pragma once
#include <optional>

#include "base/amount.h"
#include "engine/entry_state.h"
#include "engine/parameters.h"

// Two rules of the income tax computation on their own, for the engine's own
// files and tests: the program reaches them only through ComputeIncomeTax.

namespace taxplan {

// The regular tax on a taxable income by the rate schedule of the filing
// status, with the maximum capital gain rate on `gain` (item 097).
// `taxable_income` is the whole-dollar taxable income, `taxable_income_real`
// the same figure as the real it was rounded from. Nothing when the tax does
// not fit in 32 bits.
std::optional<Amount> ComputeRegularTax(const TaxYearParameters& parameters,
                                        FilingStatusCode filing_status, float taxable_income_real,
                                        Amount taxable_income, Amount gain);

// The reduced IRA limit of an active participant with `room` dollars (1 to
// 9,999) of income left below the end of the phase-out: a share of the
// person's own deduction, rounded up to a multiple of 10 and never below 200.
// Nothing when the deduction does not fit the limit's 16-bit working figure.
std::optional<Amount> ReducedIraLimit(const TaxYearParameters& parameters, float deduction,
                                      Amount room);

}  // namespace taxplan
