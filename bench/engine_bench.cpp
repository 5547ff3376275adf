// The engine's computations, without any screen.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <iterator>

#include "engine/entry_state.h"
#include "engine/income_tax.h"
#include "engine/item_store.h"
#include "engine/money.h"
#include "engine/parameters.h"
#include "engine/questions.h"

namespace {

using namespace taxplan;

// The money text of every amount a list, report or result shows.
void BM_MoneyText(benchmark::State& state) {
    static constexpr Amount kAmounts[] = {0,       7,       -42,        1'234,
                                          -56'789, 250'000, 12'345'678, -999'999'999};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MoneyText(kAmounts[next], true));
        next = (next + 1) % std::size(kAmounts);
    }
}
BENCHMARK(BM_MoneyText);

// A question the computation should not have asked: every answer is entered.
struct Asked {};

class NoQuestions : public EntryQuestions {
public:
    void EnterItem(ItemCode) override { throw Asked{}; }
    void AskAgeBlind() override { throw Asked{}; }
    void AskPensionParticipant() override { throw Asked{}; }
};

// A joint return with every input item entered, as ENTR leaves it, whose
// deductions and minimum tax adjustments put it in the minimum tax: four
// exemptions, both spouses earning wages and self-employment income and
// paying into an IRA as pension plan participants.
struct FullHousehold {
    ItemStore store;
    EntryState entry;
};

FullHousehold FullJointHousehold(const TaxYearParameters& law) {
    FullHousehold h;
    EntryState& entry = h.entry;
    entry.FilingStatus = FilingStatusCode::kJoint;
    entry.ExemptionCount = 4;
    entry.AgeBlindCount = 1;
    entry.AgeBlindAsked = true;
    entry.TaxpayerWages = 96'000;
    entry.SpouseWages = 41'000;
    entry.TaxpayerSelfEmployment = 18'000;
    entry.SpouseSelfEmployment = 6'500;
    entry.SelfEmploymentAsked = true;
    entry.TaxpayerIra = 2'000;
    entry.SpouseIra = 2'000;
    entry.InvestmentIncomeAsked = true;
    static constexpr struct {
        ItemCode code;
        Amount value;
    } kItems[] = {
        {6, 6'500},    {7, 41'000}, {8, 3'400},  {9, 5'200},   {10, 900},    {11, 24'000},
        {95, -1'500},  {12, 700},   {13, 4'000}, {14, 9'000},  {15, -6'000}, {16, 2'500},
        {17, 1'200},   {18, 800},   {19, 2'000}, {20, 1'800},  {21, 3'000},  {22, 150},
        {23, 4'800},   {24, 5'400}, {25, 9'600}, {26, 38'000}, {27, 21'000}, {28, 2'600},
        {30, 6'200},   {31, 4'500}, {32, 3'100}, {33, 2'900},  {34, 1'700},  {35, 1'300},
        {36, 600},     {37, 250},   {38, 400},   {39, 1'100},  {40, 350},    {41, 900},
        {42, 85'000},  {43, 4'000}, {45, 1'900}, {46, 7'500},  {47, 1},      {119, 31'000},
        {120, 12'000},
    };
    // The filing status and the age and blindness answers live in the entry
    // state; the exemptions in dollars are item 004.
    h.store.SetItem(4, entry.ExemptionCount * law.ExemptionAmount);
    for (const auto& item : kItems) h.store.SetItem(item.code, item.value);
    return h;
}

// The whole income tax computation for a full household, from a fresh copy of
// the household each time (the computation rewrites some of its inputs).
void BM_ComputeIncomeTax(benchmark::State& state) {
    const TaxYearParameters& law = Parameters1992();
    const FullHousehold start = FullJointHousehold(law);
    NoQuestions questions;
    {
        FullHousehold h = start;
        IncomeTaxResult result;
        try {
            if (ComputeIncomeTax(law, h.store, h.entry, questions, false, result) !=
                IncomeTaxOutcome::kComputed) {
                state.SkipWithError("the household's amounts are too large");
                return;
            }
        } catch (const Asked&) {
            state.SkipWithError("the computation asked a question");
            return;
        }
        if (result.MinimumTax <= 0) {
            state.SkipWithError("the household is not in the minimum tax");
            return;
        }
        state.counters["minimum_tax"] = result.MinimumTax;
        state.counters["net_tax"] = result.NetTaxLiability;
    }
    for (auto _ : state) {
        FullHousehold h = start;
        IncomeTaxResult result;
        benchmark::DoNotOptimize(ComputeIncomeTax(law, h.store, h.entry, questions, false, result));
        benchmark::DoNotOptimize(result.NetTaxLiability);
    }
}
BENCHMARK(BM_ComputeIncomeTax);

}  // namespace
