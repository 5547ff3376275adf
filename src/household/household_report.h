#pragma once
#include <string>

#include "base/outcome.h"
#include "editions/edition.h"
#include "engine/income_tax.h"
#include "household/household.h"

namespace taxplan {

// Computes a household's income tax from what it holds alone, as taxplan-calc
// does: a question the computation would put to the user refuses it, naming
// the column that would answer it, as do amounts too large to compute.
Outcome<IncomeTaxResult, RowError> ComputeHousehold(const TaxYearParameters& law,
                                                    Household& household);

// The detailed report of a computed household as text: the lines ITAX shows,
// in UTF-8, each without its trailing blanks, down to the line before the
// blank ones at its end.
std::string ReportText(const Edition& edition, const Household& household,
                       const IncomeTaxResult& result);

// What taxplan-calc --format report writes for a file that holds the
// household alone: "id: " and its id on a line, then the report. A household
// taxplan-calc would refuse (one only begun, one it cannot compute) gives
// the column and the rule instead. The household given is left as it is.
Outcome<std::string, RowError> HouseholdReport(const Edition& edition, const Household& household);

}  // namespace taxplan
