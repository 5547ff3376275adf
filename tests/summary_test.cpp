// F3 in the ENTR list: whole households computed on the screen, the
// one-screen summary, the questions asked on the way and the refusal of
// amounts too large to compute.
#include "entr/summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entr/entry_list.h"
#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::BeepEvent;
using testing::ListKeysTo;
using testing::ModuleRun;

// Lines of the ENTR list.
constexpr int kSingleLine = 26;
constexpr int kExemptionsLine = 30;
constexpr int kWagesLine = 37;
constexpr int kInterestLine = 38;
constexpr int kRentalLine = 46;
constexpr int kBusinessLine = 47;
constexpr int kHealthInsuranceLine = 55;
constexpr int kWithheldLine = 95;

const std::string kOpen = "<Enter>";
std::string Pick(int line) {
    return ListKeysTo(line) + "<Enter>";
}
// Looks up item code 21 in the list built by a fresh DirectModule instead of using a fixed number,
// so the line follows wherever the list places that item.
int KeoghLine() {
    return FindLineByCode(testing::DirectModule().module(), 21);
}
int IraLine() {
    return FindLineByCode(testing::DirectModule().module(), 19);
}
// A Single return with one exemption.
const std::string kSingleOneExemption =
    kOpen + Pick(kSingleLine) + "<Space>" + Pick(kExemptionsLine) + "1<Enter>";
// F3, and no to both age and blindness questions.
const std::string kComputeF3 = "<F3>n<Enter>n<Enter>";

// Builds the 42 characters an item line shows from column 33: the label padded or cut to 28, then
// the value right-aligned in 14. The withholding label is exactly 28 characters, so "4,000" gets
// nine blanks before it. Values must be at most 14 characters.
std::string ItemRow(std::string label, const std::string& value) {
    label.resize(28, ' ');
    return label + std::string(14 - value.size(), ' ') + value;
}

// Rows 10 to 19 of the summary, columns 35 to 70: labels and 13-character fields.
std::vector<std::string> SummaryRows(const ModuleRun& run) {
    std::vector<std::string> rows;
    // Each row is 36 characters from column 35, so the ten rows run from TOTAL INCOME to NET TAX
    // LIABILITY with the whole right-aligned figures.
    for (int row = 10; row <= 19; ++row) rows.push_back(run.Text(row, 35, 36));
    return rows;
}

// Notes the label of every amount prompt as it waits for the amount.
void NotePrompts(ModuleRun& run, std::vector<std::string>& labels) {
    // The callback runs at every wait for a key during Run and fills the caller's vector through a
    // reference, so that vector must stay alive while the run goes on.
    run.console().on_wait = [&labels](const Screen& screen) {
        if (screen.Text(9, 39, 27) != "ENTER AMOUNT FOR THIS ITEM:") return;
        // The label is 28 characters wide on row 10 from column 40, and its trailing blanks are
        // dropped before comparing.
        std::string label = screen.Text(10, 40, 28);
        while (!label.empty() && label.back() == ' ') label.pop_back();
        // A prompt can be seen at several waits while its amount is typed, so only a change of
        // label is recorded. A label asked again after a different one is recorded again.
        if (labels.empty() || labels.back() != label) labels.push_back(label);
    };
}

// Wages of 35,900 and a rental loss rewritten from 30,000 to 25,000 give 10,900. Less 3,600 of
// deductions and 2,300 for the one exemption, that leaves 5,000 taxable, taxed 750.
TEST(TaxSummary, ShowsTheComputationCellForCell) {
    ModuleRun run;
    run.Run(kSingleOneExemption + Pick(kWagesLine) + "35900<Enter>" + Pick(kRentalLine) +
            "-30000<Enter>" + Pick(kWithheldLine) + "4000<Enter>" + kComputeF3);
    EXPECT_TEXT(run, 8, 42, "1992 INCOME TAX SUMMARY:");
    EXPECT_TEXT(run, 9, 35, std::string(36, '\xCD'));
    EXPECT_EQ(SummaryRows(run), (std::vector<std::string>{
                                    "TOTAL INCOME:                 10,900",
                                    "   LESS:  ADJUSTMENTS:             0",
                                    "ADJUSTED GROSS INCOME:        10,900",
                                    "   LESS:  DEDUCTIONS:         -3,600",
                                    "   LESS:  EXEMPTIONS:         -2,300",
                                    "TAXABLE INCOME:                5,000",
                                    "REGULAR TAX LIABILITY:           750",
                                    "   LESS:  TAX CREDITS:             0",
                                    "   PLUS: OTHER TAXES:              0",
                                    "NET TAX LIABILITY:               750",
                                }));
    // The summary is black on white.
    EXPECT_COLOURS(run, 8, 42, Colour::kDialogText);
    EXPECT_COLOURS(run, 19, 70, Colour::kDialogText);
    // Item 121 ends as the net tax liability less the withholding: 750 - 4,000 = -3,250.
    EXPECT_EQ(run.module().store.Item(121), -3250);
}

TEST(TaxSummary, TheListComesBackWithTheRewrittenCells) {
    ModuleRun run;
    run.Run(kSingleOneExemption + Pick(kWagesLine) + "35900<Enter>" + Pick(kRentalLine) +
            "-30000<Enter>" + Pick(kWithheldLine) + "4000<Enter>" + kComputeF3 + "<Space>");
    // The window is where F3 was pressed; withholding shows without its new sign.
    EXPECT_TEXT(run, 19, 32, "\x10" + ItemRow("Income Tax Withheld for 1992", "4,000"));
    EXPECT_TEXT(run, 25, 1, " F3-COMPUTE TAX");
    EXPECT_EQ(run.module().store.Item(119), -4000);

    // A second run without withholding moves to the rental line after F3. It shows the entered
    // loss of 30,000 rewritten to the 25,000 that made the total income 10,900.
    ModuleRun moved;
    moved.Run(kSingleOneExemption + Pick(kWagesLine) + "35900<Enter>" + Pick(kRentalLine) +
              "-30000<Enter>" + kComputeF3 + "<Space>" + ListKeysTo(kRentalLine));
    EXPECT_TEXT(moved, 19, 33, ItemRow("Net `Active' Rental Loss", "-25,000"));
}

// 50,000 less adjustments of 2,475 gives 47,525, and less 5,900 of deductions and exemptions gives
// 41,625. The 950 of other taxes added to the tax of 8,867 makes 9,817.
TEST(TaxSummary, AsksForTheMedicalInsuranceInTheMiddleOfTheComputation) {
    ModuleRun run;
    std::vector<std::string> prompts;
    NotePrompts(run, prompts);
    // After the 3,000 of health insurance, a second prompt asks for self-employment income,
    // answered with 10,000. The 8,000 after F3 answers the medical insurance prompt and ends up in
    // item 24.
    run.Run(kSingleOneExemption + Pick(kWagesLine) + "50000<Enter>" + Pick(kHealthInsuranceLine) +
            "3000<Enter>" + "10000<Enter>" + kComputeF3 + "8000<Enter>");
    EXPECT_EQ(prompts, (std::vector<std::string>{
                           "Number of Pers. Exemptions", "Wages or Salary Income",
                           "Self-Employed Health Insur.", "Self-Employment Income (Net)",
                           "Medical Insurance (Total)"}));
    EXPECT_EQ(SummaryRows(run), (std::vector<std::string>{
                                    "TOTAL INCOME:                 50,000",
                                    "   LESS:  ADJUSTMENTS:        -2,475",
                                    "ADJUSTED GROSS INCOME:        47,525",
                                    "   LESS:  DEDUCTIONS:         -3,600",
                                    "   LESS:  EXEMPTIONS:         -2,300",
                                    "TAXABLE INCOME:               41,625",
                                    "REGULAR TAX LIABILITY:         8,867",
                                    "   LESS:  TAX CREDITS:             0",
                                    "   PLUS: OTHER TAXES:            950",
                                    "NET TAX LIABILITY:             9,817",
                                }));
    EXPECT_EQ(run.module().store.Item(24), 8000);
}

// The first line of text of every yes/no question asked, without blanks around it.
void NoteQuestions(ModuleRun& run, std::vector<std::string>& questions) {
    run.console().on_wait = [&questions](const Screen& screen) {
        if (screen.Text(15, 49, 8) != "[Y or N]") return;
        // The question lies in rows 11 to 13, 35 characters from column 40. Only the first row
        // that isn't blank is taken.
        for (int row = 11; row <= 13; ++row) {
            std::string line = screen.Text(row, 40, 35);
            const std::size_t first = line.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            // This is the length from the first to the last non-blank character. For "  Is the
            // Taxpayer blind?  " first is 2 and the last non-blank is at 23, so 23 + 1 - 2 = 22
            // characters are kept.
            line = line.substr(first, line.find_last_not_of(' ') + 1 - first);
            if (questions.empty() || questions.back() != line) questions.push_back(line);
            return;
        }
    };
}

TEST(TaxSummary, AKeoghDeductionAnswersThePensionQuestion) {
    // Any Keogh deduction, a dollar included, makes the taxpayer an active
    // participant: F3 asks nothing about a pension plan, also when it has
    // just asked for the medical insurance total, and the IRA deduction is
    // phased out as a participant's.
    const std::string keogh_line = Pick(KeoghLine());
    struct Case {
        const char* name;
        std::string keys;
        std::vector<std::string> rows;
    };
    // In the first case the one-dollar Keogh deduction is the whole adjustment: 40,000 - 1 =
    // 39,999, and less 5,900 leaves 34,099. The 2,000 of IRA adds nothing.
    const Case cases[] = {
        {"a Keogh deduction of one dollar",
         kSingleOneExemption + Pick(kWagesLine) + "40000<Enter>" + keogh_line + "1<Enter>0<Enter>" +
             Pick(IraLine()) + "2000<Enter>" + kComputeF3,
         {
             "TOTAL INCOME:                 40,000",
             "   LESS:  ADJUSTMENTS:            -1",
             "ADJUSTED GROSS INCOME:        39,999",
             "   LESS:  DEDUCTIONS:         -3,600",
             "   LESS:  EXEMPTIONS:         -2,300",
             "TAXABLE INCOME:               34,099",
             "REGULAR TAX LIABILITY:         6,759",
             "   LESS:  TAX CREDITS:             0",
             "   PLUS: OTHER TAXES:              0",
             "NET TAX LIABILITY:             6,759",
         }},
        {"after the medical insurance total is left at 0",
         kSingleOneExemption + Pick(kBusinessLine) + "40000<Enter>40000<Enter>" + keogh_line +
             "1000<Enter>" + Pick(kHealthInsuranceLine) + "800<Enter>" + Pick(IraLine()) +
             "2000<Enter>" + kComputeF3 + "0<Enter>",
         // Keogh 1,000, the whole 800 of health insurance and half of the
         // self-employment tax of 5,652; IRA income 35,374 leaves no IRA
         // deduction to a participant.
         {
             "TOTAL INCOME:                 40,000",
             "   LESS:  ADJUSTMENTS:        -4,626",
             "ADJUSTED GROSS INCOME:        35,374",
             "   LESS:  DEDUCTIONS:         -3,600",
             "   LESS:  EXEMPTIONS:         -2,300",
             "TAXABLE INCOME:               29,474",
             "REGULAR TAX LIABILITY:         5,464",
             "   LESS:  TAX CREDITS:             0",
             "   PLUS: OTHER TAXES:          5,652",
             "NET TAX LIABILITY:            11,116",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRun run;
        std::vector<std::string> questions;
        NoteQuestions(run, questions);
        run.Run(c.keys);
        // Exactly these two questions, in this order, means that no pension question came between
        // or after them.
        EXPECT_EQ(questions, (std::vector<std::string>{"Is the Taxpayer 65 or older?",
                                                       "Is the Taxpayer blind?"}));
        EXPECT_TEXT(run, 8, 42, "1992 INCOME TAX SUMMARY:");
        EXPECT_EQ(SummaryRows(run), c.rows);
    }
}

// Row 19, columns 32 to 74, held the list pointer line before F3. At the first yes/no question it
// must be all blanks; later questions are not checked.
TEST(TaxSummary, TheAgeQuestionsStartOnAClearedDialogArea) {
    ModuleRun run;
    std::vector<std::string> pointer_rows;  // row 19 at each yes/no question
    run.console().on_wait = [&pointer_rows](const Screen& screen) {
        if (screen.Text(15, 49, 8) == "[Y or N]") pointer_rows.push_back(screen.Text(19, 32, 43));
    };
    run.Run(kSingleOneExemption + Pick(kWagesLine) + "35900<Enter>" + kComputeF3);
    ASSERT_FALSE(pointer_rows.empty());
    EXPECT_EQ(pointer_rows.front(), std::string(43, ' '));
    EXPECT_TEXT(run, 8, 42, "1992 INCOME TAX SUMMARY:");
}

// The 1991 deductions of 3,400 and exemption of 2,150 leave 35,900 - 5,550 = 30,350 taxable from
// the same entries.
TEST(TaxSummary, TitleAndFiguresOfThe1991Edition) {
    ModuleRun run(Edition1991());
    run.Run(kSingleOneExemption + Pick(kWagesLine) + "35900<Enter>" + kComputeF3);
    EXPECT_TEXT(run, 8, 42, "1991 INCOME TAX SUMMARY:");
    const std::vector<std::string> rows = SummaryRows(run);
    EXPECT_EQ(rows[3], "   LESS:  DEDUCTIONS:         -3,400");
    EXPECT_EQ(rows[4], "   LESS:  EXEMPTIONS:         -2,150");
    EXPECT_EQ(rows[5], "TAXABLE INCOME:               30,350");
    EXPECT_EQ(rows[6], "REGULAR TAX LIABILITY:         5,853");
}

// "-2,000,000,000" is 14 characters against a 13-character field. With its percent sign, the
// figure runs to column 72, two columns past the usual right edge.
TEST(TaxSummary, FiguresTooWideForTheFieldCarryAPercentSign) {
    ModuleRun run;
    run.Run(kSingleOneExemption + Pick(kBusinessLine) + "-2E9<Enter>" + "0<Enter>" + kComputeF3);
    EXPECT_TEXT(run, 10, 35, "TOTAL INCOME:          %-2,000,000,000");
    // Taxable income is rounded from a single-precision real.
    EXPECT_TEXT(run, 15, 35, "TAXABLE INCOME:        %-2,000,005,888");
    EXPECT_TEXT(run, 19, 35, "NET TAX LIABILITY:                 0");
}

// Wages and interest of 2,000,000,000 each make F3 show the refusal and a 400 Hz beep of 5 ticks
// instead of the summary.
TEST(TaxSummary, AmountsTooLargeAreRefusedAndNothingChanges) {
    const std::string entered = kSingleOneExemption + Pick(kWagesLine) + "2E9<Enter>" +
                                Pick(kInterestLine) + "2E9<Enter>" + Pick(kRentalLine) +
                                "-30000<Enter>" + Pick(kWithheldLine) + "4000<Enter>";
    {
        ModuleRun run;
        run.Run(entered + kComputeF3);
        EXPECT_TEXT(run, 13, 45, "AMOUNTS TOO LARGE");
        EXPECT_TEXT(run, 15, 49, "TO COMPUTE");
        EXPECT_TEXT(run, 8, 42, std::string(24, ' '));  // no summary
        ASSERT_FALSE(run.Beeps().empty());
        EXPECT_EQ(run.Beeps().back(), BeepEvent({400, 5}));
    }
    {
        // After Space every cell is as entered: withholding stays 4,000, the rental loss stays
        // 30,000 and items 101 and 121 stay 0. A completed F3 turns these into -4,000 and -25,000.
        ModuleRun run;
        run.Run(entered + kComputeF3 + "<Space>");
        EXPECT_TEXT(run, 19, 32, "\x10" + ItemRow("Income Tax Withheld for 1992", "4,000"));
        const ItemStore& store = run.module().store;
        EXPECT_EQ(store.Item(119), 4000);
        EXPECT_EQ(store.Item(15), -30000);
        EXPECT_EQ(store.Item(101), 0);
        EXPECT_EQ(store.Item(121), 0);

        // The user lowers the interest and computes again.
        ModuleRun again;
        // With the interest back at 0, the same F3 completes and rewrites the withholding and the
        // rental loss.
        again.Run(entered + kComputeF3 + "<Space>" + Pick(kInterestLine) + "0<Enter>" + "<F3>");
        EXPECT_TEXT(again, 10, 35, "TOTAL INCOME:          2,000,000,000");
        EXPECT_EQ(again.module().store.Item(119), -4000);
        EXPECT_EQ(again.module().store.Item(15), -25000);
    }
}

// Esc leaves the list, i and Enter choose ITAX, and the two n answer the age and blindness
// questions. The two entered amounts stay in items 7 and 8, and item 101 stays 0.
TEST(TaxSummary, AmountsTooLargeUnderItaxShowNoReportAndKeepTheEntries) {
    // The same refusal when ITAX computes: no report, back at the menu on ITAX.
    const std::string entered = kSingleOneExemption + Pick(kWagesLine) + "2E9<Enter>" +
                                Pick(kInterestLine) + "2E9<Enter>" + "<Esc>";
    ModuleRun run;
    run.Run(entered + "i<Enter>n<Enter>n<Enter>");
    EXPECT_TEXT(run, 13, 45, "AMOUNTS TOO LARGE");
    EXPECT_TEXT(run, 15, 49, "TO COMPUTE");
    ASSERT_FALSE(run.Beeps().empty());
    EXPECT_EQ(run.Beeps().back(), BeepEvent({400, 5}));
    EXPECT_EQ(run.module().store.Item(7), 2000000000);
    EXPECT_EQ(run.module().store.Item(8), 2000000000);
    EXPECT_EQ(run.module().store.Item(101), 0);
}

}  // namespace
}  // namespace taxplan
