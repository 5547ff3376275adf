// CTAX: the corporate schedule step by step, and the command's dialogue.

#include "engine/corporate_tax.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::BeepEvent;
using testing::ModuleRun;
using testing::WithoutDispatchBeeps;

// One row of the schedule table: an income, the answer to the personal service question, and the
// whole-dollar tax that CorporateIncomeTax must return for them.
struct ScheduleCase {
    Amount income;
    bool personal_service;
    Amount tax;
};

// The schedule is the same law in both editions.
TEST(CorporateSchedule, EachLineOnBothSidesOfItsThreshold) {
    // Each income sits just below, on or just above a bracket edge. For example, 50,006 gives
    // 7,500 + 6 × 0.25 = 7,501.5, which goes to the even 7,502, and 100,010 gives 22,250 + 10 ×
    // 0.39 = 22,253.9, which rounds to 22,254. The largest int expects 730,144,448 rather than the
    // exact 34% of 730,144,439.98, so that row fixes the arithmetic's own rounding at the top of
    // the range.
    const ScheduleCase cases[] = {
        // No tax without a positive income, whatever the answer.
        {-20000, false, 0},
        {0, false, 0},
        {-5, true, 0},
        // 15%: 0.15 held in single precision is a hair above, so 4.5 rounds up.
        {1, false, 0},
        {30, false, 5},
        {50000, false, 7500},
        // 25%: an exact half goes to the even dollar.
        {50001, false, 7500},
        {50002, false, 7500},
        {50006, false, 7502},
        {75000, false, 13750},
        // 34%.
        {75001, false, 13750},
        {75010, false, 13753},
        {100000, false, 22250},
        // 39% up to the flat 34% from 335,000 on, which continues it.
        {100001, false, 22250},
        {100010, false, 22254},
        {334999, false, 113900},
        {335000, false, 113900},
        {335001, false, 113900},
        {1000000, false, 340000},
        {2147483647, false, 730144448},
        // Personal service corporations: a flat 34%.
        {30, true, 10},
        {100000, true, 34000},
        {2147483647, true, 730144448},
    };
    // The same table runs against both editions' parameters. SCOPED_TRACE tags a failure with the
    // year whose parameters gave it.
    for (const int year : {1992, 1991}) {
        SCOPED_TRACE(year);
        const TaxYearParameters& law = year == 1992 ? Parameters1992() : Parameters1991();
        for (const ScheduleCase& c : cases) {
            // The streamed message names the income and the personal service flag, so a failing
            // row can be found in the table.
            EXPECT_EQ(CorporateIncomeTax(law, c.income, c.personal_service), c.tax)
                << "income " << c.income << (c.personal_service ? " (personal service)" : "");
        }
    }
}

// The menu bar rests on CTAX (item 3) and the dialog window is gone.
void ExpectBackOnTheMenu(const ModuleRun& run) {
    // The highlight must cover exactly the 32 columns of the item text, from column 6 to column
    // 37, no more and no fewer.
    EXPECT_TEXT(run, 11, 6, " CTAX Corporate income tax calc.");
    for (int column = 6; column <= 37; ++column) EXPECT_COLOURS(run, 11, column, Colour::kMenuBar);
    // The dialog title is checked against 19 blanks, the length of "INPUT/DIALOG WINDOW", to show
    // the window was wiped rather than left behind.
    EXPECT_TEXT(run, 7, 44, "                   ");
    // The result line must be blank and back in the plain background colour, not the dialog colour
    // it was drawn in.
    EXPECT_TEXT(run, 13, 41, std::string(30, ' '));
    EXPECT_COLOURS(run, 13, 41, Colour::kPlainBackground);
}

// The tax is followed by a single blank, so a longer figure left over from an earlier draw would
// make this check fail.
void ExpectResult(const ModuleRun& run, const std::string& tax) {
    EXPECT_TEXT(run, 11, 39, "    FEDERAL CORPORATION     ");
    EXPECT_TEXT(run, 13, 41, "INCOME TAX IS: " + tax + " ");
    EXPECT_TEXT(run, 16, 39, " (Press any key to continue) ");
    EXPECT_COLOURS(run, 13, 41, Colour::kDialogText);
}

TEST(CorporateTaxCommand, AsksForTheIncomeUnderItsNote) {
    ModuleRun run;
    // Run returns true only when the program has ended. False means the keys ran out while the
    // module still waits, which leaves the screen as the test expects to find it.
    ASSERT_FALSE(run.Run("c <Enter>"));
    EXPECT_TEXT(run, 7, 44, "INPUT/DIALOG WINDOW");
    EXPECT_TEXT(run, 11, 39, "ENTER CORP'S TAXABLE INCOME:");
    EXPECT_TEXT(run, 16, 39, "(May be positive or negative)");
    // The pointer sits at column 49, and the eight blanks after it are the empty income field at
    // columns 50 to 57.
    EXPECT_TEXT(run, 13, 49, "\x10        ");
    EXPECT_COLOURS(run, 16, 39, Colour::kDialogText);
    EXPECT_TEXT(run, 25, 26, " Press <ESC> to exit to Menu ");
}

TEST(CorporateTaxCommand, EscLeavesWithNothingShown) {
    ModuleRun run;
    // The typed digits are thrown away: Esc ends the command before any tax is worked out.
    ASSERT_FALSE(run.Run("c <Enter> 12 <Esc>"));
    ExpectBackOnTheMenu(run);
    // WithoutDispatchBeeps drops the beeps of menu dispatch, so an empty list means the command
    // itself made no sound.
    EXPECT_TRUE(WithoutDispatchBeeps(run.Beeps()).empty());
}

TEST(CorporateTaxCommand, PositiveIncomeAsksThePersonalServiceQuestionWithoutTheEscNote) {
    ModuleRun run;
    ASSERT_FALSE(run.Run("c <Enter> 100000 <Enter>"));
    EXPECT_TEXT(run, 11, 40, "Is corporation a `personal");
    EXPECT_TEXT(run, 12, 40, "service corporation' subject");
    EXPECT_TEXT(run, 13, 40, "to flat 34% tax rate?");
    EXPECT_TEXT(run, 15, 49, "[Y or N]");
    // The income prompt is gone, and so is the Esc note, since Esc does not
    // leave the question.
    EXPECT_TEXT(run, 16, 39, std::string(29, ' '));
    // All 50 columns of row 25 are checked, wider than the note itself, together with the colour
    // the note is erased to.
    EXPECT_TEXT(run, 25, 26, std::string(50, ' '));
    for (int column = 26; column <= 75; ++column) {
        EXPECT_COLOURS(run, 25, column, Colour::kEscNoteErased);
    }
}

TEST(CorporateTaxCommand, ShowsTheTaxInItsBoxThenReturnsWithTheBarOnCtax) {
    struct Case {
        const char* keys;
        const char* tax;
    };
    // Each key sequence ends at the result box. The expected figures are the rows of the schedule
    // table, shown with thousands commas and a dollar sign.
    const Case cases[] = {
        {"100000 <Enter> n <Enter>", "$22,250"},
        {"100000 <Enter> y <Enter>", "$34,000"},
        {"30 <Enter> N <Enter>", "$5"},
        {"334999 <Enter> N <Enter>", "$113,900"},
        // Refused answers keep the question on the screen.
        {"50000 <Enter> x <Enter> <Esc> n <Enter>", "$7,500"},
        // A thousands comma ends the number: 1,000,000 is 1.
        {"1,000,000 <Enter> n <Enter>", "$0"},
    };
    // Each case runs twice from a fresh ModuleRun, because a run replays its keys from the start.
    // The first run stops at the result box, and the second adds a Space to leave it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ModuleRun shown;
        ASSERT_FALSE(shown.Run(std::string("c <Enter> ") + c.keys));
        ExpectResult(shown, c.tax);
        ModuleRun after;
        ASSERT_FALSE(after.Run(std::string("c <Enter> ") + c.keys + " <Space>"));
        ExpectBackOnTheMenu(after);
    }
}

TEST(CorporateTaxCommand, NoIncomeShowsNoTaxWithoutTheQuestion) {
    // "$500" reads as 0, since the dollar sign ends the number before it begins. So all three
    // incomes count as no income.
    for (const char* income : {"-20000", "0", "$500"}) {
        SCOPED_TRACE(income);
        ModuleRun run;
        ASSERT_FALSE(run.Run(std::string("c <Enter> ") + income + " <Enter>"));
        ExpectResult(run, "$0");
        // The Esc note is still shown because the question that erases it is never asked.
        EXPECT_TEXT(run, 25, 26, " Press <ESC> to exit to Menu ");
        EXPECT_TRUE(WithoutDispatchBeeps(run.Beeps()).empty());
    }
}

TEST(CorporateTaxCommand, AnIncomeNoAmountHoldsIsRefusedAndAskedAgain) {
    ModuleRun refused;
    // 9E99 is beyond what an amount holds. The command beeps once and shows the income prompt
    // again, with its field empty.
    ASSERT_FALSE(refused.Run("c <Enter> 9E99 <Enter>"));
    EXPECT_EQ(WithoutDispatchBeeps(refused.Beeps()),
              (std::vector<ScriptConsole::Event>{BeepEvent(Beep::kAmountOutOfRange)}));
    EXPECT_TEXT(refused, 11, 39, "ENTER CORP'S TAXABLE INCOME:");
    EXPECT_TEXT(refused, 13, 49, "\x10        ");

    // A number too large on either side is refused in the same way. The income of 30 typed next is
    // then taxed normally, giving $5.
    for (const char* income : {"-9E99", "3E9"}) {
        SCOPED_TRACE(income);
        ModuleRun run;
        ASSERT_FALSE(run.Run(std::string("c <Enter> ") + income + " <Enter> 30 <Enter> n <Enter>"));
        EXPECT_EQ(WithoutDispatchBeeps(run.Beeps()),
                  (std::vector<ScriptConsole::Event>{BeepEvent(Beep::kAmountOutOfRange)}));
        ExpectResult(run, "$5");
    }
}

TEST(CorporateTaxCommand, TheSameInTheEarlierEdition) {
    // With the 1991 parameters, an income of 335,000 still gives 113,900, the same as the 1992
    // schedule row for that income.
    ModuleRun run(Edition1991());
    ASSERT_FALSE(run.Run("c <Enter> 335000 <Enter> n <Enter>"));
    ExpectResult(run, "$113,900");
}

}  // namespace
}  // namespace taxplan
