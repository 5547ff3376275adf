#include "calc/batch.h"

#include <charconv>
#include <ios>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "base/cp437.h"
#include "calc/csv_reader.h"
#include "calc/household.h"
#include "document/text_document.h"
#include "engine/income_tax.h"
#include "engine/item_codes.h"
#include "engine/report_values.h"

namespace taxplan {
namespace {

// A question the computation would put to the user but the row does not answer.
struct MissingAnswer {
    std::string column;
};

// Answers the computation's questions from the row alone. The age and
// blindness answers and pension participation are set up before the
// computation starts; item 045's column is the answer to its question, and
// is in the store already. Anything else the row leaves open is an error,
// never a guess.
class RowAnswers : public EntryQuestions {
public:
    void EnterItem(ItemCode code) override {
        if (code == item::kOtherInvestmentIncome) return;
        if (code == item::kExemptions) throw MissingAnswer{"exemptions"};
        throw MissingAnswer{std::to_string(code)};
    }
    void AskAgeBlind() override { throw MissingAnswer{"age_blind"}; }
    void AskPensionParticipant() override { throw MissingAnswer{"pension_participant"}; }
};

// Appends a CSV field, quoted when it must be.
void AppendCsvField(std::string& line, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        line += text;
        return;
    }
    line.push_back('"');
    for (const char ch : text) {
        if (ch == '"') line.push_back('"');
        line.push_back(ch);
    }
    line.push_back('"');
}

// A column name from the file as a message may show it: a control byte is
// written as \xHH, so a header can never send the terminal a command.
std::string Printable(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown.push_back(kHex[byte >> 4]);
            shown.push_back(kHex[byte & 0xF]);
        } else {
            shown.push_back(ch);
        }
    }
    return shown;
}

void ReportRow(std::ostream& errors, std::size_t line, const std::string& column,
               const std::string& rule) {
    errors << "taxplan-calc: line " << line;
    if (!column.empty()) errors << ", column " << Printable(column);
    errors << ": " << rule << '\n';
}

}  // namespace

BatchWriter::BatchWriter(std::ostream& out, BatchFormat format, const BatchTexts& texts)
    : out_(out), format_(format), texts_(texts), codes_(ReportItemCodes()) {}

void BatchWriter::Header() {
    if (format_ != BatchFormat::Csv) return;
    out_ << "id";
    for (const ItemCode code : codes_) out_ << ',' << ItemCodeName(code);
    out_ << '\n';
}

void BatchWriter::Write(const Household& household, const IncomeTaxResult& result) {
    auto value = [&](ItemCode code) {
        return ReportAmount(code, household.store, household.entry, result);
    };
    switch (format_) {
        case BatchFormat::Csv: {
            // The row is put together in one buffer, kept from row to row,
            // and written at once: a stream insertion per figure would cost
            // more than the computation.
            line_.clear();
            AppendCsvField(line_, household.id);
            for (const ItemCode code : codes_) {
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, value(code)).ptr;
                line_.push_back(',');
                line_.append(digits, end);
            }
            line_.push_back('\n');
            out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
            break;
        }
        case BatchFormat::Json: {
            nlohmann::ordered_json object;
            object["id"] = household.id;
            for (const ItemCode code : codes_) object[ItemCodeName(code)] = value(code);
            out_ << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
            break;
        }
        case BatchFormat::Report: {
            if (reports_++ > 0) out_ << '\f';
            const TextDocument report = ReportDocument({texts_.report_title, texts_.report_basis},
                                                       household.entry.FilingStatus, value);
            // The end marker's line and the one after it are blank.
            for (int n = 1; n <= report.last_line - 2; ++n) {
                out_ << Cp437ToUtf8(report.lines[static_cast<std::size_t>(n)]) << '\n';
            }
            break;
        }
    }
}

int RunBatch(std::istream& in, std::ostream& out, std::ostream& errors,
             const TaxYearParameters& law, const BatchTexts& texts, BatchFormat format) {
    CsvReader csv(in);
    std::vector<std::string> fields;
    int refused = 0;
    try {
        if (!csv.Next(fields)) {
            ReportRow(errors, 1, "", "the file is empty: a header row is needed");
            return 1;
        }
        const HouseholdReader reader(fields, law);
        BatchWriter writer(out, format, texts);
        writer.Header();
        Household household;
        while (csv.Next(fields)) {
            if (auto error = reader.Read(fields, household)) {
                ReportRow(errors, csv.RecordLine(), error->column, error->rule);
                ++refused;
                continue;
            }
            RowAnswers answers;
            IncomeTaxResult result;
            try {
                if (ComputeIncomeTax(law, household.store, household.entry, answers, false,
                                     result) == IncomeTaxOutcome::AmountsTooLarge) {
                    ReportRow(errors, csv.RecordLine(), "", "the amounts are too large to compute");
                    ++refused;
                    continue;
                }
            } catch (const MissingAnswer& missing) {
                ReportRow(errors, csv.RecordLine(), missing.column,
                          "the computation needs this answer");
                ++refused;
                continue;
            }
            writer.Write(household, result);
        }
    } catch (const HeaderError& error) {
        ReportRow(errors, 1, error.column(), error.what());
        return refused + 1;
    } catch (const CsvError& error) {
        ReportRow(errors, error.line(), "", error.what());
        return refused + 1;
    } catch (const std::ios_base::failure&) {
        // A read that fails (the file is a folder, the disk gives an error)
        // ends the run like a file it cannot read at all.
        ReportRow(errors, csv.RecordLine() == 0 ? 1 : csv.RecordLine(), "",
                  "the input cannot be read");
        return refused + 1;
    }
    out.flush();
    return refused;
}

}  // namespace taxplan
