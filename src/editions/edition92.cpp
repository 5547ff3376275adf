/*
 * Builds the 1992 edition on its first call, pairing the year with Parameters1992() and the texts
 * that name 1992 on the title row, the report, the summary and the hints.
 */
#include "editions/edition.h"

namespace taxplan {

const Edition& Edition1992() {
    // As a function-local static it is built once, and every call returns a reference to that same
    // object.
    static const Edition edition{
        1992,
        Parameters1992(),
        EditionTexts{
            .title_line = "TAXES SUBMENU:  (Calculation of 1992 Individual & Corporate",
            .report_title = "                 1992 PERSONAL INCOME TAX CALCULATION",
            .report_basis = "                 (BASED ON 1992 TAX LAWS AS OF 02/92)",
            .health_insurance_hint = " insurance paid during 1992.)",
            .summary_title = "1992 INCOME TAX SUMMARY:",
            .net_worth_hint = " as of year 1992)",
        },
    };
    return edition;
}

}  // namespace taxplan
