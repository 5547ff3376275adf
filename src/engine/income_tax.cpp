#include "engine/income_tax.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace taxplan {
namespace {

// Arithmetic that involves a real runs in 80-bit extended precision; a real
// is stored as a single, an amount as a whole dollar.
using Real = long double;

// A figure that must be held as a 32-bit amount does not fit: the
// computation stops and writes nothing.
struct AmountsTooLarge {};

Amount Fit(std::int64_t value) {
    if (value < std::numeric_limits<Amount>::min() || value > std::numeric_limits<Amount>::max())
        throw AmountsTooLarge{};
    return static_cast<Amount>(value);
}

// round(...): the nearest whole dollar, an exact half to the even neighbour.
Amount Round(Real value) {
    Amount result = 0;
    if (!TryRoundHalfEven(value, result)) throw AmountsTooLarge{};
    return result;
}

// Stores a value as a real.
float Single(Real value) {
    return static_cast<float>(value);
}

// Every filing status other than Head of Household and Joint is taxed as Single.
bool JointReturn(const EntryState& entry) {
    return entry.FilingStatus == FilingStatusCode::kJoint;
}

Amount RegularTaxOrStop(const TaxYearParameters& p, int filing_status, float t,
                        Amount taxable_income, Amount gain) {
    // 1. No tax on a taxable income of zero or below.
    if (taxable_income <= 0) return 0;
    const Real top1 = p.BracketTop1.For(filing_status);
    const Real top2 = p.BracketTop2.For(filing_status);
    const Real base2 = p.BracketBase2.For(filing_status);
    const Real base3 = p.BracketBase3.For(filing_status);
    // 2. The gain taxed at the maximum capital gain rate.
    const float gain_tax = gain > 0 ? Single(Real(p.CapitalGainMaxRate) * gain) : 0.0f;
    // 3. The schedule tax; each bracket continues the one below it.
    Amount tax = 0;
    if (t <= top1) tax = Round(Real(p.Rate1) * t);
    if (t > top1) tax = Round((Real(t) - top1) * p.Rate2 + base2);
    if (t > top2) tax = Round((Real(t) - top2) * p.Rate3 + base3);
    // 4.
    if (gain <= 0) return tax;
    // 5.
    const float ordinary = Single(Real(t) - gain);
    // 6. Ordinary income from the 28% bracket up: the gain at the maximum rate.
    if (ordinary >= top1) {
        tax = Round((Real(ordinary) - top1) * p.Rate2 + base2);
        if (ordinary > top2) tax = Round((Real(ordinary) - top2) * p.Rate3 + base3);
        return Round(Real(gain_tax) + tax);
    }
    // 7. Ordinary income within the 15% bracket: all income above it at 28%.
    if (t > top2) tax = Round(Real(Round(Real(t) - top1)) * p.Rate2 + base2);
    return tax;
}

Amount ReducedIraLimitOrStop(const TaxYearParameters& p, float deduction, Amount room) {
    // 1. The deduction as the 16-bit working figure of the limit.
    const Amount rounded = Round(deduction);
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max())
        throw AmountsTooLarge{};
    const std::int16_t d = static_cast<std::int16_t>(rounded);
    // 2. The share of the phase-out range still open and the product are
    // held in double precision before rounding, so a product that double
    // puts a hair above a half dollar rounds up.
    const double share = static_cast<double>(room) / static_cast<double>(p.IraPhaseOutRange);
    const double product = static_cast<double>(d) * share;
    Amount v = Round(product);
    // 3. Rounded up to a multiple of 10.
    while (v % p.IraLimitRounding != 0) ++v;
    // 4.
    return std::max(v, p.IraMinimumLimit);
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
    int Status() const { return entry_.FilingStatus; }
    // The adjusted gross income as a real, raised to 0 when negative: every
    // percentage floor and limit is taken of it.
    float FloorBase() const { return Single(std::max<Amount>(r_.Agi, 0)); }

    void ComputeCapitalGains();
    void ComputeIncomeAndAdjustments();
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
    // 1. The number of personal exemptions.
    if (Item(4) == 0) {
        questions_.EnterItem(4);
        TakeAnswer(4);
    }
    // 2. A Keogh deduction makes the taxpayer a pension plan participant.
    if (Item(21) > 0 && Item(47) != 1) SetItem(47, 2);
    if (Item(47) == 2 && Item(21) == 0) SetItem(47, 0);
    // 3.
    questions_.ClearDialogArea();
    // 4.
    if (!entry_.AgeBlindAsked) questions_.AskAgeBlind();
    // 5. - 9.
    ComputeCapitalGains();
    ComputeIncomeAndAdjustments();
    ComputeExemptions();
    ComputeItemizedDeductions();
    ComputeTaxableIncome();
    // 10.
    r_.RegularTax =
        RegularTaxOrStop(p_, Status(), r_.TaxableIncomeReal, r_.TaxableIncome, Item(97));
    SetItem(112, r_.RegularTax);
    // 11.
    ComputeSelfEmploymentTax();
    SetItem(113, r_.SelfEmploymentTax);
    // 12.
    r_.MinimumTax = 0;
    r_.TentativeMinimumTax = 0;
    // 13. The minimum tax does not depend on the credits: the second pair
    // sees the first pair's minimum tax, and its results are the final ones.
    ComputeCredits();
    ComputeMinimumTax();
    ComputeCredits();
    ComputeMinimumTax();
    // 14.
    r_.NetTaxLiability = Fit(std::int64_t{r_.SelfEmploymentTax} + r_.RegularTax + r_.OtherTaxes +
                             r_.MinimumTax - r_.Credits);
    SetItem(117, r_.NetTaxLiability);
    SetItem(116, Fit(-std::int64_t{r_.Credits}));
    // 15. Tax paid in counts against the liability; a value already made
    // negative by an earlier computation stays as it is.
    if (Item(119) > 0) SetItem(119, -Item(119));
    if (Item(120) > 0) SetItem(120, -Item(120));
    // 16.
    SetItem(121, Fit(std::int64_t{Item(119)} + r_.NetTaxLiability + Item(120)));
}

void Computation::ComputeCapitalGains() {
    const Amount long_term = Item(11);
    const Amount short_term = Item(95);
    // 1.
    r_.NetCapitalGain = Single(Real(short_term) + long_term);
    if (r_.NetCapitalGain < -p_.CapitalLossLimit)
        r_.NetCapitalGain = static_cast<float>(-p_.CapitalLossLimit);
    // 2.
    SetItem(96, Round(r_.NetCapitalGain));
    // 3. The part of the gain taxed at the maximum capital gain rate.
    Amount max_rate_gain = 0;
    if (long_term > 0 && short_term > 0) {
        max_rate_gain = long_term;
    } else if (long_term >= 0 && short_term <= 0) {
        max_rate_gain = r_.NetCapitalGain > 0 ? Round(r_.NetCapitalGain) : 0;
    }
    SetItem(97, max_rate_gain);
}

void Computation::ComputeIncomeAndAdjustments() {
    // 1.
    SetItem(19, 0);
    // 2. - 5. The self-employed health insurance adjustment.
    r_.AllowedSeHealth = Item(20);
    if (Item(24) == 0 && Item(20) > 0) {
        if (may_ask_medical_insurance_) {
            questions_.EnterItem(24);
            TakeAnswer(24);
        } else {
            r_.AllowedSeHealth = 0;
        }
    }
    if (Item(24) > 0 && Real(p_.SeHealthShare) * Item(24) < Item(20))
        r_.AllowedSeHealth = Round(Real(p_.SeHealthShare) * Item(24));
    const Amount room = std::max<Amount>(
        Fit(std::int64_t{entry_.TaxpayerSelfEmployment} + entry_.SpouseSelfEmployment - Item(21)),
        0);
    if (r_.AllowedSeHealth > room) r_.AllowedSeHealth = room;

    // 6. - 7. Income. The net capital gain is a whole number even as a real
    // (a sum of two amounts), so wages, gain and items add up exactly, and
    // only the income itself must fit an amount, whatever the order of gains
    // and losses.
    std::int64_t income_sum = std::int64_t{entry_.SpouseWages} + entry_.TaxpayerWages +
                              static_cast<std::int64_t>(r_.NetCapitalGain);
    for (const ItemCode code : {8, 9, 10, 12, 13, 16, 17}) income_sum += Item(code);
    Amount income = Fit(income_sum);

    // 8. - 9. Adjustments, with half of the self-employment tax.
    Amount adjustments =
        Fit(std::int64_t{Item(21)} + Item(18) + Item(22) + Item(23) + r_.AllowedSeHealth);
    ComputeSelfEmploymentTax();
    const Amount half_se_tax =
        r_.SelfEmploymentTax > 0 ? Round(Real(p_.SeTaxDeductionRate) * r_.SelfEmploymentTax) : 0;
    SetItem(48, half_se_tax);
    adjustments = Fit(std::int64_t{adjustments} + half_se_tax);

    // 10. The active rental loss allowance and its phase-out.
    r_.AllowedRentalLoss = 0;
    if (Item(15) != 0) {
        if (Item(15) < -p_.RentalAllowance) SetItem(15, -p_.RentalAllowance);
        const Amount m = Fit(std::int64_t{income} - adjustments);
        if (m >= p_.RentalPhaseOutEnd) {
            r_.AllowedRentalLoss = 0;
        } else if (m <= p_.RentalPhaseOutStart) {
            r_.AllowedRentalLoss = Item(15);
        } else {
            const Amount limit = Round(Real(std::int64_t{m} - p_.RentalPhaseOutEnd) / 2);
            r_.AllowedRentalLoss = std::max(Item(15), limit);
        }
    }
    income = Fit(std::int64_t{income} + r_.AllowedRentalLoss);

    // 11. Benefits before the IRA deduction, for the IRA phase-out.
    const Amount first_benefits =
        Item(14) > 0 ? ComputeTaxableSocialSecurity(income, adjustments) : 0;
    // 12.
    if ((entry_.TaxpayerIra > 0 || entry_.SpouseIra > 0) && Item(47) == 0) {
        questions_.AskPensionParticipant();
        TakeAnswer(47);
    }
    // 14.
    const Amount ira_income = Fit(std::int64_t{income} + first_benefits - adjustments);
    // 15. Each spouse's deduction is limited to that spouse's earnings.
    if (entry_.TaxpayerIra != 0 || entry_.SpouseIra != 0) {
        const std::int64_t taxpayer_earnings =
            std::int64_t{entry_.TaxpayerSelfEmployment} + entry_.TaxpayerWages;
        const std::int64_t spouse_earnings =
            std::int64_t{entry_.SpouseSelfEmployment} + entry_.SpouseWages;
        float taxpayer = static_cast<float>(std::max<std::int64_t>(
            std::min<std::int64_t>(entry_.TaxpayerIra, taxpayer_earnings), 0));
        float spouse = static_cast<float>(
            std::max<std::int64_t>(std::min<std::int64_t>(entry_.SpouseIra, spouse_earnings), 0));
        SetItem(19, Round(Real(spouse) + Real(taxpayer)));
        LimitIraDeduction(ira_income, taxpayer, spouse);
    }
    // 16. - 20.
    adjustments = Fit(std::int64_t{adjustments} + Item(19));
    r_.TaxableSocialSecurity = ComputeTaxableSocialSecurity(income, adjustments);
    r_.TotalIncome = Fit(std::int64_t{income} + r_.TaxableSocialSecurity);
    SetItem(101, r_.TotalIncome);
    r_.TotalAdjustments = adjustments;
    SetItem(102, Fit(-std::int64_t{adjustments}));
    r_.Agi = Fit(std::int64_t{r_.TotalIncome} - r_.TotalAdjustments);
    SetItem(103, r_.Agi);
}

Amount Computation::ComputeTaxableSocialSecurity(Amount income, Amount adjustments) const {
    const Amount benefits = Item(14);
    const Real rate = p_.SocialSecurityRate;
    // 1. - 2. Taxable IRA and pension distributions stay out of provisional income.
    Amount provisional =
        Fit(std::int64_t{income} + Item(46) - (std::int64_t{Item(13)} + adjustments));
    provisional = Round(Real(provisional) + rate * benefits);
    // 3. - 5.
    const Amount excess = Fit(std::int64_t{provisional} - p_.SocialSecurityBase.For(Status()));
    Amount taxable = std::max(Round(rate * excess), 0);
    if (rate * benefits < taxable) taxable = Round(rate * benefits);
    return taxable;
}

Amount Computation::SelfEmploymentTaxOf(Amount self_employment, Amount wages) const {
    // 1. - 2.
    Amount earnings = self_employment;
    if (earnings > 0) earnings = Round(Real(p_.SeEarningsFactor) * earnings);
    if (earnings < p_.SeMinimumEarnings) return 0;
    // 3. - 4. Wages use up the wage bases first.
    const auto part = [earnings, wages](Amount wage_base, float rate) {
        Amount base = std::min(earnings, wage_base);
        const Amount counted_wages = std::min(wages, wage_base);
        if (std::int64_t{counted_wages} + base > wage_base)
            base = Fit(std::int64_t{wage_base} - counted_wages);
        return Round(Real(rate) * base);
    };
    const Amount medicare = part(p_.MedicareWageBase, p_.MedicareRate);
    const Amount old_age = part(p_.OasdiWageBase, p_.OasdiRate);
    // 5.
    return Fit(std::int64_t{old_age} + medicare);
}

void Computation::ComputeSelfEmploymentTax() {
    Amount tax = SelfEmploymentTaxOf(entry_.TaxpayerSelfEmployment, entry_.TaxpayerWages);
    if (JointReturn(entry_)) {
        tax = Fit(std::int64_t{tax} +
                  SelfEmploymentTaxOf(entry_.SpouseSelfEmployment, entry_.SpouseWages));
    }
    r_.SelfEmploymentTax = tax;
    r_.OtherTaxes = Fit(std::int64_t{Item(38)} + Item(37));
}

void Computation::LimitIraDeduction(Amount ira_income, float& taxpayer, float& spouse) {
    // 1. - 2. Only a taxpayer who said no is outside a pension plan.
    if (Item(21) > 0 && Item(47) != 1) SetItem(47, 2);
    if (Item(47) == -1) return;
    // 3. - 4.
    const Amount end = p_.IraPhaseOutEnd.For(Status());
    if (ira_income <= end - p_.IraPhaseOutRange) return;
    // 5.
    if (ira_income >= end) {
        taxpayer = 0;
        spouse = 0;
    } else {
        const Amount room = end - ira_income;
        taxpayer =
            std::min(taxpayer, static_cast<float>(ReducedIraLimitOrStop(p_, taxpayer, room)));
        spouse = std::min(spouse, static_cast<float>(ReducedIraLimitOrStop(p_, spouse, room)));
    }
    // 6.
    SetItem(19, Round(Real(spouse) + Real(taxpayer)));
}

void Computation::ComputeExemptions() {
    // 1. - 3. Every started step of the AGI above the start counts.
    const std::int64_t d = std::int64_t{r_.Agi} - p_.ExemptionPhaseOutStart.For(Status());
    const float quotient = Single(Real(d) / p_.ExemptionPhaseOutStep);
    const Real steps = std::clamp<Real>(std::ceil(Real(quotient)), 0,
                                        static_cast<Real>(p_.ExemptionPhaseOutMaxSteps));
    // 4. - 5.
    r_.ExemptionPhaseOut = Round(Real(p_.ExemptionPhaseOutRate) * Item(4) * steps);
    SetItem(114, r_.ExemptionPhaseOut);
    SetItem(110, Fit(-std::int64_t{Item(4)}));
    SetItem(98, Fit(std::int64_t{Item(114)} + Item(110)));
}

void Computation::ComputeItemizedDeductions() {
    const float a = FloorBase();
    // 1. Medical expenses above 7.5% of AGI.
    Amount medical = Fit(std::int64_t{Item(24)} + Item(25) - r_.AllowedSeHealth);
    SetItem(104, Round(-(Real(p_.MedicalFloorRate) * a)));
    SetItem(118, Fit(-std::int64_t{r_.AllowedSeHealth}));
    medical = std::max(Fit(std::int64_t{medical} + Item(104)), 0);
    r_.MedicalDeduction = medical;
    SetItem(105, medical);

    // 2. Investment interest without other investment income: asked once.
    if (!entry_.InvestmentIncomeAsked && Item(45) == 0 && Item(28) > 0 &&
        previous_investment_interest_ == 0) {
        questions_.EnterItem(45);
        TakeAnswer(45);
        entry_.InvestmentIncomeAsked = true;
    }

    // 3. Miscellaneous deductions above 2% of AGI, net of the unrounded floor.
    SetItem(106, Round(-(Real(p_.MiscFloorRate) * a)));
    const Amount misc = Round(Real(Item(34)) + Item(33) + Item(35) - Real(p_.MiscFloorRate) * a);
    r_.MiscDeduction = std::max(misc, 0);
    SetItem(107, r_.MiscDeduction);

    // 4. - 6. Investment interest up to the net investment income.
    const Amount investment_expenses = std::min(Item(34), r_.MiscDeduction);
    Amount investment_income = Fit(std::int64_t{Item(9)} + Item(8) + Item(45));
    if (r_.NetCapitalGain > 0)
        investment_income = Round(Real(r_.NetCapitalGain) + investment_income);
    investment_income = std::max(Fit(std::int64_t{investment_income} - investment_expenses), 0);
    r_.AllowedInvestmentInterest = std::min(Item(28), investment_income);

    // 7. - 8.
    r_.AllowedCharity = Item(30);
    if (Real(p_.CharityLimitRate) * a < Item(30))
        r_.AllowedCharity = Round(Real(p_.CharityLimitRate) * a);
    r_.AllowedCasualty = std::max(Round(Real(Item(31)) - Real(p_.CasualtyFloorRate) * a), 0);

    // 9.
    r_.ItemizedTotal =
        Fit(std::int64_t{Item(26)} + r_.MedicalDeduction + Item(27) + r_.AllowedInvestmentInterest +
            r_.AllowedCharity + r_.AllowedCasualty + Item(32) + r_.MiscDeduction + Item(36));
    SetItem(108, Fit(-std::int64_t{r_.ItemizedTotal}));

    // 10. - 11. The phase-out reduces the deductions other than medical,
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
    // 12.
    SetItem(99, Fit(-(std::int64_t{r_.ItemizedTotal} - r_.ItemizedPhaseOut)));
    SetItem(100, r_.ItemizedPhaseOut);
}

void Computation::ComputeTaxableIncome() {
    // 1.
    const Amount net_itemized = Fit(std::int64_t{r_.ItemizedTotal} - r_.ItemizedPhaseOut);
    // 2. - 3.
    const Amount additional =
        JointReturn(entry_) ? p_.AdditionalStandardDeductionJoint : p_.AdditionalStandardDeduction;
    r_.StandardDeductionAllowed = Fit(std::int64_t{p_.StandardDeduction.For(Status())} +
                                      std::int64_t{additional} * entry_.AgeBlindCount);
    SetItem(109, Fit(-std::int64_t{r_.StandardDeductionAllowed}));
    // 4. On a tie the itemized deductions count as taken.
    r_.DeductionTaken = std::max(net_itemized, r_.StandardDeductionAllowed);
    // 5. A negative taxable income is kept as it is.
    r_.TaxableIncomeReal = Single(Real(
        std::int64_t{r_.Agi} - (std::int64_t{Item(4)} - r_.ExemptionPhaseOut + r_.DeductionTaken)));
    r_.TaxableIncome = Round(r_.TaxableIncomeReal);
    SetItem(111, r_.TaxableIncome);
}

void Computation::ComputeCredits() {
    // 1. - 3.
    const Amount net_regular_tax =
        r_.MinimumTax == 0 ? Round(Real(r_.RegularTax) - r_.TentativeMinimumTax) : 0;
    const Amount net_income_tax = Fit(std::int64_t{r_.RegularTax} + r_.MinimumTax - Item(40));
    Amount limit = Round(Real(net_income_tax) - r_.TentativeMinimumTax);
    // 4. Above the threshold a quarter of the excess stays as tax.
    if (limit > 0 && net_regular_tax > p_.CreditLimitThreshold) {
        const Amount quarter_limit = Round(
            Real(net_income_tax) - Real(p_.CreditLimitRate) * Real(std::int64_t{net_regular_tax} -
                                                                   p_.CreditLimitThreshold));
        limit = std::min(limit, quarter_limit);
    }
    // 5. - 7.
    limit = std::max(limit, 0);
    const Amount business_credit = std::min(limit, Item(39));
    r_.Credits = Fit(std::int64_t{business_credit} + Item(41) + Item(40));
}

void Computation::ComputeMinimumTax() {
    const float a = FloorBase();
    // 1. Exemptions and state tax refunds come back into minimum tax income.
    float income = Single(Real(std::int64_t{r_.TaxableIncome} - Item(10) +
                               (std::int64_t{Item(4)} - r_.ExemptionPhaseOut)));
    // 2.
    if (r_.DeductionTaken > r_.StandardDeductionAllowed)
        income = Single(Real(income) - r_.ItemizedPhaseOut);
    // 3. The standard deduction, or the itemized deductions the minimum tax
    // does not allow: medical below 10% of AGI, miscellaneous, taxes.
    if (r_.StandardDeductionAllowed > std::int64_t{r_.ItemizedTotal} - r_.ItemizedPhaseOut) {
        income = Single(Real(income) + r_.StandardDeductionAllowed);
    } else {
        const float medical =
            std::max(Single(Real(std::int64_t{Item(25)} + Item(24) - r_.AllowedSeHealth) -
                            Real(p_.AmtMedicalFloorRate) * a),
                     0.0f);
        income = Single(Real(income) + r_.MedicalDeduction - medical);
        income = Single(Real(income) + r_.MiscDeduction + Item(26));
    }
    // 4.
    income = Single(Real(income) + Item(42) + Item(43));
    // 5. - 6.
    Amount exemption = p_.AmtExemption.For(Status());
    const Amount start = p_.AmtPhaseOutStart.For(Status());
    if (income > start) {
        exemption =
            std::max(Round(Real(exemption) - Real(p_.AmtPhaseOutRate) * (Real(income) - start)), 0);
    }
    // 7. - 8. The tentative minimum tax stays unrounded.
    const float base = std::max(Single(Real(income) - exemption), 0.0f);
    r_.TentativeMinimumTax = Single(Real(p_.AmtRate) * base);
    // 9.
    r_.MinimumTax = Round(Real(r_.TentativeMinimumTax) - r_.RegularTax);
    // 10. No credit in a year with minimum tax, and otherwise none that
    // takes the tax below the tentative minimum tax.
    if (r_.MinimumTax > 0) {
        r_.Credits = 0;
    } else {
        r_.Credits = std::min(r_.Credits, Fit(-std::int64_t{r_.MinimumTax}));
    }
    // 11.
    r_.MinimumTax = std::max(r_.MinimumTax, 0);
    SetItem(115, r_.MinimumTax);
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
        return IncomeTaxOutcome::AmountsTooLarge;
    }
    result = computation.TakeResult();
    for (const ItemCell& cell : result.cells) store.SetItem(cell.code, cell.value);
    return IncomeTaxOutcome::Computed;
}

bool ComputeRegularTax(const TaxYearParameters& parameters, int filing_status,
                       float taxable_income_real, Amount taxable_income, Amount gain,
                       Amount& regular_tax) {
    try {
        regular_tax =
            RegularTaxOrStop(parameters, filing_status, taxable_income_real, taxable_income, gain);
    } catch (const AmountsTooLarge&) {
        return false;
    }
    return true;
}

bool ReducedIraLimit(const TaxYearParameters& parameters, float deduction, Amount room,
                     Amount& limit) {
    try {
        limit = ReducedIraLimitOrStop(parameters, deduction, room);
    } catch (const AmountsTooLarge&) {
        return false;
    }
    return true;
}

}  // namespace taxplan
