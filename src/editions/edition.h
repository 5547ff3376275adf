#pragma once
#include <string>

#include "engine/parameters.h"

namespace taxplan {

// The texts that name the edition's year.
struct EditionTexts {
    std::string title_line;    // module title, row 3
    std::string report_title;  // detailed report title
    std::string report_basis;  // detailed report basis line
    std::string
        health_insurance_hint;   // third hint line of the self-employed health insurance item
    std::string summary_title;   // income tax summary title
    std::string net_worth_hint;  // estate planner net-worth hint
};

// One edition of the program: its tax year's constants and texts.
struct Edition {
    int tax_year;
    const TaxYearParameters& parameters;
    EditionTexts texts;
};

// Each terminal program links exactly one of these; taxplan-replay and
// taxplan-calc link both.
const Edition& Edition1992();
const Edition& Edition1991();

}  // namespace taxplan
