/*
 * Looks up items by a fixed table of item codes paired with readable column names, each marked as
 * holding an entered amount or a computed one. Both lookups scan the table from the top, so the
 * table's order decides which row answers first. ColumnName accepts every row, while
 * InputItemNamed accepts only rows marked entered, which is how names of computed report lines are
 * kept out of input headers.
 */
#include "calc/columns.h"

#include <array>

namespace taxplan {
namespace {

// One row of the table: an item code, the column name the output gives it, and whether an input
// file may fill it by that name.
struct NamedItem {
    ItemCode code;
    std::string_view name;
    bool entered;  // the column holds the amount entered for the item
};

// In report order, then the input items the report leaves out. The wages
// (007) and the IRA contributions (019) are entered per person in columns of
// their own; the lines marked false show what the computation allowed or
// counted rather than what was entered.
constexpr std::array<NamedItem, 65> kNamedItems{{
    {7, "wages", false},
    {8, "taxable_interest_income", true},
    {9, "dividend_income", true},
    {10, "taxable_state_tax_refunds", true},
    {96, "net_capital_gain", false},
    {12, "net_ordinary_gain", true},
    {13, "taxable_ira_pension_distributions", true},
    {14, "taxable_social_security_benefits", false},
    {15, "allowed_rental_loss", false},
    {16, "other_business_income", true},
    {17, "other_taxable_income", true},
    {101, "total_income", false},
    {18, "reimbursed_employee_expenses", true},
    {19, "ira_contributions", false},
    {20, "allowed_self_employed_health_insurance", false},
    {21, "keogh_sep_deductions", true},
    {22, "early_withdrawal_penalty", true},
    {23, "alimony_paid", true},
    {48, "half_self_employment_tax", false},
    {102, "total_adjustments", false},
    {103, "adjusted_gross_income", false},
    {24, "medical_insurance", true},
    {25, "other_medical_expenses", true},
    {118, "less_self_employed_health_insurance", false},
    {104, "less_medical_floor", false},
    {105, "medical_expense_deduction", false},
    {26, "state_local_taxes", true},
    {27, "home_mortgage_interest", true},
    {28, "allowed_investment_interest", false},
    {30, "allowed_charitable_contributions", false},
    {31, "allowed_casualty_losses", false},
    {32, "moving_expenses", true},
    {33, "unreimbursed_employee_expenses", true},
    {34, "miscellaneous_investment_expenses", true},
    {35, "miscellaneous_other_deductions", true},
    {106, "less_miscellaneous_floor", false},
    {107, "net_miscellaneous_deductions", false},
    {36, "miscellaneous_deductions_without_floor", true},
    {108, "total_itemized_deductions", false},
    {100, "itemized_deduction_phaseout", false},
    {99, "net_itemized_deductions", false},
    {109, "standard_deduction", false},
    {110, "personal_exemptions", false},
    {114, "exemption_phaseout", false},
    {98, "net_personal_exemptions", false},
    {111, "taxable_income", false},
    {112, "regular_tax", false},
    {113, "self_employment_tax", false},
    {37, "retirement_plan_penalty_tax", true},
    {38, "tax_credits_recaptured", true},
    {115, "alternative_minimum_tax", false},
    {116, "allowable_credits", false},
    {117, "net_tax_liability", false},
    {119, "income_tax_withheld", true},
    {120, "estimated_tax_payments", true},
    {121, "net_tax_due", false},
    {11, "long_term_capital_gain", true},
    {95, "short_term_capital_gain", true},
    {39, "general_business_credits", true},
    {40, "miscellaneous_tax_credits", true},
    {41, "prior_year_minimum_tax_credit", true},
    {42, "minimum_tax_adjustments", true},
    {43, "private_activity_bond_interest", true},
    {45, "other_net_investment_income", true},
    {46, "tax_exempt_interest", true},
}};

}  // namespace

// A linear scan over the 65 rows, returning the name of the first row with this code, whether the
// row is entered or computed; for example, 112 gives "regular_tax".
std::string_view ColumnName(ItemCode code) {
    for (const NamedItem& item : kNamedItems) {
        if (item.code == code) return item.name;
    }
    // A code absent from the table, such as one outside the report, yields an empty view rather
    // than a generated name.
    return {};
}

// The match is exact and case sensitive, so callers lower-case and trim the name first. Rows
// marked false never match: "dividend_income" gives 9, but "wages" (7) and "total_income" (101)
// give nothing.
std::optional<ItemCode> InputItemNamed(std::string_view name) {
    for (const NamedItem& item : kNamedItems) {
        if (item.entered && item.name == name) return item.code;
    }
    // Unknown names and names of computed lines both end here with no code.
    return std::nullopt;
}

}  // namespace taxplan
