// The constants of tax law of both editions, each written out, and how a
// filing status picks its value.

#include "engine/parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace taxplan {
namespace {

// One constant and its value in each tax year. Every amount and every
// single-precision rate widens to long double exactly, so the comparison is
// exact: a rate written here as 0.15f fails if the law holds 0.15 in double.
struct LawConstant {
    // The field expression as the macro spells it, such as "BracketTop1.single", printed in every
    // failure message.
    const char* name;
    // A captureless lambda, made by the macro, that reads one field of the law and widens it to
    // long double. Amounts, float rates and the years all compare through this one type.
    long double (*value)(const TaxYearParameters&);
    // The value the 1992 law must hold.
    long double in_1992;
    // The value the 1991 law must hold. Where both columns match, the row checks that the two
    // editions agree.
    long double in_1991;
};

// clang-format off
#define LAW_CONSTANT(field, in_1992, in_1991) \
    LawConstant{#field, [](const TaxYearParameters& law) -> long double { return law.field; }, \
                in_1992, in_1991}

// The figures are consistent with each other. BracketBase2.single is 21450 * 0.15 = 3217.5.
// BracketBase3.single is 3217.5 + (51900 - 21450) * 0.28 = 11743.5. Each corporate base adds the
// previous line's rate times its width: 7500 = 50000 * 0.15, and 13750 = 7500 + 25000 * 0.25.
// Estate bases do the same: 248300 = 155800 + 250000 * 0.37. All these values are whole or end in
// .5, so float holds them exactly.
const LawConstant kLawConstants[] = {
    // Rate schedule.
    LAW_CONSTANT(BracketTop1.single,                   21450,    20350),
    LAW_CONSTANT(BracketTop1.head_of_household,        28750,    27300),
    LAW_CONSTANT(BracketTop1.joint,                    35800,    34000),
    LAW_CONSTANT(BracketTop2.single,                   51900,    49300),
    LAW_CONSTANT(BracketTop2.head_of_household,        74150,    70450),
    LAW_CONSTANT(BracketTop2.joint,                    86500,    82150),
    LAW_CONSTANT(BracketBase2.single,                  3217.5f,  3052.5f),
    LAW_CONSTANT(BracketBase2.head_of_household,       4312.5f,  4095.0f),
    LAW_CONSTANT(BracketBase2.joint,                   5370.0f,  5100.0f),
    LAW_CONSTANT(BracketBase3.single,                  11743.5f, 11158.5f),
    LAW_CONSTANT(BracketBase3.head_of_household,       17024.5f, 16177.0f),
    LAW_CONSTANT(BracketBase3.joint,                   19566.0f, 18582.0f),
    LAW_CONSTANT(Rate1,                                0.15f,    0.15f),
    LAW_CONSTANT(Rate2,                                0.28f,    0.28f),
    LAW_CONSTANT(Rate3,                                0.31f,    0.31f),
    LAW_CONSTANT(CapitalGainMaxRate,                   0.28f,    0.28f),

    // Deductions and exemptions.
    LAW_CONSTANT(StandardDeduction.single,             3600,     3400),
    LAW_CONSTANT(StandardDeduction.head_of_household,  5250,     5000),
    LAW_CONSTANT(StandardDeduction.joint,              6000,     5700),
    LAW_CONSTANT(AdditionalStandardDeduction,          900,      850),
    LAW_CONSTANT(AdditionalStandardDeductionJoint,     700,      650),
    LAW_CONSTANT(ExemptionAmount,                      2300,     2150),
    LAW_CONSTANT(ExemptionPhaseOutStart.single,        105250,   100000),
    LAW_CONSTANT(ExemptionPhaseOutStart.head_of_household, 131550, 125000),
    LAW_CONSTANT(ExemptionPhaseOutStart.joint,         157900,   150000),
    LAW_CONSTANT(ExemptionPhaseOutStep,                2500,     2500),
    LAW_CONSTANT(ExemptionPhaseOutRate,                0.02f,    0.02f),
    LAW_CONSTANT(ExemptionPhaseOutMaxSteps,            50,       50),
    LAW_CONSTANT(ItemizedPhaseOutStart,                105250,   100000),
    LAW_CONSTANT(ItemizedPhaseOutRate,                 0.03f,    0.03f),
    LAW_CONSTANT(ItemizedPhaseOutCap,                  0.8f,     0.8f),
    LAW_CONSTANT(MedicalFloorRate,                     0.075f,   0.075f),
    LAW_CONSTANT(MiscFloorRate,                        0.02f,    0.02f),
    LAW_CONSTANT(CharityLimitRate,                     0.5f,     0.5f),
    LAW_CONSTANT(CasualtyFloorRate,                    0.1f,     0.1f),

    // Income and adjustments.
    LAW_CONSTANT(CapitalLossLimit,                     3000,     3000),
    LAW_CONSTANT(SeEarningsFactor,                     0.9235f,  0.9235f),
    LAW_CONSTANT(SeMinimumEarnings,                    400,      400),
    LAW_CONSTANT(MedicareRate,                         0.029f,   0.029f),
    LAW_CONSTANT(MedicareWageBase,                     130200,   125000),
    LAW_CONSTANT(OasdiRate,                            0.124f,   0.124f),
    LAW_CONSTANT(OasdiWageBase,                        55500,    53400),
    LAW_CONSTANT(SeTaxDeductionRate,                   0.5f,     0.5f),
    LAW_CONSTANT(SeHealthShare,                        0.25f,    0.25f),
    LAW_CONSTANT(RentalAllowance,                      25000,    25000),
    LAW_CONSTANT(RentalPhaseOutStart,                  100000,   100000),
    LAW_CONSTANT(RentalPhaseOutEnd,                    150000,   150000),
    LAW_CONSTANT(RentalPhaseOutRate,                   0.5f,     0.5f),
    LAW_CONSTANT(SocialSecurityBase.single,            25000,    25000),
    LAW_CONSTANT(SocialSecurityBase.head_of_household, 25000,    25000),
    LAW_CONSTANT(SocialSecurityBase.joint,             32000,    32000),
    LAW_CONSTANT(SocialSecurityRate,                   0.5f,     0.5f),
    LAW_CONSTANT(IraPhaseOutEnd.single,                35000,    35000),
    LAW_CONSTANT(IraPhaseOutEnd.head_of_household,     35000,    35000),
    LAW_CONSTANT(IraPhaseOutEnd.joint,                 50000,    50000),
    LAW_CONSTANT(IraPhaseOutRange,                     10000,    10000),
    LAW_CONSTANT(IraLimitRounding,                     10,       10),
    LAW_CONSTANT(IraMinimumLimit,                      200,      200),
    LAW_CONSTANT(IraLimit,                             2000,     2000),
    LAW_CONSTANT(SpousalIraLimit,                      2250,     2250),

    // Minimum tax and credits.
    LAW_CONSTANT(AmtExemption.single,                  30000,    30000),
    LAW_CONSTANT(AmtExemption.head_of_household,       30000,    30000),
    LAW_CONSTANT(AmtExemption.joint,                   40000,    40000),
    LAW_CONSTANT(AmtPhaseOutStart.single,              112500,   112500),
    LAW_CONSTANT(AmtPhaseOutStart.head_of_household,   112500,   112500),
    LAW_CONSTANT(AmtPhaseOutStart.joint,               150000,   150000),
    LAW_CONSTANT(AmtPhaseOutRate,                      0.25f,    0.25f),
    LAW_CONSTANT(AmtRate,                              0.24f,    0.24f),
    LAW_CONSTANT(AmtMedicalFloorRate,                  0.1f,     0.1f),
    LAW_CONSTANT(CreditLimitThreshold,                 25000,    25000),
    LAW_CONSTANT(CreditLimitRate,                      0.25f,    0.25f),

    // Corporate income tax.
    LAW_CONSTANT(CorporateRateSchedule[0].from,        0,        0),
    LAW_CONSTANT(CorporateRateSchedule[0].base,        0,        0),
    LAW_CONSTANT(CorporateRateSchedule[0].rate,        0.15f,    0.15f),
    LAW_CONSTANT(CorporateRateSchedule[1].from,        50000,    50000),
    LAW_CONSTANT(CorporateRateSchedule[1].base,        7500,     7500),
    LAW_CONSTANT(CorporateRateSchedule[1].rate,        0.25f,    0.25f),
    LAW_CONSTANT(CorporateRateSchedule[2].from,        75000,    75000),
    LAW_CONSTANT(CorporateRateSchedule[2].base,        13750,    13750),
    LAW_CONSTANT(CorporateRateSchedule[2].rate,        0.34f,    0.34f),
    LAW_CONSTANT(CorporateRateSchedule[3].from,        100000,   100000),
    LAW_CONSTANT(CorporateRateSchedule[3].base,        22250,    22250),
    LAW_CONSTANT(CorporateRateSchedule[3].rate,        0.39f,    0.39f),
    LAW_CONSTANT(CorporateFlatRateFrom,                335000,   335000),
    LAW_CONSTANT(CorporateFlatRate,                    0.34f,    0.34f),
    LAW_CONSTANT(PersonalServiceCorporationRate,       0.34f,    0.34f),

    // Estate tax.
    LAW_CONSTANT(EstateRateSchedule[0].from,           500000,   500000),
    LAW_CONSTANT(EstateRateSchedule[0].base,           155800,   155800),
    LAW_CONSTANT(EstateRateSchedule[0].rate,           0.37f,    0.37f),
    LAW_CONSTANT(EstateRateSchedule[1].from,           750000,   750000),
    LAW_CONSTANT(EstateRateSchedule[1].base,           248300,   248300),
    LAW_CONSTANT(EstateRateSchedule[1].rate,           0.39f,    0.39f),
    LAW_CONSTANT(EstateRateSchedule[2].from,           1000000,  1000000),
    LAW_CONSTANT(EstateRateSchedule[2].base,           345800,   345800),
    LAW_CONSTANT(EstateRateSchedule[2].rate,           0.41f,    0.41f),
    LAW_CONSTANT(EstateRateSchedule[3].from,           1250000,  1250000),
    LAW_CONSTANT(EstateRateSchedule[3].base,           448300,   448300),
    LAW_CONSTANT(EstateRateSchedule[3].rate,           0.43f,    0.43f),
    LAW_CONSTANT(EstateRateSchedule[4].from,           1500000,  1500000),
    LAW_CONSTANT(EstateRateSchedule[4].base,           555800,   555800),
    LAW_CONSTANT(EstateRateSchedule[4].rate,           0.45f,    0.45f),
    LAW_CONSTANT(EstateRateSchedule[5].from,           2000000,  2000000),
    LAW_CONSTANT(EstateRateSchedule[5].base,           780800,   780800),
    LAW_CONSTANT(EstateRateSchedule[5].rate,           0.49f,    0.49f),
    LAW_CONSTANT(EstateRateSchedule[6].from,           2500000,  2500000),
    LAW_CONSTANT(EstateRateSchedule[6].base,           1025800,  1025800),
    LAW_CONSTANT(EstateRateSchedule[6].rate,           0.53f,    0.53f),
    LAW_CONSTANT(EstateRateSchedule[7].from,           3000000,  3000000),
    LAW_CONSTANT(EstateRateSchedule[7].base,           1290800,  1290800),
    LAW_CONSTANT(EstateRateSchedule[7].rate,           0.55f,    0.55f),
    LAW_CONSTANT(EstateLastYearOfHigherRates,          1992,     1992),
    LAW_CONSTANT(EstateTopLineAfterHigherRates.from,   2500000,  2500000),
    LAW_CONSTANT(EstateTopLineAfterHigherRates.base,   1025800,  1025800),
    LAW_CONSTANT(EstateTopLineAfterHigherRates.rate,   0.50f,    0.50f),
    LAW_CONSTANT(EstateSurchargeFrom,                  10000000, 10000000),
    LAW_CONSTANT(EstateSurchargeRate,                  0.05f,    0.05f),
    LAW_CONSTANT(EstateSurchargeCap,                   552000,   552000),
    LAW_CONSTANT(EstateSurchargeCapAfterHigherRates,   417000,   417000),
    LAW_CONSTANT(UnifiedCredit,                        192800,   192800),
    LAW_CONSTANT(EstateExemptionEquivalent,            600000,   600000),
    LAW_CONSTANT(EstateBaseYear,                       1992,     1991),
};
// clang-format on

#undef LAW_CONSTANT

// Each constant is read from both editions. EXPECT keeps going after a mismatch, so one run
// reports every wrong field, named by its field and year.
TEST(TaxLaw, EveryConstantOfBothYears) {
    for (const LawConstant& constant : kLawConstants) {
        // Parameters1992() is called afresh for each row. The comparison is exact, with no
        // tolerance.
        EXPECT_EQ(constant.value(Parameters1992()), constant.in_1992)
            << constant.name << " in 1992";
        EXPECT_EQ(constant.value(Parameters1991()), constant.in_1991)
            << constant.name << " in 1991";
    }
}

// Head of Household and Joint have values of their own; every other status,
// none chosen included, takes the Single value.
TEST(TaxLaw, EachFilingStatusTakesItsValue) {
    // One filing status with the standard deduction it must get in each year.
    struct Case {
        FilingStatusCode filing_status;
        Amount deduction_1992;
        Amount deduction_1991;
    };
    // kNone is listed so that a return with no status chosen is checked to fall back to the Single
    // amounts, 3600 and 3400.
    const Case cases[] = {
        {FilingStatusCode::kNone, 3600, 3400},
        {FilingStatusCode::kSingle, 3600, 3400},
        {FilingStatusCode::kHeadOfHousehold, 5250, 5000},
        {FilingStatusCode::kJoint, 6000, 5700},
    };
    for (const Case& c : cases) {
        // The status is labelled by its number, so a failure names the case that broke.
        SCOPED_TRACE("filing status " + std::to_string(FilingStatusNumber(c.filing_status)));
        // For picks the per-status value from the StandardDeduction group. The same lookup serves
        // every grouped constant in the table above.
        EXPECT_EQ(Parameters1992().StandardDeduction.For(c.filing_status), c.deduction_1992);
        EXPECT_EQ(Parameters1991().StandardDeduction.For(c.filing_status), c.deduction_1991);
    }
}

}  // namespace
}  // namespace taxplan
