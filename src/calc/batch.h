#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editions/edition.h"
#include "engine/income_tax.h"
#include "household/household.h"

namespace taxplan {

enum class BatchFormat { kCsv, kJson, kReport };

struct BatchOptions {
    BatchFormat format = BatchFormat::kCsv;
    bool codes = false;  // columns headed by item codes, not names
    char separator = 0;  // of the input; 0 finds it in the header
    // The amount columns raised for marginal rates, as the output names
    // them, separated by commas; empty for none.
    std::string marginal;
    Amount step = 100;        // the dollars they are raised by
    bool editions = false;    // an edition column (more than one edition)
    bool flush_each = false;  // each household's output leaves at once (a terminal)
    bool terminal = false;    // the output is a terminal: ids are shown with control bytes escaped
    // Input columns copied as written into the output after the id, in
    // lower case; they may be columns the reader does not know.
    std::vector<std::string> keep;
    bool ignore_unknown = false;  // other unknown columns passed over, not refused
    // The figure and marginal rate columns written, as the output names
    // them (CheckedColumns); empty for all.
    std::vector<std::string> columns;
    // When not 0, the size of the input file in bytes: a progress line is
    // kept on the errors stream (a terminal) and erased at the end.
    std::uintmax_t progress_size = 0;
};

// The names of a comma list, each without the blanks around it; empty names
// are left out.
std::vector<std::string> CommaList(std::string_view list);

// The names the output heads its marginal rate columns with: "marginal_rate"
// for one column, "marginal_rate_<column>" for each of several.
std::vector<std::string> MarginalRateNames(const BatchOptions& options);

// The output columns --columns may name under `options`, as the header
// writes them: the figures, then the marginal rates.
std::vector<std::string> OutputColumnNames(const BatchOptions& options);
// Whether --columns may name `name` (in lower case) under `options`: a
// figure by its name or by its code, or a marginal rate column.
bool IsOutputColumn(const BatchOptions& options, std::string_view name);

// Writes computed households in one of the batch forms: a CSV row or a JSON
// line with the figure of every report line that shows one, or the detailed
// report itself, one page a household, headed by the household's id.
class BatchWriter {
public:
    BatchWriter(std::ostream& out, const BatchOptions& options);

    // The CSV header row; nothing in the other forms.
    void Header();
    // The input columns copied after the id: their names as the header
    // writes them and where they stand in a row.
    void Keep(std::vector<std::string> names, std::vector<std::size_t> at);
    // One household under one edition; `rates` are the marginal rates in
    // hundredths of a percent, when they are asked for, and `fields` the row
    // it was read from, for the kept columns.
    void Write(const Household& household, const IncomeTaxResult& result, const Edition& edition,
               std::span<const std::int64_t> rates = {}, std::span<const std::string> fields = {});

private:
    void AppendKept(std::span<const std::string> fields);

    std::ostream& out_;
    const BatchOptions& options_;
    std::vector<ItemCode> codes_;          // the report's item codes written, in report order
    std::vector<std::string> keys_;        // for each code, its JSON key with quotes and colon
    std::vector<std::string> rate_names_;  // the marginal rate columns
    std::vector<bool> rate_written_;       // for each, whether --columns leaves it in
    std::vector<std::string> kept_names_;
    std::vector<std::size_t> kept_at_;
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
