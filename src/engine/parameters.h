#pragma once
#include <array>
#include <cstdint>

#include "engine/entry_state.h"

namespace taxplan {

// A value that depends on the filing status. Every status other than Head of
// Household and Married Filing Joint Return uses the Single value, including
// none chosen.
template <typename T>
struct ByStatus {
    T single;
    T head_of_household;
    T joint;
    constexpr const T& For(FilingStatusCode filing_status) const {
        if (filing_status == FilingStatusCode::kHeadOfHousehold) return head_of_household;
        if (filing_status == FilingStatusCode::kJoint) return joint;
        return single;
    }
};

// One line of a graduated schedule: above `from`, the tax is `base` plus
// `rate` of the excess. The bases are whole dollars.
struct RateLine {
    std::int32_t from;
    std::int32_t base;
    float rate;
};

// The tax-law constants of one tax year. Rates and fractional bracket amounts
// are single-precision reals, as the tax tables of the time were computed;
// whole-dollar limits are 32-bit amounts.
struct TaxYearParameters {
    // Rate schedule.
    ByStatus<std::int32_t> BracketTop1;
    ByStatus<std::int32_t> BracketTop2;
    ByStatus<float> BracketBase2;
    ByStatus<float> BracketBase3;
    float Rate1;
    float Rate2;
    float Rate3;
    float CapitalGainMaxRate;

    // Deductions and exemptions.
    ByStatus<std::int32_t> StandardDeduction;
    std::int32_t AdditionalStandardDeduction;       // Single and Head of Household
    std::int32_t AdditionalStandardDeductionJoint;  // Married Filing Joint Return
    std::int32_t ExemptionAmount;
    ByStatus<std::int32_t> ExemptionPhaseOutStart;
    std::int32_t ExemptionPhaseOutStep;
    float ExemptionPhaseOutRate;
    std::int32_t ExemptionPhaseOutMaxSteps;
    std::int32_t ItemizedPhaseOutStart;
    float ItemizedPhaseOutRate;
    float ItemizedPhaseOutCap;
    float MedicalFloorRate;
    float MiscFloorRate;
    float CharityLimitRate;
    float CasualtyFloorRate;

    // Income and adjustments.
    std::int32_t CapitalLossLimit;
    float SeEarningsFactor;
    std::int32_t SeMinimumEarnings;
    float MedicareRate;
    std::int32_t MedicareWageBase;
    float OasdiRate;
    std::int32_t OasdiWageBase;
    float SeTaxDeductionRate;
    float SeHealthShare;
    std::int32_t RentalAllowance;
    std::int32_t RentalPhaseOutStart;
    std::int32_t RentalPhaseOutEnd;
    float RentalPhaseOutRate;
    ByStatus<std::int32_t> SocialSecurityBase;
    float SocialSecurityRate;
    ByStatus<std::int32_t> IraPhaseOutEnd;
    std::int32_t IraPhaseOutRange;
    std::int32_t IraLimitRounding;
    std::int32_t IraMinimumLimit;
    std::int32_t IraLimit;         // contribution limit per person
    std::int32_t SpousalIraLimit;  // when one spouse has no earnings

    // Minimum tax and credits.
    ByStatus<std::int32_t> AmtExemption;
    ByStatus<std::int32_t> AmtPhaseOutStart;
    float AmtPhaseOutRate;
    float AmtRate;
    float AmtMedicalFloorRate;
    std::int32_t CreditLimitThreshold;
    float CreditLimitRate;

    // Corporate income tax. A line replaces the one before once the income
    // passes its start; from the flat-rate start the 5% bubble has taken back
    // the lower brackets, and the whole income bears the flat rate.
    std::array<RateLine, 4> CorporateRateSchedule;
    std::int32_t CorporateFlatRateFrom;
    float CorporateFlatRate;
    float PersonalServiceCorporationRate;  // on the whole income, whatever its size

    // Estate tax: the unified schedule, the surcharge on large estates and
    // the unified credit. The law already lowered the top rates and the
    // surcharge cap for deaths after a given year; the lower top line
    // replaces every line from its start up.
    std::array<RateLine, 8> EstateRateSchedule;
    int EstateLastYearOfHigherRates;
    RateLine EstateTopLineAfterHigherRates;
    std::int32_t EstateSurchargeFrom;
    float EstateSurchargeRate;
    std::int32_t EstateSurchargeCap;
    std::int32_t EstateSurchargeCapAfterHigherRates;
    std::int32_t UnifiedCredit;  // the tentative tax on the exemption equivalent
    // The estate the unified credit shelters: no tax up to it, and the most
    // of the first spouse's estate that goes into a bypass trust.
    std::int32_t EstateExemptionEquivalent;
    // The year of the net worths entered, and the earliest year of death.
    int EstateBaseYear;
};

// The two tax years' constants. Both live in the engine, so a tool that
// computes either year can link it.
const TaxYearParameters& Parameters1992();
const TaxYearParameters& Parameters1991();

}  // namespace taxplan
