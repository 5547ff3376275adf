#pragma once
#include "engine/item_store.h"

namespace taxplan::item {

// The item codes of the catalogue by name. The filing status choices 001-003
// are FilingStatusNumber's; the estate planner names its own cells. Each code
// named here has its row in the item registry (engine/items.h), which says
// how the item is entered and named.

// Counts and answers.
inline constexpr ItemCode kExemptions = 4;  // the count entered; the store holds its dollars
inline constexpr ItemCode kAgeBlind = 5;
inline constexpr ItemCode kPensionParticipant = 47;  // a PensionAnswer

// Income.
inline constexpr ItemCode kSelfEmployment = 6;
inline constexpr ItemCode kWages = 7;
inline constexpr ItemCode kTaxableInterest = 8;
inline constexpr ItemCode kDividends = 9;
inline constexpr ItemCode kStateTaxRefunds = 10;
inline constexpr ItemCode kLongTermGain = 11;
inline constexpr ItemCode kOrdinaryGain = 12;
inline constexpr ItemCode kIraPensionDistributions = 13;
inline constexpr ItemCode kSocialSecurityBenefits = 14;
inline constexpr ItemCode kActiveRentalLoss = 15;
inline constexpr ItemCode kBusinessIncome = 16;
inline constexpr ItemCode kOtherIncome = 17;
inline constexpr ItemCode kShortTermGain = 95;

// Adjustments.
inline constexpr ItemCode kReimbursedEmployeeExpenses = 18;
inline constexpr ItemCode kIraContributions = 19;
inline constexpr ItemCode kSelfEmployedHealthInsurance = 20;
inline constexpr ItemCode kKeoghDeduction = 21;
inline constexpr ItemCode kEarlyWithdrawalPenalty = 22;
inline constexpr ItemCode kAlimonyPaid = 23;

// Itemized deductions.
inline constexpr ItemCode kMedicalInsurance = 24;
inline constexpr ItemCode kOtherMedical = 25;
inline constexpr ItemCode kStateLocalTaxes = 26;
inline constexpr ItemCode kHomeMortgageInterest = 27;
inline constexpr ItemCode kInvestmentInterest = 28;
inline constexpr ItemCode kCharity = 30;
inline constexpr ItemCode kCasualtyLosses = 31;
inline constexpr ItemCode kMovingExpenses = 32;
inline constexpr ItemCode kUnreimbursedEmployeeExpenses = 33;
inline constexpr ItemCode kMiscInvestmentExpenses = 34;
inline constexpr ItemCode kMiscOtherDeductions = 35;
inline constexpr ItemCode kMiscWithoutFloor = 36;

// Other taxes and credits.
inline constexpr ItemCode kRetirementPlanPenalty = 37;
inline constexpr ItemCode kCreditsRecaptured = 38;
inline constexpr ItemCode kBusinessCredits = 39;
inline constexpr ItemCode kMiscCredits = 40;
inline constexpr ItemCode kPriorYearMinimumTaxCredit = 41;
inline constexpr ItemCode kTaxWithheld = 119;
inline constexpr ItemCode kEstimatedPayments = 120;

// Items that affect the tax without being income.
inline constexpr ItemCode kMinimumTaxAdjustments = 42;
inline constexpr ItemCode kPrivateActivityBondInterest = 43;
inline constexpr ItemCode kOtherInvestmentIncome = 45;
inline constexpr ItemCode kTaxExemptInterest = 46;

// Computed items.
inline constexpr ItemCode kHalfSelfEmploymentTax = 48;
inline constexpr ItemCode kNetCapitalGain = 96;
inline constexpr ItemCode kMaxRateGain = 97;  // no catalogue line
inline constexpr ItemCode kNetExemptions = 98;
inline constexpr ItemCode kNetItemized = 99;
inline constexpr ItemCode kItemizedPhaseOut = 100;
inline constexpr ItemCode kTotalIncome = 101;
inline constexpr ItemCode kTotalAdjustments = 102;
inline constexpr ItemCode kAgi = 103;
inline constexpr ItemCode kMedicalFloor = 104;
inline constexpr ItemCode kMedicalDeduction = 105;
inline constexpr ItemCode kMiscFloor = 106;
inline constexpr ItemCode kMiscDeduction = 107;
inline constexpr ItemCode kTotalItemized = 108;
inline constexpr ItemCode kStandardDeduction = 109;
inline constexpr ItemCode kExemptionsTaken = 110;
inline constexpr ItemCode kTaxableIncome = 111;
inline constexpr ItemCode kRegularTax = 112;
inline constexpr ItemCode kSelfEmploymentTax = 113;
inline constexpr ItemCode kExemptionPhaseOut = 114;
inline constexpr ItemCode kMinimumTax = 115;
inline constexpr ItemCode kCredits = 116;
inline constexpr ItemCode kNetTaxLiability = 117;
inline constexpr ItemCode kSeHealthTaken = 118;
inline constexpr ItemCode kNetTaxDue = 121;

}  // namespace taxplan::item
