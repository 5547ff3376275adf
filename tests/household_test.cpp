// A batch row becomes the household ENTR would have left after the same
// answers, or is refused for the rule ENTR would have enforced.
#include "calc/household.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taxplan {
namespace {

const std::vector<std::string> kHeader = {
    "id",           "filing_status", "exemptions", "age_blind",           "wages_taxpayer",
    "wages_spouse", "ira_taxpayer",  "ira_spouse", "pension_participant", "015",
    "043",          "046",           "011"};

std::vector<std::string> Row(std::vector<std::string> fields) {
    fields.resize(kHeader.size());
    return fields;
}

TEST(HouseholdReader, SetsUpTheHouseholdAsEntryWould) {
    const HouseholdReader reader(kHeader, Parameters1992());
    Household household;
    ASSERT_FALSE(reader.Read(Row({"h1", "joint", "3", "1", "40000", "25000", "2000", "1500", "Y",
                                  "-5000", "100", "300", "-1234.5"}),
                             household));
    EXPECT_EQ(household.id, "h1");
    EXPECT_EQ(household.entry.FilingStatus, 3);
    EXPECT_EQ(household.entry.ExemptionCount, 3);
    EXPECT_EQ(household.store.Item(4), 6900);
    EXPECT_EQ(household.entry.AgeBlindCount, 1);
    EXPECT_TRUE(household.entry.AgeBlindAsked);
    EXPECT_EQ(household.entry.TaxpayerWages, 40000);
    EXPECT_EQ(household.entry.SpouseWages, 25000);
    EXPECT_EQ(household.store.Item(7), 25000);  // the wife's, typed last
    EXPECT_EQ(household.entry.TaxpayerIra, 2000);
    EXPECT_EQ(household.entry.SpouseIra, 1500);
    EXPECT_EQ(household.store.Item(47), 1);
    EXPECT_EQ(household.store.Item(15), -5000);
    EXPECT_EQ(household.store.Item(11), -1234);  // ties go to the even dollar
}

TEST(HouseholdReader, ExemptionsInDollarsFollowTheEdition) {
    const HouseholdReader reader(kHeader, Parameters1991());
    Household household;
    ASSERT_FALSE(reader.Read(Row({"", "2", "2", "0"}), household));
    EXPECT_EQ(household.store.Item(4), 4300);
}

TEST(HouseholdReader, RefusesWhatEntryRefuses) {
    const HouseholdReader reader(kHeader, Parameters1992());
    struct Case {
        std::vector<std::string> fields;
        const char* column;
    };
    const Case cases[] = {
        {{"", "4", "1", "0"}, "filing_status"},
        {{"", "", "1", "0"}, "filing_status"},
        {{"", "single", "0", "0"}, "exemptions"},
        {{"", "joint", "1", "0"}, "exemptions"},
        {{"", "single", "99999999", "0"}, "exemptions"},
        {{"", "single", "1.5", "0"}, "exemptions"},
        {{"", "single", "1", "3"}, "age_blind"},
        {{"", "joint", "2", "5"}, "age_blind"},
        {{"", "single", "1", ""}, "age_blind"},
        {{"", "single", "1", "0", "-1"}, "wages_taxpayer"},
        {{"", "single", "1", "0", "12abc"}, "wages_taxpayer"},
        {{"", "single", "1", "0", "9E99"}, "wages_taxpayer"},
        {{"", "single", "1", "0", "0", "100"}, "wages_spouse"},
        {{"", "single", "1", "0", "30000", "", "2001", "", "N"}, "ira_taxpayer"},
        {{"", "joint", "2", "0", "30000", "", "2251", "", "N"}, "ira_taxpayer"},
        {{"", "joint", "2", "0", "0", "0", "0", "2251", "N"}, "ira_spouse"},
        {{"", "joint", "2", "0", "30000", "0", "0", "2001", "N"}, "ira_spouse"},
        {{"", "single", "1", "0", "30000", "", "2000", "", ""}, "pension_participant"},
        {{"", "single", "1", "0", "0", "", "", "", "maybe"}, "pension_participant"},
        {{"", "single", "1", "0", "", "", "", "", "", "5000"}, "015"},
        {{"", "single", "1", "0", "", "", "", "", "", "", "600", "500"}, "043"},
    };
    for (const Case& c : cases) {
        Household household;
        const auto error = reader.Read(Row(c.fields), household);
        ASSERT_TRUE(error.has_value()) << c.column;
        EXPECT_EQ(error->column, c.column);
    }
}

TEST(HouseholdReader, ReadsAmountsAsTheAmountFieldTakesThem) {
    const HouseholdReader reader(kHeader, Parameters1992());
    struct Case {
        const char* field;
        Amount amount;
    };
    const Case cases[] = {
        {"+2147483647", 2147483647},
        {"-2147483648", -2147483648},
        {"  42 ", 42},
        {"-0", 0},
        {"0000000000000000000000042", 42},  // more digits than a whole number holds
        {"1e3", 1000},
        {"-2.5D2", -250},
        {"12.5", 12},
        {"13.5", 14},
        {"7.", 7},
    };
    for (const Case& c : cases) {
        Household household;
        ASSERT_FALSE(reader.Read(
            Row({"", "single", "1", "0", "", "", "", "", "", "", "", "", c.field}), household))
            << c.field;
        EXPECT_EQ(household.store.Item(11), c.amount) << c.field;
    }
    for (const char* field : {"2147483648", "-2147483649", "999999999999999999",
                              "9999999999999999999999", "1.5.2", "+", "-"}) {
        Household household;
        const auto error = reader.Read(
            Row({"", "single", "1", "0", "", "", "", "", "", "", "", "", field}), household);
        ASSERT_TRUE(error.has_value()) << field;
        EXPECT_EQ(error->column, "011") << field;
    }
}

TEST(HouseholdReader, SpousalIraLimitWhenTheWifeHasNoEarnings) {
    const HouseholdReader reader(kHeader, Parameters1992());
    Household household;
    EXPECT_FALSE(
        reader.Read(Row({"", "joint", "2", "0", "30000", "0", "2250", "", "N"}), household));
    EXPECT_EQ(household.store.Item(19), 2250);
    EXPECT_FALSE(
        reader.Read(Row({"", "joint", "2", "0", "0", "30000", "0", "2250", "N"}), household));
}

TEST(HouseholdReader, RefusesARowOfTheWrongWidth) {
    const HouseholdReader reader(kHeader, Parameters1992());
    Household household;
    const auto error = reader.Read({"only", "1"}, household);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->rule, "the row has 2 fields where the header names 13");
}

TEST(HouseholdReader, RefusesAHeaderItCannotRead) {
    const std::vector<std::vector<std::string>> headers = {
        {"filing_status", "exemptions", "age_blind", "wages"},
        {"filing_status", "exemptions", "age_blind", "008", "008"},
        {"filing_status", "exemptions", "age_blind", "007"},
        {"filing_status", "exemptions", "age_blind", "112"},
        {"filing_status", "exemptions"},
    };
    for (const auto& header : headers) {
        EXPECT_THROW(HouseholdReader(header, Parameters1992()), HeaderError) << header.back();
    }
}

}  // namespace
}  // namespace taxplan
