#include "engine/parameters.h"

namespace taxplan {

const Edition& Edition1992() {
    static const Edition edition{
        1992,
        TaxYearParameters{
            .BracketTop1 = {21450, 28750, 35800},
            .BracketTop2 = {51900, 74150, 86500},
            .BracketBase2 = {3217.5f, 4312.5f, 5370.0f},
            // The joint base is written as its formula, held as a real like the others.
            .BracketBase3 = {11743.5f, 17024.5f, 5370.0f + 0.28f * (86500.0f - 35800.0f)},
            .Rate1 = 0.15f,
            .Rate2 = 0.28f,
            .Rate3 = 0.31f,
            .CapitalGainMaxRate = 0.28f,
            .StandardDeduction = {3600, 5250, 6000},
            .AdditionalStandardDeduction = 900,
            .AdditionalStandardDeductionJoint = 700,
            .ExemptionAmount = 2300,
            .ExemptionPhaseOutStart = {105250, 131550, 157900},
            .ExemptionPhaseOutStep = 2500,
            .ExemptionPhaseOutRate = 0.02f,
            .ExemptionPhaseOutMaxSteps = 50,
            .ItemizedPhaseOutStart = 105250,
            .ItemizedPhaseOutRate = 0.03f,
            .ItemizedPhaseOutCap = 0.8f,
            .MedicalFloorRate = 0.075f,
            .MiscFloorRate = 0.02f,
            .CharityLimitRate = 0.5f,
            .CasualtyFloorRate = 0.1f,
            .CapitalLossLimit = 3000,
            .SeEarningsFactor = 0.9235f,
            .SeMinimumEarnings = 400,
            .MedicareRate = 0.029f,
            .MedicareWageBase = 130200,
            .OasdiRate = 0.124f,
            .OasdiWageBase = 55500,
            .SeTaxDeductionRate = 0.5f,
            .SeHealthShare = 0.25f,
            .RentalAllowance = 25000,
            .RentalPhaseOutStart = 100000,
            .RentalPhaseOutEnd = 150000,
            .SocialSecurityBase = {25000, 25000, 32000},
            .SocialSecurityRate = 0.5f,
            .IraPhaseOutEnd = {35000, 35000, 50000},
            .IraPhaseOutRange = 10000,
            .IraLimitRounding = 10,
            .IraMinimumLimit = 200,
            .AmtExemption = {30000, 30000, 40000},
            .AmtPhaseOutStart = {112500, 112500, 150000},
            .AmtPhaseOutRate = 0.25f,
            .AmtRate = 0.24f,
            .AmtMedicalFloorRate = 0.1f,
            .CreditLimitThreshold = 25000,
            .CreditLimitRate = 0.25f,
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
