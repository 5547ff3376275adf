// A household kept in a file: written as taxplan-calc reads it, read back to
// the same household, and written back into its own row of a file of many
// without a byte of the rest changed.
#include "household/household_file.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "calc/batch.h"
#include "document/text_document.h"
#include "engine/income_tax.h"
#include "engine/items.h"
#include "engine/report_values.h"
#include "household/household_report.h"
#include "household/household_writer.h"
#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::ModuleRun;

// Only 1991 chooses the 1991 edition; every other year, 1992 included, gives the 1992 edition, and
// the tests here pass only those two years.
const Edition& EditionOf(int year) {
    return year == 1991 ? Edition1991() : Edition1992();
}

// The household the module holds, as a file keeps it.
Household Typed(Module& module) {
    // The id is always "typed", which is why the batch output below is expected under the line
    // "id: typed".
    return Household{"typed", module.store, module.entry};
}

// Opens the text as if it were a file named typed.csv, with no id chosen, "typed" as the default
// id and the edition's parameters; a refusal records a failure showing the error and the whole
// text.
Household ReadBack(const std::string& text, const Edition& edition) {
    Outcome<HouseholdFile, std::string> file =
        OpenHouseholdFile(text, "typed.csv", std::nullopt, "typed", edition.parameters);
    if (!file.has_value()) {
        ADD_FAILURE() << file.error() << "\n" << text;
        // An empty household is returned on refusal so the caller's comparisons still run and
        // report what differs, rather than the test stopping here.
        return Household{};
    }
    return file.value().household;
}

// Answers nothing, and notes what the computation asked.
class Silent : public EntryQuestions {
public:
    // Each question adds a tag ending in a semicolon and enters nothing, so two computations can
    // be compared as strings; a question about item 8 followed by the age question leaves "item
    // 8;age/blind;".
    void EnterItem(ItemCode code) override { asked += "item " + std::to_string(code) + ";"; }
    void AskAgeBlind() override { asked += "age/blind;"; }
    void AskPensionParticipant() override { asked += "pension;"; }
    std::string asked;
};

// The report ITAX shows for a household, after computing it.
std::vector<std::string> ReportOf(Household household, const Edition& edition, std::string& asked) {
    Silent questions;
    IncomeTaxResult result;
    const IncomeTaxOutcome outcome = ComputeIncomeTax(edition.parameters, household.store,
                                                      household.entry, questions, false, result);
    // The too-large outcome is appended to the questions, so a run that overflows while the other
    // does not also makes the two strings differ.
    asked = questions.asked + (outcome == IncomeTaxOutcome::kAmountsTooLarge ? "too large" : "");
    // The report takes the edition's title texts, the filing status and a lambda that gives each
    // item's shown amount from this copy's store and entry and the result just computed.
    const TextDocument report =
        ReportDocument({edition.texts.report_title, edition.texts.report_basis},
                       household.entry.FilingStatus, [&](ItemCode code) {
                           return ReportAmount(code, household.store, household.entry, result);
                       });
    return report.lines;
}

// Compares every input item and each entry field of the typed household with the one read back,
// allowing for the two conclusions the computation draws again.
void ExpectSameEntries(const Household& typed, const Household& read) {
    for (const ItemRow& row : Items()) {
        // Only input items are compared; the other items are not what the file is expected to
        // keep.
        if (!IsInput(row)) continue;
        Amount expected = typed.store.Item(row.code);
        // A participant through the Keogh plan is the computation's own
        // conclusion, which it draws again.
        if (row.code == 47 && expected == 2) expected = 0;
        EXPECT_EQ(read.store.Item(row.code), expected) << "item " << row.code;
    }
    const EntryState& t = typed.entry;
    const EntryState& r = read.entry;
    EXPECT_EQ(r.FilingStatus, t.FilingStatus);
    EXPECT_EQ(r.ExemptionCount, t.ExemptionCount);
    EXPECT_EQ(r.AgeBlindCount, t.AgeBlindCount);
    EXPECT_EQ(r.TaxpayerSelfEmployment, t.TaxpayerSelfEmployment);
    EXPECT_EQ(r.SpouseSelfEmployment, t.SpouseSelfEmployment);
    EXPECT_EQ(r.TaxpayerWages, t.TaxpayerWages);
    EXPECT_EQ(r.SpouseWages, t.SpouseWages);
    EXPECT_EQ(r.TaxpayerIra, t.TaxpayerIra);
    EXPECT_EQ(r.SpouseIra, t.SpouseIra);
    EXPECT_EQ(r.SelfEmploymentAsked, t.SelfEmploymentAsked);
    EXPECT_EQ(r.AgeBlindAsked, t.AgeBlindAsked);
    // Other investment income answered with an amount needs no question again.
    EXPECT_EQ(r.InvestmentIncomeAsked, t.InvestmentIncomeAsked && typed.store.Item(45) == 0);
}

// For both editions and 60 seeds, 400 random keys build a household in the module; it is written,
// read back, compared field by field, and both copies must give the same report and ask the same
// questions.
TEST(HouseholdFile, WhatIsTypedComesBackFromTheFileAndComputesAlike) {
    int households = 0;
    int computable = 0;
    for (const int year : {1992, 1991}) {
        const Edition& edition = EditionOf(year);
        for (unsigned seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE("edition " + std::to_string(year) + ", seed " + std::to_string(seed));
            ModuleRun run(edition);
            // The seed makes each key sequence repeatable, so a failure named by SCOPED_TRACE can
            // be run again exactly.
            run.Run(testing::RandomEntryKeys(seed, 400));
            const Household typed = Typed(run.module());
            const std::string text = NewHouseholdFile(typed);
            const Household read = ReadBack(text, edition);
            ExpectSameEntries(typed, read);
            std::string typed_asked;
            std::string read_asked;
            EXPECT_EQ(ReportOf(typed, edition, typed_asked), ReportOf(read, edition, read_asked));
            EXPECT_EQ(typed_asked, read_asked);
            // A bool adds 0 or 1, counting the runs in which the keys reached a filing status.
            households += typed.entry.FilingStatus != FilingStatusCode::kNone;

            // taxplan-calc on the file computes what the module computes,
            // wherever it can compute without asking.
            Household computed = read;
            // computed is a copy so ComputeHousehold can work on it while read stays as the file
            // gave it.
            const Outcome<IncomeTaxResult, RowError> result =
                ComputeHousehold(edition.parameters, computed);
            // A household that ComputeHousehold refuses is left out of the batch comparison only;
            // its entries and report were already compared above.
            if (!result.has_value()) continue;
            std::istringstream in(text);
            std::ostringstream out;
            std::ostringstream errors;
            BatchOptions options;
            options.format = BatchFormat::kReport;
            // The batch run is offered only this one edition; 0 is the exit status of success, and
            // its error stream is shown if it fails.
            EXPECT_EQ(RunBatch(in, out, errors, std::span(&edition, 1), options), 0)
                << errors.str();
            // The expected text is the id line followed by the report made from computed, the copy
            // ComputeHousehold worked on, and its result.
            EXPECT_EQ(out.str(), "id: typed\n" + ReportText(edition, computed, result.value()));
            ++computable;
        }
    }
    // The keys reach real households, not only the empty one.
    EXPECT_GT(households, 40);
    // The two floors keep the test from passing on key sequences that reach little: more than 40
    // of the 120 runs must set a filing status and more than 10 must compute.
    EXPECT_GT(computable, 10);
}

TEST(HouseholdFile, TaxplanCalcOnTheWrittenFileGivesTheReportItaxShows) {
    // The keys walk the module's list to a few entries and type answers there; the assertion
    // below, checking that 48500 became the taxpayer's wages, fails early if the path through the
    // list stops matching the screens.
    const std::string keys = "<Enter>" + testing::ListKeysTo(28) + "<Enter><Space>" +
                             testing::ListKeysTo(30) + "<Enter>3<Enter>" + testing::ListKeysTo(31) +
                             "<Enter>n<Enter>n<Enter>n<Enter>n<Enter>" + testing::ListKeysTo(37) +
                             "<Enter>48500<Enter>31000<Enter>" + testing::ListKeysTo(38) +
                             "<Enter>1250<Enter>";
    for (const int year : {1992, 1991}) {
        SCOPED_TRACE(year);
        const Edition& edition = EditionOf(year);
        ModuleRun run(edition);
        run.Run(keys);
        const Household typed = Typed(run.module());
        ASSERT_EQ(typed.entry.TaxpayerWages, 48500);
        std::string asked;
        const std::vector<std::string> report = ReportOf(typed, edition, asked);
        std::istringstream in(NewHouseholdFile(typed));
        std::ostringstream out;
        std::ostringstream errors;
        BatchOptions options;
        options.format = BatchFormat::kReport;
        // ASSERT stops this edition's run, since the comparison below would be meaningless without
        // the batch output.
        ASSERT_EQ(RunBatch(in, out, errors, std::span(&edition, 1), options), 0) << errors.str();
        // Every line of the report, as taxplan-calc writes text: UTF-8,
        // without trailing blanks, under the household's id.
        std::string expected = "id: typed\n";
        for (int n = 1; n <= 90; ++n) {
            // The screen report is CP437 text and the batch writes UTF-8, so each line is
            // converted first.
            std::string line = Cp437ToUtf8(report[static_cast<std::size_t>(n)]);
            // On an all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the
            // whole line is erased and an empty line is expected.
            line.erase(line.find_last_not_of(' ') + 1);
            expected += line + "\n";
        }
        EXPECT_EQ(out.str().substr(0, expected.size()), expected);
    }
}

// A file of several households, as a spreadsheet saved it.
const std::string kFamilies =
    "\xEF\xBB\xBF"
    "ID;Filing_Status;exemptions;age_blind;8;\"notes\"\r\n"
    "jones;joint;2;0;500;\r\n"
    "\r\n"
    "smith;1;1;0;1250.4;\r\n"
    "\"lee, a\";single;1;1;0;\r\n";

// Opens text as families.csv with the given id, "families" as the default id and the 1992
// parameters; a refusal is recorded as a failure and an empty HouseholdFile returned.
HouseholdFile Opened(const std::string& text, const std::optional<std::string>& id) {
    Outcome<HouseholdFile, std::string> file =
        OpenHouseholdFile(text, "families.csv", id, "families", Edition1992().parameters);
    EXPECT_TRUE(file.has_value()) << (file.has_value() ? "" : file.error());
    return file.has_value() ? file.value() : HouseholdFile{};
}

TEST(HouseholdFile, OneRowOfManyIsWrittenBackAndNothingElse) {
    // The header's "notes" names no column: the refusal says so.
    const std::string families = [] {
        std::string text = kFamilies;
        // Replacing the 8 characters ;"notes" with a bare ; keeps an empty trailing header column,
        // so each row's trailing empty cell still matches the header's width.
        text.replace(text.find(";\"notes\""), 8, ";");
        return text;
    }();
    HouseholdFile file = Opened(families, "smith");
    ASSERT_TRUE(file.row.has_value());
    // The cell 1250.4 reads as 1250.
    EXPECT_EQ(file.household.store.Item(8), 1250);
    Household changed = file.household;
    // A household exactly as opened counts as unchanged, which lets the programs skip writing.
    EXPECT_FALSE(HouseholdChanged(file, changed));
    changed.store.SetItem(8, 2000);
    EXPECT_TRUE(HouseholdChanged(file, changed));
    // Only smith's row is rewritten, with status 1 written back as single and 2000 in column 8;
    // the byte order mark, semicolons, blank line, CRLF endings, quoted id and other rows keep
    // their bytes.
    EXPECT_EQ(SavedHouseholdFile(file, changed),
              "\xEF\xBB\xBF"
              "ID;Filing_Status;exemptions;age_blind;8;\r\n"
              "jones;joint;2;0;500;\r\n"
              "\r\n"
              "smith;single;1;0;2000;\r\n"
              "\"lee, a\";single;1;1;0;\r\n");

    // An amount the header has no column for adds one, at the end of every row.
    changed.store.SetItem(9, 75);
    // Item 9 is written under its readable name dividend_income, after the empty column that the
    // header's trailing ; leaves, and every other row gains an empty cell so all rows keep one
    // width.
    EXPECT_EQ(SavedHouseholdFile(file, changed),
              "\xEF\xBB\xBF"
              "ID;Filing_Status;exemptions;age_blind;8;;dividend_income\r\n"
              "jones;joint;2;0;500;;\r\n"
              "\r\n"
              "smith;single;1;0;2000;;75\r\n"
              "\"lee, a\";single;1;1;0;;\r\n");

    // A new id adds a row at the end.
    HouseholdFile lee = Opened(families, "lee, a");
    EXPECT_EQ(lee.household.entry.AgeBlindCount, 1);
    HouseholdFile added = Opened(families, "brown");
    // An id the file does not hold opens a new household under that id, with no row of its own
    // yet.
    EXPECT_FALSE(added.row.has_value());
    Household brown = added.household;
    EXPECT_EQ(brown.id, "brown");
    brown.entry.FilingStatus = FilingStatusCode::kHeadOfHousehold;
    const std::string saved = SavedHouseholdFile(added, brown);
    // Every earlier byte stays; the new row has head_of_household, empty exemptions and age_blind,
    // 0 under column 8 and an empty trailing cell.
    EXPECT_EQ(saved.substr(0, families.size()), families);
    EXPECT_EQ(saved.substr(families.size()), "brown;head_of_household;;;0;\r\n");
}

TEST(HouseholdFile, ANewFileNamesEveryColumnByItsReadableName) {
    Household empty;
    empty.id = "new";
    // Only the first line is checked: a new file is separated by commas and names each column by
    // its readable name, not by an item code.
    const std::string text = NewHouseholdFile(empty);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "id,filing_status,exemptions,age_blind,self_employment_taxpayer,"
              "self_employment_spouse,wages_taxpayer,wages_spouse,taxable_interest_income,"
              "dividend_income,taxable_state_tax_refunds,long_term_capital_gain,"
              "short_term_capital_gain,net_ordinary_gain,taxable_ira_pension_distributions,"
              "social_security_benefits,rental_loss,other_business_income,other_taxable_income,"
              "reimbursed_employee_expenses,ira_taxpayer,ira_spouse,self_employed_health_insurance,"
              "keogh_sep_deductions,early_withdrawal_penalty,alimony_paid,medical_insurance,"
              "other_medical_expenses,state_local_taxes,home_mortgage_interest,investment_interest,"
              "charitable_contributions,casualty_losses,moving_expenses,"
              "unreimbursed_employee_expenses,miscellaneous_investment_expenses,"
              "miscellaneous_other_deductions,miscellaneous_deductions_without_floor,"
              "retirement_plan_penalty_tax,tax_credits_recaptured,general_business_credits,"
              "miscellaneous_tax_credits,prior_year_minimum_tax_credit,income_tax_withheld,"
              "estimated_tax_payments,minimum_tax_adjustments,private_activity_bond_interest,"
              "other_net_investment_income,tax_exempt_interest,pension_participant");
}

// Each case must be refused, and the start of its message must name the file and, where it can,
// the line and column.
TEST(HouseholdFile, AFileItCannotUseIsRefusedWithItsLineAndColumn) {
    const struct {
        std::string text;
        std::optional<std::string> id;
        std::string message;
    } cases[] = {
        {kFamilies, "smith", "families.csv: line 1, column notes: unknown column"},
        {"id,filing_status,exemptions,age_blind\na,single,1,0\nb,joint,2,0\n", std::nullopt,
         "families.csv holds 2 households: pick one with --id ID, ID being its id column"},
        {"id,filing_status,exemptions,age_blind\na,single,0,0\n", std::nullopt,
         "families.csv: line 2, column exemptions: at least 1 exemption is needed"},
        {"id,filing_status,exemptions,age_blind\na,single,1,0\na,joint,2,0\n", "a",
         "families.csv holds 2 households with the id a: give each its own id"},
        {"id,filing_status\n\"a,single\n", std::nullopt, "families.csv: line 2: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Outcome<HouseholdFile, std::string> file =
            OpenHouseholdFile(c.text, "families.csv", c.id, "families", Edition1992().parameters);
        ASSERT_FALSE(file.has_value());
        // Comparing a prefix allows each message to go on with more detail after the part that is
        // checked.
        EXPECT_EQ(file.error().substr(0, c.message.size()), c.message);
    }
}

TEST(HouseholdFile, AnEmptyFileIsANewHousehold) {
    // An empty text and a text of blank lines alone both open as a new household under the default
    // id.
    for (const std::string text : {"", "\n\r\n"}) {
        HouseholdFile file = Opened(text, std::nullopt);
        EXPECT_EQ(file.household.id, "families");
        Household household = file.household;
        EXPECT_FALSE(HouseholdChanged(file, household));
        household.entry.FilingStatus = FilingStatusCode::kSingle;
        EXPECT_TRUE(HouseholdChanged(file, household));
        const std::string saved = SavedHouseholdFile(file, household);
        // Saving produces a new comma-separated file with readable names, and its row gives
        // families with single and empty exemptions and age_blind.
        EXPECT_EQ(saved.substr(0, 32), "id,filing_status,exemptions,age_");
        EXPECT_NE(saved.find("\nfamilies,single,,,"), std::string::npos) << saved;
    }
}

}  // namespace
}  // namespace taxplan
