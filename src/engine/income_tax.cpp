#include "engine/income_tax.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/entry_rules.h"
#include "engine/income_tax_internal.h"
#include "engine/item_codes.h"

namespace taxplan {
namespace {

// Arithmetic that involves a real runs in 80-bit extended precision; a real
// is stored as a single, an amount as a whole dollar.
using Real = long double;

// A figure that must be held as a 32-bit amount does not fit: the
// computation stops and writes nothing.
struct AmountsTooLarge {};

// The amount, or the computation stops where there is none.
Amount OrStop(std::optional<Amount> value) {
    if (!value) throw AmountsTooLarge{};
    return *value;
}

// A figure worked out in 64 bits as an amount, or the computation stops.
Amount Narrow(std::int64_t value) {
    return OrStop(AmountOf(value));
}

// round(...): the nearest whole dollar, an exact half to the even neighbour.
Amount Round(Real value) {
    return OrStop(RoundedAmount(value));
}

// The figure a step of the computation works out, or nothing where it stops.
template <class Step>
std::optional<Amount> UnlessStopped(Step step) {
    try {
        return step();
    } catch (const AmountsTooLarge&) {
        return std::nullopt;
    }
}

// Stores a value as a real.
float Single(Real value) {
    return static_cast<float>(value);
}

// Every filing status other than Head of Household and Joint is taxed as Single.
bool JointReturn(const EntryState& entry) {
    return entry.FilingStatus == FilingStatusCode::kJoint;
}

Amount RegularTaxOrStop(const TaxYearParameters& p, FilingStatusCode filing_status, float t,
                        Amount taxable_income, Amount gain) {
    // No tax on a taxable income of zero or below.
    if (taxable_income <= 0) return 0;
    const Real top1 = p.BracketTop1.For(filing_status);
    const Real top2 = p.BracketTop2.For(filing_status);
    const Real base2 = p.BracketBase2.For(filing_status);
    const Real base3 = p.BracketBase3.For(filing_status);
    // The gain taxed at the maximum capital gain rate.
    const float gain_tax = gain > 0 ? Single(Real(p.CapitalGainMaxRate) * gain) : 0.0f;
    // The schedule tax; each bracket continues the one below it.
    Amount tax = 0;
    if (t <= top1) tax = Round(Real(p.Rate1) * t);
    if (t > top1) tax = Round((Real(t) - top1) * p.Rate2 + base2);
    if (t > top2) tax = Round((Real(t) - top2) * p.Rate3 + base3);
    // Without a gain at the maximum rate the schedule tax stands.
    if (gain <= 0) return tax;
    // The ordinary income: the taxable income without that gain.
    const float ordinary = Single(Real(t) - gain);
    // Ordinary income from the 28% bracket up: the gain at the maximum rate.
    if (ordinary >= top1) {
        tax = Round((Real(ordinary) - top1) * p.Rate2 + base2);
        if (ordinary > top2) tax = Round((Real(ordinary) - top2) * p.Rate3 + base3);
        return Round(Real(gain_tax) + tax);
    }
    // Ordinary income within the 15% bracket: all income above it at 28%.
    if (t > top2) tax = Round(Real(Round(Real(t) - top1)) * p.Rate2 + base2);
    return tax;
}

Amount ReducedIraLimitOrStop(const TaxYearParameters& p, float deduction, Amount room) {
    // The deduction as the 16-bit working figure of the limit.
    const Amount rounded = Round(deduction);
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        throw AmountsTooLarge{};
    const std::int16_t d = static_cast<std::int16_t>(rounded);
    // The share of the phase-out range still open and the product are
    // held in double precision before rounding, so a product that double
    // puts a hair above a half dollar rounds up.
    const double share = static_cast<double>(room) / static_cast<double>(p.IraPhaseOutRange);
    const double product = static_cast<double>(d) * share;
    Amount v = Round(product);
    // Rounded up to a multiple of 10.
    while (v % p.IraLimitRounding != 0) ++v;
    // Never below the minimum limit.
    return std::max(v, p.IraMinimumLimit);
}

// A spouse's IRA contribution as far as that spouse's earnings go, never
// below zero.
float IraWithinEarnings(Amount contribution, Amount self_employment, Amount wages) {
    const std::int64_t earnings = std::int64_t{self_employment} + wages;
    return static_cast<float>(
        std::max<std::int64_t>(std::min<std::int64_t>(contribution, earnings), 0));
}

// One run of the computation over the store and the entry state. Cells are
// written into the result first and reach the store only when the whole
// computation has succeeded.
class Computation {
public:
    Computation(const TaxYearParameters& parameters, ItemStore& store, EntryState& entry,
                EntryQuestions& questions, bool may_ask_medical_insurance,
                Amount previous_investment_interest)
        : p_(parameters),
          store_(store),
          entry_(entry),
          questions_(questions),
          may_ask_medical_insurance_(may_ask_medical_insurance),
          previous_investment_interest_(previous_investment_interest) {
        // Room for every cell a computation writes (some thirty), so the
        // list is allocated once.
        r_.cells.reserve(64);
    }

    void Run();
    IncomeTaxResult TakeResult() { return std::move(r_); }

private:
    // An item as the computation sees it: its own writes first, then the store.
    Amount Item(ItemCode code) const {
        const int at = Written(code);
        return at > 0 ? r_.cells[static_cast<std::size_t>(at - 1)].value : store_.Item(code);
    }
    void SetItem(ItemCode code, Amount value);
    // A question has just stored its answer: the store's value counts again.
    void TakeAnswer(ItemCode code);
    FilingStatusCode Status() const { return entry_.FilingStatus; }
    PensionAnswer Pension() const {
        return static_cast<PensionAnswer>(Item(item::kPensionParticipant));
    }
    void SetPension(PensionAnswer answer) {
        SetItem(item::kPensionParticipant, static_cast<Amount>(answer));
    }
    // The adjusted gross income as a real, raised to 0 when negative: every
    // percentage floor and limit is taken of it.
    float FloorBase() const { return Single(std::max<Amount>(r_.Agi, 0)); }

    void ComputeCapitalGains();
    void ComputeIncomeAndAdjustments();
    Amount AllowedSelfEmployedHealth();
    Amount IncomeBeforeRentalLoss(float net_capital_gain) const;
    Amount AdjustmentsBeforeIra(Amount allowed_se_health);
    Amount AllowedRentalLoss(Amount income, Amount adjustments);
    Amount IraDeduction(Amount income, Amount adjustments);
    void ComputeSelfEmploymentTax();
    Amount SelfEmploymentTaxOf(Amount self_employment, Amount wages) const;
    Amount ComputeTaxableSocialSecurity(Amount income, Amount adjustments) const;
    void LimitIraDeduction(Amount ira_income, float& taxpayer, float& spouse);
    void ComputeExemptions();
    void ComputeItemizedDeductions();
    void ComputeTaxableIncome();
    void ComputeCredits();
    void ComputeMinimumTax();

    const TaxYearParameters& p_;
    ItemStore& store_;
    EntryState& entry_;
    EntryQuestions& questions_;
    const bool may_ask_medical_insurance_;
    const Amount previous_investment_interest_;
    IncomeTaxResult r_;
    // Where each item's cell is in r_.cells, counted from 1; 0 while unwritten.
    // Items are read and written often enough that a search of the cells
    // would be the bulk of the computation.
    std::array<std::uint8_t, ItemStore::kLastCode + 1> written_{};
    int Written(ItemCode code) const {
        return code >= 0 && code <= ItemStore::kLastCode ? written_[static_cast<std::size_t>(code)]
                                                         : 0;
    }
};

void Computation::SetItem(ItemCode code, Amount value) {
    if (const int at = Written(code); at > 0) {
        r_.cells[static_cast<std::size_t>(at - 1)].value = value;
        return;
    }
    store_.Item(code);  // refuses a code outside the store, as writing it there would
    r_.cells.push_back({code, value});
    written_[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(r_.cells.size());
}

void Computation::TakeAnswer(ItemCode code) {
    std::erase_if(r_.cells, [code](const ItemCell& cell) { return cell.code == code; });
    written_.fill(0);
    for (std::size_t i = 0; i < r_.cells.size(); ++i) {
        written_[static_cast<std::size_t>(r_.cells[i].code)] = static_cast<std::uint8_t>(i + 1);
    }
}

void Computation::Run() {
    // The number of personal exemptions.
    if (Item(item::kExemptions) == 0) {
        questions_.EnterItem(item::kExemptions);
        TakeAnswer(item::kExemptions);
    }
    // A Keogh deduction makes the taxpayer a pension plan participant.
    if (Item(item::kKeoghDeduction) > 0 && Pension() != PensionAnswer::kYes)
        SetPension(PensionAnswer::kThroughKeogh);
    if (Pension() == PensionAnswer::kThroughKeogh && Item(item::kKeoghDeduction) == 0)
        SetPension(PensionAnswer::kNotAnswered);
    // The questions that follow start on an empty dialog area.
    questions_.ClearDialogArea();
    // The age and blindness questions, once.
    if (!entry_.AgeBlindAsked) questions_.AskAgeBlind();
    // Income, exemptions, deductions and the taxable income.
    ComputeCapitalGains();
    ComputeIncomeAndAdjustments();
    ComputeExemptions();
    ComputeItemizedDeductions();
    ComputeTaxableIncome();
    // The regular tax on the taxable income.
    r_.RegularTax = RegularTaxOrStop(p_, Status(), r_.TaxableIncomeReal, r_.TaxableIncome,
                                     Item(item::kMaxRateGain));
    SetItem(item::kRegularTax, r_.RegularTax);
    // The self-employment tax, again, now for the report.
    ComputeSelfEmploymentTax();
    SetItem(item::kSelfEmploymentTax, r_.SelfEmploymentTax);
    // The minimum tax is worked out afresh.
    r_.MinimumTax = 0;
    r_.TentativeMinimumTax = 0;
    // The minimum tax does not depend on the credits: the second pair
    // sees the first pair's minimum tax, and its results are the final ones.
    ComputeCredits();
    ComputeMinimumTax();
    ComputeCredits();
    ComputeMinimumTax();
    // The net tax liability, and the credits as the report shows them.
    r_.NetTaxLiability = Narrow(std::int64_t{r_.SelfEmploymentTax} + r_.RegularTax + r_.OtherTaxes +
                                r_.MinimumTax - r_.Credits);
    SetItem(item::kNetTaxLiability, r_.NetTaxLiability);
    SetItem(item::kCredits, Narrow(-std::int64_t{r_.Credits}));
    // Tax paid in counts against the liability; a value already made
    // negative by an earlier computation stays as it is.
    if (Item(item::kTaxWithheld) > 0) SetItem(item::kTaxWithheld, -Item(item::kTaxWithheld));
    if (Item(item::kEstimatedPayments) > 0)
        SetItem(item::kEstimatedPayments, -Item(item::kEstimatedPayments));
    // The net tax due, or the refund when negative.
    SetItem(item::kNetTaxDue, Narrow(std::int64_t{Item(item::kTaxWithheld)} + r_.NetTaxLiability +
                                     Item(item::kEstimatedPayments)));
}

void Computation::ComputeCapitalGains() {
    const Amount long_term = Item(item::kLongTermGain);
    const Amount short_term = Item(item::kShortTermGain);
    // The net capital gain; a loss counts only up to the capital loss limit.
    r_.NetCapitalGain = Single(Real(short_term) + long_term);
    if (r_.NetCapitalGain < -p_.CapitalLossLimit)
        r_.NetCapitalGain = static_cast<float>(-p_.CapitalLossLimit);
    // The net capital gain as the report shows it.
    SetItem(item::kNetCapitalGain, Round(r_.NetCapitalGain));
    // The part of the gain taxed at the maximum capital gain rate.
    Amount max_rate_gain = 0;
    if (long_term > 0 && short_term > 0) {
        max_rate_gain = long_term;
    } else if (long_term >= 0 && short_term <= 0) {
        max_rate_gain = r_.NetCapitalGain > 0 ? Round(r_.NetCapitalGain) : 0;
    }
    SetItem(item::kMaxRateGain, max_rate_gain);
}

void Computation::ComputeIncomeAndAdjustments() {
    // The IRA deduction is worked out afresh below.
    SetItem(item::kIraContributions, 0);
    r_.AllowedSeHealth = AllowedSelfEmployedHealth();
    Amount income = IncomeBeforeRentalLoss(r_.NetCapitalGain);
    Amount adjustments = AdjustmentsBeforeIra(r_.AllowedSeHealth);
    // The rental loss allowed counts in the income, the IRA deduction in the
    // adjustments; each is phased out by the figures before it.
    r_.AllowedRentalLoss = AllowedRentalLoss(income, adjustments);
    income = Narrow(std::int64_t{income} + r_.AllowedRentalLoss);
    adjustments = Narrow(std::int64_t{adjustments} + IraDeduction(income, adjustments));
    // The taxable benefits, total income, adjustments and AGI.
    r_.TaxableSocialSecurity = ComputeTaxableSocialSecurity(income, adjustments);
    r_.TotalIncome = Narrow(std::int64_t{income} + r_.TaxableSocialSecurity);
    SetItem(item::kTotalIncome, r_.TotalIncome);
    r_.TotalAdjustments = adjustments;
    SetItem(item::kTotalAdjustments, Narrow(-std::int64_t{adjustments}));
    r_.Agi = Narrow(std::int64_t{r_.TotalIncome} - r_.TotalAdjustments);
    SetItem(item::kAgi, r_.Agi);
}

// The self-employed health insurance adjustment: a share of the total
// medical insurance, no more than the self-employment earnings left after
// the Keogh deduction.
Amount Computation::AllowedSelfEmployedHealth() {
    Amount allowed = Item(item::kSelfEmployedHealthInsurance);
    if (Item(item::kMedicalInsurance) == 0 && Item(item::kSelfEmployedHealthInsurance) > 0) {
        if (may_ask_medical_insurance_) {
            questions_.EnterItem(item::kMedicalInsurance);
            TakeAnswer(item::kMedicalInsurance);
        } else {
            allowed = 0;
        }
    }
    if (Item(item::kMedicalInsurance) > 0 &&
        Real(p_.SeHealthShare) * Item(item::kMedicalInsurance) <
            Item(item::kSelfEmployedHealthInsurance))
        allowed = Round(Real(p_.SeHealthShare) * Item(item::kMedicalInsurance));
    const Amount room =
        std::max<Amount>(Narrow(std::int64_t{entry_.TaxpayerSelfEmployment} +
                                entry_.SpouseSelfEmployment - Item(item::kKeoghDeduction)),
                         0);
    return std::min(allowed, room);
}

// The income before the rental loss allowance. The net capital gain is a
// whole number even as a real (a sum of two amounts), so wages, gain and
// items add up exactly, and only the income itself must fit an amount,
// whatever the order of gains and losses.
Amount Computation::IncomeBeforeRentalLoss(float net_capital_gain) const {
    std::int64_t income = std::int64_t{entry_.SpouseWages} + entry_.TaxpayerWages +
                          static_cast<std::int64_t>(net_capital_gain);
    for (const ItemCode code :
         {item::kTaxableInterest, item::kDividends, item::kStateTaxRefunds, item::kOrdinaryGain,
          item::kIraPensionDistributions, item::kBusinessIncome, item::kOtherIncome})
        income += Item(code);
    return Narrow(income);
}

// The adjustments before the IRA deduction, with half of the
// self-employment tax.
Amount Computation::AdjustmentsBeforeIra(Amount allowed_se_health) {
    const Amount adjustments =
        Narrow(std::int64_t{Item(item::kKeoghDeduction)} + Item(item::kReimbursedEmployeeExpenses) +
               Item(item::kEarlyWithdrawalPenalty) + Item(item::kAlimonyPaid) + allowed_se_health);
    ComputeSelfEmploymentTax();
    const Amount half_se_tax =
        r_.SelfEmploymentTax > 0 ? Round(Real(p_.SeTaxDeductionRate) * r_.SelfEmploymentTax) : 0;
    SetItem(item::kHalfSelfEmploymentTax, half_se_tax);
    return Narrow(std::int64_t{adjustments} + half_se_tax);
}

// The active rental loss allowed: at most the allowance, and above the
// phase-out start at most the phase-out rate of what the income less
// adjustments lies below the phase-out end (shrinking at that rate from the
// start, the allowance is gone at the end).
Amount Computation::AllowedRentalLoss(Amount income, Amount adjustments) {
    if (Item(item::kActiveRentalLoss) == 0) return 0;
    if (Item(item::kActiveRentalLoss) < -p_.RentalAllowance)
        SetItem(item::kActiveRentalLoss, -p_.RentalAllowance);
    const Amount m = Narrow(std::int64_t{income} - adjustments);
    if (m >= p_.RentalPhaseOutEnd) return 0;
    if (m <= p_.RentalPhaseOutStart) return Item(item::kActiveRentalLoss);
    const Amount limit =
        Round(Real(std::int64_t{m} - p_.RentalPhaseOutEnd) * p_.RentalPhaseOutRate);
    return std::max(Item(item::kActiveRentalLoss), limit);
}

// The IRA deduction: each spouse's contribution up to that spouse's
// earnings, phased out by the income with the benefits taxable before it.
Amount Computation::IraDeduction(Amount income, Amount adjustments) {
    // Benefits before the IRA deduction, for the IRA phase-out.
    const Amount first_benefits = Item(item::kSocialSecurityBenefits) > 0
                                      ? ComputeTaxableSocialSecurity(income, adjustments)
                                      : 0;
    // An IRA contribution needs the answer to the pension plan question.
    if (PensionAnswerNeeded(entry_) && Pension() == PensionAnswer::kNotAnswered) {
        questions_.AskPensionParticipant();
        TakeAnswer(item::kPensionParticipant);
    }
    // The income that decides how much of the IRA deduction phases out;
    // it must fit an amount even when there is no IRA contribution.
    const Amount ira_income = Narrow(std::int64_t{income} + first_benefits - adjustments);
    if (entry_.TaxpayerIra != 0 || entry_.SpouseIra != 0) {
        float taxpayer = IraWithinEarnings(entry_.TaxpayerIra, entry_.TaxpayerSelfEmployment,
                                           entry_.TaxpayerWages);
        float spouse =
            IraWithinEarnings(entry_.SpouseIra, entry_.SpouseSelfEmployment, entry_.SpouseWages);
        SetItem(item::kIraContributions, Round(Real(spouse) + Real(taxpayer)));
        LimitIraDeduction(ira_income, taxpayer, spouse);
    }
    return Item(item::kIraContributions);
}

Amount Computation::ComputeTaxableSocialSecurity(Amount income, Amount adjustments) const {
    const Amount benefits = Item(item::kSocialSecurityBenefits);
    const Real rate = p_.SocialSecurityRate;
    // Taxable IRA and pension distributions stay out of provisional income.
    Amount provisional = Narrow(std::int64_t{income} + Item(item::kTaxExemptInterest) -
                                (std::int64_t{Item(item::kIraPensionDistributions)} + adjustments));
    provisional = Round(Real(provisional) + rate * benefits);
    // A share of the provisional income above the base, but no more than that share of the
    // benefits.
    const Amount excess = Narrow(std::int64_t{provisional} - p_.SocialSecurityBase.For(Status()));
    Amount taxable = std::max(Round(rate * excess), 0);
    if (rate * benefits < taxable) taxable = Round(rate * benefits);
    return taxable;
}

Amount Computation::SelfEmploymentTaxOf(Amount self_employment, Amount wages) const {
    // The earnings subject to the tax: none below the minimum.
    Amount earnings = self_employment;
    if (earnings > 0) earnings = Round(Real(p_.SeEarningsFactor) * earnings);
    if (earnings < p_.SeMinimumEarnings) return 0;
    // Wages use up the wage bases first.
    const auto part = [earnings, wages](Amount wage_base, float rate) {
        Amount base = std::min(earnings, wage_base);
        const Amount counted_wages = std::min(wages, wage_base);
        if (std::int64_t{counted_wages} + base > wage_base)
            base = Narrow(std::int64_t{wage_base} - counted_wages);
        return Round(Real(rate) * base);
    };
    const Amount medicare = part(p_.MedicareWageBase, p_.MedicareRate);
    const Amount old_age = part(p_.OasdiWageBase, p_.OasdiRate);
    // The tax is the sum of both parts.
    return Narrow(std::int64_t{old_age} + medicare);
}

void Computation::ComputeSelfEmploymentTax() {
    Amount tax = SelfEmploymentTaxOf(entry_.TaxpayerSelfEmployment, entry_.TaxpayerWages);
    if (JointReturn(entry_)) {
        tax = Narrow(std::int64_t{tax} +
                     SelfEmploymentTaxOf(entry_.SpouseSelfEmployment, entry_.SpouseWages));
    }
    r_.SelfEmploymentTax = tax;
    r_.OtherTaxes =
        Narrow(std::int64_t{Item(item::kCreditsRecaptured)} + Item(item::kRetirementPlanPenalty));
}

void Computation::LimitIraDeduction(Amount ira_income, float& taxpayer, float& spouse) {
    // Only a taxpayer who said no is outside a pension plan.
    if (Item(item::kKeoghDeduction) > 0 && Pension() != PensionAnswer::kYes)
        SetPension(PensionAnswer::kThroughKeogh);
    if (Pension() == PensionAnswer::kNo) return;
    // No phase-out below its range.
    const Amount end = p_.IraPhaseOutEnd.For(Status());
    if (ira_income <= end - p_.IraPhaseOutRange) return;
    // Above the range no deduction; within it each spouse's limit is reduced.
    if (ira_income >= end) {
        taxpayer = 0;
        spouse = 0;
    } else {
        const Amount room = end - ira_income;
        taxpayer =
            std::min(taxpayer, static_cast<float>(ReducedIraLimitOrStop(p_, taxpayer, room)));
        spouse = std::min(spouse, static_cast<float>(ReducedIraLimitOrStop(p_, spouse, room)));
    }
    // The deduction allowed.
    SetItem(item::kIraContributions, Round(Real(spouse) + Real(taxpayer)));
}

void Computation::ComputeExemptions() {
    // Every started step of the AGI above the start counts.
    const std::int64_t d = std::int64_t{r_.Agi} - p_.ExemptionPhaseOutStart.For(Status());
    const float quotient = Single(Real(d) / p_.ExemptionPhaseOutStep);
    const Real steps = std::clamp<Real>(std::ceil(Real(quotient)), 0,
                                        static_cast<Real>(p_.ExemptionPhaseOutMaxSteps));
    // The phase-out takes a share of the exemptions for each step.
    r_.ExemptionPhaseOut = Round(Real(p_.ExemptionPhaseOutRate) * Item(item::kExemptions) * steps);
    SetItem(item::kExemptionPhaseOut, r_.ExemptionPhaseOut);
    SetItem(item::kExemptionsTaken, Narrow(-std::int64_t{Item(item::kExemptions)}));
    SetItem(item::kNetExemptions,
            Narrow(std::int64_t{Item(item::kExemptionPhaseOut)} + Item(item::kExemptionsTaken)));
}

void Computation::ComputeItemizedDeductions() {
    const float a = FloorBase();
    // Medical expenses above 7.5% of AGI.
    Amount medical = Narrow(std::int64_t{Item(item::kMedicalInsurance)} +
                            Item(item::kOtherMedical) - r_.AllowedSeHealth);
    SetItem(item::kMedicalFloor, Round(-(Real(p_.MedicalFloorRate) * a)));
    SetItem(item::kSeHealthTaken, Narrow(-std::int64_t{r_.AllowedSeHealth}));
    medical = std::max(Narrow(std::int64_t{medical} + Item(item::kMedicalFloor)), 0);
    r_.MedicalDeduction = medical;
    SetItem(item::kMedicalDeduction, medical);

    // Investment interest without other investment income: asked once.
    if (!entry_.InvestmentIncomeAsked && Item(item::kOtherInvestmentIncome) == 0 &&
        Item(item::kInvestmentInterest) > 0 && previous_investment_interest_ == 0) {
        questions_.EnterItem(item::kOtherInvestmentIncome);
        TakeAnswer(item::kOtherInvestmentIncome);
        entry_.InvestmentIncomeAsked = true;
    }

    // Miscellaneous deductions above 2% of AGI, net of the unrounded floor.
    SetItem(item::kMiscFloor, Round(-(Real(p_.MiscFloorRate) * a)));
    const Amount misc = Round(Real(Item(item::kMiscInvestmentExpenses)) +
                              Item(item::kUnreimbursedEmployeeExpenses) +
                              Item(item::kMiscOtherDeductions) - Real(p_.MiscFloorRate) * a);
    r_.MiscDeduction = std::max(misc, 0);
    SetItem(item::kMiscDeduction, r_.MiscDeduction);

    // Investment interest up to the net investment income.
    const Amount investment_expenses =
        std::min(Item(item::kMiscInvestmentExpenses), r_.MiscDeduction);
    Amount investment_income =
        Narrow(std::int64_t{Item(item::kDividends)} + Item(item::kTaxableInterest) +
               Item(item::kOtherInvestmentIncome));
    if (r_.NetCapitalGain > 0)
        investment_income = Round(Real(r_.NetCapitalGain) + investment_income);
    investment_income = std::max(Narrow(std::int64_t{investment_income} - investment_expenses), 0);
    r_.AllowedInvestmentInterest = std::min(Item(item::kInvestmentInterest), investment_income);

    // Charity up to its share of AGI; casualty losses above their floor.
    r_.AllowedCharity = Item(item::kCharity);
    if (Real(p_.CharityLimitRate) * a < Item(item::kCharity))
        r_.AllowedCharity = Round(Real(p_.CharityLimitRate) * a);
    r_.AllowedCasualty =
        std::max(Round(Real(Item(item::kCasualtyLosses)) - Real(p_.CasualtyFloorRate) * a), 0);

    // The itemized deductions before the phase-out.
    r_.ItemizedTotal = Narrow(std::int64_t{Item(item::kStateLocalTaxes)} + r_.MedicalDeduction +
                              Item(item::kHomeMortgageInterest) + r_.AllowedInvestmentInterest +
                              r_.AllowedCharity + r_.AllowedCasualty + Item(item::kMovingExpenses) +
                              r_.MiscDeduction + Item(item::kMiscWithoutFloor));
    SetItem(item::kTotalItemized, Narrow(-std::int64_t{r_.ItemizedTotal}));

    // The phase-out reduces the deductions other than medical,
    // casualty and investment interest by at most 80%.
    const Amount cap = Round(
        Real(p_.ItemizedPhaseOutCap) *
        (std::int64_t{r_.ItemizedTotal} -
         (std::int64_t{r_.AllowedCasualty} + r_.MedicalDeduction + r_.AllowedInvestmentInterest)));
    r_.ItemizedPhaseOut = 0;
    if (a > p_.ItemizedPhaseOutStart) {
        const Amount excess = Round(Real(a) - p_.ItemizedPhaseOutStart);
        r_.ItemizedPhaseOut = std::min(Round(Real(p_.ItemizedPhaseOutRate) * excess), cap);
    }
    // The net itemized deductions and the phase-out as the report shows them.
    SetItem(item::kNetItemized, Narrow(-(std::int64_t{r_.ItemizedTotal} - r_.ItemizedPhaseOut)));
    SetItem(item::kItemizedPhaseOut, r_.ItemizedPhaseOut);
}

void Computation::ComputeTaxableIncome() {
    // The itemized deductions after the phase-out.
    const Amount net_itemized = Narrow(std::int64_t{r_.ItemizedTotal} - r_.ItemizedPhaseOut);
    // The standard deduction, with the additional amount for each age or blindness answer.
    const Amount additional =
        JointReturn(entry_) ? p_.AdditionalStandardDeductionJoint : p_.AdditionalStandardDeduction;
    r_.StandardDeductionAllowed = Narrow(std::int64_t{p_.StandardDeduction.For(Status())} +
                                         std::int64_t{additional} * entry_.AgeBlindCount);
    SetItem(item::kStandardDeduction, Narrow(-std::int64_t{r_.StandardDeductionAllowed}));
    // On a tie the itemized deductions count as taken.
    r_.DeductionTaken = std::max(net_itemized, r_.StandardDeductionAllowed);
    // A negative taxable income is kept as it is.
    r_.TaxableIncomeReal =
        Single(Real(std::int64_t{r_.Agi} - (std::int64_t{Item(item::kExemptions)} -
                                            r_.ExemptionPhaseOut + r_.DeductionTaken)));
    r_.TaxableIncome = Round(r_.TaxableIncomeReal);
    SetItem(item::kTaxableIncome, r_.TaxableIncome);
}

void Computation::ComputeCredits() {
    // The credit limit: the tax above the tentative minimum tax.
    const Amount net_regular_tax =
        r_.MinimumTax == 0 ? Round(Real(r_.RegularTax) - r_.TentativeMinimumTax) : 0;
    const Amount net_income_tax =
        Narrow(std::int64_t{r_.RegularTax} + r_.MinimumTax - Item(item::kMiscCredits));
    Amount limit = Round(Real(net_income_tax) - r_.TentativeMinimumTax);
    // Above the threshold a quarter of the excess stays as tax.
    if (limit > 0 && net_regular_tax > p_.CreditLimitThreshold) {
        const Amount quarter_limit = Round(
            Real(net_income_tax) - Real(p_.CreditLimitRate) * Real(std::int64_t{net_regular_tax} -
                                                                   p_.CreditLimitThreshold));
        limit = std::min(limit, quarter_limit);
    }
    // The business credits up to the limit; the other credits in full.
    limit = std::max(limit, 0);
    const Amount business_credit = std::min(limit, Item(item::kBusinessCredits));
    r_.Credits = Narrow(std::int64_t{business_credit} + Item(item::kPriorYearMinimumTaxCredit) +
                        Item(item::kMiscCredits));
}

void Computation::ComputeMinimumTax() {
    const float a = FloorBase();
    // Exemptions and state tax refunds come back into minimum tax income.
    float income = Single(Real(std::int64_t{r_.TaxableIncome} - Item(item::kStateTaxRefunds) +
                               (std::int64_t{Item(item::kExemptions)} - r_.ExemptionPhaseOut)));
    // Itemized deductions lose their phase-out.
    if (r_.DeductionTaken > r_.StandardDeductionAllowed)
        income = Single(Real(income) - r_.ItemizedPhaseOut);
    // The standard deduction, or the itemized deductions the minimum tax
    // does not allow: medical below 10% of AGI, miscellaneous, taxes.
    if (r_.StandardDeductionAllowed > std::int64_t{r_.ItemizedTotal} - r_.ItemizedPhaseOut) {
        income = Single(Real(income) + r_.StandardDeductionAllowed);
    } else {
        const float medical =
            std::max(Single(Real(std::int64_t{Item(item::kOtherMedical)} +
                                 Item(item::kMedicalInsurance) - r_.AllowedSeHealth) -
                            Real(p_.AmtMedicalFloorRate) * a),
                     0.0f);
        income = Single(Real(income) + r_.MedicalDeduction - medical);
        income = Single(Real(income) + r_.MiscDeduction + Item(item::kStateLocalTaxes));
    }
    // Preferences and private-activity-bond interest.
    income = Single(Real(income) + Item(item::kMinimumTaxAdjustments) +
                    Item(item::kPrivateActivityBondInterest));
    // The exemption, reduced above the phase-out start.
    Amount exemption = p_.AmtExemption.For(Status());
    const Amount start = p_.AmtPhaseOutStart.For(Status());
    if (income > start) {
        exemption =
            std::max(Round(Real(exemption) - Real(p_.AmtPhaseOutRate) * (Real(income) - start)), 0);
    }
    // The tentative minimum tax stays unrounded.
    const float base = std::max(Single(Real(income) - exemption), 0.0f);
    r_.TentativeMinimumTax = Single(Real(p_.AmtRate) * base);
    // The minimum tax: the tentative minimum tax above the regular tax.
    r_.MinimumTax = Round(Real(r_.TentativeMinimumTax) - r_.RegularTax);
    // No credit in a year with minimum tax, and otherwise none that
    // takes the tax below the tentative minimum tax.
    if (r_.MinimumTax > 0) {
        r_.Credits = 0;
    } else {
        r_.Credits = std::min(r_.Credits, Narrow(-std::int64_t{r_.MinimumTax}));
    }
    // Never negative.
    r_.MinimumTax = std::max(r_.MinimumTax, 0);
    SetItem(item::kMinimumTax, r_.MinimumTax);
}

}  // namespace

Amount IncomeTaxResult::Cell(ItemCode code, Amount otherwise) const {
    for (const ItemCell& cell : cells) {
        if (cell.code == code) return cell.value;
    }
    return otherwise;
}

IncomeTaxOutcome ComputeIncomeTax(const TaxYearParameters& parameters, ItemStore& store,
                                  EntryState& entry, EntryQuestions& questions,
                                  bool may_ask_medical_insurance, IncomeTaxResult& result) {
    Computation computation(parameters, store, entry, questions, may_ask_medical_insurance,
                            result.AllowedInvestmentInterest);
    try {
        computation.Run();
    } catch (const AmountsTooLarge&) {
        return IncomeTaxOutcome::kAmountsTooLarge;
    }
    result = computation.TakeResult();
    for (const ItemCell& cell : result.cells) store.SetItem(cell.code, cell.value);
    return IncomeTaxOutcome::kComputed;
}

std::optional<Amount> ComputeRegularTax(const TaxYearParameters& parameters,
                                        FilingStatusCode filing_status, float taxable_income_real,
                                        Amount taxable_income, Amount gain) {
    return UnlessStopped([&] {
        return RegularTaxOrStop(parameters, filing_status, taxable_income_real, taxable_income,
                                gain);
    });
}

std::optional<Amount> ReducedIraLimit(const TaxYearParameters& parameters, float deduction,
                                      Amount room) {
    return UnlessStopped([&] { return ReducedIraLimitOrStop(parameters, deduction, room); });
}

}  // namespace taxplan
