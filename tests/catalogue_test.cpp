// The ENTR list as built from the line-item catalogue, and the lookups over it.

#include "text/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/items.h"
#include "entr/entry_list.h"
#include "support/screen_test_support.h"
#include "text/text_table.h"

namespace taxplan {
namespace {

using testing::DirectModule;

const std::string kBlankLine(43, ' ');
// Rule lines are 42 copies of one byte, one column shorter than the 43-column blank line and
// filler bar.
const std::string kRule(42, '\xC4');
const std::string kDoubleRule(42, '\xCD');
const std::string kFillerBar(43, '\xDB');

// resize pads a short label with spaces and cuts a long one to 28 columns. "Single" gets 22
// spaces; "Married Filing Joint Return" (27 characters) gets one; "Income Tax Withheld for 1992"
// is exactly 28 and is unchanged.
std::string Padded(std::string label) {
    label.resize(28, ' ');
    return label;
}
// An input item line: label, back-slash, code.
std::string Item(const std::string& label, const char* code) {
    // The label fills columns 1 to 28, the back-slash column 29 and the three-digit code follows
    // it.
    return Padded(label) + "\\" + code;
}
// An input item line the detailed report leaves out: label, back-slash, bar, code.
std::string ListOnlyItem(const std::string& label, const char* code) {
    return Padded(label) + "\\|" + code;
}

// Lines 11 to 109 of the ENTR list, in order.
std::vector<std::string> ExpectedCatalogueLines() {
    // Index n - 11 of the vector is list line n, so the trailing numbered comments must stay in
    // step with the entries when lines are added or removed.
    return {
        kBlankLine,  // 11
        "  ENTRY OF DATA FOR PERSONAL INCOME TAX",
        "          INCOME TAX CALCULATIONS",
        kBlankLine,
        kRule,  // 15
        " SELECT ANY OF THE LINE ITEMS BELOW BY",
        " PRESSING <Enter> WHEN  `\x10' POINTER IS",
        " NEXT TO THE ITEM YOU WISH TO PICK FOR",
        " ENTRY OF NEW DATA.",
        kRule,  // 20
        kBlankLine,
        "         PERSONAL INCOME TAX ITEMS:",
        kBlankLine,
        "            FILING STATUS, ETC.:",
        kRule,  // 25
        Item("Single", "001"),
        Item("Head of Household", "002"),
        Item("Married Filing Joint Return", "003"),
        kBlankLine,
        Item("Number of Pers. Exemptions", "004"),  // 30
        Item("Over Age 65 and/or Blind", "005"),
        kBlankLine,
        Item("Self-Employment Income (Net)", "006"),
        kBlankLine,
        "     INCOME OR LOSS ITEMS:  ",  // 35
        kRule,
        Item("Wages or Salary Income", "007"),
        Item("Taxable Interest Income", "008"),
        Item("Dividend Income", "009"),
        Item("Taxable State Tax Refunds", "010"),  // 40
        ListOnlyItem("Long-Term Capital Gain/Loss", "011"),
        ListOnlyItem("Short-Term Capital Gain/Loss", "095"),
        Item("Net Ordinary Gain (Loss)", "012"),
        Item("Taxable IRA/Pension Distrib.", "013"),
        Item("Social Security Benefits", "014"),  // 45
        Item("Net `Active' Rental Loss", "015"),
        Item("Other Business Income / Loss", "016"),
        Item("Other Taxable Income", "017"),
        kBlankLine,
        kBlankLine,  // 50
        "  ADJUSTMENTS TO INCOME:    ",
        kRule,
        Item("Reimbursed Employee Expenses", "018"),
        Item("IRA Contributions", "019"),
        Item("Self-Employed Health Insur.", "020"),  // 55
        Item("Keogh and/or SEP Deductions", "021"),
        Item("Penalty on Early Withdrawal", "022"),
        Item("Alimony Paid By Taxpayer", "023"),
        kBlankLine,
        kBlankLine,  // 60
        kBlankLine,
        "  ITEMIZED DEDUCTIONS:      ",
        kRule,
        Item("Medical Insurance (Total)", "024"),
        Item("Other Medical--Net of Reimb.", "025"),  // 65
        Item("Deductible State/Local Taxes", "026"),
        Item("Home Mortgage Interest Exp.", "027"),
        Item("Investment Interest Expense", "028"),
        Item("Charitable Contributions", "030"),
        Item("Casualty Losses (Net)", "031"),  // 70
        Item("Moving Expenses", "032"),
        Item("Unreimbursed Employee Exp.", "033"),
        Item("Miscellaneous Invest. Exp.", "034"),
        Item("Miscellaneous Other Deduct.", "035"),
        Item("Misc. Ded. (Not Subj. to 2%)", "036"),  // 75
        kBlankLine,
        kBlankLine,
        kBlankLine,
        kBlankLine,
        "  ADDITIONAL TAXES:         ",  // 80
        kRule,
        Item("IRA/Retir. Plan Penalty Tax", "037"),
        Item("Tax Credits Recaptured", "038"),
        kBlankLine,
        "  LESS TAX CREDITS:         ",  // 85
        kRule,
        ListOnlyItem("General Business Credits", "039"),
        ListOnlyItem("Miscellaneous Tax Credits", "040"),
        ListOnlyItem("Credit for Prior Yr. A.M.T.", "041"),
        kBlankLine,  // 90
        kRule,
        kBlankLine,
        "  LESS TAX PAID IN FOR 1992:",
        kRule,
        Item("Income Tax Withheld for 1992", "119"),  // 95
        Item("Estimated Tax Payments", "120"),
        kBlankLine,
        kDoubleRule,
        "MISC. ITEMS THAT MAY AFFECT TAX LIABILITY:",
        " (None of the following items are part of",  // 100
        " taxable income, but may affect it, or the",
        " tax computation.)",
        kRule,
        Item("Alt. Min. Tax Adjustments", "042"),
        Item("Exempt `Priv. Activ.' Bonds", "043"),  // 105
        Item("Net Invest. Income--(Other)", "045"),
        Item("Tax-Exempt Interest Income", "046"),
        Item("Participant in Pension Plan?", "047"),
        kBlankLine,  // 109
    };
}

TEST(EntryListTest, CatalogueFillsLines11To109WithoutComputedItems) {
    DirectModule direct;
    const ListBuffer& list = direct.module().list;
    const std::vector<std::string> expected = ExpectedCatalogueLines();
    // 109 - 11 + 1 = 99 entries. Asserting this first keeps the loop's index from running past the
    // vector.
    ASSERT_EQ(expected.size(), 99u);
    for (int n = 11; n <= 109; ++n) {
        EXPECT_EQ(list.Line(n), expected[static_cast<std::size_t>(n - 11)]) << "line " << n;
    }
    EXPECT_EQ(list.ListLast, 109);
}

TEST(EntryListTest, ExampleLinesCarryTheirLabelsAndCodes) {
    struct Case {
        int line;
        const char* label;
        ItemCode code;
    };
    const Case cases[] = {
        {26, "Single                      ", 1},   {28, "Married Filing Joint Return ", 3},
        {41, "Long-Term Capital Gain/Loss ", 11},  {95, "Income Tax Withheld for 1992", 119},
        {108, "Participant in Pension Plan?", 47},
    };
    DirectModule direct;
    const ListBuffer& list = direct.module().list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(IsInputLine(list.Line(c.line)));
        EXPECT_EQ(LineLabel(list.Line(c.line)), c.label);
        EXPECT_EQ(LineCode(list.Line(c.line)), c.code);
    }
    // Both ends of the catalogue range are blank lines, not items.
    EXPECT_EQ(list.Line(11), kBlankLine);
    EXPECT_EQ(list.Line(109), kBlankLine);
}

TEST(EntryListTest, HoldsEveryInputItemAndNoComputedOnes) {
    DirectModule direct;
    const ListBuffer& list = direct.module().list;
    int input_lines = 0;
    // The scan covers the key hints and filler bars above and below the catalogue as well, so none
    // of them may look like an item or a total.
    for (int n = 1; n <= 131; ++n) {
        const std::string& line = list.Line(n);
        // 001-028 gives 28 items, 030-043 gives 14, 045-047 gives 3, and 095, 119 and 120 give 3
        // more, for 48 in all.
        if (IsInputLine(line)) ++input_lines;
        EXPECT_FALSE(IsComputedLine(line)) << "line " << n << ": " << line;
        EXPECT_EQ(line.find("TOTAL INCOME:"), std::string::npos) << "line " << n;
        EXPECT_EQ(line.find("@END"), std::string::npos) << "line " << n;
    }
    // 001-028, 030-043, 045-047, 095, 119 and 120.
    EXPECT_EQ(input_lines, 48);
}

TEST(EntryListTest, KeyHintsSitAmongFillerBarsAboveAndBarsFollowTheCatalogue) {
    DirectModule direct;
    Module& module = direct.module();
    module.list.Line(132) = "left alone";
    BuildEntryList(module);
    const ListBuffer& list = module.list;
    EXPECT_EQ(list.Line(5), "       Press Up/Down cursor keys to");
    EXPECT_EQ(list.Line(6), "       scan list, or  <Esc> to exit");
    EXPECT_EQ(list.Line(9), "       Use PG-UP / PG-DN for paging");
    for (int n : {1, 2, 3, 4, 7, 8, 10}) EXPECT_EQ(list.Line(n), kFillerBar) << "line " << n;
    for (int n = 110; n <= 131; ++n) EXPECT_EQ(list.Line(n), kFillerBar) << "line " << n;
    EXPECT_EQ(list.Line(132), "left alone");
}

TEST(EntryListTest, FindLineByCodeFindsInputItemsOnly) {
    struct Case {
        ItemCode code;
        int line;
    };
    const Case cases[] = {
        {1, 26},   {3, 28},   {11, 41}, {45, 106},
        {47, 108}, {119, 95}, {96, 0},  // computed items are not in the list
        {101, 0},                       // nor is a total
        {29, 0},                        // no such item
    };
    DirectModule direct;
    for (const Case& c : cases) {
        EXPECT_EQ(FindLineByCode(direct.module(), c.code), c.line) << "code " << c.code;
    }
}

TEST(EntryListTest, FindLineByCodeSearchesFromLine11ToTheLastBufferLine) {
    DirectModule direct;
    Module& module = direct.module();
    const std::string planner_line = Item("Estate planner cell", "175");
    module.list.Line(200) = planner_line;
    EXPECT_EQ(FindLineByCode(module, 175), 200);
    module.list.Line(200).clear();
    module.list.Line(3) = planner_line;
    EXPECT_EQ(FindLineByCode(module, 175), 0);
}

TEST(EntryListTest, TheCatalogueAndTheItemRegistryNameTheSameItems) {
    std::vector<ItemCode> catalogued;
    // This reads the raw catalogue entries of TextTable, not the built list, so computed lines are
    // seen here too.
    for (std::size_t entry = TextEntry::kCatalogueFirst; entry <= TextEntry::kCatalogueLast;
         ++entry) {
        const std::string& line = TextTable()[entry];
        const bool input = IsInputLine(line);
        // Lines that are neither input nor computed (headings, rules, blanks) carry no code.
        if (!input && !IsComputedLine(line)) continue;
        const ItemCode code = LineCode(line);
        if (code == 0) continue;  // the end of the report
        catalogued.push_back(code);
        const ItemRow* row = FindItem(code);
        ASSERT_NE(row, nullptr) << "entry " << entry << ": " << line;
        // The registry must agree with the catalogue on whether each item is an input or a
        // computed one.
        EXPECT_EQ(IsInput(*row), input) << "entry " << entry << ": " << line;
    }
    std::vector<ItemCode> uncatalogued;
    // uncatalogued keeps the registry's order, so the comparison below also pins that 97 is the
    // only such code.
    for (const ItemRow& row : Items()) {
        if (std::find(catalogued.begin(), catalogued.end(), row.code) == catalogued.end()) {
            uncatalogued.push_back(row.code);
        }
    }
    // Only the gain taxed at the maximum rate, which the computation keeps for
    // itself, has no line.
    EXPECT_EQ(uncatalogued, std::vector<ItemCode>{97});
}

TEST(EntryListTest, FilingStatusLabels) {
    EXPECT_EQ(FilingStatusLabel(1), "Single                      ");
    EXPECT_EQ(FilingStatusLabel(2), "Head of Household           ");
    EXPECT_EQ(FilingStatusLabel(3), "Married Filing Joint Return ");
}

}  // namespace
}  // namespace taxplan
