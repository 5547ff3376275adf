#include "engine/parameters.h"

namespace taxplan {

const Edition& Edition1992() {
    static const Edition edition{
        1992,
        TaxYearParameters{
            .bracket_top1 = {21450, 28750, 35800},
            .bracket_top2 = {51900, 74150, 86500},
            .bracket_base2 = {3217.5f, 4312.5f, 5370.0f},
            // The joint base is written as its formula, held as a real like the others.
            .bracket_base3 = {11743.5f, 17024.5f, 5370.0f + 0.28f * (86500.0f - 35800.0f)},
            .rate1 = 0.15f,
            .rate2 = 0.28f,
            .rate3 = 0.31f,
            .capital_gain_max_rate = 0.28f,
            .standard_deduction = {3600, 5250, 6000},
            .additional_standard_deduction = 900,
            .additional_standard_deduction_joint = 700,
            .exemption_amount = 2300,
            .exemption_phase_out_start = {105250, 131550, 157900},
            .exemption_phase_out_step = 2500,
            .exemption_phase_out_rate = 0.02f,
            .exemption_phase_out_max_steps = 50,
            .itemized_phase_out_start = 105250,
            .itemized_phase_out_rate = 0.03f,
            .itemized_phase_out_cap = 0.8f,
            .medical_floor_rate = 0.075f,
            .misc_floor_rate = 0.02f,
            .charity_limit_rate = 0.5f,
            .casualty_floor_rate = 0.1f,
            .capital_loss_limit = 3000,
            .se_earnings_factor = 0.9235f,
            .se_minimum_earnings = 400,
            .medicare_rate = 0.029f,
            .medicare_wage_base = 130200,
            .oasdi_rate = 0.124f,
            .oasdi_wage_base = 55500,
            .se_tax_deduction_rate = 0.5f,
            .se_health_share = 0.25f,
            .rental_allowance = 25000,
            .rental_phase_out_start = 100000,
            .rental_phase_out_end = 150000,
            .social_security_base = {25000, 25000, 32000},
            .social_security_rate = 0.5f,
            .ira_phase_out_end = {35000, 35000, 50000},
            .ira_phase_out_range = 10000,
            .ira_limit_rounding = 10,
            .ira_minimum_limit = 200,
            .amt_exemption = {30000, 30000, 40000},
            .amt_phase_out_start = {112500, 112500, 150000},
            .amt_phase_out_rate = 0.25f,
            .amt_rate = 0.24f,
            .amt_medical_floor_rate = 0.1f,
            .credit_limit_threshold = 25000,
            .credit_limit_rate = 0.25f,
        },
        EditionTexts{
            .title_line = "TAXES SUBMENU:  (Calculation of 1992 Individual & Corporate",
            .report_title = "                 1992 PERSONAL INCOME TAX CALCULATION",
            .report_basis = "                 (BASED ON 1992 TAX LAWS AS OF 02/92)",
            .health_insurance_hint = " insurance paid during 1992.)",
            .summary_title = "1992 INCOME TAX SUMMARY:",
            .net_worth_hint = " as of year 1992)",
            .base_year = 1992,
        },
    };
    return edition;
}

}  // namespace taxplan
