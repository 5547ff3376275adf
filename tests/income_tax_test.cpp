// The income tax computation without a screen: every figure from total
// income to net tax due, the questions it asks, and its refusal of amounts
// too large to hold.
#include "engine/income_tax.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/income_tax_internal.h"
#include "engine/parameters.h"

namespace taxplan {
namespace {

using Cells = std::vector<std::pair<ItemCode, Amount>>;

// Answers the computation's questions from a script and notes each one.
class ScriptedQuestions : public EntryQuestions {
public:
    // Binds to the store and entry state that the computation reads. Each answer therefore lands
    // where later steps of the same run can see it. Both objects must outlive this one.
    ScriptedQuestions(ItemStore& store, EntryState& entry) : store_(store), entry_(entry) {}

    void EnterItem(ItemCode code) override {
        asked.push_back("item " + std::to_string(code));
        // The map's operator[] inserts and returns 0 for a code the script never set, so an
        // unscripted question enters 0 and does not fail.
        store_.SetItem(code, amounts[code]);
    }
    void AskAgeBlind() override {
        asked.push_back("age and blindness");
        // The count is the number of yes answers. Setting AgeBlindAsked is what keeps a later run
        // in the same test from asking again.
        entry_.AgeBlindCount = age_blind_yes;
        entry_.AgeBlindAsked = true;
    }
    void AskPensionParticipant() override {
        asked.push_back("pension plan");
        // The answer goes straight into item 047, the cell the IRA tests read back after the run;
        // the default of -1 is the answer the "asked, answered no" rows expect to find stored.
        store_.SetItem(47, pension_answer);
    }
    // Logged like a question, so the asked list shows where the clearing falls among the
    // questions.
    void ClearDialogArea() override { asked.push_back("clear"); }

    std::map<ItemCode, Amount> amounts;  // the amount entered for each item asked for
    int age_blind_yes = 0;
    Amount pension_answer = -1;
    // Each call appends one label here in call order; tests compare either the whole list or only
    // its last entry.
    std::vector<std::string> asked;

private:
    ItemStore& store_;
    EntryState& entry_;
};

// One household: a filing status, one exemption of the edition, the age and
// blindness questions already answered with no, and whatever a test enters.
class Household {
public:
    // The parameters default to the 1992 edition; the exemption, the filing status and the age and
    // blindness state are written before any test adds its own amounts.
    explicit Household(FilingStatusCode status = FilingStatusCode::kSingle,
                       const TaxYearParameters& parameters = Parameters1992())
        : parameters_(parameters) {
        // (The questions hold on to this household's store and entry state.)
        entry.FilingStatus = status;
        entry.ExemptionCount = 1;
        // One exemption puts the edition's exemption amount in item 004; NegativeAgiHasNoPhaseOut
        // shows it is 2,300 in 1992.
        store.SetItem(4, parameters.ExemptionAmount);
        // With the flag already true, no test asks the age and blindness question except the one
        // that resets it.
        entry.AgeBlindAsked = true;
    }

    // Copying is deleted because questions holds references to this object's own store and entry;
    // a copy would keep answering into the original.
    Household(const Household&) = delete;
    Household& operator=(const Household&) = delete;

    Household& Set(ItemCode code, Amount value) {
        store.SetItem(code, value);
        return *this;
    }
    Household& Set(const Cells& cells) {
        for (const auto& [code, value] : cells) store.SetItem(code, value);
        return *this;
    }
    Household& Wages(Amount taxpayer, Amount spouse = 0) {
        entry.TaxpayerWages = taxpayer;
        entry.SpouseWages = spouse;
        // Item 007 receives the spouse's wages on a joint return and the taxpayer's otherwise; the
        // full split stays in the entry state.
        store.SetItem(7, entry.Joint() ? spouse : taxpayer);
        return *this;
    }
    Household& SelfEmployment(Amount taxpayer, Amount spouse = 0) {
        entry.TaxpayerSelfEmployment = taxpayer;
        entry.SpouseSelfEmployment = spouse;
        entry.SelfEmploymentAsked = true;
        return *this;
    }
    Household& Ira(Amount taxpayer, Amount spouse = 0) {
        entry.TaxpayerIra = taxpayer;
        entry.SpouseIra = spouse;
        // Same split for item 019: the spouse's IRA on a joint return, the taxpayer's otherwise.
        store.SetItem(19, entry.Joint() ? spouse : taxpayer);
        return *this;
    }

    // Runs the computation, from the ENTR list or from ITAX.
    IncomeTaxOutcome Compute(bool from_entry_list = true) {
        // The outcome says whether store and result were updated. result is also read back on the
        // next call: OtherInvestmentIncome seeds it, and AmountsTooLarge relies on it keeping the
        // last completed run.
        return ComputeIncomeTax(parameters_, store, entry, questions, from_entry_list, result);
    }
    Amount Item(ItemCode code) const { return store.Item(code); }

    ItemStore store;
    EntryState entry;
    // Declared after store and entry, so those two are constructed before questions binds to them;
    // declaration order sets construction order.
    ScriptedQuestions questions{store, entry};
    IncomeTaxResult result;

private:
    // Held by reference, so the parameters passed in must outlive the household.
    const TaxYearParameters& parameters_;
};

constexpr FilingStatusCode kNone = FilingStatusCode::kNone;
constexpr FilingStatusCode kSingle = FilingStatusCode::kSingle;
constexpr FilingStatusCode kHead = FilingStatusCode::kHeadOfHousehold;
constexpr FilingStatusCode kJoint = FilingStatusCode::kJoint;

// Any year other than 1991 selects the 1992 edition.
const TaxYearParameters& Year(int year) {
    return year == 1991 ? Parameters1991() : Parameters1992();
}

// Item 011 holds the long-term gain, item 095 the short-term gain and item 096 their net, with a
// net loss held at -3,000 (-2,000 and -5,000 give -3,000). Item 097 is the smaller of the
// long-term gain and the net, or 0 when either is not above 0. So 10,000 and 2,000 give 12,000 net
// and 10,000 at the maximum rate.
TEST(CapitalGains, NetGainLossLimitAndTheGainAtTheMaximumRate) {
    struct Case {
        Amount long_term, short_term;
        Amount net_096, max_rate_097;
    };
    const Case cases[] = {
        {10000, -4000, 6000, 6000},
        {10000, 2000, 12000, 10000},
        {-5000, 8000, 3000, 0},
        {-2000, -5000, -3000, 0},
        {-2000, -1000, -3000, 0},
        {-1000, -1500, -2500, 0},
        {5000, 0, 5000, 5000},
        {0, 5000, 5000, 0},
        {2000, -5000, -3000, 0},
        {0, 0, 0, 0},
        // The net gain is held as a single: above 2^24 it keeps 24 bits.
        {16777217, 0, 16777216, 16777216},
        {16777217, 1, 16777218, 16777217},
    };
    // In the two large rows, 16,777,217 cannot be held as a single, so the net becomes 16,777,216
    // and 097 takes that smaller figure. Adding 1 gives 16,777,218, which is exact, so 097 keeps
    // the whole long-term 16,777,217.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.long_term) + " / " + std::to_string(c.short_term));
        Household household;
        household.Set({{11, c.long_term}, {95, c.short_term}});
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.Item(96), c.net_096);
        EXPECT_EQ(household.Item(97), c.max_rate_097);
        // With no other income, total income equals the net gain, limited losses included.
        EXPECT_EQ(household.result.TotalIncome, c.net_096);
        // The entered gains are not rewritten.
        EXPECT_EQ(household.Item(11), c.long_term);
        EXPECT_EQ(household.Item(95), c.short_term);
    }
}

// The allowance starts at 25,000 and falls by half the income above 100,000. At 120,000 the excess
// is 20,000, half is 10,000 and 15,000 remains, so -30,000 is allowed only as -15,000 and total
// income is 105,000. Item 015 keeps the entered loss, capped at -25,000, not the allowed figure.
// At 100,003 half the excess is 1.5, which goes to 2, leaving 24,998.
TEST(RentalLoss, AllowanceFallsByHalfTheIncomeAbove100000) {
    struct Case {
        Amount entered, wages;
        Amount allowed, item_015, total_income;
    };
    const Case cases[] = {
        {-30000, 120000, -15000, -25000, 105000},
        {-30000, 90000, -25000, -25000, 65000},
        {-25000, 100000, -25000, -25000, 75000},
        {-25000, 150000, 0, -25000, 150000},
        {-20000, 140000, -5000, -20000, 135000},
        {-3000, 140000, -3000, -3000, 137000},
        // Half of an odd excess is a tie: it goes to the even dollar.
        {-25000, 100001, -25000, -25000, 75001},
        {-25000, 100003, -24998, -25000, 75005},
        {-25000, 149999, 0, -25000, 149999},
        {0, 120000, 0, 0, 120000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entered) + " at " + std::to_string(c.wages));
        Household household;
        household.Wages(c.wages).Set(15, c.entered);
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.result.AllowedRentalLoss, c.allowed);
        EXPECT_EQ(household.Item(15), c.item_015);
        EXPECT_EQ(household.result.TotalIncome, c.total_income);
    }
}

TEST(RentalLoss, PhaseOutCountsIncomeAfterAdjustments) {
    // Alimony of 20,000 brings 130,000 of income down to 110,000: the limit is -20,000.
    Household household;
    household.Wages(130000).Set({{15, -25000}, {23, 20000}});
    ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
    EXPECT_EQ(household.result.AllowedRentalLoss, -20000);
    // AGI is 130,000 less the 20,000 of alimony in item 023 and the 20,000 of allowed loss:
    // 90,000.
    EXPECT_EQ(household.result.Agi, 90000);
}

// Earnings are taken from the self-employment income, and below 400 of earnings nothing is owed:
// 433 reaches 400, 432 only 399. Item 048 is half the tax, with a tie going to the even dollar:
// 1,413 gives 706. Wages use up the wage bases first. On a joint return each spouse is figured
// with their own wages and the two taxes are added: 268 plus 1,413 is 1,681, half of which is
// 840.5, giving 840.
TEST(SelfEmploymentTax, BothPartsUpToTheWageBasesOfEachYear) {
    struct Case {
        const char* name;
        int year;
        FilingStatusCode status;
        Amount taxpayer_se, spouse_se, taxpayer_wages, spouse_wages;
        Amount tax_113, half_048;
    };
    const Case cases[] = {
        {"433 gives earnings of 400", 1992, kSingle, 433, 0, 0, 0, 62, 31},
        {"432 gives earnings of 399", 1992, kSingle, 432, 0, 0, 0, 0, 0},
        {"half of an odd tax is a tie", 1992, kSingle, 10000, 0, 0, 0, 1413, 706},
        {"wages above the old-age base", 1992, kSingle, 10000, 0, 60000, 0, 268, 134},
        {"wages use up part of the old-age base", 1992, kSingle, 10000, 0, 50000, 0, 950, 475},
        {"wages use up part of the Medicare base", 1992, kSingle, 10000, 0, 125000, 0, 151, 76},
        {"1991: wages at the Medicare base", 1991, kSingle, 10000, 0, 125000, 0, 0, 0},
        {"1991: wages use up part of the old-age base", 1991, kSingle, 10000, 0, 50000, 0, 690,
         345},
        {"earnings above both bases", 1992, kSingle, 200000, 0, 0, 0, 10658, 5329},
        {"1991: earnings above both bases", 1991, kSingle, 200000, 0, 0, 0, 10247, 5124},
        {"joint: the wife alone", 1992, kJoint, 0, 10000, 0, 0, 1413, 706},
        {"joint: each with own wages", 1992, kJoint, 10000, 10000, 60000, 0, 1681, 840},
        {"single: the spouse's income is ignored", 1992, kSingle, 0, 10000, 0, 0, 0, 0},
        {"a loss owes nothing", 1992, kSingle, -5000, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Year picks the edition, so the same earnings give different taxes in 1991 and 1992.
        Household household(c.status, Year(c.year));
        household.SelfEmployment(c.taxpayer_se, c.spouse_se)
            .Wages(c.taxpayer_wages, c.spouse_wages);
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.Item(113), c.tax_113);
        EXPECT_EQ(household.result.SelfEmploymentTax, c.tax_113);
        EXPECT_EQ(household.Item(48), c.half_048);
    }
}

// The allowance is the smaller of item 020 and a quarter of item 024, kept within self-employment
// income less the Keogh amount in 021: 5,000 - 4,000 leaves 1,000. A quarter of 4,002 is 1,000.5,
// which gives 1,000. ENTR asks for 024 when it is 0, and an answer of 0 lets all of 020 stand.
// ITAX never asks and allows nothing.
TEST(SelfEmployedHealthInsurance, QuarterOfTheMedicalInsuranceWithinTheSelfEmploymentIncome) {
    struct Case {
        const char* name;
        Amount health_020, medical_024, self_employment, keogh_021;
        bool from_entry_list;
        Amount answer_024;
        Amount allowed;
        bool asked;
    };
    const Case cases[] = {
        {"a quarter of 8,000", 3000, 8000, 10000, 0, true, 0, 2000, false},
        {"below a quarter", 1500, 8000, 10000, 0, true, 0, 1500, false},
        {"no self-employment income", 3000, 8000, 0, 0, true, 0, 0, false},
        {"room left after the Keogh deduction", 3000, 8000, 5000, 4000, true, 0, 1000, false},
        {"Keogh deduction above the income", 3000, 8000, 5000, 6000, true, 0, 0, false},
        {"a quarter ending in a half", 1001, 4002, 10000, 0, true, 0, 1000, false},
        {"medical insurance asked for in ENTR", 3000, 0, 10000, 0, true, 8000, 2000, true},
        {"left at 0, the entered amount stands", 3000, 0, 10000, 0, true, 0, 3000, true},
        {"not asked for in ITAX", 3000, 0, 10000, 0, false, 8000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Household household;
        household.SelfEmployment(c.self_employment)
            .Set({{20, c.health_020}, {24, c.medical_024}, {21, c.keogh_021}});
        household.questions.amounts[24] = c.answer_024;
        ASSERT_EQ(household.Compute(c.from_entry_list), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.result.AllowedSeHealth, c.allowed);
        // Item 118 holds the allowance negated.
        EXPECT_EQ(household.Item(118), -c.allowed);
        // Only the last recorded question is checked, so questions asked earlier in the run do not
        // affect this flag.
        const bool asked =
            !household.questions.asked.empty() && household.questions.asked.back() == "item 24";
        EXPECT_EQ(asked, c.asked);
    }
}

// A participant in item 047 is reduced across the single phase-out, from 25,000 to 35,000: at
// 30,000, half of 2,000 remains. Per the rows, 1 and 2 reduce the deduction and -1 keeps it whole.
// A 0 brings the pension question. A Keogh amount in 021 turns -1 or 0 into 2, and a 2 without one
// is asked again. Item 019 is checked as the combined deduction, so each spouse's reduced share
// counts.
TEST(IraDeduction, ActiveParticipantsLoseItBetweenThePhaseOutBounds) {
    struct Case {
        const char* name;
        FilingStatusCode status;
        Amount taxpayer_ira, spouse_ira, taxpayer_wages, spouse_wages, keogh_021;
        Amount participant_047, answer;
        Amount deduction_019, participant_after;
        bool asked;
    };
    const Case cases[] = {
        {"room 5,000: half", kSingle, 2000, 0, 30000, 0, 0, 1, 0, 1000, 1, false},
        {"limit 0 raised to 200", kSingle, 300, 0, 34990, 0, 0, 1, 0, 200, 1, false},
        {"not a participant", kSingle, 2000, 0, 30000, 0, 0, -1, 0, 2000, -1, false},
        {"at the start of the phase-out", kSingle, 2000, 0, 25000, 0, 0, 1, 0, 2000, 1, false},
        {"at the end of the phase-out", kSingle, 2000, 0, 35000, 0, 0, 1, 0, 0, 1, false},
        {"a Keogh plan makes a participant", kSingle, 2000, 0, 32000, 0, 2000, -1, 0, 1000, 2,
         false},
        {"Keogh already set before the question", kSingle, 2000, 0, 32000, 0, 2000, 0, 0, 1000, 2,
         false},
        {"Keogh participation ends with the Keogh", kSingle, 2000, 0, 30000, 0, 0, 2, -1, 2000, -1,
         true},
        {"no earnings beyond 1,500", kSingle, 2000, 0, 1500, 0, 0, 1, 0, 1500, 1, false},
        {"asked, answered no", kSingle, 2000, 0, 30000, 0, 0, 0, -1, 2000, -1, true},
        {"asked, answered yes", kSingle, 2000, 0, 30000, 0, 0, 0, 1, 1000, 1, true},
        {"joint: rounded up to ten", kJoint, 2250, 0, 45000, 0, 0, 1, 0, 1130, 1, false},
        {"joint: each spouse reduced", kJoint, 2000, 2000, 30000, 15000, 0, 1, 0, 2000, 1, false},
        {"joint: the wife without earnings", kJoint, 2000, 2000, 45000, 0, 0, 1, 0, 1000, 1, false},
        // The share is formed in double precision, where these products are
        // a little above an exact half.
        {"joint: 360 at room 6,125", kJoint, 360, 0, 43875, 0, 0, 1, 0, 230, 1, false},
        {"joint: 375 at room 6,680", kJoint, 375, 0, 43320, 0, 0, 1, 0, 260, 1, false},
        {"500 at room 5,010", kSingle, 500, 0, 29990, 0, 0, 1, 0, 250, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Household household(c.status);
        household.Wages(c.taxpayer_wages, c.spouse_wages)
            .Ira(c.taxpayer_ira, c.spouse_ira)
            .Set({{21, c.keogh_021}, {47, c.participant_047}});
        // The scripted answer is written to 047 only when the pension question is actually asked.
        household.questions.pension_answer = c.answer;
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.Item(19), c.deduction_019);
        EXPECT_EQ(household.Item(47), c.participant_after);
        const bool asked = !household.questions.asked.empty() &&
                           household.questions.asked.back() == "pension plan";
        EXPECT_EQ(asked, c.asked);
    }
}

// The rows fit this rule: deduction times room over 10,000, rounded to a dollar, then raised to a
// multiple of ten, and never below 200. So 2,250 at 5,000 is 1,125, giving 1,130. 245 at 9,000 is
// exactly 220.5, which gives 220 and stays. 360 at 6,125 lands a little above 220.5, giving 221
// and then 230. 300 at room 10 is 0.3, raised to 200.
TEST(IraDeduction, ReducedLimitIsAShareOfTheOwnDeduction) {
    struct Case {
        float deduction;
        Amount room, limit;
    };
    const Case cases[] = {
        {2000, 5000, 1000}, {300, 10, 200},     {2250, 5000, 1130}, {200, 1, 200},
        {0, 9999, 200},     {2000, 9999, 2000}, {1999, 9990, 2000}, {360, 6125, 230},
        {375, 6680, 260},   {500, 5010, 250},   {245, 9000, 220},   {2005, 1000, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.deduction) + " at " + std::to_string(c.room));
        const std::optional<Amount> limit = ReducedIraLimit(Parameters1992(), c.deduction, c.room);
        ASSERT_TRUE(limit.has_value());
        EXPECT_EQ(*limit, c.limit);
    }
    // The deduction is a 16-bit working figure of the limit.
    const std::optional<Amount> limit = ReducedIraLimit(Parameters1992(), 32767, 5000);
    EXPECT_TRUE(limit.has_value());
    EXPECT_EQ(limit.value_or(-1), 16390);
    EXPECT_FALSE(ReducedIraLimit(Parameters1992(), 32768, 5000).has_value());
}

TEST(IraDeduction, PhaseOutUsesBenefitsFiguredBeforeTheDeduction) {
    // Wages 28,000 and benefits 12,000: 4,500 of benefits count toward the
    // IRA income of 32,500, which leaves room 2,500 and a deduction of a
    // quarter of 2,000. With the deduction, 4,250 of benefits are taxed.
    Household household;
    household.Wages(28000).Ira(2000).Set({{14, 12000}, {46, 0}, {47, 1}});
    ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
    EXPECT_EQ(household.Item(19), 500);
    EXPECT_EQ(household.result.TaxableSocialSecurity, 4250);
    // Total income is 28,000 of wages plus 4,250 of benefits; less the 500 of IRA deduction in
    // 102, that leaves an AGI of 31,750 in 103.
    EXPECT_EQ(household.Item(101), 32250);
    EXPECT_EQ(household.Item(102), -500);
    EXPECT_EQ(household.Item(103), 31750);
}

// Provisional income here is income plus tax-exempt interest plus half the benefits. The taxable
// part is half its excess over a base, capped at half the benefits, and the rows fit a base of
// 25,000 single and 32,000 joint. So 30,000 + 6,000 = 36,000, an excess of 11,000, of which half
// is 5,500. Pension distributions in item 013 raise total income but not the provisional figure:
// 20,000 + 6,000 gives 500, and total income is 30,500.
TEST(TaxableSocialSecurity, HalfTheExcessOverTheBaseUpToHalfTheBenefits) {
    struct Case {
        const char* name;
        FilingStatusCode status;
        Amount benefits, wages, exempt_interest_046, distributions_013;
        Amount taxable, total_income;
    };
    const Case cases[] = {
        {"below the cap", kSingle, 12000, 30000, 0, 0, 5500, 35500},
        {"at the cap", kSingle, 12000, 50000, 0, 0, 6000, 56000},
        {"below the base", kSingle, 12000, 10000, 0, 0, 0, 10000},
        {"joint base", kJoint, 12000, 30000, 0, 0, 2000, 32000},
        {"tax-exempt interest counts", kSingle, 12000, 20000, 6000, 0, 3500, 23500},
        {"pension distributions do not", kSingle, 12000, 20000, 0, 10000, 500, 30500},
        {"provisional income ending in a half", kSingle, 10001, 20000, 0, 0, 0, 20000},
        {"provisional income ending in a half, odd", kSingle, 10003, 20000, 0, 0, 1, 20001},
        {"a cap ending in a half", kSingle, 6001, 50000, 0, 0, 3000, 53000},
    };
    // The half-dollar rows: benefits of 10,001 give a provisional 25,000.5 and nothing taxed,
    // 10,003 give 25,001.5 and 1 taxed, and a cap of 3,000.5 gives 3,000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Household household(c.status);
        household.Wages(c.wages).Set(
            {{14, c.benefits}, {46, c.exempt_interest_046}, {13, c.distributions_013}});
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.result.TaxableSocialSecurity, c.taxable);
        EXPECT_EQ(household.result.TotalIncome, c.total_income);
    }
}

// Each started step of 2,500 above the start removes 2% of item 004. The 1992 starts are 105,250
// single, 131,550 head and 157,900 joint; 1991 starts at 100,000, 125,000 and 150,000. At 120,000
// the excess of 14,750 is 5.9 steps, counted as 6, and 12% of 4,600 is 552. At 227,750 the excess
// is exactly 49 steps, giving 4,508, and one more dollar removes everything. Status none uses the
// single start.
TEST(Exemptions, EveryStartedStepAboveTheStartTakesTwoPercent) {
    struct Case {
        int year;
        FilingStatusCode status;
        Amount exemptions_004, agi;
        Amount phase_out_114, net_098;
    };
    const Case cases[] = {
        {1992, kSingle, 4600, 105250, 0, -4600},   {1992, kSingle, 4600, 105251, 92, -4508},
        {1992, kSingle, 4600, 120000, 552, -4048}, {1992, kSingle, 4600, 227750, 4508, -92},
        {1992, kSingle, 4600, 227751, 4600, 0},    {1992, kSingle, 4600, 900000, 4600, 0},
        {1992, kNone, 4600, 105251, 92, -4508},    {1992, kHead, 4600, 131550, 0, -4600},
        {1992, kHead, 4600, 131551, 92, -4508},    {1992, kJoint, 4600, 157901, 92, -4508},
        {1991, kSingle, 4300, 100000, 0, -4300},   {1991, kSingle, 4300, 100001, 86, -4214},
        {1991, kSingle, 4300, 225000, 4300, 0},    {1991, kHead, 4300, 125001, 86, -4214},
        {1991, kJoint, 4300, 150001, 86, -4214},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " status " +
                     std::to_string(FilingStatusNumber(c.status)) + " AGI " +
                     std::to_string(c.agi));
        Household household(c.status, Year(c.year));
        household.Wages(c.agi).Set(4, c.exemptions_004);
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.Item(103), c.agi);
        EXPECT_EQ(household.Item(114), c.phase_out_114);
        EXPECT_EQ(household.Item(110), -c.exemptions_004);
        // Item 098 is item 004 negated plus the phase-out in item 114.
        EXPECT_EQ(household.Item(98), c.net_098);
    }
}

// An AGI of -10,000 takes no phase-out, so item 098 carries the full -2,300 of the household's one
// exemption.
TEST(Exemptions, NegativeAgiHasNoPhaseOut) {
    Household household;
    household.Set(16, -10000);
    ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
    EXPECT_EQ(household.Item(103), -10000);
    EXPECT_EQ(household.Item(114), 0);
    EXPECT_EQ(household.Item(98), -2300);
}

// A figure of the result by name: an item cell ("105") or a result field.
Amount Figure(const Household& household, const std::string& name) {
    const IncomeTaxResult& r = household.result;
    const std::map<std::string, Amount> fields = {
        {"investment interest", r.AllowedInvestmentInterest},
        {"charity", r.AllowedCharity},
        {"casualty", r.AllowedCasualty},
        {"agi", r.Agi},
    };
    // A result field name wins. Any other name is read as an item number, and a name that is
    // neither makes std::stoi throw.
    if (const auto field = fields.find(name); field != fields.end()) return field->second;
    return household.Item(std::stoi(name));
}

// Worked by the rows, in 1992: medical costs above 7.5% of AGI (a 3,000 floor at 40,000, net of
// the 500 allowed in 118); miscellaneous costs above 2% of AGI; investment interest up to
// investment income, where a capital gain adds to that income but a loss does not. Charity is
// limited to half of AGI and casualty counts above 10% of it. With 5,000 of interest and dividends
// added, AGI is 55,000, so 2,000 of expenses leaves 900 of miscellaneous costs and the interest
// limit falls to 4,100.
TEST(ItemizedDeductions, FloorsLimitsAndThePhaseOut) {
    struct Case {
        const char* name;
        int year;
        Amount wages;
        Cells entered;
        Amount other_investment_income;  // the answer when item 045 is asked for
        std::vector<std::pair<std::string, Amount>> figures;
    };
    const Case cases[] = {
        {"medical above 7.5% of AGI, net of the self-employed insurance",
         1992,
         40500,
         {{24, 2000}, {25, 3000}, {20, 500}},
         0,
         {{"agi", 40000}, {"104", -3000}, {"118", -500}, {"105", 1500}}},
        {"medical below the floor", 1992, 40000, {{25, 1000}}, 0, {{"104", -3000}, {"105", 0}}},
        {"miscellaneous above 2% of AGI",
         1992,
         50000,
         {{33, 1000}, {34, 500}, {35, 600}},
         0,
         {{"106", -1000}, {"107", 1100}}},
        {"miscellaneous below the floor",
         1992,
         50000,
         {{35, 900}},
         0,
         {{"106", -1000}, {"107", 0}}},
        {"investment interest up to the investment income",
         1992,
         0,
         {{28, 10000}, {8, 2000}, {9, 3000}},
         0,
         {{"investment interest", 5000}}},
        {"a capital gain raises the limit",
         1992,
         0,
         {{28, 10000}, {8, 2000}, {9, 3000}, {11, 4000}},
         0,
         {{"investment interest", 9000}}},
        {"a capital loss does not lower it",
         1992,
         0,
         {{28, 10000}, {8, 2000}, {9, 3000}, {11, -4000}},
         0,
         {{"investment interest", 5000}}},
        {"other investment income entered when asked",
         1992,
         0,
         {{28, 10000}, {8, 2000}, {9, 3000}},
         1000,
         {{"45", 1000}, {"investment interest", 6000}}},
        {"investment expenses allowed lower it",
         1992,
         50000,
         {{28, 10000}, {8, 2000}, {9, 3000}, {34, 2000}},
         0,
         {{"107", 900}, {"investment interest", 4100}}},
        {"charity up to half of AGI", 1992, 50000, {{30, 30000}}, 0, {{"charity", 25000}}},
        {"charity below the limit", 1992, 50000, {{30, 20000}}, 0, {{"charity", 20000}}},
        {"charity limit ending in a half", 1992, 50001, {{30, 30000}}, 0, {{"charity", 25000}}},
        {"casualty above 10% of AGI", 1992, 50000, {{31, 6000}}, 0, {{"casualty", 1000}}},
        {"casualty below the floor", 1992, 50000, {{31, 4000}}, 0, {{"casualty", 0}}},
        {"phase-out below the cap",
         1992,
         205250,
         {{26, 8000}, {27, 12000}},
         0,
         {{"108", -20000}, {"100", 3000}, {"99", -17000}}},
        {"phase-out at the cap of 80%",
         1992,
         1105250,
         {{26, 8000}, {27, 12000}},
         0,
         {{"108", -20000}, {"100", 16000}, {"99", -4000}}},
        {"casualty is outside the cap",
         1992,
         1105250,
         {{26, 8000}, {27, 12000}, {31, 200000}},
         0,
         {{"casualty", 89475}, {"108", -109475}, {"100", 16000}, {"99", -93475}}},
        {"1991: phase-out from 100,000",
         1991,
         200000,
         {{26, 8000}, {27, 12000}},
         0,
         {{"100", 3000}, {"99", -17000}}},
        {"negative AGI: every floor and limit is 0",
         1992,
         0,
         {{16, -10000}, {25, 3000}, {30, 500}, {31, 700}, {35, 300}},
         0,
         {{"agi", -10000},
          {"104", 0},
          {"105", 3000},
          {"106", 0},
          {"107", 300},
          {"charity", 0},
          {"casualty", 700},
          {"108", -4000}}},
    };
    // The phase-out rows take 3% of AGI above 105,250 (100,000 in 1991), capped at 80% of the
    // deductions: 1,105,250 gives 30,000, held to 16,000 of 20,000. Casualty stays outside that
    // cap: 200,000 less 110,525 is 89,475.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Household household(kSingle, Year(c.year));
        household.Wages(c.wages).Set(c.entered);
        // Gives self-employment income only when item 020 is set, so the self-employed insurance
        // has room to be allowed.
        if (household.Item(20) > 0) household.SelfEmployment(0, 10000);  // room for item 020
        // Scripted for every row but only consulted when the computation asks for item 045.
        household.questions.amounts[45] = c.other_investment_income;
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        for (const auto& [name, value] : c.figures)
            EXPECT_EQ(Figure(household, name), value) << name;
    }
}

// The rows fit a base for each status plus an amount for each age or blindness count. In 1992
// single is 3,600 + 2 × 900 = 5,400 and joint 6,000 + 4 × 700 = 8,800; in 1991 single is 3,400 + 2
// × 850 = 5,100 and joint with one is 5,700 + 650. Status none takes the single base.
TEST(TaxableIncome, StandardDeductionOfEachStatusAndYear) {
    struct Case {
        int year;
        FilingStatusCode status;
        int age_blind;
        Amount standard_109;
    };
    const Case cases[] = {
        {1992, kSingle, 2, -5400}, {1992, kJoint, 4, -8800}, {1992, kHead, 0, -5250},
        {1992, kHead, 1, -6150},   {1992, kNone, 0, -3600},  {1992, kSingle, 0, -3600},
        {1991, kSingle, 2, -5100}, {1991, kJoint, 4, -8300}, {1991, kHead, 0, -5000},
        {1991, kHead, 1, -5850},   {1991, kJoint, 1, -6350}, {1991, kNone, 0, -3400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " status " +
                     std::to_string(FilingStatusNumber(c.status)) + " count " +
                     std::to_string(c.age_blind));
        Household household(c.status, Year(c.year));
        household.entry.AgeBlindCount = c.age_blind;
        household.Wages(50000);
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.Item(109), c.standard_109);
        // Item 109 holds the standard amount negated, while DeductionTaken holds the deduction
        // actually used, as a positive figure.
        EXPECT_EQ(household.result.DeductionTaken, -c.standard_109);
    }
}

TEST(TaxableIncome, TheLargerDeductionAndANegativeResultKept) {
    {
        SCOPED_TRACE("itemized deductions above the standard deduction");
        Household household;
        household.Wages(50000).Set(26, 5000);
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.result.DeductionTaken, 5000);
        EXPECT_EQ(household.Item(109), -3600);
        // 50,000 - 5,000 - 2,300 = 42,700; item 109 still shows the standard amount even though
        // the larger itemized 5,000 was taken.
        EXPECT_EQ(household.Item(111), 42700);
    }
    {
        SCOPED_TRACE("negative taxable income is stored and not taxed");
        Household household;
        household.Wages(5000);
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        // 5,000 - 3,600 - 2,300 = -900 is kept as it is, and the regular tax on it is 0.
        EXPECT_EQ(household.Item(111), -900);
        EXPECT_EQ(household.result.TaxableIncome, -900);
        EXPECT_EQ(household.Item(112), 0);
    }
    {
        SCOPED_TRACE("the exemption phase-out comes back into taxable income");
        Household household;
        household.Wages(120000).Set(4, 4600);
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        // 120,000 - 3,600 - 4,600 + 552 of phase-out = 112,352.
        EXPECT_EQ(household.Item(111), 112352);
    }
}

// Called directly with the taxable income as a single, as whole dollars, and the gain at the
// maximum rate. The 1992 single rows fit 15% up to 21,450 (3,217.5, expected as 3,218) and 28% on
// the next part: 3,217.5 + 2,394 = 5,611.5, giving 5,612. A 40,000 gain lowers the tax at 100,000
// from 26,655 to 25,455. A gain above the taxable income adds nothing: 5,000 with 8,000 of gain is
// still 750.
TEST(RegularTax, RateSchedulesWithAndWithoutTheMaximumCapitalGainRate) {
    struct Case {
        int year;
        FilingStatusCode status;
        Amount taxable_income, gain_097;
        Amount tax;
    };
    const Case cases[] = {
        {1992, kSingle, 30000, 0, 5612},
        {1992, kSingle, 10000, 0, 1500},
        // At the top of the 15% bracket the single-precision rate rounds up.
        {1992, kSingle, 21450, 0, 3218},
        {1992, kHead, 28750, 0, 4313},
        {1992, kJoint, 86500, 0, 19566},
        {1992, kJoint, 86501, 0, 19566},
        {1992, kJoint, 100000, 0, 23751},
        {1992, kSingle, 100000, 0, 26655},
        {1992, kNone, 30000, 0, 5612},
        {1992, kSingle, 100000, 40000, 25455},
        {1992, kSingle, 40000, 30000, 8412},
        {1992, kSingle, 60000, 50000, 14012},
        {1992, kSingle, 50000, 28550, 11212},
        {1992, kSingle, 0, 0, 0},
        {1992, kSingle, -900, 0, 0},
        {1992, kSingle, 5000, 8000, 750},
        {1991, kSingle, 30000, 0, 5755},
        {1991, kHead, 27300, 0, 4095},
        {1991, kHead, 80000, 0, 19138},
        {1991, kJoint, 100000, 0, 24116},
        {1991, kSingle, 100000, 0, 26876},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " status " +
                     std::to_string(FilingStatusNumber(c.status)) + " income " +
                     std::to_string(c.taxable_income) + " gain " + std::to_string(c.gain_097));
        const std::optional<Amount> tax =
            ComputeRegularTax(Year(c.year), c.status, static_cast<float>(c.taxable_income),
                              c.taxable_income, c.gain_097);
        ASSERT_TRUE(tax.has_value());
        EXPECT_EQ(*tax, c.tax);
    }
}

TEST(RegularTax, AHouseholdWithALongTermGain) {
    // Wages 65,854 and a long-term gain of 40,000: AGI 105,854, one step of
    // exemption phase-out (46), taxable income 100,000 of which 40,000 is
    // taxed at the maximum rate.
    Household household;
    household.Wages(65854).Set(11, 40000);
    ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
    // 65,854 + 40,000 - 3,600 - 2,300 + 46 = 100,000.
    EXPECT_EQ(household.Item(111), 100000);
    EXPECT_EQ(household.Item(97), 40000);
    EXPECT_EQ(household.Item(112), 25455);
}

// Item 116 is the credit allowed, negated. Item 117 is the regular tax plus the minimum tax, plus
// other taxes in 037 and 038, plus 116: 5,612 + 300 = 5,912, and 5,612 - 800 = 4,812. When credits
// are limited by the tentative minimum tax, 5,300 of credits is held to 4,196, leaving 1,416.
TEST(CreditsAndMinimumTax, WorkedHouseholds) {
    struct Case {
        const char* name;
        Amount wages;
        Cells entered;
        Amount regular_112, minimum_115, credits_116, liability_117;
    };
    const Case cases[] = {
        {"business credit limited to the tax above the tentative minimum tax",
         45000,
         {{10, 6573}, {39, 8000}},
         10000,
         0,
         -6400,
         3600},
        {"minimum tax on state and local taxes", 100000, {{26, 30000}}, 16642, 158, 0, 16800},
        {"no credit at all in a year with minimum tax",
         100000,
         {{26, 30000}, {39, 1000}, {40, 300}, {41, 500}},
         16642,
         158,
         0,
         16800},
        {"other credits in full", 35900, {{40, 500}, {41, 300}}, 5612, 0, -800, 4812},
        {"other credits down to the tentative minimum tax",
         35900,
         {{40, 5000}, {41, 300}},
         5612,
         0,
         -4196,
         1416},
        {"a quarter of the net regular tax above 25,000 stays",
         1000000,
         {{42, -1000000}, {39, 300000}},
         304539,
         0,
         -234654,
         69885},
        {"equal deductions: the minimum tax adds back the itemized ones",
         115250,
         {{26, 3900}, {39, 10000}},
         29610,
         0,
         -8895,
         20715},
        {"other taxes are part of the liability", 35900, {{37, 100}, {38, 200}}, 5612, 0, 0, 5912},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Household household;
        household.Wages(c.wages).Set(c.entered);
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.Item(112), c.regular_112);
        EXPECT_EQ(household.Item(115), c.minimum_115);
        EXPECT_EQ(household.Item(116), c.credits_116);
        EXPECT_EQ(household.Item(117), c.liability_117);
        // The result's liability must agree with item 117.
        EXPECT_EQ(household.result.NetTaxLiability, c.liability_117);
    }
}

TEST(CreditsAndMinimumTax, TheWorkedMinimumTaxExample) {
    Household household;
    household.Wages(100000).Set(26, 30000);
    // Taxable income is 100,000 - 30,000 - 2,300 = 67,700. The tentative minimum tax is a float,
    // and the minimum tax is its excess over the regular tax: 16,800 - 16,642 = 158.
    ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
    const IncomeTaxResult& r = household.result;
    EXPECT_EQ(r.TaxableIncome, 67700);
    EXPECT_EQ(r.RegularTax, 16642);
    EXPECT_EQ(r.TentativeMinimumTax, 16800.0f);
    EXPECT_EQ(r.MinimumTax, 158);
    EXPECT_EQ(r.Credits, 0);
    EXPECT_EQ(r.NetTaxLiability, 16800);
}

// Positive payments in items 119 and 120 are stored negated, and 121 is the liability plus both:
// 5,612 - 6,000 = -388. A second run must find them already negative and leave every item as it
// was.
TEST(NetTaxDue, PaymentsTurnNegativeOnceAndTheResultIsStable) {
    Household household;
    household.Wages(35900).Set({{119, 4000}, {120, 2000}});
    ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
    EXPECT_EQ(household.Item(117), 5612);
    EXPECT_EQ(household.Item(119), -4000);
    EXPECT_EQ(household.Item(120), -2000);
    EXPECT_EQ(household.Item(121), -388);

    // The snapshot is compared code by code, from 1 up to kLastCode, after the second run.
    const ItemStore first = household.store;
    ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
    for (ItemCode code = 1; code <= ItemStore::kLastCode; ++code)
        EXPECT_EQ(household.Item(code), first.Item(code)) << "item " << code;
    EXPECT_EQ(household.result.NetTaxLiability, 5612);
}

// Item 004 is 0, so it is asked first, even before the clear. Age and blindness follow because the
// flag was reset, then item 024 because 020 is set while 024 is 0, then the pension question, and
// then item 045 for the entered investment interest. One yes raises the standard deduction to
// 3,600 + 900 = 4,500, and the no answer leaves the IRA at 2,000.
TEST(Questions, AskedInOrderAndOnlyWhileTheAnswerIsMissing) {
    Household household;
    household.Set(4, 0);
    household.entry.AgeBlindAsked = false;
    household.SelfEmployment(10000).Wages(30000).Ira(2000).Set(
        {{20, 3000}, {28, 5000}, {8, 10000}});
    household.questions.amounts = {{4, 4600}, {24, 8000}, {45, 0}};
    household.questions.age_blind_yes = 1;
    household.questions.pension_answer = -1;
    ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
    EXPECT_EQ(household.questions.asked,
              (std::vector<std::string>{"item 4", "clear", "age and blindness", "item 24",
                                        "pension plan", "item 45"}));
    EXPECT_EQ(household.Item(110), -4600);
    EXPECT_EQ(household.Item(109), -4500);
    EXPECT_EQ(household.result.AllowedSeHealth, 2000);
    EXPECT_EQ(household.Item(19), 2000);
    EXPECT_TRUE(household.entry.InvestmentIncomeAsked);

    // On the second run every answer is already in place, so only the clear is recorded.
    household.questions.asked.clear();
    ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
    EXPECT_EQ(household.questions.asked, std::vector<std::string>{"clear"});
}

// Item 045 is asked only when the previous result allowed no investment interest and no other
// amount was entered for it. A value of -200 counts as entered.
TEST(Questions, OtherInvestmentIncomeOnlyWhileNoInterestWasAllowedBefore) {
    {
        SCOPED_TRACE("the last computation allowed investment interest");
        Household household;
        household.Set({{28, 5000}, {8, 10000}});
        // Seeding the result stands in for an earlier run that allowed interest. The question is
        // skipped, InvestmentIncomeAsked stays false, and the new run still allows 5,000.
        household.result.AllowedInvestmentInterest = 100;
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.questions.asked, std::vector<std::string>{"clear"});
        EXPECT_FALSE(household.entry.InvestmentIncomeAsked);
        EXPECT_EQ(household.result.AllowedInvestmentInterest, 5000);
    }
    {
        SCOPED_TRACE("other investment income already entered");
        Household household;
        household.Set({{28, 5000}, {8, 10000}, {45, -200}});
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.questions.asked, std::vector<std::string>{"clear"});
        EXPECT_EQ(household.result.AllowedInvestmentInterest, 5000);
    }
    {
        SCOPED_TRACE("asked once, even when nothing was allowed");
        Household household;
        household.Set(28, 5000);
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.result.AllowedInvestmentInterest, 0);
        // The first run asked and still allowed nothing; the second run does not ask again.
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.questions.asked,
                  (std::vector<std::string>{"clear", "item 45", "clear"}));
    }
}

// A Keogh amount turns 047 from -1 into 2. Once the amount is removed, 047 becomes 0; the scripted
// pension answer would have stored -1, so no question was asked.
TEST(Questions, KeoghParticipationIsSetAndClearedBeforeAnyQuestion) {
    Household household;
    household.Set({{21, 1000}, {47, -1}});
    ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
    EXPECT_EQ(household.Item(47), 2);
    household.Set(21, 0);
    ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
    EXPECT_EQ(household.Item(47), 0);
}

// The baseline is 30,000 of wages less the 25,000 of allowed rental loss, a total income of 5,000,
// with no tax and item 121 at -6,000. Each case then adds two amounts whose sum passes
// 2,147,483,647, and the run must refuse.
TEST(AmountsTooLarge, TheComputationStopsAndNothingEnteredChanges) {
    struct Case {
        const char* name;
        Cells entered;
    };
    const Case cases[] = {
        {"income beyond 32 bits", {{8, 2000000000}, {9, 2000000000}}},
        {"adjustments beyond 32 bits", {{18, 2000000000}, {23, 2000000000}}},
        {"itemized deductions beyond 32 bits", {{26, 2000000000}, {27, 2000000000}}},
        {"other taxes beyond 32 bits", {{37, 2000000000}, {38, 2000000000}}},
        {"credits beyond 32 bits", {{40, 2000000000}, {41, 2000000000}}},
        {"net tax due beyond 32 bits", {{119, 2000000000}, {120, 2000000000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Household household;
        household.Wages(30000).Ira(1500).Set({{15, -30000}, {21, 1000}, {119, 4000}, {120, 2000}});
        ASSERT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        ASSERT_EQ(household.Item(101), 5000);
        ASSERT_EQ(household.Item(117), 0);

        // Entered again, the cells a computation rewrites hold entered amounts.
        household.Set({{15, -30000}, {19, 1500}, {47, 0}, {119, 4000}, {120, 2000}});
        // The store now holds the entered amounts again, plus the case's large pair.
        household.Set(c.entered);
        const ItemStore entered = household.store;
        // On refusal no item may change, not even the payments that a completed run would negate.
        EXPECT_EQ(household.Compute(), IncomeTaxOutcome::kAmountsTooLarge);
        for (ItemCode code = 1; code <= ItemStore::kLastCode; ++code)
            EXPECT_EQ(household.Item(code), entered.Item(code)) << "item " << code;
        // The last completed computation stands.
        EXPECT_EQ(household.result.TotalIncome, 5000);
        // The result's own cells still hold the baseline's -25,000 allowed loss and -6,000 net
        // due.
        EXPECT_EQ(household.result.Cell(15), -25000);
        EXPECT_EQ(household.result.Cell(121), -6000);
    }
}

TEST(AmountsTooLarge, WagesOfBothSpousesAndAnIraBeyondItsWorkingFigure) {
    {
        SCOPED_TRACE("joint wages above 32 bits");
        Household household(kJoint);
        // 2,000,000,000 for each spouse adds up to 4,000,000,000, past the 32-bit range.
        household.Wages(2000000000, 2000000000);
        EXPECT_EQ(household.Compute(), IncomeTaxOutcome::kAmountsTooLarge);
    }
    {
        SCOPED_TRACE("an IRA deduction above 16 bits in the phase-out");
        Household household;
        // 40,000 of IRA is larger than the 32,767 that the 16-bit figure holds once participation
        // through the Keogh amount brings in the phase-out.
        household.Wages(40000).Ira(40000).Set({{21, 10000}, {47, 1}});
        EXPECT_EQ(household.Compute(), IncomeTaxOutcome::kAmountsTooLarge);
    }
    {
        SCOPED_TRACE("the largest amounts that still fit");
        Household household;
        // 2,147,483,647 is the largest 32-bit signed value; on its own it still computes and
        // reaches item 101 unchanged.
        household.Wages(2147483647);
        EXPECT_EQ(household.Compute(), IncomeTaxOutcome::kComputed);
        EXPECT_EQ(household.Item(101), 2147483647);
    }
}

}  // namespace
}  // namespace taxplan
