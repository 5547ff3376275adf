#include "calc/batch.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ios>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "base/cp437.h"
#include "document/text_document.h"
#include "engine/income_tax.h"
#include "engine/item_codes.h"
#include "engine/report_values.h"
#include "household/columns.h"
#include "household/csv_reader.h"
#include "household/household.h"
#include "household/household_report.h"
#include "household/household_writer.h"

namespace taxplan {
namespace {

// Appends a JSON string. A plain ASCII id, by far the common case, goes in
// as it stands; anything else is left to the JSON library, which escapes
// quotes, backslashes and control bytes and puts U+FFFD in place of bytes that
// are not UTF-8, so every line stays valid JSON.
void AppendJsonString(std::string& line, const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char ch) {
        const auto byte = static_cast<unsigned char>(ch);
        return byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\';
    });
    if (plain) {
        line.push_back('"');
        line += text;
        line.push_back('"');
        return;
    }
    line += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendNumber(std::string& line, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end);
}

// A rate in hundredths of a percent as a percentage with two decimals: "28.00".
void AppendRate(std::string& line, std::int64_t hundredths) {
    if (hundredths < 0) line.push_back('-');
    const std::uint64_t magnitude = hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths)
                                                   : static_cast<std::uint64_t>(hundredths);
    AppendNumber(line, static_cast<std::int64_t>(magnitude / 100));
    line.push_back('.');
    line.push_back(static_cast<char>('0' + magnitude % 100 / 10));
    line.push_back(static_cast<char>('0' + magnitude % 10));
}

// Where a refused row's message points: its line, and its column when the
// rule is about one.
void ReportRow(std::ostream& errors, std::size_t line, const std::string& column,
               const std::string& rule) {
    errors << "taxplan-calc: line " << line;
    if (!column.empty()) errors << ", column " << Printable(column);
    errors << ": " << rule << '\n';
}

// Why a row was refused under one edition.
struct EditionRefusal {
    int year;
    RowError error;
};

// Whether a row's refusals are one and the same under every edition, so that
// it is told once.
bool SameUnderEveryEdition(std::span<const EditionRefusal> refusals, std::size_t editions) {
    if (refusals.size() != editions) return false;
    return std::all_of(refusals.begin(), refusals.end(), [&](const EditionRefusal& refusal) {
        return refusal.error.column == refusals[0].error.column &&
               refusal.error.rule == refusals[0].error.rule;
    });
}

// A refused row's messages: one for each edition that refused it, each
// naming its edition when there are several and they do not refuse it alike.
void ReportRefusals(std::ostream& errors, std::size_t line,
                    std::span<const EditionRefusal> refusals, std::size_t editions) {
    if (SameUnderEveryEdition(refusals, editions)) {
        ReportRow(errors, line, refusals[0].error.column, refusals[0].error.rule);
        return;
    }
    for (const EditionRefusal& refusal : refusals) {
        std::string rule = refusal.error.rule;
        if (editions > 1) rule += " (edition " + std::to_string(refusal.year) + ")";
        ReportRow(errors, line, refusal.error.column, rule);
    }
}

// The amount column --marginal raises, or nothing when it names none.
std::optional<Raise> MarginalRaise(const BatchOptions& options) {
    const std::optional<Column> column = HouseholdReader::AmountColumn(options.marginal);
    if (!column) return std::nullopt;
    return Raise{*column, options.step};
}

// The rows of one batch run: each read, computed and written under every
// edition in turn. The households are kept from row to row, so that a row
// does not build them afresh.
class BatchRows {
public:
    // Reads the header of a file with that separator; throws HeaderError
    // when it cannot be used.
    BatchRows(const std::vector<std::string>& header, char separator,
              std::span<const Edition> editions, std::optional<Raise> raise,
              const BatchOptions& options, BatchWriter& writer)
        : editions_(editions),
          raise_(raise),
          step_(options.step),
          raised_by_("raised by " + std::to_string(options.step) + " for the marginal rate: "),
          writer_(writer) {
        for (const Edition& edition : editions) {
            readers_.emplace_back(header, edition.parameters);
            readers_.back().SetSeparator(separator);
        }
    }

    // One row under every edition; false, with the reasons on `errors`, when
    // any edition refused it.
    bool Compute(const std::vector<std::string>& fields, std::size_t line, std::ostream& errors) {
        refusals_.clear();
        for (std::size_t k = 0; k < editions_.size(); ++k) ComputeUnder(k, fields);
        if (refusals_.empty()) return true;
        ReportRefusals(errors, line, refusals_, editions_.size());
        return false;
    }

private:
    void ComputeUnder(std::size_t k, const std::vector<std::string>& fields);
    std::optional<std::int64_t> MarginalRate(std::size_t k, const std::vector<std::string>& fields,
                                             const IncomeTaxResult& result);
    std::optional<IncomeTaxResult> IncomeTaxOf(const Edition& edition, Household& household,
                                               const std::string& because);

    std::span<const Edition> editions_;
    std::vector<HouseholdReader> readers_;  // one for each edition
    std::optional<Raise> raise_;
    Amount step_;
    std::string raised_by_;  // heads a refusal of the raised household
    BatchWriter& writer_;
    Household household_;
    Household raised_;  // the household with the --marginal column raised
    std::vector<EditionRefusal> refusals_;
};

// The row under the edition `k`: written, or refused.
void BatchRows::ComputeUnder(std::size_t k, const std::vector<std::string>& fields) {
    const Edition& edition = editions_[k];
    Outcome<Household, RowError> read = readers_[k].Read(fields);
    if (!read.has_value()) {
        refusals_.push_back({edition.tax_year, read.error()});
        return;
    }
    household_ = std::move(read).value();
    const std::optional<IncomeTaxResult> result = IncomeTaxOf(edition, household_, "");
    if (!result) return;
    std::optional<std::int64_t> rate;
    if (raise_) {
        rate = MarginalRate(k, fields, *result);
        if (!rate) return;
    }
    writer_.Write(household_, *result, edition, rate);
}

// The marginal rate of the household just computed as `result`, from the
// same row with the --marginal column raised; nothing when that is refused.
std::optional<std::int64_t> BatchRows::MarginalRate(std::size_t k,
                                                    const std::vector<std::string>& fields,
                                                    const IncomeTaxResult& result) {
    const Edition& edition = editions_[k];
    Outcome<Household, RowError> read = readers_[k].Read(fields, &*raise_);
    if (!read.has_value()) {
        const RowError& error = read.error();
        refusals_.push_back({edition.tax_year, {error.column, raised_by_ + error.rule}});
        return std::nullopt;
    }
    raised_ = std::move(read).value();
    const std::optional<IncomeTaxResult> raised_result = IncomeTaxOf(edition, raised_, raised_by_);
    if (!raised_result) return std::nullopt;
    return MarginalRateHundredths(
        ReportAmount(item::kNetTaxLiability, household_.store, household_.entry, result),
        ReportAmount(item::kNetTaxLiability, raised_.store, raised_.entry, *raised_result), step_);
}

// The income tax of one household under one edition; nothing, with the
// refusal kept, when it cannot be computed.
std::optional<IncomeTaxResult> BatchRows::IncomeTaxOf(const Edition& edition, Household& household,
                                                      const std::string& because) {
    Outcome<IncomeTaxResult, RowError> computed = ComputeHousehold(edition.parameters, household);
    if (computed.has_value()) return std::move(computed).value();
    const RowError& error = computed.error();
    refusals_.push_back({edition.tax_year, {error.column, because + error.rule}});
    return std::nullopt;
}

// The header and then every row of the file: computed and written, or
// refused. The refused rows are counted in `refused` as they come, so that a
// file that breaks off later still counts them. Returns the number refused;
// 1 when the run cannot start.
int ComputeFile(CsvReader& csv, std::ostream& out, std::ostream& errors,
                std::span<const Edition> editions, const BatchOptions& options, int& refused) {
    const std::optional<std::vector<std::string>> header = csv.Next();
    if (!header) {
        ReportRow(errors, 1, "", "the file is empty: a header row is needed");
        return 1;
    }
    std::optional<Raise> raise;
    if (!options.marginal.empty()) {
        raise = MarginalRaise(options);
        if (!raise) {
            errors << "taxplan-calc: --marginal: " << Printable(options.marginal)
                   << " is not an amount column\n";
            return 1;
        }
    }
    BatchWriter writer(out, options);
    BatchRows rows(*header, csv.Separator(), editions, raise, options, writer);
    writer.Header();
    while (const std::optional<std::vector<std::string>> fields = csv.Next()) {
        if (!rows.Compute(*fields, csv.RecordLine(), errors)) ++refused;
        if (options.flush_each) out.flush();
    }
    out.flush();
    return refused;
}

}  // namespace

std::int64_t MarginalRateHundredths(std::int64_t before, std::int64_t after, Amount step) {
    std::int64_t numerator = (after - before) * 10000;
    std::int64_t denominator = step;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    std::int64_t quotient = numerator / denominator;
    const std::int64_t remainder = numerator % denominator;
    const std::int64_t twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) {
        quotient += numerator < 0 ? -1 : 1;
    }
    return quotient;
}

BatchWriter::BatchWriter(std::ostream& out, const BatchOptions& options)
    : out_(out), options_(options), codes_(ReportItemCodes()) {
    for (const ItemCode code : codes_) {
        const std::string name =
            options_.codes ? ItemCodeName(code) : std::string(ColumnName(code));
        keys_.push_back(",\"" + name + "\":");
    }
}

void BatchWriter::Header() {
    if (options_.format != BatchFormat::kCsv) return;
    line_ = "id";
    if (options_.editions) line_ += ",edition";
    for (const ItemCode code : codes_) {
        line_.push_back(',');
        line_ += options_.codes ? ItemCodeName(code) : std::string(ColumnName(code));
    }
    if (!options_.marginal.empty()) line_ += ",marginal_rate";
    line_.push_back('\n');
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void BatchWriter::Write(const Household& household, const IncomeTaxResult& result,
                        const Edition& edition, std::optional<std::int64_t> rate) {
    auto value = [&](ItemCode code) {
        return ReportAmount(code, household.store, household.entry, result);
    };
    // Each row is put together in one buffer, kept from row to row, and
    // written at once: a stream insertion per figure would cost more than
    // the computation.
    line_.clear();
    switch (options_.format) {
        case BatchFormat::kCsv: {
            AppendCsvField(line_, household.id, ',');
            if (options_.editions) {
                line_.push_back(',');
                AppendNumber(line_, edition.tax_year);
            }
            for (const ItemCode code : codes_) {
                line_.push_back(',');
                AppendNumber(line_, value(code));
            }
            if (rate) {
                line_.push_back(',');
                AppendRate(line_, *rate);
            }
            line_.push_back('\n');
            break;
        }
        case BatchFormat::kJson: {
            line_ += "{\"id\":";
            AppendJsonString(line_, household.id);
            if (options_.editions) {
                line_ += ",\"edition\":";
                AppendNumber(line_, edition.tax_year);
            }
            for (std::size_t i = 0; i < codes_.size(); ++i) {
                line_ += keys_[i];
                AppendNumber(line_, value(codes_[i]));
            }
            if (rate) {
                line_ += ",\"marginal_rate\":";
                AppendRate(line_, *rate);
            }
            line_ += "}\n";
            break;
        }
        case BatchFormat::kReport: {
            if (reports_++ > 0) line_.push_back('\f');
            line_ += "id: " + Printable(household.id) + '\n';
            if (rate) {
                line_ += "marginal rate of " + options_.marginal + " (+" +
                         std::to_string(options_.step) + "): ";
                AppendRate(line_, *rate);
                line_ += "%\n";
            }
            line_ += ReportText(edition, household, result);
            break;
        }
    }
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

int RunBatch(std::istream& in, std::ostream& out, std::ostream& errors,
             std::span<const Edition> editions, const BatchOptions& options) {
    CsvReader csv(in, options.separator);
    int refused = 0;
    try {
        return ComputeFile(csv, out, errors, editions, options, refused);
    } catch (const HeaderError& error) {
        for (const HeaderProblem& problem : error.problems()) {
            ReportRow(errors, 1, problem.column, problem.rule);
        }
    } catch (const CsvError& error) {
        ReportRow(errors, error.line(), "", error.what());
    } catch (const std::ios_base::failure&) {
        // A read that fails (the file is a folder, the disk gives an error)
        // ends the run like a file it cannot read at all.
        ReportRow(errors, csv.RecordLine() == 0 ? 1 : csv.RecordLine(), "",
                  "the input cannot be read");
    }
    return refused + 1;
}

}  // namespace taxplan
