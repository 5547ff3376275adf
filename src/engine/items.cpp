/*
 * Builds, as the program is compiled, one row per item code, saying how the item is entered (its
 * kind and input columns), what sign an entered amount may have, which output column reports it
 * and the three hint lines shown at its prompt. Small constructor functions give each kind of
 * entry its shape, so a row cannot mix columns, signs or hints that belong to another kind. Static
 * assertions then check the finished table for ascending codes, per-kind shape, column name
 * spelling and names that stand for one item each. A code-indexed array built from the rows lets
 * FindItem find a row without searching, and SignRuleOf reads the sign through FindItem.
 */
#include "engine/items.h"

#include <algorithm>
#include <cstddef>

#include "engine/entry_state.h"
#include "engine/item_codes.h"

namespace taxplan {
namespace {

// Short names keep each row of the table on as few lines as possible.
constexpr AllowedSign kNotPositive = AllowedSign::kNotPositive;
constexpr AllowedSign kNotNegative = AllowedSign::kNotNegative;
constexpr AllowedSign kAnySign = AllowedSign::kAnySign;

using Hints = std::array<std::string_view, 3>;
// Rows without prompt text carry three empty hint lines; HasShapeOfItsKind demands all three be
// empty for every kind but kAmount.
constexpr Hints kNoHints = {"", "", ""};

// The shapes a row can have, one for each way an item is entered.

// A filing status choice: the batch file's one filing_status column says which.
constexpr ItemRow FilingStatus(FilingStatusCode status) {
    // All three choices are entered through the one filing_status column, so the code comes from
    // FilingStatusNumber and the column name is shared; EachNameMeansOneItem allows that sharing
    // only between filing status rows.
    return {FilingStatusNumber(status),
            ItemKind::kFilingStatus,
            kNotNegative,
            {"filing_status", ""},
            "",
            kNoHints};
}
// A count has one input column and no output column; HasShapeOfItsKind rejects a count with an
// output name.
constexpr ItemRow Count(ItemCode code, std::string_view column) {
    return {code, ItemKind::kCount, kNotNegative, {column, ""}, "", kNoHints};
}
constexpr ItemRow Answer(ItemCode code, std::string_view column) {
    return {code, ItemKind::kAnswer, kNotNegative, {column, ""}, "", kNoHints};
}
// The taxpayer's column comes first and the spouse's second, and both must be given; the output
// column may be empty, as it is for self-employment income.
constexpr ItemRow PerPerson(ItemCode code, std::string_view taxpayer, std::string_view spouse,
                            std::string_view output) {
    return {code, ItemKind::kPerPerson, kNotNegative, {taxpayer, spouse}, output, kNoHints};
}
// An amount whose report line shows the amount entered: its input and output
// columns share one name.
constexpr ItemRow EnteredAmount(ItemCode code, std::string_view name,
                                AllowedSign sign = kNotNegative, Hints hints = kNoHints) {
    // Input and output names are the same string; this passes EachNameMeansOneItem because a row
    // is never compared with itself.
    return {code, ItemKind::kAmount, sign, {name, ""}, name, hints};
}
// An amount whose report line shows what the computation allowed of it or
// counted from it: the input names what the user has, the output name says
// what was allowed of it, so that neither is mistaken for the other.
constexpr ItemRow AllowedAmount(ItemCode code, std::string_view input, std::string_view output,
                                AllowedSign sign = kNotNegative, Hints hints = kNoHints) {
    // The two names must differ from every other row's names, so a column such as
    // social_security_benefits can only mean what was entered and taxable_social_security_benefits
    // only what was allowed.
    return {code, ItemKind::kAmount, sign, {input, ""}, output, hints};
}
constexpr ItemRow Computed(ItemCode code, std::string_view output = "") {
    // A computed row has no input column; only item 97 is left without an output name.
    return {code, ItemKind::kComputed, kNotNegative, {"", ""}, output, kNoHints};
}

// One row for every item code: every input item of the catalogue and every
// computed figure, in code order, each by its name in item_codes.h.
constexpr ItemRow kRows[] = {
    FilingStatus(FilingStatusCode::kSingle),
    FilingStatus(FilingStatusCode::kHeadOfHousehold),
    FilingStatus(FilingStatusCode::kJoint),
    Count(item::kExemptions, "exemptions"),
    Count(item::kAgeBlind, "age_blind"),
    PerPerson(item::kSelfEmployment, "self_employment_taxpayer", "self_employment_spouse", ""),
    PerPerson(item::kWages, "wages_taxpayer", "wages_spouse", "wages"),
    EnteredAmount(item::kTaxableInterest, "taxable_interest_income"),
    EnteredAmount(item::kDividends, "dividend_income"),
    EnteredAmount(item::kStateTaxRefunds, "taxable_state_tax_refunds"),
    EnteredAmount(item::kLongTermGain, "long_term_capital_gain", kAnySign),
    EnteredAmount(item::kOrdinaryGain, "net_ordinary_gain", kAnySign),
    EnteredAmount(item::kIraPensionDistributions, "taxable_ira_pension_distributions"),
    AllowedAmount(item::kSocialSecurityBenefits, "social_security_benefits",
                  "taxable_social_security_benefits", kNotNegative,
                  {"", "(Enter full amount of benefits.", "Program will limit taxable amount.)"}),
    AllowedAmount(item::kActiveRentalLoss, "rental_loss", "allowed_rental_loss", kNotPositive,
                  {"(Net losses from rental real estate:", " --From properties that the owner",
                   " actively manages.)"}),
    EnteredAmount(item::kBusinessIncome, "other_business_income", kAnySign,
                  {"(Business income or loss from a", "sole proprietorship, partnership,",
                   "S corp. or other business.)"}),
    EnteredAmount(item::kOtherIncome, "other_taxable_income", kNotNegative,
                  {"", "(Miscellaneous income, such as", " gambling winnings, etc.)"}),
    EnteredAmount(item::kReimbursedEmployeeExpenses, "reimbursed_employee_expenses"),
    PerPerson(item::kIraContributions, "ira_taxpayer", "ira_spouse", "ira_contributions"),
    // The third line names the edition's year and comes from its texts.
    AllowedAmount(item::kSelfEmployedHealthInsurance, "self_employed_health_insurance",
                  "allowed_self_employed_health_insurance", kNotNegative,
                  {"", "(Not to exceed 25% of the medical", ""}),
    EnteredAmount(item::kKeoghDeduction, "keogh_sep_deductions", kNotNegative,
                  {"", "(Must enter correct Keogh amount--", "program won't limit deduction)"}),
    EnteredAmount(item::kEarlyWithdrawalPenalty, "early_withdrawal_penalty", kNotNegative,
                  {"", "(From certain savings accounts.)", ""}),
    EnteredAmount(item::kAlimonyPaid, "alimony_paid"),
    EnteredAmount(item::kMedicalInsurance, "medical_insurance", kNotNegative,
                  {"(Enter TOTAL here, even if", "you entered an amount as an",
                   "adjustment for self-employed)"}),
    EnteredAmount(item::kOtherMedical, "other_medical_expenses"),
    EnteredAmount(item::kStateLocalTaxes, "state_local_taxes", kNotNegative,
                  {"", "(State income taxes and property", "taxes, etc.--but NOT sales tax.)"}),
    EnteredAmount(item::kHomeMortgageInterest, "home_mortgage_interest", kNotNegative,
                  {"", "(`Qualified Residence Interest'", "  expense on home mortgage(s).)"}),
    AllowedAmount(item::kInvestmentInterest, "investment_interest", "allowed_investment_interest"),
    AllowedAmount(item::kCharity, "charitable_contributions", "allowed_charitable_contributions",
                  kNotNegative,
                  {"", "(All contributions are assumed to", "qualify for 50% AGI limit)"}),
    AllowedAmount(
        item::kCasualtyLosses, "casualty_losses", "allowed_casualty_losses", kNotNegative,
        {"(Enter total amount of such", "losses, after reducing each", "individual loss by $100)"}),
    EnteredAmount(item::kMovingExpenses, "moving_expenses"),
    EnteredAmount(item::kUnreimbursedEmployeeExpenses, "unreimbursed_employee_expenses",
                  kNotNegative, {"(SUBJECT TO 2% OF AGI LIMIT)", "", ""}),
    EnteredAmount(item::kMiscInvestmentExpenses, "miscellaneous_investment_expenses", kNotNegative,
                  {"(SUBJECT TO 2% OF AGI LIMIT)", "", ""}),
    EnteredAmount(item::kMiscOtherDeductions, "miscellaneous_other_deductions", kNotNegative,
                  {"(SUBJECT TO 2% OF AGI LIMIT)", "(Tax prep. expense, professional",
                   "dues & publications, etc.)"}),
    EnteredAmount(item::kMiscWithoutFloor, "miscellaneous_deductions_without_floor", kNotNegative,
                  {"", "Gambling losses (to extent of", "gambling winnings), etc."}),
    EnteredAmount(item::kRetirementPlanPenalty, "retirement_plan_penalty_tax", kNotNegative,
                  {"", "(On certain early distributions", "from IRA's, etc.)"}),
    EnteredAmount(item::kCreditsRecaptured, "tax_credits_recaptured", kNotNegative,
                  {"", "(Recapture of ITC and/or", "low-income housing credits)"}),
    EnteredAmount(item::kBusinessCredits, "general_business_credits", kNotNegative,
                  {"(ITC carryover credit, jobs", "credit, R & D credit, etc.)",
                   "(You must compute these credits)"}),
    EnteredAmount(item::kMiscCredits, "miscellaneous_tax_credits", kNotNegative,
                  {"Child/dependent care, foreign", "tax credit, elderly credit",
                   "(You must compute these credits)"}),
    EnteredAmount(item::kPriorYearMinimumTaxCredit, "prior_year_minimum_tax_credit", kNotNegative,
                  {"If Alt.Min. Tax paid in prior", "years, you may get a credit now.",
                   "(See HELP Command for details)"}),
    EnteredAmount(item::kMinimumTaxAdjustments, "minimum_tax_adjustments", kAnySign,
                  {" Net (+ or -) adjustment from", " various preferences, etc. --",
                   "(See HELP Command for details)"}),
    EnteredAmount(item::kPrivateActivityBondInterest, "private_activity_bond_interest",
                  kNotNegative,
                  {"(Portion of tax-exempt interest", "that is from `private activity'",
                   "bonds subject to Alt. Min. Tax)"}),
    EnteredAmount(item::kOtherInvestmentIncome, "other_net_investment_income", kAnySign,
                  {"Investment income (other than", "div., int., cap. gains), less",
                   "invest. exp. (See HELP Command)"}),
    EnteredAmount(item::kTaxExemptInterest, "tax_exempt_interest", kNotNegative,
                  {"", "(May increase the tax on", "Social Security benefits)"}),
    Answer(item::kPensionParticipant, "pension_participant"),
    Computed(item::kHalfSelfEmploymentTax, "half_self_employment_tax"),
    EnteredAmount(item::kShortTermGain, "short_term_capital_gain", kAnySign),
    Computed(item::kNetCapitalGain, "net_capital_gain"),
    Computed(item::kMaxRateGain),  // no report line
    Computed(item::kNetExemptions, "net_personal_exemptions"),
    Computed(item::kNetItemized, "net_itemized_deductions"),
    Computed(item::kItemizedPhaseOut, "itemized_deduction_phaseout"),
    Computed(item::kTotalIncome, "total_income"),
    Computed(item::kTotalAdjustments, "total_adjustments"),
    Computed(item::kAgi, "adjusted_gross_income"),
    Computed(item::kMedicalFloor, "less_medical_floor"),
    Computed(item::kMedicalDeduction, "medical_expense_deduction"),
    Computed(item::kMiscFloor, "less_miscellaneous_floor"),
    Computed(item::kMiscDeduction, "net_miscellaneous_deductions"),
    Computed(item::kTotalItemized, "total_itemized_deductions"),
    Computed(item::kStandardDeduction, "standard_deduction"),
    Computed(item::kExemptionsTaken, "personal_exemptions"),
    Computed(item::kTaxableIncome, "taxable_income"),
    Computed(item::kRegularTax, "regular_tax"),
    Computed(item::kSelfEmploymentTax, "self_employment_tax"),
    Computed(item::kExemptionPhaseOut, "exemption_phaseout"),
    Computed(item::kMinimumTax, "alternative_minimum_tax"),
    Computed(item::kCredits, "allowable_credits"),
    Computed(item::kNetTaxLiability, "net_tax_liability"),
    Computed(item::kSeHealthTaken, "less_self_employed_health_insurance"),
    EnteredAmount(item::kTaxWithheld, "income_tax_withheld"),
    EnteredAmount(item::kEstimatedPayments, "estimated_tax_payments"),
    Computed(item::kNetTaxDue, "net_tax_due"),
};

// What the rows must be, checked as the program is compiled.

constexpr bool CodesAscendWithinTheStore() {
    // Starting at 0 means every code must be at least 1, and the strict comparison rules out any
    // duplicate; the upper bound keeps every code a valid index into kRowOfCode below.
    ItemCode last = 0;
    for (const ItemRow& row : kRows) {
        if (row.code <= last || row.code > ItemStore::kLastCode) return false;
        last = row.code;
    }
    return true;
}
static_assert(CodesAscendWithinTheStore(), "item codes must ascend, each once, within the store");

// Each kind of entry has its own shape: the columns it is entered through,
// and a sign rule and hints only where an amount is typed at a prompt of its own.
constexpr bool HasShapeOfItsKind(const ItemRow& row) {
    // one_column means exactly the first input slot is filled, and plain means the default sign
    // with all hints empty.
    const bool one_column = !row.input_columns[0].empty() && row.input_columns[1].empty();
    const bool plain =
        row.sign == kNotNegative && std::all_of(row.hints.begin(), row.hints.end(),
                                                [](std::string_view hint) { return hint.empty(); });
    switch (row.kind) {
        case ItemKind::kFilingStatus:
        case ItemKind::kCount:
        case ItemKind::kAnswer:
            return one_column && plain && row.output_column.empty();
        case ItemKind::kPerPerson:
            return !row.input_columns[0].empty() && !row.input_columns[1].empty() && plain;
        case ItemKind::kAmount:
            // Only an amount may have its own sign rule and hints, and it must report under an
            // output column.
            return row.input_columns[1].empty() && !row.output_column.empty();
        case ItemKind::kComputed:
            return row.input_columns[0].empty() && row.input_columns[1].empty() && plain;
    }
    // A kind not handled by the switch fails the check instead of passing unnoticed.
    return false;
}
static_assert(std::all_of(std::begin(kRows), std::end(kRows), HasShapeOfItsKind),
              "an item's columns, sign rule and hints must fit its kind");

// A header is read in lower case, and a name of digits alone would read as a code.
constexpr bool IsColumnName(std::string_view name) {
    // Empty names stand for unused slots and are always accepted.
    if (name.empty()) return true;  // no column
    // Requiring a lower-case letter first rules out a name made only of digits, which a header
    // reader would take for an item code.
    if (name.front() < 'a' || name.front() > 'z') return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
    });
}
constexpr bool ColumnNamesAreWellFormed() {
    for (const ItemRow& row : kRows) {
        if (!IsColumnName(row.output_column)) return false;
        for (const std::string_view name : row.input_columns) {
            if (!IsColumnName(name)) return false;
        }
    }
    return true;
}
static_assert(ColumnNamesAreWellFormed(),
              "column names must be lower-case letters, digits and underscores");

// A name stands for one item, input or output alike; only the filing status
// choices share the one column that chooses among them, and an amount may be
// entered under the name of its output.
constexpr bool EachNameMeansOneItem() {
    for (const ItemRow& a : kRows) {
        for (const ItemRow& b : kRows) {
            // Skipping the row itself lets an EnteredAmount use one name for its input and its
            // output.
            if (&a == &b) continue;
            // Only when both rows are filing status choices may their input columns coincide; an
            // input name may never equal another row's output name, even then.
            const bool shared_choice =
                a.kind == ItemKind::kFilingStatus && b.kind == ItemKind::kFilingStatus;
            for (const std::string_view name : a.input_columns) {
                if (name.empty()) continue;
                if (!shared_choice && (name == b.input_columns[0] || name == b.input_columns[1]))
                    return false;
                if (name == b.output_column) return false;
            }
            // Two rows reporting under the same output name would make the report column
            // ambiguous, so empty outputs are the only ones allowed to repeat.
            if (!a.output_column.empty() && a.output_column == b.output_column) return false;
        }
        // A per-person row must not give the taxpayer and the spouse the same column.
        if (a.input_columns[0] == a.input_columns[1] && !a.input_columns[0].empty()) return false;
    }
    return true;
}
static_assert(EachNameMeansOneItem(), "a column name must stand for one item");

// The row of each code, for lookups as quick as the store's own: an index
// into the rows, or the number of rows for a code without one.
constexpr std::size_t kRowCount = std::size(kRows);
// Every slot starts at kRowCount, the "no row" mark, and each row then writes its own index over
// its code. For example, code 29 has no row and keeps kRowCount, while code 97 gets the position
// of the Computed(item::kMaxRateGain) row. The earlier static_assert keeps every code inside the
// array.
constexpr std::array<std::size_t, ItemStore::kLastCode + 1> kRowOfCode = [] {
    std::array<std::size_t, ItemStore::kLastCode + 1> index{};
    index.fill(kRowCount);
    for (std::size_t n = 0; n < kRowCount; ++n) {
        index[static_cast<std::size_t>(kRows[n].code)] = n;
    }
    return index;
}();

}  // namespace

std::span<const ItemRow> Items() {
    return kRows;
}

const ItemRow* FindItem(ItemCode code) {
    // Codes outside 0 to kLastCode would index past the array, so they return null at once; code 0
    // is in range but holds the no-row mark, so it also yields null.
    if (code < 0 || code > ItemStore::kLastCode) return nullptr;
    const std::size_t n = kRowOfCode[static_cast<std::size_t>(code)];
    return n == kRowCount ? nullptr : &kRows[n];
}

AllowedSign SignRuleOf(ItemCode code) {
    const ItemRow* row = FindItem(code);
    // A code with no row, or whose row IsInput does not count as an input, falls back to the
    // not-negative rule, so computed items never carry a sign rule of their own.
    return row != nullptr && IsInput(*row) ? row->sign : kNotNegative;
}

}  // namespace taxplan
