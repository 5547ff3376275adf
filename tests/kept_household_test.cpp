// The household a program keeps in a file, as the web page keeps it: the
// file's text to download, taken as the file from then on, and the report
// taxplan-calc would write for it.
#include "household/kept_household.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/batch.h"
#include "household/household_report.h"
#include "household/household_writer.h"
#include "support/screen_test_support.h"

namespace taxplan {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test's files, removed afterwards.
class KeptFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("kept_text_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }

    KeptHousehold Open(const fs::path& path, const std::optional<std::string>& id) const {
        Outcome<KeptHousehold, std::string> kept =
            KeptHousehold::Open(path, id, Edition1992().parameters);
        EXPECT_TRUE(kept.has_value()) << (kept.has_value() ? "" : kept.error());
        return std::move(kept).value();
    }

    fs::path dir_;
};

// A file of several households as a spreadsheet saved it: its own separator,
// line ends, byte order mark, a blank line, and cells written unlike the
// writer would write them ("1" for single, a fraction of a dollar).
const std::string kFamilies =
    "\xEF\xBB\xBF"
    "ID;Filing_Status;exemptions;age_blind;8\r\n"
    "jones;joint;2;0;500\r\n"
    "\r\n"
    "smith;1;1;0;1250.4\r\n"
    "lee;single;1;1;0\r\n";

TEST_F(KeptFiles, TheKeptTextIsTheFileAsItIsUntilTheHouseholdChanges) {
    const fs::path path = Write("families.csv", kFamilies);
    KeptHousehold kept = Open(path, "smith");
    ItemStore store = kept.household().store;
    EntryState entry = kept.household().entry;

    // Untouched, the file is kept byte for byte, its own way of writing
    // smith's row included.
    EXPECT_FALSE(kept.Changed(store, entry));
    EXPECT_EQ(kept.KeptText(store, entry), kFamilies);

    // Changed, smith's row is written in the file's layout, and only it.
    store.SetItem(8, 2000);
    EXPECT_TRUE(kept.Changed(store, entry));
    const std::string first =
        "\xEF\xBB\xBF"
        "ID;Filing_Status;exemptions;age_blind;8\r\n"
        "jones;joint;2;0;500\r\n"
        "\r\n"
        "smith;single;1;0;2000\r\n"
        "lee;single;1;1;0\r\n";
    EXPECT_EQ(kept.KeptText(store, entry), first);

    // Taken as the file, it is what the household is compared with from now
    // on; the file on the disk is never written.
    ASSERT_TRUE(kept.TakeKept(store, entry, Edition1992().parameters).has_value());
    EXPECT_FALSE(kept.Changed(store, entry));
    EXPECT_EQ(kept.KeptText(store, entry), first);
    std::ifstream on_disk(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(on_disk), {}), kFamilies);

    // A later change is written over the kept text, as a later session
    // writes over the file the first one wrote: a column added for it.
    store.SetItem(9, 75);
    EXPECT_TRUE(kept.Changed(store, entry));
    EXPECT_EQ(kept.KeptText(store, entry),
              "\xEF\xBB\xBF"
              "ID;Filing_Status;exemptions;age_blind;8;dividend_income\r\n"
              "jones;joint;2;0;500;\r\n"
              "\r\n"
              "smith;single;1;0;2000;75\r\n"
              "lee;single;1;1;0;\r\n");
    // Changed back to what was kept, it is unchanged again.
    store.SetItem(9, 0);
    EXPECT_FALSE(kept.Changed(store, entry));
    EXPECT_EQ(kept.KeptText(store, entry), first);
}

TEST_F(KeptFiles, ANewHouseholdIsKeptInTheFullLayoutUnderTheFilesName) {
    const fs::path path = dir_ / "household-1992.csv";
    KeptHousehold kept = Open(path, std::nullopt);
    ItemStore store = kept.household().store;
    EntryState entry = kept.household().entry;
    EXPECT_EQ(kept.household().id, "household-1992");
    EXPECT_FALSE(kept.Changed(store, entry));

    // Even with nothing entered there is a file to keep: the header and the
    // household's row, its questions not yet asked left empty.
    const std::string empty = kept.KeptText(store, entry);
    EXPECT_EQ(empty.substr(0, 38), "id,filing_status,exemptions,age_blind,");
    EXPECT_EQ(empty.substr(empty.find('\n') + 1, 20), "household-1992,,,,,,");

    entry.FilingStatus = FilingStatusCode::kSingle;
    store.SetItem(8, 310);
    EXPECT_TRUE(kept.Changed(store, entry));
    const std::string typed = kept.KeptText(store, entry);
    EXPECT_EQ(typed.substr(typed.find('\n') + 1, 22), "household-1992,single,");
    ASSERT_TRUE(kept.TakeKept(store, entry, Edition1992().parameters).has_value());
    EXPECT_FALSE(kept.Changed(store, entry));
    EXPECT_EQ(kept.KeptText(store, entry), typed);
    EXPECT_EQ(kept.household().id, "household-1992");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(KeptFiles, WhateverIsTypedIsUnchangedOnceKept) {
    int changed = 0;
    for (const int year : {1992, 1991}) {
        const Edition& edition = year == 1991 ? Edition1991() : Edition1992();
        for (unsigned seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE("edition " + std::to_string(year) + ", seed " + std::to_string(seed));
            testing::ModuleRun run(edition);
            run.Run(testing::RandomEntryKeys(seed, 300));
            const Module& module = run.module();
            Outcome<KeptHousehold, std::string> opened =
                KeptHousehold::Open(dir_ / "typed.csv", std::nullopt, edition.parameters);
            ASSERT_TRUE(opened.has_value());
            KeptHousehold kept = std::move(opened).value();
            changed += kept.Changed(module.store, module.entry);
            const std::string text = kept.KeptText(module.store, module.entry);
            ASSERT_TRUE(kept.TakeKept(module.store, module.entry, edition.parameters).has_value());
            EXPECT_FALSE(kept.Changed(module.store, module.entry));
            EXPECT_EQ(kept.KeptText(module.store, module.entry), text);
        }
    }
    // The keys reach real households, not only the empty one.
    EXPECT_GT(changed, 40);
}

// The households of the report cases, in the columns of the example file.
const std::string kHeader =
    "id,filing_status,exemptions,age_blind,wages_taxpayer,wages_spouse,self_employment_taxpayer,"
    "ira_taxpayer,ira_spouse,pension_participant,008,011,014,026,027,030,046,119\n";

Household BegunHousehold(const std::string& row, const Edition& edition) {
    Outcome<HouseholdFile, std::string> file = OpenHouseholdFile(
        kHeader + row + "\n", "cases.csv", std::nullopt, "cases", edition.parameters);
    EXPECT_TRUE(file.has_value()) << (file.has_value() ? "" : file.error());
    return file.has_value() ? file.value().household : Household{};
}

// What taxplan-calc --format report writes for the household's own file, and its refusals.
std::string CalcReport(const Household& household, const Edition& edition, std::string& errors) {
    std::istringstream in(NewHouseholdFile(household));
    std::ostringstream out;
    std::ostringstream refused;
    BatchOptions options;
    options.format = BatchFormat::kReport;
    RunBatch(in, out, refused, std::span(&edition, 1), options);
    errors = refused.str();
    return out.str();
}

TEST(HouseholdReport, IsWhatTaxplanCalcWritesForTheHouseholdsFile) {
    const struct {
        std::string row;
        std::string line;  // a line the report holds
    } cases[] = {
        {"smith,single,1,0,30000,,,,,,250,,,,,,,4000", "Wages or Salary Income             30,000"},
        {"\"jones, anne\",head_of_household,3,1,42000,,,2000,,N,1200,,,3100,6400,900,,7500",
         "Wages or Salary Income             42,000"},
        {"lee,joint,2,1,61000,18000,6500,2000,2000,Y,800,4000,9000,4200,11000,1500,300,9800",
         "Wages or Salary Income             79,000"},
    };
    for (const auto& c : cases) {
        for (const Edition* edition : {&Edition1992(), &Edition1991()}) {
            SCOPED_TRACE(c.row + ", edition " + std::to_string(edition->tax_year));
            const Household household = BegunHousehold(c.row, *edition);
            Outcome<std::string, RowError> report = HouseholdReport(*edition, household);
            ASSERT_TRUE(report.has_value()) << report.error().column << ": " << report.error().rule;
            std::string errors;
            EXPECT_EQ(report.value(), CalcReport(household, *edition, errors));
            EXPECT_EQ(errors, "");
            EXPECT_EQ(report.value().substr(0, 4), "id: ");
            EXPECT_NE(report.value().find(c.line), std::string::npos) << report.value();
        }
    }
}

TEST(HouseholdReport, AHouseholdTaxplanCalcRefusesGivesItsColumnAndRule) {
    const struct {
        std::string row;
        std::string column;
        std::string rule;
        std::string calc;  // what taxplan-calc says of the same household's file
    } cases[] = {
        {"begun,,,,30000,,,,,,,,,,,,,", "filing_status", "has no value",
         "taxplan-calc: line 2, column filing_status: has no value\n"},
        {"noage,single,1,,30000,,,,,,,,,,,,,", "age_blind", "has no value",
         "taxplan-calc: line 2, column age_blind: has no value\n"},
        {"big,single,1,0,2000000000,,,,,,2000000000,2000000000,,,,,,", "",
         "the amounts are too large to compute",
         "taxplan-calc: line 2: the amounts are too large to compute\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const Household household = BegunHousehold(c.row, Edition1992());
        Outcome<std::string, RowError> report = HouseholdReport(Edition1992(), household);
        ASSERT_FALSE(report.has_value());
        EXPECT_EQ(report.error().column, c.column);
        EXPECT_EQ(report.error().rule, c.rule);
        std::string errors;
        EXPECT_EQ(CalcReport(household, Edition1992(), errors), "");
        EXPECT_EQ(errors, c.calc);
    }
}

}  // namespace
}  // namespace taxplan
