#include "calc/batch.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <ios>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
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
    if (!column.empty()) errors << ", column " << Shown(column);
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

// Whether a figure's column is written: every one, or those --columns names
// by name or by code.
bool FigureWritten(const BatchOptions& options, ItemCode code) {
    if (options.columns.empty()) return true;
    const std::string_view name = ColumnName(code);
    const std::string coded = ItemCodeName(code);
    return std::any_of(options.columns.begin(), options.columns.end(),
                       [&](const std::string& asked) { return asked == name || asked == coded; });
}

// The rows of one batch run: each read, computed and written under every
// edition in turn. The households are kept from row to row, so that a row
// does not build them afresh.
class BatchRows {
public:
    // Reads the header of a file with that separator; throws HeaderError
    // when it cannot be used.
    BatchRows(const std::vector<std::string>& header, char separator,
              std::span<const Edition> editions, std::vector<Raise> raises,
              const BatchOptions& options, BatchWriter& writer)
        : editions_(editions),
          raises_(std::move(raises)),
          step_(options.step),
          raised_by_("raised by " + std::to_string(options.step) + " for the marginal rate: "),
          writer_(writer) {
        const OtherColumns other{options.keep, options.ignore_unknown};
        for (const Edition& edition : editions) {
            readers_.emplace_back(header, edition.parameters, HouseholdReader::Rows::kComplete,
                                  other);
            readers_.back().SetSeparator(separator);
        }
    }

    // The unknown columns passed over under --ignore-unknown.
    const std::vector<std::string>& PassedOver() const { return readers_.front().PassedOver(); }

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
                                             const IncomeTaxResult& result, const Raise& raise);
    std::optional<IncomeTaxResult> IncomeTaxOf(const Edition& edition, Household& household,
                                               const std::string& because);

    std::span<const Edition> editions_;
    std::vector<HouseholdReader> readers_;  // one for each edition
    std::vector<Raise> raises_;             // the columns --marginal raises, in turn
    std::vector<std::int64_t> rates_;       // the row's marginal rates, one for each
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
    rates_.clear();
    for (const Raise& raise : raises_) {
        const std::optional<std::int64_t> rate = MarginalRate(k, fields, *result, raise);
        if (!rate) return;
        rates_.push_back(*rate);
    }
    writer_.Write(household_, *result, edition, rates_, fields);
}

// The marginal rate of the household just computed as `result`, from the
// same row with the --marginal column raised; nothing when that is refused.
std::optional<std::int64_t> BatchRows::MarginalRate(std::size_t k,
                                                    const std::vector<std::string>& fields,
                                                    const IncomeTaxResult& result,
                                                    const Raise& raise) {
    const Edition& edition = editions_[k];
    Outcome<Household, RowError> read = readers_[k].Read(fields, &raise);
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

// The progress line on a terminal: the households done, how many a second,
// the share of the file read and the time left, redrawn at most ten times a
// second and erased at the end. The clock is read only every few rows, so
// that a fast file is not slowed by it.
class Progress {
public:
    Progress(std::istream& in, std::ostream& errors, std::uintmax_t size)
        : in_(in), errors_(errors), size_(size), start_(Clock::now()), last_(start_) {}

    // After each row.
    void Row() {
        if (++rows_ % kRowsBetweenClocks == 0) Tick();
    }

    // Takes the line off the terminal, before a message or at the end.
    void Erase() {
        if (shown_ == 0) return;
        errors_ << '\r' << std::string(shown_, ' ') << '\r' << std::flush;
        shown_ = 0;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint64_t kRowsBetweenClocks = 64;

    void Tick() {
        const Clock::time_point now = Clock::now();
        if (now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        const std::streamoff at = in_.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
        const double share =
            at < 0 ? 0.0 : std::min(1.0, static_cast<double>(at) / static_cast<double>(size_));
        std::string line = "taxplan-calc: " + std::to_string(rows_) + " households, " +
                           std::to_string(static_cast<std::uint64_t>(rows_ / seconds)) + "/s, " +
                           std::to_string(static_cast<int>(share * 100)) + "%";
        if (share > 0) {
            const auto left = static_cast<std::uint64_t>(seconds * (1 - share) / share + 0.5);
            line += ", " + std::to_string(left / 60) + ":" + (left % 60 < 10 ? "0" : "") +
                    std::to_string(left % 60) + " left";
        }
        const std::size_t width = line.size();
        if (width < shown_) line.append(shown_ - width, ' ');
        errors_ << '\r' << line << std::flush;
        shown_ = line.size();
    }

    std::istream& in_;
    std::ostream& errors_;
    std::uintmax_t size_;
    Clock::time_point start_;
    Clock::time_point last_;
    std::uint64_t rows_ = 0;
    std::size_t shown_ = 0;  // the width of the line on the terminal; 0 for none
};

// The columns --marginal raises; nothing, with the reason on `errors`, when
// one of them is not an amount column.
std::optional<std::vector<Raise>> MarginalRaises(const BatchOptions& options,
                                                 std::ostream& errors) {
    std::vector<Raise> raises;
    for (const std::string& name : CommaList(options.marginal)) {
        const std::optional<Column> column = HouseholdReader::AmountColumn(name);
        if (!column) {
            errors << "taxplan-calc: --marginal: " << Shown(name) << " is not an amount column\n";
            return std::nullopt;
        }
        raises.push_back({*column, options.step});
    }
    return raises;
}

// A header name without the blanks around it.
std::string WithoutBlanks(const std::string& name) {
    const std::size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(" \t") + 1 - first);
}

// Where each --keep column stands in the header; nothing, with the reason on
// `errors`, when the header has no such column.
bool FindKept(const std::vector<std::string>& header, const BatchOptions& options,
              BatchWriter& writer, std::ostream& errors) {
    std::vector<std::string> names;
    std::vector<std::size_t> at;
    for (const std::string& kept : options.keep) {
        std::size_t i = 0;
        while (i < header.size() && HouseholdReader::OutputName(header[i]) != kept) ++i;
        if (i == header.size()) {
            ReportRow(errors, 1, kept, "--keep names a column the header does not have");
            return false;
        }
        names.push_back(WithoutBlanks(header[i]));
        at.push_back(i);
    }
    writer.Keep(std::move(names), std::move(at));
    return true;
}

// The header and then every row of the file: computed and written, or
// refused. The refused rows are counted in `refused` as they come, so that a
// file that breaks off later still counts them. Returns the number refused;
// 1 when the run cannot start.
int ComputeFile(std::istream& in, CsvReader& csv, std::ostream& out, std::ostream& errors,
                std::span<const Edition> editions, const BatchOptions& options, int& refused) {
    const std::optional<std::vector<std::string>> header = csv.Next();
    if (!header) {
        ReportRow(errors, 1, "", "the file is empty: a header row is needed");
        return 1;
    }
    const std::optional<std::vector<Raise>> raises = MarginalRaises(options, errors);
    if (!raises) return 1;
    BatchWriter writer(out, options);
    BatchRows rows(*header, csv.Separator(), editions, *raises, options, writer);
    if (!FindKept(*header, options, writer, errors)) return 1;
    if (!rows.PassedOver().empty()) {
        errors << "taxplan-calc: unknown columns passed over: ";
        const char* between = "";
        for (const std::string& name : rows.PassedOver()) {
            errors << between << Shown(name);
            between = ", ";
        }
        errors << '\n';
    }
    writer.Header();
    // Once the output cannot be written (a full disk, a closed pipe) the
    // rest of the file would be computed for nothing.
    if (options.progress_size == 0) {
        while (out) {
            const std::optional<std::vector<std::string>> fields = csv.Next();
            if (!fields) break;
            if (!rows.Compute(*fields, csv.RecordLine(), errors)) ++refused;
            if (options.flush_each) out.flush();
        }
    } else {
        // A refusal's message is held back until the progress line is off the terminal.
        Progress progress(in, errors, options.progress_size);
        std::ostringstream held;
        while (out) {
            const std::optional<std::vector<std::string>> fields = csv.Next();
            if (!fields) break;
            if (!rows.Compute(*fields, csv.RecordLine(), held)) {
                ++refused;
                progress.Erase();
                errors << held.str();
                held.str("");
            }
            if (options.flush_each) out.flush();
            progress.Row();
        }
        progress.Erase();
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

std::vector<std::string> CommaList(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const std::size_t comma = std::min(list.find(','), list.size());
        std::string name = WithoutBlanks(std::string(list.substr(0, comma)));
        if (!name.empty()) names.push_back(std::move(name));
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return names;
}

std::vector<std::string> MarginalRateNames(const BatchOptions& options) {
    const std::vector<std::string> columns = CommaList(options.marginal);
    if (columns.size() == 1) return {"marginal_rate"};
    std::vector<std::string> names;
    for (const std::string& column : columns) names.push_back("marginal_rate_" + column);
    return names;
}

std::vector<std::string> OutputColumnNames(const BatchOptions& options) {
    std::vector<std::string> names;
    for (const ItemCode code : ReportItemCodes()) {
        names.push_back(options.codes ? ItemCodeName(code) : std::string(ColumnName(code)));
    }
    for (std::string& rate : MarginalRateNames(options)) names.push_back(std::move(rate));
    return names;
}

bool IsOutputColumn(const BatchOptions& options, std::string_view name) {
    const std::vector<ItemCode> codes = ReportItemCodes();
    const std::vector<std::string> rates = MarginalRateNames(options);
    return std::any_of(codes.begin(), codes.end(),
                       [&](ItemCode code) {
                           return name == ColumnName(code) || name == ItemCodeName(code);
                       }) ||
           std::find(rates.begin(), rates.end(), name) != rates.end();
}

BatchWriter::BatchWriter(std::ostream& out, const BatchOptions& options)
    : out_(out), options_(options), rate_names_(MarginalRateNames(options)) {
    for (const ItemCode code : ReportItemCodes()) {
        if (!FigureWritten(options_, code)) continue;
        codes_.push_back(code);
        const std::string name =
            options_.codes ? ItemCodeName(code) : std::string(ColumnName(code));
        keys_.push_back(",\"" + name + "\":");
    }
    for (const std::string& name : rate_names_) {
        rate_written_.push_back(options_.columns.empty() ||
                                std::find(options_.columns.begin(), options_.columns.end(), name) !=
                                    options_.columns.end());
    }
}

void BatchWriter::Keep(std::vector<std::string> names, std::vector<std::size_t> at) {
    kept_names_ = std::move(names);
    kept_at_ = std::move(at);
}

void BatchWriter::Header() {
    if (options_.format != BatchFormat::kCsv) return;
    line_ = "id";
    for (const std::string& name : kept_names_) {
        line_.push_back(',');
        AppendCsvField(line_, name, ',');
    }
    if (options_.editions) line_ += ",edition";
    for (const ItemCode code : codes_) {
        line_.push_back(',');
        line_ += options_.codes ? ItemCodeName(code) : std::string(ColumnName(code));
    }
    for (std::size_t i = 0; i < rate_names_.size(); ++i) {
        if (!rate_written_[i]) continue;
        line_.push_back(',');
        line_ += rate_names_[i];
    }
    line_.push_back('\n');
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

// The kept columns of a row, in the writer's form, after the id.
void BatchWriter::AppendKept(std::span<const std::string> fields) {
    static const std::string kNone;
    for (std::size_t i = 0; i < kept_at_.size(); ++i) {
        const std::string& value = kept_at_[i] < fields.size() ? fields[kept_at_[i]] : kNone;
        switch (options_.format) {
            case BatchFormat::kCsv:
                line_.push_back(',');
                AppendCsvField(line_, value, ',');
                break;
            case BatchFormat::kJson:
                line_.push_back(',');
                AppendJsonString(line_, kept_names_[i]);
                line_.push_back(':');
                AppendJsonString(line_, value);
                break;
            case BatchFormat::kReport:
                line_ += Printable(kept_names_[i]) + ": " + Printable(value) + '\n';
                break;
        }
    }
}

void BatchWriter::Write(const Household& household, const IncomeTaxResult& result,
                        const Edition& edition, std::span<const std::int64_t> rates,
                        std::span<const std::string> fields) {
    auto value = [&](ItemCode code) {
        return ReportAmount(code, household.store, household.entry, result);
    };
    // Each row is put together in one buffer, kept from row to row, and
    // written at once: a stream insertion per figure would cost more than
    // the computation.
    line_.clear();
    switch (options_.format) {
        case BatchFormat::kCsv: {
            // A file keeps the id exactly; a terminal is sent no control byte.
            if (options_.terminal) {
                AppendCsvField(line_, Printable(household.id), ',');
            } else {
                AppendCsvField(line_, household.id, ',');
            }
            AppendKept(fields);
            if (options_.editions) {
                line_.push_back(',');
                AppendNumber(line_, edition.tax_year);
            }
            for (const ItemCode code : codes_) {
                line_.push_back(',');
                AppendNumber(line_, value(code));
            }
            for (std::size_t i = 0; i < rates.size(); ++i) {
                if (!rate_written_[i]) continue;
                line_.push_back(',');
                AppendRate(line_, rates[i]);
            }
            line_.push_back('\n');
            break;
        }
        case BatchFormat::kJson: {
            line_ += "{\"id\":";
            AppendJsonString(line_, household.id);
            AppendKept(fields);
            if (options_.editions) {
                line_ += ",\"edition\":";
                AppendNumber(line_, edition.tax_year);
            }
            for (std::size_t i = 0; i < codes_.size(); ++i) {
                line_ += keys_[i];
                AppendNumber(line_, value(codes_[i]));
            }
            for (std::size_t i = 0; i < rates.size(); ++i) {
                if (!rate_written_[i]) continue;
                line_ += ",\"" + rate_names_[i] + "\":";
                AppendRate(line_, rates[i]);
            }
            line_ += "}\n";
            break;
        }
        case BatchFormat::kReport: {
            if (reports_++ > 0) line_.push_back('\f');
            line_ += "id: " + Printable(household.id) + '\n';
            AppendKept(fields);
            const std::vector<std::string> columns = CommaList(options_.marginal);
            for (std::size_t i = 0; i < rates.size(); ++i) {
                line_ += "marginal rate of " + columns[i] + " (+" + std::to_string(options_.step) +
                         "): ";
                AppendRate(line_, rates[i]);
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
        return ComputeFile(in, csv, out, errors, editions, options, refused);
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
