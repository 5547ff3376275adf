/*
 * Builds the first 124 entries of the text table: screen titles, instructions, box rules and the
 * line-item catalogue. Each item line is a label padded to 28 columns, then a marker, then a
 * three-digit item code. The marker tells readers whether the item is entered and listed in the
 * report, entered only, or computed. Positions in the returned vector are the entry numbers that
 * the TextEntry constants and readers start from, so the count and order of elements must not
 * change.
 */
#include "base/repeat.h"
#include "text/text_parts.h"

namespace taxplan {
namespace {

// Rules are drawn with the single and double horizontal box lines.
const std::string kRule = Repeat('\xC4', 42);
const std::string kDoubleRule = Repeat('\xCD', 42);

std::string Padded(const std::string& label) {
    // The label must be at most 28 characters long, because the padding is 28 minus its length;
    // this lines every marker up in column 29.
    return label + std::string(28 - label.size(), ' ');
}

// "label\code": an input item the detailed report lists.
std::string Input(const std::string& label, const char* code) {
    // The literal is one backslash. For example, Input("Single", "001") gives "Single", 22 spaces
    // and "\001": 32 characters.
    return Padded(label) + "\\" + code;
}
// "label\|code": an input item the report leaves out.
std::string InputOnly(const std::string& label, const char* code) {
    // The backslash-and-bar marker makes this line one character longer than the other two kinds.
    return Padded(label) + "\\|" + code;
}
// "label|code": an item the computation fills in.
std::string Computed(const std::string& label, const char* code) {
    // For example, Computed("TOTAL INCOME:", "101") gives the label, 15 spaces and "|101".
    return Padded(label) + "|" + code;
}

// Entries 0-123: the line-item catalogue and the texts around it.
std::vector<std::string> BuildTable() {
    // Each element's place is its entry number. For example, kFilingStatusBase 14 plus status 1
    // lands on entry 15, "Single", and item 045 sits at entry 120. Inserting or dropping any
    // element shifts every later entry, and the table assembly then throws because this part is no
    // longer 124 entries long. The "|@END" entry has the same layout as the end entry of the
    // general help.
    return {
        /* 0 */ "",
        "  ENTRY OF DATA FOR PERSONAL INCOME TAX",
        "          INCOME TAX CALCULATIONS",
        "",
        kRule,
        /* 5 */ " SELECT ANY OF THE LINE ITEMS BELOW BY",
        " PRESSING <Enter> WHEN  `\x10' POINTER IS",
        " NEXT TO THE ITEM YOU WISH TO PICK FOR",
        " ENTRY OF NEW DATA.",
        kRule,
        /* 10 */ "",
        "         PERSONAL INCOME TAX ITEMS:",
        "",
        "            FILING STATUS, ETC.:",
        kRule,
        /* 15 */ Input("Single", "001"),
        Input("Head of Household", "002"),
        Input("Married Filing Joint Return", "003"),
        "",
        Input("Number of Pers. Exemptions", "004"),
        /* 20 */ Input("Over Age 65 and/or Blind", "005"),
        "",
        Input("Self-Employment Income (Net)", "006"),
        "",
        "     INCOME OR LOSS ITEMS:  ",
        /* 25 */ kRule,
        Input("Wages or Salary Income", "007"),
        Input("Taxable Interest Income", "008"),
        Input("Dividend Income", "009"),
        Input("Taxable State Tax Refunds", "010"),
        /* 30 */ InputOnly("Long-Term Capital Gain/Loss", "011"),
        InputOnly("Short-Term Capital Gain/Loss", "095"),
        Computed("Net Capital Gain (Loss)", "096"),
        Input("Net Ordinary Gain (Loss)", "012"),
        Input("Taxable IRA/Pension Distrib.", "013"),
        /* 35 */ Input("Social Security Benefits", "014"),
        Input("Net `Active' Rental Loss", "015"),
        Input("Other Business Income / Loss", "016"),
        Input("Other Taxable Income", "017"),
        "",
        /* 40 */ Computed("TOTAL INCOME:", "101"),
        "",
        "  ADJUSTMENTS TO INCOME:    ",
        kRule,
        Input("Reimbursed Employee Expenses", "018"),
        /* 45 */ Input("IRA Contributions", "019"),
        Input("Self-Employed Health Insur.", "020"),
        Input("Keogh and/or SEP Deductions", "021"),
        Input("Penalty on Early Withdrawal", "022"),
        Input("Alimony Paid By Taxpayer", "023"),
        /* 50 */ Computed("One-half of Self-Employ. Tax", "048"),
        "",
        Computed("     TOTAL ADJUSTMENTS:", "102"),
        "",
        Computed("     ADJUSTED GROSS INCOME:", "103"),
        /* 55 */ "",
        "  ITEMIZED DEDUCTIONS:      ",
        kRule,
        Input("Medical Insurance (Total)", "024"),
        Input("Other Medical--Net of Reimb.", "025"),
        /* 60 */ Computed("  Less: Self-Emp. Health Ins", "118"),
        Computed("  Less:  7.5% of AGI:", "104"),
        Computed("Medical Expense Deduction", "105"),
        Input("Deductible State/Local Taxes", "026"),
        Input("Home Mortgage Interest Exp.", "027"),
        /* 65 */ Input("Investment Interest Expense", "028"),
        Input("Charitable Contributions", "030"),
        Input("Casualty Losses (Net)", "031"),
        Input("Moving Expenses", "032"),
        Input("Unreimbursed Employee Exp.", "033"),
        /* 70 */ Input("Miscellaneous Invest. Exp.", "034"),
        Input("Miscellaneous Other Deduct.", "035"),
        Computed("  Less:  2% of AGI:", "106"),
        Computed("Misc. Item. Ded. (Net of 2%)", "107"),
        Input("Misc. Ded. (Not Subj. to 2%)", "036"),
        /* 75 */ "",
        Computed("     TOTAL ITEMIZED DED.:", "108"),
        Computed("     ADD BACK:  PHASE-OUT", "100"),
        Computed("     NET ITEMIZED DEDUCTIONS", "099"),
        Computed("     (OR STANDARD DEDUCTION)", "109"),
        /* 80 */ Computed("     PERSONAL EXEMPTIONS:", "110"),
        Computed("     ADD BACK:  P/E PHASEOUT", "114"),
        Computed("     NET PERSONAL EXEMPTIONS", "098"),
        "",
        Computed("     TAXABLE INCOME", "111"),
        /* 85 */ "",
        Computed("REGULAR TAX BEFORE CREDITS", "112"),
        "",
        "  ADDITIONAL TAXES:         ",
        kRule,
        /* 90 */ Computed("Plus: Self-Employment Tax", "113"),
        Input("IRA/Retir. Plan Penalty Tax", "037"),
        Input("Tax Credits Recaptured", "038"),
        Computed("Alternative Minimum Tax", "115"),
        "",
        /* 95 */ "  LESS TAX CREDITS:         ",
        kRule,
        Computed("Currently Allowable Credits", "116"),
        InputOnly("General Business Credits", "039"),
        InputOnly("Miscellaneous Tax Credits", "040"),
        /* 100 */ InputOnly("Credit for Prior Yr. A.M.T.", "041"),
        "",
        Computed("NET TAX LIABILITY FOR 1992", "117"),
        kRule,
        "",
        /* 105 */ "  LESS TAX PAID IN FOR 1992:",
        kRule,
        Input("Income Tax Withheld for 1992", "119"),
        Input("Estimated Tax Payments", "120"),
        "",
        /* 110 */ Computed("NET TAX DUE (-REFUND)", "121"),
        kDoubleRule,
        Repeat(' ', 28) + "|@END",
        "MISC. ITEMS THAT MAY AFFECT TAX LIABILITY:",
        " (None of the following items are part of",
        /* 115 */ " taxable income, but may affect it, or the",
        " tax computation.)",
        kRule,
        Input("Alt. Min. Tax Adjustments", "042"),
        Input("Exempt `Priv. Activ.' Bonds", "043"),
        /* 120 */ Input("Net Invest. Income--(Other)", "045"),
        Input("Tax-Exempt Interest Income", "046"),
        Input("Participant in Pension Plan?", "047"),
        "",
    };
}

}  // namespace

std::vector<std::string> CatalogueEntries() {
    // Builds a fresh vector on each call; the table assembly calls it only once.
    return BuildTable();
}

}  // namespace taxplan
