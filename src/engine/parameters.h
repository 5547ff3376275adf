#pragma once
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
    constexpr const T& For(int filing_status) const {
        if (filing_status == FilingStatusCode::kHeadOfHousehold) return head_of_household;
        if (filing_status == FilingStatusCode::kJoint) return joint;
        return single;
    }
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

    // Estate tax: the year of the net worths entered, and the earliest year
    // of death.
    int EstateBaseYear;
};

// The two tax years' constants. Both live in the engine, so a tool that
// computes either year can link it.
const TaxYearParameters& Parameters1992();
const TaxYearParameters& Parameters1991();

}  // namespace taxplan
