#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "calc/household.h"
#include "engine/income_tax.h"
#include "engine/parameters.h"

namespace taxplan {

enum class BatchFormat { Csv, Json, Report };

// The year texts the report form of a batch run shows.
struct BatchTexts {
    std::string report_title;
    std::string report_basis;
};

// Writes computed households in one of the batch forms: a CSV row or a JSON
// line with the figure of every report line that shows one, or the detailed
// report itself, one page a household.
class BatchWriter {
public:
    BatchWriter(std::ostream& out, BatchFormat format, const BatchTexts& texts);

    // The CSV header row; nothing in the other forms.
    void Header();
    void Write(const Household& household, const IncomeTaxResult& result);

private:
    std::ostream& out_;
    BatchFormat format_;
    const BatchTexts& texts_;
    std::vector<ItemCode> codes_;  // the report's item codes, in report order
    int reports_ = 0;
    std::string line_;  // the CSV row being put together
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
