/*
 * Builds the 1991 edition on its first call, pairing the year with Parameters1991() and the texts
 * that name 1991 on the title row, the report, the summary and the hints.
 */
#include "editions/edition.h"

namespace taxplan {

const Edition& Edition1991() {
    // As a function-local static it is built once, and every call returns a reference to that same
    // object.
    static const Edition edition{
        1991,
        Parameters1991(),
        EditionTexts{
            .title_line = "TAXES SUBMENU:  (Calculation of 1991 Individual & Corporate",
            .report_title = "                 1991 PERSONAL INCOME TAX CALCULATION",
            .report_basis = "                 (BASED ON TAX LAWS AS OF 12-31-1991)",
            .health_insurance_hint = " insurance paid during 1991.)",
            .summary_title = "1991 INCOME TAX SUMMARY:",
            .net_worth_hint = " as of year 1991)",
        },
    };
    return edition;
}

}  // namespace taxplan
