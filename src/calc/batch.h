#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/parameters.h"

namespace taxplan {

enum class BatchFormat { Csv, Json, Report };

// The year texts the report form of a batch run shows.
struct BatchTexts {
    std::string report_title;
    std::string report_basis;
};

// Computes every household of a batch file in `in` and writes the figures to
// `out` in the chosen form; a refused row is reported on `errors` (naming
// its line, column and rule) and left out. Rows are read, computed and
// written one at a time, so memory does not grow with the file. Returns the
// number of refused rows; a file whose header or quoting cannot be read
// counts as one.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& errors,
             const TaxYearParameters& law, const BatchTexts& texts, BatchFormat format);

}  // namespace taxplan
