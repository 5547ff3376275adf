#include "household/household_report.h"

#include "base/cp437.h"
#include "document/text_document.h"
#include "engine/item_codes.h"
#include "engine/questions.h"
#include "engine/report_values.h"
#include "household/household_writer.h"

namespace taxplan {
namespace {

// A question the computation would put to the user but the household does not answer.
struct MissingAnswer {
    std::string column;
};

// Answers the computation's questions from the household alone. The age and
// blindness answers and pension participation are set up before the
// computation starts; item 045's column is the answer to its question, and
// is in the store already. Anything else the household leaves open is an
// error, never a guess.
class HouseholdAnswers : public EntryQuestions {
public:
    void EnterItem(ItemCode code) override {
        if (code == item::kOtherInvestmentIncome) return;
        if (code == item::kExemptions) throw MissingAnswer{"exemptions"};
        throw MissingAnswer{std::to_string(code)};
    }
    void AskAgeBlind() override { throw MissingAnswer{"age_blind"}; }
    void AskPensionParticipant() override { throw MissingAnswer{"pension_participant"}; }
};

}  // namespace

Outcome<IncomeTaxResult, RowError> ComputeHousehold(const TaxYearParameters& law,
                                                    Household& household) {
    HouseholdAnswers answers;
    IncomeTaxResult result;
    try {
        if (ComputeIncomeTax(law, household.store, household.entry, answers, false, result) ==
            IncomeTaxOutcome::kComputed) {
            return result;
        }
        return Failed(RowError{"", "the amounts are too large to compute"});
    } catch (const MissingAnswer& missing) {
        return Failed(RowError{missing.column, "the computation needs this answer"});
    }
}

std::string ReportText(const Edition& edition, const Household& household,
                       const IncomeTaxResult& result) {
    const TextDocument report =
        ReportDocument({edition.texts.report_title, edition.texts.report_basis},
                       household.entry.FilingStatus, [&](ItemCode code) {
                           return ReportAmount(code, household.store, household.entry, result);
                       });
    std::string text;
    // The end marker's line and the one after it are blank.
    for (int n = 1; n <= report.last_line - 2; ++n) {
        std::string line = Cp437ToUtf8(report.lines[static_cast<std::size_t>(n)]);
        line.erase(line.find_last_not_of(' ') + 1);
        text += line;
        text.push_back('\n');
    }
    return text;
}

Outcome<std::string, RowError> HouseholdReport(const Edition& edition, const Household& household) {
    // Read back from the cells its file would hold, as taxplan-calc reads
    // them: a household must be complete to be computed.
    const std::vector<std::string> header = HouseholdFileHeader();
    std::vector<std::string> cells;
    for (const std::string& name : header) {
        cells.push_back(HouseholdCell(household, *HouseholdReader::ColumnOf(name)));
    }
    const HouseholdReader reader(header, edition.parameters);
    Outcome<Household, RowError> read = reader.Read(cells);
    if (!read.has_value()) return Failed(read.error());
    Household computed = std::move(read).value();
    Outcome<IncomeTaxResult, RowError> result = ComputeHousehold(edition.parameters, computed);
    if (!result.has_value()) return Failed(result.error());
    return "id: " + Printable(computed.id) + "\n" + ReportText(edition, computed, result.value());
}

}  // namespace taxplan
