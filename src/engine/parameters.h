#pragma once
#include <cstdint>
#include <string>

namespace taxplan {

// A value that depends on the filing status. Every status other than Head of
// Household (2) and Married Filing Joint Return (3) uses the Single value,
// including 0, none chosen.
template <typename T>
struct ByStatus {
    T single;
    T head_of_household;
    T joint;
    constexpr const T& For(int filing_status) const {
        if (filing_status == 2) return head_of_household;
        if (filing_status == 3) return joint;
        return single;
    }
};

// The tax-law constants of one tax year. Rates and fractional bracket amounts
// are single-precision reals, as the tax tables of the time were computed;
// whole-dollar limits are 32-bit amounts.
struct TaxYearParameters {
    // Rate schedule.
    ByStatus<std::int32_t> bracket_top1;
    ByStatus<std::int32_t> bracket_top2;
    ByStatus<float> bracket_base2;
    ByStatus<float> bracket_base3;
    float rate1;
    float rate2;
    float rate3;
    float capital_gain_max_rate;

    // Deductions and exemptions.
    ByStatus<std::int32_t> standard_deduction;
    std::int32_t additional_standard_deduction;        // Single and Head of Household
    std::int32_t additional_standard_deduction_joint;  // Married Filing Joint Return
    std::int32_t exemption_amount;
    ByStatus<std::int32_t> exemption_phase_out_start;
    std::int32_t exemption_phase_out_step;
    float exemption_phase_out_rate;
    std::int32_t exemption_phase_out_max_steps;
    std::int32_t itemized_phase_out_start;
    float itemized_phase_out_rate;
    float itemized_phase_out_cap;
    float medical_floor_rate;
    float misc_floor_rate;
    float charity_limit_rate;
    float casualty_floor_rate;

    // Income and adjustments.
    std::int32_t capital_loss_limit;
    float se_earnings_factor;
    std::int32_t se_minimum_earnings;
    float medicare_rate;
    std::int32_t medicare_wage_base;
    float oasdi_rate;
    std::int32_t oasdi_wage_base;
    float se_tax_deduction_rate;
    float se_health_share;
    std::int32_t rental_allowance;
    std::int32_t rental_phase_out_start;
    std::int32_t rental_phase_out_end;
    ByStatus<std::int32_t> social_security_base;
    float social_security_rate;
    ByStatus<std::int32_t> ira_phase_out_end;
    std::int32_t ira_phase_out_range;
    std::int32_t ira_limit_rounding;
    std::int32_t ira_minimum_limit;

    // Minimum tax and credits.
    ByStatus<std::int32_t> amt_exemption;
    ByStatus<std::int32_t> amt_phase_out_start;
    float amt_phase_out_rate;
    float amt_rate;
    float amt_medical_floor_rate;
    std::int32_t credit_limit_threshold;
    float credit_limit_rate;
};

// The texts that name the edition's year.
struct EditionTexts {
    std::string title_line;    // module title, row 3
    std::string report_title;  // detailed report title
    std::string report_basis;  // detailed report basis line
    std::string
        health_insurance_hint;   // third hint line of the self-employed health insurance item
    std::string summary_title;   // income tax summary title
    std::string net_worth_hint;  // estate planner net-worth hint
    int base_year;               // estate planner base year
};

// One edition of the program: its tax year's constants and texts.
struct Edition {
    int tax_year;
    TaxYearParameters parameters;
    EditionTexts texts;
};

// Each program links exactly one of these.
const Edition& Edition1992();
const Edition& Edition1991();

}  // namespace taxplan
