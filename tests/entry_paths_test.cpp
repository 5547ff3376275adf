// The same households typed under ENTR and read from a batch file end in the
// same item store and entry state, and what one path refuses the other does
// too; a household file keeps the typed household as it is.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "household/household.h"
#include "household/household_file.h"
#include "household/household_writer.h"
#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::BeepEvent;
using testing::ListKeysTo;
using testing::ModuleRun;
using testing::WithoutDispatchBeeps;
using Event = ScriptConsole::Event;

// The answers of one household, as ENTR asks them and a batch file holds them.
struct Answers {
    int status = 1;  // 1 single, 2 head of household, 3 joint
    int exemptions = 1;
    // Keys answers yes to the first age_blind questions and no to the rest: two questions, or four
    // on a joint return, so 3 on a joint return types y, y, y, n.
    int age_blind = 0;  // questions answered yes
    Amount wages_taxpayer = 0;
    Amount wages_spouse = 0;
    Amount self_employment_taxpayer = 0;
    Amount self_employment_spouse = 0;
    Amount ira_taxpayer = 0;
    Amount ira_spouse = 0;
    // Keys tests only the first character, so "" skips the pension question, while Row copies the
    // string into pension_participant as it stands.
    const char* pension = "";    // "Y", "N" or unanswered
    Amount rental_loss = 0;      // 015
    Amount bond_interest = 0;    // 043
    Amount exempt_interest = 0;  // 046
};

// An answer an entry rule refuses: the reader must name its column, and ENTR
// must sound the rule's beeps for the keys, which leave it asking again.
struct Refused {
    // Must match a kHeader name; otherwise Row leaves the row unchanged, the refused read succeeds
    // and the test fails there.
    std::string column;
    std::string field;  // what the batch row holds in that column
    // Typed ahead of the accepted amount only where Keys sends the column through its amount
    // helper, so exemptions, the four wage and self-employment columns, both IRA columns, 015 and
    // 043 can carry them; a refused 046 or age_blind would add no keys.
    std::string keys;   // what the user types instead of the accepted answer
    // Compared in order, and whole, with the beeps of the run left after WithoutDispatchBeeps.
    std::vector<Event> beeps;
};

const Event kExemptionsRefused = BeepEvent({450, 4});
const Event kIraRefused = BeepEvent({450, 2});
const Event kNegativeRefused = BeepEvent({400, 5});
// kPositiveRefused and kExemptTooLow are built from the same arguments, so the beeps alone do not
// tell these two rules apart.
const Event kPositiveRefused = BeepEvent({400, 3});
const Event kBondsTooHigh = BeepEvent({530, 3});
const Event kExemptTooLow = BeepEvent({400, 3});

// Row builds its fields in this order and swaps the refused field by finding its name here, so
// adding a column means adding it at the same index in both.
const std::vector<std::string> kHeader = {"filing_status",
                                          "exemptions",
                                          "age_blind",
                                          "wages_taxpayer",
                                          "wages_spouse",
                                          "self_employment_taxpayer",
                                          "self_employment_spouse",
                                          "ira_taxpayer",
                                          "ira_spouse",
                                          "pension_participant",
                                          "015",
                                          "043",
                                          "046"};

// Makes the batch row for the answers; with a refused answer, that column holds the refused field
// instead, for example exemptions "0" in place of "1".
std::vector<std::string> Row(const Answers& a, const std::optional<Refused>& refused) {
    std::vector<std::string> row = {std::to_string(a.status),
                                    std::to_string(a.exemptions),
                                    std::to_string(a.age_blind),
                                    std::to_string(a.wages_taxpayer),
                                    std::to_string(a.wages_spouse),
                                    std::to_string(a.self_employment_taxpayer),
                                    std::to_string(a.self_employment_spouse),
                                    std::to_string(a.ira_taxpayer),
                                    std::to_string(a.ira_spouse),
                                    a.pension,
                                    std::to_string(a.rental_loss),
                                    std::to_string(a.bond_interest),
                                    std::to_string(a.exempt_interest)};
    if (refused) {
        for (std::size_t i = 0; i < kHeader.size(); ++i) {
            if (kHeader[i] == refused->column) row[i] = refused->field;
        }
    }
    return row;
}

// The keys that enter the answers under ENTR, the refused keys first where
// the refused answer is asked.
std::string Keys(const Answers& a, const std::optional<Refused>& refused) {
    // Moves to the given list line with ListKeysTo's keys, then Enter opens it.
    const auto pick = [](int line) { return ListKeysTo(line) + "<Enter>"; };
    // Captures refused by reference and adds its keys only when the column matches, so each answer
    // that is not refused gets just its value and Enter.
    const auto amount = [&refused](const std::string& column, Amount value) {
        std::string keys = refused && refused->column == column ? refused->keys : "";
        return keys + std::to_string(value) + "<Enter>";
    };
    const bool joint = a.status == 3;
    std::string keys = "<Enter>" + pick(25 + a.status) + "<Space>";
    keys += pick(30) + amount("exemptions", a.exemptions);
    keys += pick(31);
    // Joint returns ask four age or blindness questions, all others two; age_blind counts the yes
    // answers from the first.
    for (int i = 0; i < (joint ? 4 : 2); ++i) keys += i < a.age_blind ? "y<Enter>" : "n<Enter>";
    keys += pick(33) + amount("self_employment_taxpayer", a.self_employment_taxpayer);
    // Spouse questions come only on joint returns, right after the taxpayer's; otherwise the
    // spouse amounts stay 0 in the batch row too.
    if (joint) keys += amount("self_employment_spouse", a.self_employment_spouse);
    keys += pick(37) + amount("wages_taxpayer", a.wages_taxpayer);
    if (joint) keys += amount("wages_spouse", a.wages_spouse);
    keys += pick(54) + amount("ira_taxpayer", a.ira_taxpayer);
    // The spouse IRA is asked only when the taxpayer's is at most 2000: with 2250 the question
    // never comes and the spouse IRA keeps its 0.
    if (joint && a.ira_taxpayer <= 2000) keys += amount("ira_spouse", a.ira_spouse);
    if (*a.pension != 0) keys += pick(108) + (*a.pension == 'Y' ? "y<Enter>" : "n<Enter>");
    keys += pick(46) + amount("015", a.rental_loss);
    // Tax-exempt interest leads on to the bond interest within it.
    keys += pick(107) + std::to_string(a.exempt_interest) + "<Enter>";
    // Bond interest is asked only after tax-exempt interest above zero, which is why the 043
    // refusal case also sets exempt_interest to 500.
    if (a.exempt_interest > 0) keys += amount("043", a.bond_interest);
    return keys;
}

// Compares every item code from 1 to ItemStore::kLastCode, each failure naming its code, and then
// the entry state fields one by one, so a path that stores the same items but asks a different set
// of questions still fails.
void ExpectSameHousehold(const Module& screen, const Household& batch) {
    for (ItemCode code = 1; code <= ItemStore::kLastCode; ++code) {
        EXPECT_EQ(screen.store.Item(code), batch.store.Item(code)) << "item " << code;
    }
    const EntryState& s = screen.entry;
    const EntryState& b = batch.entry;
    EXPECT_EQ(s.FilingStatus, b.FilingStatus);
    EXPECT_EQ(s.ExemptionCount, b.ExemptionCount);
    EXPECT_EQ(s.AgeBlindCount, b.AgeBlindCount);
    EXPECT_EQ(s.TaxpayerSelfEmployment, b.TaxpayerSelfEmployment);
    EXPECT_EQ(s.SpouseSelfEmployment, b.SpouseSelfEmployment);
    EXPECT_EQ(s.TaxpayerWages, b.TaxpayerWages);
    EXPECT_EQ(s.SpouseWages, b.SpouseWages);
    EXPECT_EQ(s.TaxpayerIra, b.TaxpayerIra);
    EXPECT_EQ(s.SpouseIra, b.SpouseIra);
    EXPECT_EQ(s.SelfEmploymentAsked, b.SelfEmploymentAsked);
    EXPECT_EQ(s.AgeBlindAsked, b.AgeBlindAsked);
    EXPECT_EQ(s.InvestmentIncomeAsked, b.InvestmentIncomeAsked);
}

// Every case runs under both editions: a refused row must fail naming its column, the accepted row
// must read, the typed keys must give the same store and entry as that read, and a household file
// written from the typed result must read back the same.
TEST(EntryPaths, ScreenAndBatchFileAgreeCellByCell) {
    struct Case {
        const char* name;
        Answers answers;
        std::optional<Refused> refused;
    };
    const Case cases[] = {
        {"single with the most of everything",
         {.status = 1,
          .exemptions = 3,
          .age_blind = 2,
          .wages_taxpayer = 41000,
          .self_employment_taxpayer = 12000,
          .ira_taxpayer = 2000,
          .pension = "N",
          .rental_loss = -7000,
          .bond_interest = 300,
          .exempt_interest = 900},
         std::nullopt},
        {"head of household, pension plan participant",
         {.status = 2,
          .exemptions = 2,
          .age_blind = 1,
          .wages_taxpayer = 52000,
          .ira_taxpayer = 1500,
          .pension = "Y"},
         std::nullopt},
        {"joint: both earn, both contribute",
         {.status = 3,
          .exemptions = 4,
          .age_blind = 3,
          .wages_taxpayer = 40000,
          .wages_spouse = 25000,
          .self_employment_taxpayer = 1000,
          .self_employment_spouse = 2500,
          .ira_taxpayer = 2000,
          .ira_spouse = 1500,
          .pension = "Y",
          .exempt_interest = 100},
         std::nullopt},
        {"joint: the wife has nothing, the husband uses the spousal limit",
         {.status = 3,
          .exemptions = 2,
          .wages_taxpayer = 30000,
          .ira_taxpayer = 2250,
          .pension = "N"},
         std::nullopt},
        {"joint: the husband has nothing, the wife uses the spousal limit",
         {.status = 3, .exemptions = 2, .wages_spouse = 30000, .ira_spouse = 2250, .pension = "N"},
         std::nullopt},
        {"no exemption refused",
         {.status = 1, .exemptions = 1},
         Refused{"exemptions", "0", "0<Enter>", {kExemptionsRefused}}},
        {"one exemption refused on a joint return",
         {.status = 3, .exemptions = 2},
         Refused{"exemptions", "1", "1<Enter>", {kExemptionsRefused}}},
        {"exemptions no amount can hold refused",
         {.status = 2, .exemptions = 2},
         Refused{"exemptions",
                 "99999999",
                 "-1<Enter>99999999<Enter>",
                 {kNegativeRefused, kExemptionsRefused}}},
        {"IRA above the limit per person refused",
         {.status = 1, .wages_taxpayer = 30000, .ira_taxpayer = 2000, .pension = "N"},
         Refused{"ira_taxpayer", "2001", "2001<Enter>", {kIraRefused}}},
        {"IRA above the spousal limit refused",
         {.status = 3,
          .exemptions = 2,
          .wages_taxpayer = 30000,
          .ira_taxpayer = 2250,
          .pension = "Y"},
         Refused{"ira_taxpayer", "2251", "2251<Enter>", {kIraRefused}}},
        {"wife's IRA above the limit per person refused",
         {.status = 3,
          .exemptions = 2,
          .wages_taxpayer = 30000,
          .wages_spouse = 100,
          .ira_spouse = 2000,
          .pension = "N"},
         Refused{"ira_spouse", "2001", "2001<Enter>", {kIraRefused}}},
        {"wife's IRA above the spousal limit refused",
         {.status = 3, .exemptions = 2, .ira_spouse = 2250, .pension = "N"},
         Refused{"ira_spouse", "2251", "2251<Enter>", {kIraRefused}}},
        {"rental income where only a loss is allowed refused",
         {.status = 1, .rental_loss = -500},
         Refused{"015", "500", "500<Enter>", {kPositiveRefused}}},
        {"bond interest above the tax-exempt interest refused",
         {.status = 1, .bond_interest = 500, .exempt_interest = 500},
         // Refused, ENTR asks the tax-exempt interest again, then the bonds.
         Refused{"043", "600", "600<Enter>500<Enter>", {kBondsTooHigh, kExemptTooLow}}},
    };
    // The reader is built for each edition from that edition's parameters, so a limit that differs
    // between tax years is checked on both paths for each year.
    for (const Edition* edition : {&Edition1992(), &Edition1991()}) {
        const HouseholdReader reader(kHeader, edition->parameters);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(edition->tax_year));
            // The refused field is read on its own before the accepted row; ENTR meets both in one
            // run, the refused keys first.
            if (c.refused) {
                const auto refused = reader.Read(Row(c.answers, c.refused));
                ASSERT_FALSE(refused.has_value());
                EXPECT_EQ(refused.error().column, c.refused->column);
            }
            const auto read = reader.Read(Row(c.answers, std::nullopt));
            ASSERT_TRUE(read.has_value()) << read.error().column << ": " << read.error().rule;
            const Household& household = read.value();

            ModuleRun run(*edition);
            // The module gets the refused keys and then the accepted answer, so its final state
            // must still match the batch read of the accepted row alone.
            EXPECT_FALSE(run.Run(Keys(c.answers, c.refused)));
            // Without a refusal no beep may remain at all; with one, exactly the rule's beeps in
            // their order.
            EXPECT_EQ(WithoutDispatchBeeps(run.Beeps()),
                      c.refused ? c.refused->beeps : std::vector<Event>{});
            ExpectSameHousehold(run.module(), household);

            // Kept in a household file and read back, the typed household is
            // the same household still.
            const Household typed{"typed", run.module().store, run.module().entry};
            // The file text NewHouseholdFile writes goes straight into OpenHouseholdFile as
            // "typed.csv", under the same edition's parameters, with no disk in between.
            Outcome<HouseholdFile, std::string> kept = OpenHouseholdFile(
                NewHouseholdFile(typed), "typed.csv", std::nullopt, "typed", edition->parameters);
            ASSERT_TRUE(kept.has_value()) << kept.error();
            ExpectSameHousehold(run.module(), kept.value().household);
        }
    }
}

}  // namespace
}  // namespace taxplan
