// The detailed report of ITAX: its lines and values, the viewer's frame and
// page, how keys move it, the refusals, and the way back to the menu.

#include "itax/report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "list/text_viewer.h"
#include "module/frame.h"
#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::BeepEvent;
using testing::DirectModule;
using testing::ListKeysTo;
using testing::ModuleRun;
using testing::WithoutDispatchBeeps;
using Event = ScriptConsole::Event;

// The beeps the viewer gives when a move would pass the first or the last line. The viewer tests
// compare the whole list of beeps, so an extra or a missing beep fails a case.
const Event kTopBeep = BeepEvent({450, 2});
const Event kBottomBeep = BeepEvent({550, 3});
// A blank body line. Report body lines are 71 characters wide, the same width as the viewer's page
// text from column 5 to column 75.
const std::string kBlankLine(71, ' ');

// resize both cuts and pads, so the result is always exactly `width` characters. For example,
// Padded("ab", 4) gives "ab  ", and a 30-character label passed with width 28 loses its last two
// characters.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// A report body line of an item: its label and its value right-aligned in 13.
std::string ItemLine(const std::string& label, const std::string& value) {
    // The line is 15 blanks, the label cut or padded to 28, the value right-aligned in 13, then 15
    // blanks: 71 in all. For "70,000" the value gets 7 leading blanks. A value of exactly 13
    // characters, such as "4,000,000,000", gets none.
    return std::string(15, ' ') + Padded(label, 28) + std::string(13 - value.size(), ' ') + value +
           std::string(15, ' ');
}

// A report body line of a text entry: its first 28 characters.
std::string TextLine(const std::string& text) {
    // substr keeps at most 28 characters, so the text starts at the sixteenth character of the
    // line. The rest of the 71 is blank.
    return Padded(std::string(15, ' ') + text.substr(0, 28), 71);
}

// A module set up for ITAX with a filing status and exemptions entered, and
// the age and blindness questions already answered, so that the computation
// has nothing to ask.
struct ReportModule : DirectModule {
    explicit ReportModule(const Edition& edition = Edition1992(),
                          FilingStatusCode status = FilingStatusCode::kSingle)
        : DirectModule(edition) {
        // The setup sets only fields that the refusal tests show are checked before a report is
        // built, with all item cells left at zero.
        Module& m = module();
        m.menu.CurrentCommand = Command::kItax;
        m.entry.FilingStatus = status;
        m.entry.ExemptionCount = 1;
        // Item 4 holds the exemption dollars: the edition's amount for the one exemption counted
        // above.
        m.store.SetItem(4, edition.parameters.ExemptionAmount);
        m.entry.AgeBlindAsked = true;
    }
};

// An expected report body line: the list buffer line number, the item cell code, and the label and
// value text that ItemLine lays out.
struct ReportItem {
    int line;
    int code;
    const char* label;
    const char* value;
};

// Every item the report lists, in its order, on its line. The cells hold
// the code in thousands plus the code (withholding and payments negative,
// as the computation leaves them); the wages line shows both spouses' wages,
// and six input items show what the last computation allowed rather than
// what was entered.
const ReportItem kReportItems[] = {
    {10, 7, "Wages or Salary Income", "70,000"},
    {11, 8, "Taxable Interest Income", "8,008"},
    {12, 9, "Dividend Income", "9,009"},
    {13, 10, "Taxable State Tax Refunds", "10,010"},
    {14, 96, "Net Capital Gain (Loss)", "96,096"},
    {15, 12, "Net Ordinary Gain (Loss)", "12,012"},
    {16, 13, "Taxable IRA/Pension Distrib.", "13,013"},
    {17, 14, "Social Security Benefits", "4,140"},
    {18, 15, "Net `Active' Rental Loss", "-1,500"},
    {19, 16, "Other Business Income / Loss", "16,016"},
    {20, 17, "Other Taxable Income", "17,017"},
    {22, 101, "TOTAL INCOME:", "101,101"},
    {26, 18, "Reimbursed Employee Expenses", "18,018"},
    {27, 19, "IRA Contributions", "19,019"},
    {28, 20, "Self-Employed Health Insur.", "2,000"},
    {29, 21, "Keogh and/or SEP Deductions", "21,021"},
    {30, 22, "Penalty on Early Withdrawal", "22,022"},
    {31, 23, "Alimony Paid By Taxpayer", "23,023"},
    {32, 48, "One-half of Self-Employ. Tax", "48,048"},
    {34, 102, "     TOTAL ADJUSTMENTS:", "102,102"},
    {36, 103, "     ADJUSTED GROSS INCOME:", "103,103"},
    {40, 24, "Medical Insurance (Total)", "24,024"},
    {41, 25, "Other Medical--Net of Reimb.", "25,025"},
    {42, 118, "  Less: Self-Emp. Health Ins", "118,118"},
    {43, 104, "  Less:  7.5% of AGI:", "104,104"},
    {44, 105, "Medical Expense Deduction", "105,105"},
    {45, 26, "Deductible State/Local Taxes", "26,026"},
    {46, 27, "Home Mortgage Interest Exp.", "27,027"},
    {47, 28, "Investment Interest Expense", "2,800"},
    {48, 30, "Charitable Contributions", "3,000"},
    {49, 31, "Casualty Losses (Net)", "310"},
    {50, 32, "Moving Expenses", "32,032"},
    {51, 33, "Unreimbursed Employee Exp.", "33,033"},
    {52, 34, "Miscellaneous Invest. Exp.", "34,034"},
    {53, 35, "Miscellaneous Other Deduct.", "35,035"},
    {54, 106, "  Less:  2% of AGI:", "106,106"},
    {55, 107, "Misc. Item. Ded. (Net of 2%)", "107,107"},
    {56, 36, "Misc. Ded. (Not Subj. to 2%)", "36,036"},
    {58, 108, "     TOTAL ITEMIZED DED.:", "108,108"},
    {59, 100, "     ADD BACK:  PHASE-OUT", "100,100"},
    {60, 99, "     NET ITEMIZED DEDUCTIONS", "99,099"},
    {61, 109, "     (OR STANDARD DEDUCTION)", "109,109"},
    {62, 110, "     PERSONAL EXEMPTIONS:", "110,110"},
    {63, 114, "     ADD BACK:  P/E PHASEOUT", "114,114"},
    {64, 98, "     NET PERSONAL EXEMPTIONS", "98,098"},
    {66, 111, "     TAXABLE INCOME", "111,111"},
    {68, 112, "REGULAR TAX BEFORE CREDITS", "112,112"},
    {72, 113, "Plus: Self-Employment Tax", "113,113"},
    {73, 37, "IRA/Retir. Plan Penalty Tax", "37,037"},
    {74, 38, "Tax Credits Recaptured", "38,038"},
    {75, 115, "Alternative Minimum Tax", "115,115"},
    {79, 116, "Currently Allowable Credits", "116,116"},
    {81, 117, "NET TAX LIABILITY FOR 1992", "117,117"},
    {86, 119, "Income Tax Withheld for 1992", "-119,119"},
    {87, 120, "Estimated Tax Payments", "-120,120"},
    {89, 121, "NET TAX DUE (-REFUND)", "121,121"},
};

TEST(ReportLayoutTest, EveryReportedItemStandsOnItsLineWithItsValue) {
    ReportModule report;
    Module& m = report.module();
    for (const ReportItem& item : kReportItems) {
        // For example, code 8 stores 8,008 and shows "8,008". Codes 119 and 120 are stored
        // negated, so their lines show "-119,119" and "-120,120".
        const int cell = item.code * 1000 + item.code;
        m.store.SetItem(item.code, item.code == 119 || item.code == 120 ? -cell : cell);
    }
    m.entry.TaxpayerWages = 40000;
    m.entry.SpouseWages = 30000;
    m.store.SetItem(7, 30000);
    // These allowed figures override the cells on their lines. Social Security, whose cell holds
    // 14,014, must show 4,140.
    m.income_tax.TaxableSocialSecurity = 4140;
    m.income_tax.AllowedRentalLoss = -1500;
    m.income_tax.AllowedSeHealth = 2000;
    m.income_tax.AllowedInvestmentInterest = 2800;
    m.income_tax.AllowedCharity = 3000;
    m.income_tax.AllowedCasualty = 310;
    // BuildReport only fills m.list: no key is read and nothing is drawn, so the lines can be read
    // straight from the buffer.
    BuildReport(m);
    for (const ReportItem& item : kReportItems) {
        SCOPED_TRACE(item.label);
        EXPECT_EQ(m.list.Line(item.line), ItemLine(item.label, item.value));
    }
}

TEST(ReportLayoutTest, TextLinesEndMarkerAndSkippedItems) {
    ReportModule report;
    Module& m = report.module();
    BuildReport(m);
    // Each rule is 28 copies of one byte. TextLine places them in the label column, starting at
    // the sixteenth character.
    const std::string rule28(28, '\xC4');
    const std::string double28(28, '\xCD');
    const struct {
        int line;
        std::string text;
    } text_lines[] = {
        {1, kBlankLine},
        {5, kBlankLine},
        {7, kBlankLine},
        {8, TextLine("     INCOME OR LOSS ITEMS:  ")},
        {9, TextLine(rule28)},
        {21, kBlankLine},
        {24, TextLine("  ADJUSTMENTS TO INCOME:    ")},
        {38, TextLine("  ITEMIZED DEDUCTIONS:      ")},
        {70, TextLine("  ADDITIONAL TAXES:         ")},
        {77, TextLine("  LESS TAX CREDITS:         ")},
        {80, kBlankLine},
        {82, TextLine(rule28)},
        {84, TextLine("  LESS TAX PAID IN FOR 1992:")},
        {90, TextLine(double28)},
        {91, kBlankLine},
        {92, kBlankLine},
        {200, kBlankLine},
    };
    for (const auto& expected : text_lines) {
        EXPECT_EQ(m.list.Line(expected.line), expected.text) << "line " << expected.line;
    }
    EXPECT_EQ(m.list.ListLast, 92);
    // The capital gain items show through their net, the three credits through
    // the allowable credits: none of them has a line of its own.
    for (int n = 1; n <= 200; ++n) {
        const std::string& line = m.list.Line(n);
        if (n >= 7) {
            EXPECT_EQ(line.size(), 71u) << "body line " << n;
        }
        for (const char* left_out :
             {"Long-Term Capital", "Short-Term Capital", "General Business Credits",
              "Miscellaneous Tax Credits", "Credit for Prior Yr."}) {
            EXPECT_EQ(line.find(left_out), std::string::npos) << "line " << n;
        }
    }
}

TEST(ReportLayoutTest, HeaderNamesTheEditionAndTheFilingStatus) {
    const std::string title92 = "                 1992 PERSONAL INCOME TAX CALCULATION";
    const std::string basis92 = "                 (BASED ON 1992 TAX LAWS AS OF 02/92)";
    const std::string title91 = "                 1991 PERSONAL INCOME TAX CALCULATION";
    const std::string basis91 = "                 (BASED ON TAX LAWS AS OF 12-31-1991)";
    const struct {
        const Edition& edition;
        FilingStatusCode status;
        std::string title;
        std::string basis;
        std::string status_line;
    } cases[] = {
        {Edition1992(), FilingStatusCode::kSingle, title92, basis92,
         "                 FILING STATUS:  Single                      "},
        {Edition1992(), FilingStatusCode::kHeadOfHousehold, title92, basis92,
         "                 FILING STATUS:  Head of Household           "},
        {Edition1992(), FilingStatusCode::kJoint, title92, basis92,
         "              FILING STATUS:  Married Filing Joint Return "},
        {Edition1991(), FilingStatusCode::kSingle, title91, basis91,
         "                 FILING STATUS:  Single                      "},
        {Edition1991(), FilingStatusCode::kJoint, title91, basis91,
         "              FILING STATUS:  Married Filing Joint Return "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status_line);
        ReportModule report(c.edition, c.status);
        Module& m = report.module();
        BuildReport(m);
        EXPECT_EQ(m.list.Line(2), c.title);
        // The rule under the title is 17 blanks and 36 copies of one byte, the same length as the
        // 36-character title text it sits under.
        EXPECT_EQ(m.list.Line(3), std::string(17, ' ') + std::string(36, '\xC4'));
        EXPECT_EQ(m.list.Line(4), c.basis);
        // The status line differs in layout by status: Single and Head of Household start after 17
        // blanks, Joint after 14.
        EXPECT_EQ(m.list.Line(6), c.status_line);
        // The catalogue is the same in both editions, its year included.
        EXPECT_EQ(m.list.Line(81), ItemLine("NET TAX LIABILITY FOR 1992", "0"));
        EXPECT_EQ(m.list.ListLast, 92);
    }
}

TEST(ReportValueTest, AmountsRightAlignedInThirteenColumns) {
    const struct {
        Amount amount;
        const char* column;
    } cases[] = {
        {0, "            0"},          {999, "          999"},     {1000, "        1,000"},
        {1290800, "    1,290,800"},    {-155800, "     -155,800"}, {-999999999, " -999,999,999"},
        {2147483647, "2,147,483,647"},
    };
    for (const auto& c : cases) {
        ReportModule report;
        report.module().store.SetItem(8, c.amount);
        BuildReport(report.module());
        // Line 11 carries item 008; its value column is columns 44-56.
        EXPECT_EQ(report.module().list.Line(11).substr(43, 13), c.column);
    }
}

TEST(ReportValueTest, FigureWiderThanTheColumnKeepsItsMinusSign) {
    // Cutting -1,000,000,000 to thirteen characters would show a loss of a
    // billion as a gain; the figure reaches into the blanks after the column.
    ReportModule report;
    Module& m = report.module();
    m.store.SetItem(16, -1000000000);
    // Written as -2147483647 - 1 so that the expression stays an int. This is the smallest 32-bit
    // value, shown as "-2,147,483,648".
    m.store.SetItem(101, -2147483647 - 1);
    BuildReport(m);
    EXPECT_EQ(m.list.Line(19),
              Padded(std::string(15, ' ') + "Other Business Income / Loss" + "-1,000,000,000", 71));
    EXPECT_EQ(m.list.Line(22),
              Padded(std::string(15, ' ') + "TOTAL INCOME:               " + "-2,147,483,648", 71));
}

TEST(ReportValueTest, WagesShowBothSpousesEvenBeyondACell) {
    ReportModule report(Edition1992(), FilingStatusCode::kJoint);
    Module& m = report.module();
    m.entry.TaxpayerWages = 2000000000;
    m.entry.SpouseWages = 2000000000;
    // Cell 7 holds only 2,000,000,000, yet the line shows 4,000,000,000, more than a 32-bit cell
    // can hold. The sum is taken from the two entry fields.
    m.store.SetItem(7, 2000000000);
    BuildReport(m);
    EXPECT_EQ(m.list.Line(10), ItemLine("Wages or Salary Income", "4,000,000,000"));
}

// The viewer page on rows 9-21 from column 5: buffer lines `top` to `top` + 12.
::testing::AssertionResult PageShows(testing::ScriptedModule& run, int top) {
    const ListBuffer& list = run.module().list;
    for (int row = 9; row <= 21; ++row) {
        const std::string line = Padded(list.Line(top + row - 9), 71);
        if (run.Text(row, 5, 71) != line) {
            return ::testing::AssertionFailure()
                   << "row " << row << " should show line " << (top + row - 9) << " but shows ["
                   << run.Row(row) << "]";
        }
    }
    return ::testing::AssertionSuccess();
}

// One key script for the viewer, with the page top and the beeps it must leave.
struct MoveCase {
    const char* name;
    std::string keys;  // typed once the report is open
    int top;           // first line shown
    std::vector<Event> beeps;
};

TEST(ReportViewerTest, KeysMoveThePageAndBeepAtEitherEnd) {
    const MoveCase cases[] = {
        {"opening page", "", 1, {}},
        {"Up on the first page", "<Up>", 1, {kTopBeep}},
        {"Down", "<Down>", 2, {}},
        {"PgDn", "<PgDn>", 13, {}},
        {"PgDn then PgUp", "<PgDn><PgUp>", 1, {}},
        {"PgUp from line 5", "<Down><Down><Down><Down><PgUp>", 1, {kTopBeep}},
        {"End", "<End>", 80, {}},
        {"PgDn to the blank last page", "<End><PgDn>", 92, {}},
        {"PgDn past the last page", "<End><PgDn><PgDn>", 92, {kBottomBeep}},
        {"Down past the last page", "<End><PgDn><Down>", 92, {kBottomBeep}},
        {"Home", "<End><Home>", 1, {}},
        {"Enter moves nothing", "<Down><Enter>", 2, {}},
        {"digit 8 is Up", "<Down>8", 1, {}},
        {"digit 2 is Down", "2", 2, {}},
        {"digit 9 is PgUp", "<PgDn><PgDn>9", 13, {}},
        {"digit 3 is PgDn", "3", 13, {}},
        {"digit 7 is Home", "<PgDn>7", 1, {}},
        {"digit 1 is End", "1", 80, {}},
        {"blank is Down", "<Space>", 2, {}},
        {"plus is Down", "+", 2, {}},
        {"minus is Up", "<Down>-", 1, {}},
        {"other keys do nothing", "x5<F1><F3><Left><Tab>", 1, {}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReportModule report;
        // The keys are queued before DetailedReport runs, and the viewer reads them from the
        // queue.
        report.Keys(c.keys);
        EXPECT_FALSE(report.Call([](Module& m) { DetailedReport(m); }));
        EXPECT_EQ(report.module().list.ListTop, c.top);
        EXPECT_TRUE(PageShows(report, c.top));
        EXPECT_EQ(report.Beeps(), c.beeps);
    }
}

TEST(ReportViewerTest, OpeningAndLastPagesAsTheUserSeesThem) {
    ReportModule opening;
    EXPECT_FALSE(opening.Call([](Module& m) { DetailedReport(m); }));
    EXPECT_TEXT(opening, 9, 5, kBlankLine);
    EXPECT_TEXT(opening, 10, 5, "                 1992 PERSONAL INCOME TAX CALCULATION");
    EXPECT_TEXT(opening, 12, 5, "                 (BASED ON 1992 TAX LAWS AS OF 02/92)");
    EXPECT_TEXT(opening, 14, 5, "                 FILING STATUS:  Single");
    EXPECT_TEXT(opening, 16, 20, "     INCOME OR LOSS ITEMS:  ");
    EXPECT_TEXT(opening, 18, 20, "Wages or Salary Income      ");
    EXPECT_TEXT(opening, 21, 20, "Taxable State Tax Refunds   ");

    ReportModule end;
    end.Keys("<End>");
    EXPECT_FALSE(end.Call([](Module& m) { DetailedReport(m); }));
    EXPECT_TEXT(end, 9, 5, kBlankLine);
    EXPECT_TEXT(end, 10, 20, "NET TAX LIABILITY FOR 1992  ");
    EXPECT_TEXT(end, 19, 20, std::string(28, '\xCD'));
    EXPECT_TEXT(end, 20, 5, kBlankLine);
    EXPECT_TEXT(end, 21, 5, kBlankLine);

    ReportModule blank;
    blank.Keys("<End><PgDn>");
    EXPECT_FALSE(blank.Call([](Module& m) { DetailedReport(m); }));
    for (int row = 9; row <= 21; ++row) EXPECT_TEXT(blank, row, 5, kBlankLine);
}

TEST(ReportViewerTest, FrameTitleAndKeyLine) {
    for (const char* style : {"Y", "N"}) {
        SCOPED_TRACE(style);
        ReportModule report;
        Module& m = report.module();
        m.config.BackgroundStyle = style;
        // The glyphs are set by hand to match each style. The frame checks below compare against
        // whatever these fields hold.
        m.glyphs.BgChar = style == std::string("Y") ? '\xB0' : ' ';
        m.glyphs.ShadowChar = style == std::string("Y") ? '\xB2' : '\xDB';
        // The module screen and dialog window are drawn first, so the report draws over them. The
        // row 7 check shows that it turns the dialog's title row back into background.
        DrawModuleScreen(m);
        DrawDialogWindow(m);
        EXPECT_FALSE(report.Call([](Module& mod) { DetailedReport(mod); }));
        const Colours background =
            style == std::string("Y") ? Colour::kTexturedBackground : Colour::kPlainBackground;
        // The dialog window's title row is background again.
        EXPECT_TEXT(report, 7, 2, std::string(77, m.glyphs.BgChar));
        EXPECT_COLOURS(report, 7, 44, background);
        EXPECT_TEXT(report, 8, 4, "\xD5" + std::string(20, '\xCD'));
        EXPECT_TEXT(report, 8, 25, "  DETAILS OF TAX COMPUTATIONS  ");
        EXPECT_TEXT(report, 8, 56, std::string(20, '\xCD') + "\xB8");
        EXPECT_COLOURS(report, 8, 4, (Colours{15, 4}));
        EXPECT_COLOURS(report, 8, 25, (Colours{14, 0}));
        EXPECT_COLOURS(report, 8, 55, (Colours{14, 0}));
        // Every page row needs the shadow glyph at column 3 and the frame byte at columns 4 and
        // 76. The colour checks cover the edges and the first and last text columns.
        for (int row = 9; row <= 21; ++row) {
            EXPECT_TEXT(report, row, 3, std::string(1, m.glyphs.ShadowChar) + "\xB3");
            EXPECT_TEXT(report, row, 76, "\xB3");
            EXPECT_COLOURS(report, row, 3, (Colours{0, 3}));
            EXPECT_COLOURS(report, row, 4, (Colours{15, 4}));
            EXPECT_COLOURS(report, row, 5, (Colours{15, 4}));
            EXPECT_COLOURS(report, row, 75, (Colours{15, 4}));
        }
        EXPECT_TEXT(
            report, 22, 3,
            std::string(1, m.glyphs.ShadowChar) + "\xD4" + std::string(71, '\xCD') + "\xBE");
        EXPECT_TEXT(report, 23, 3, std::string(72, m.glyphs.ShadowChar));
        EXPECT_COLOURS(report, 23, 74, (Colours{0, 3}));
        // The key line fills columns 1-79 exactly: 15 blanks + a 47-character prompt + 17 blanks.
        // The loop then checks the colour of each of those columns.
        EXPECT_TEXT(report, 25, 1,
                    std::string(15, ' ') + "   Press \x18\x19 keys to scan text or <Esc> for Menu" +
                        std::string(17, ' '));
        for (int column = 1; column <= 79; ++column) {
            EXPECT_COLOURS(report, 25, column, (Colours{7, 1}));
        }
    }
}

TEST(ReportViewerTest, KeysTypedWhileAPageIsDrawnAreDropped) {
    const struct {
        int waiting_downs;
        int top;
    } cases[] = {{1, 1}, {15, 1}, {16, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waiting_downs);
        ReportModule report;
        // The '2' keys act as Down. They are queued as type-ahead before the report opens, not
        // given through Keys.
        report.console().PushTypeAhead(
            std::vector<Key>(static_cast<std::size_t>(c.waiting_downs), Key::Char('2')));
        EXPECT_FALSE(report.Call([](Module& m) { DetailedReport(m); }));
        EXPECT_TRUE(PageShows(report, c.top));
    }
}

TEST(ReportViewerTest, KeyRedrawsOnlyThePage) {
    ReportModule report;
    Module& m = report.module();
    report.Keys("<Down>");
    // on_wait runs each time the console waits for a key. The first wait comes after the report's
    // first full draw.
    bool first_wait = true;
    report.console().on_wait = [&](const Screen&) {
        // Once the report is open, spoil the frame: a key must not draw it again.
        if (first_wait) Put(m.console, 8, 25, Colour::kDialogText, "#");
        first_wait = false;
    };
    EXPECT_FALSE(report.Call([](Module& mod) { DetailedReport(mod); }));
    EXPECT_TRUE(PageShows(report, 2));
    // The mark survives the Down, so the key redrew only the page rows and not the frame.
    EXPECT_TEXT(report, 8, 25, "# DETAILS");
}

// Keys: choose a filing status in ENTR and leave it; enter exemptions and
// answer the age and blindness questions too.
const std::string kSingleOnly = "<Enter>" + ListKeysTo(26) + "<Enter><Space><Esc>";
const std::string kSingleHousehold = "<Enter>" + ListKeysTo(26) + "<Enter><Space>" +
                                     ListKeysTo(30) + "<Enter>1<Enter>" + ListKeysTo(31) +
                                     "<Enter>n<Enter>n<Enter><Esc>";

TEST(ReportCommandTest, RefusesUntilStatusAndExemptionsAreEntered) {
    const struct {
        const char* name;
        std::string keys;
        const char* missing;
    } cases[] = {
        {"nothing entered", "", "FILING STATUS...."},
        {"no exemptions", kSingleOnly, "PERSONAL EXEMPTIONS...."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRun run;
        // 'i' puts the menu bar on ITAX and Enter runs it; with a value missing, it shows the
        // refusal instead of the report.
        ASSERT_FALSE(run.Run(c.keys + "i<Enter>"));
        EXPECT_TEXT(run, 7, 44, "INPUT/DIALOG WINDOW");
        EXPECT_TEXT(run, 13, 42, "YOU MUST FIRST ENTER");
        EXPECT_TEXT(run, 14, 42, c.missing);
        EXPECT_COLOURS(run, 13, 42, Colour::kDialogText);
        EXPECT_COLOURS(run, 14, 42, Colour::kDialogText);

        // Any key brings the menu back as it was, the bar on ENTR; nothing
        // was computed and no report was built.
        ModuleRun before;
        ASSERT_FALSE(before.Run(c.keys));
        ModuleRun after;
        ASSERT_FALSE(after.Run(c.keys + "i<Enter><Down>"));
        EXPECT_TEXT(after, 9, 6, " ENTR Enter individual tax data ");
        EXPECT_COLOURS(after, 9, 6, Colour::kMenuBar);
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(after.Text(row, 1, 80), before.Text(row, 1, 80)) << "row " << row;
            for (int column = 1; column <= 80; ++column) {
                // ASSERT stops the test at the first differing attribute rather than reporting
                // thousands of cells.
                ASSERT_EQ(after.Attr(row, column), before.Attr(row, column))
                    << "row " << row << " column " << column;
            }
        }
        EXPECT_EQ(after.module().list.ListLast, before.module().list.ListLast);
        // Both beep lists go through WithoutDispatchBeeps, so the refusal must add no other beep
        // of its own.
        EXPECT_EQ(WithoutDispatchBeeps(after.Beeps()), WithoutDispatchBeeps(before.Beeps()));
    }
}

TEST(ReportCommandTest, EscRedrawsTheModuleScreenWithTheBarOnItax) {
    ModuleRun before;
    // `before` stops with the bar moved onto ITAX, which is the screen that Esc from the report
    // must restore.
    ASSERT_FALSE(before.Run(kSingleHousehold + "i"));
    ModuleRun run;
    ASSERT_FALSE(run.Run(kSingleHousehold + "i<Enter><End><Esc>"));
    EXPECT_EQ(run.module().menu.CurrentCommand, Command::kItax);
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(run.Text(row, 1, 80), before.Text(row, 1, 80)) << "row " << row;
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(run.Attr(row, column), before.Attr(row, column))
                << "row " << row << " column " << column;
        }
    }
    // The full redraw leaves the list buffer reset and the last line as it was.
    EXPECT_EQ(run.module().list.Line(11), "");
    EXPECT_EQ(run.module().list.ListLast, 92);
    // The values entered are all still there.
    EXPECT_EQ(run.module().entry.FilingStatus, FilingStatusCode::kSingle);
    EXPECT_EQ(run.module().entry.ExemptionCount, 1);
}

TEST(ReportCommandTest, ReportOpensOnItsFirstPageInBothEditions) {
    const struct {
        const Edition& edition;
        const char* title;
        const char* basis;
    } cases[] = {
        {Edition1992(), "                 1992 PERSONAL INCOME TAX CALCULATION",
         "                 (BASED ON 1992 TAX LAWS AS OF 02/92)"},
        {Edition1991(), "                 1991 PERSONAL INCOME TAX CALCULATION",
         "                 (BASED ON TAX LAWS AS OF 12-31-1991)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ModuleRun run(c.edition);
        // This goes through the real menu and ENTR keys rather than a prepared module, so the
        // entry values come from the typed answers.
        ASSERT_FALSE(run.Run(kSingleHousehold + "i<Enter>"));
        EXPECT_TEXT(run, 8, 25, "  DETAILS OF TAX COMPUTATIONS  ");
        EXPECT_TEXT(run, 10, 5, c.title);
        EXPECT_TEXT(run, 12, 5, c.basis);
        EXPECT_TEXT(run, 14, 5, "                 FILING STATUS:  Single");
        EXPECT_TEXT(run, 18, 20, "Wages or Salary Income      ");
        EXPECT_TEXT(run, 25, 33, "to scan text or <Esc> for Menu  ");
    }
}

}  // namespace
}  // namespace taxplan
