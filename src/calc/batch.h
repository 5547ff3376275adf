#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "engine/income_tax.h"
#include "household/household.h"

namespace taxplan {

enum class BatchFormat { kCsv, kJson, kReport };

struct BatchOptions {
    BatchFormat format = BatchFormat::kCsv;
    bool codes = false;       // columns headed by item codes, not names
    char separator = 0;       // of the input; 0 finds it in the header
    std::string marginal;     // the amount column raised for a marginal rate; empty for none
    Amount step = 100;        // the dollars it is raised by
    bool editions = false;    // an edition column (more than one edition)
    bool flush_each = false;  // each household's output leaves at once (a terminal)
    bool terminal = false;    // the output is a terminal: ids are shown with control bytes escaped
};

// Writes computed households in one of the batch forms: a CSV row or a JSON
// line with the figure of every report line that shows one, or the detailed
// report itself, one page a household, headed by the household's id.
class BatchWriter {
public:
    BatchWriter(std::ostream& out, const BatchOptions& options);

    // The CSV header row; nothing in the other forms.
    void Header();
    // One household under one edition; `rate` is the marginal rate in
    // hundredths of a percent, when one is asked for.
    void Write(const Household& household, const IncomeTaxResult& result, const Edition& edition,
               std::optional<std::int64_t> rate = std::nullopt);

private:
    std::ostream& out_;
    const BatchOptions& options_;
    std::vector<ItemCode> codes_;    // the report's item codes, in report order
    std::vector<std::string> keys_;  // for each code, its JSON key with quotes and colon
    int reports_ = 0;
    std::string line_;  // the row being put together
};

// The marginal rate, in hundredths of a percent, of a liability that rises
// from `before` to `after` when an amount rises by `step` dollars (not 0):
// 100 x (after - before) / step, rounded to the hundredth, ties to even.
std::int64_t MarginalRateHundredths(std::int64_t before, std::int64_t after, Amount step);

// Computes every household of a batch file in `in` under each edition in
// turn and writes the figures to `out` in the chosen form; a refused row is
// reported on `errors` (naming its line, column and rule) and left out.
// Rows are read, computed and written one at a time, so memory does not
// grow with the file. Returns the number of refused rows; a file whose
// header or quoting cannot be read counts as one.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& errors,
             std::span<const Edition> editions, const BatchOptions& options);

}  // namespace taxplan
