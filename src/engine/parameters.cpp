#include "engine/parameters.h"

namespace taxplan {
namespace {

constexpr TaxYearParameters kLaw1992{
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
    .RentalPhaseOutRate = 0.5f,
    .SocialSecurityBase = {25000, 25000, 32000},
    .SocialSecurityRate = 0.5f,
    .IraPhaseOutEnd = {35000, 35000, 50000},
    .IraPhaseOutRange = 10000,
    .IraLimitRounding = 10,
    .IraMinimumLimit = 200,
    .IraLimit = 2000,
    .SpousalIraLimit = 2250,
    .AmtExemption = {30000, 30000, 40000},
    .AmtPhaseOutStart = {112500, 112500, 150000},
    .AmtPhaseOutRate = 0.25f,
    .AmtRate = 0.24f,
    .AmtMedicalFloorRate = 0.1f,
    .CreditLimitThreshold = 25000,
    .CreditLimitRate = 0.25f,
    // The corporate rates are single-precision like every rate here: 0.15 is
    // a hair above 0.15, 0.39 a hair below, and the taxes round accordingly.
    .CorporateRateSchedule = {{
        {0, 0, 0.15f},
        {50000, 7500, 0.25f},
        {75000, 13750, 0.34f},
        {100000, 22250, 0.39f},
    }},
    .CorporateFlatRateFrom = 335000,
    .CorporateFlatRate = 0.34f,
    .PersonalServiceCorporationRate = 0.34f,
    .EstateRateSchedule = {{
        {500000, 155800, 0.37f},
        {750000, 248300, 0.39f},
        {1000000, 345800, 0.41f},
        {1250000, 448300, 0.43f},
        {1500000, 555800, 0.45f},
        {2000000, 780800, 0.49f},
        {2500000, 1025800, 0.53f},
        {3000000, 1290800, 0.55f},
    }},
    // From 1993 on the rates stop at 50%, replacing the 53% and 55% lines.
    .EstateLastYearOfHigherRates = 1992,
    .EstateTopLineAfterHigherRates = {2500000, 1025800, 0.50f},
    .EstateSurchargeFrom = 10000000,
    .EstateSurchargeRate = 0.05f,
    .EstateSurchargeCap = 552000,
    .EstateSurchargeCapAfterHigherRates = 417000,
    .UnifiedCredit = 192800,  // the tentative tax on 600,000
    .EstateExemptionEquivalent = 600000,
    .EstateBaseYear = 1992,
};

// 1991 is 1992 with the amounts the law indexes each year at their 1991
// values, and its own base year for the estate planner. The rates, the
// corporate schedule and the estate tax are the same in both years.
constexpr TaxYearParameters Law1991() {
    TaxYearParameters law = kLaw1992;
    law.BracketTop1 = {20350, 27300, 34000};
    law.BracketTop2 = {49300, 70450, 82150};
    law.BracketBase2 = {3052.5f, 4095.0f, 5100.0f};
    law.BracketBase3 = {11158.5f, 16177.0f, 18582.0f};
    law.StandardDeduction = {3400, 5000, 5700};
    law.AdditionalStandardDeduction = 850;
    law.AdditionalStandardDeductionJoint = 650;
    law.ExemptionAmount = 2150;
    law.ExemptionPhaseOutStart = {100000, 125000, 150000};
    law.ItemizedPhaseOutStart = 100000;
    law.MedicareWageBase = 125000;
    law.OasdiWageBase = 53400;
    law.EstateBaseYear = 1991;
    return law;
}

constexpr TaxYearParameters kLaw1991 = Law1991();

}  // namespace

const TaxYearParameters& Parameters1992() {
    return kLaw1992;
}

const TaxYearParameters& Parameters1991() {
    return kLaw1991;
}

}  // namespace taxplan
