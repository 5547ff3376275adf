// A batch row becomes the household ENTR would have left after the same
// answers, or is refused for the rule ENTR would have enforced.
#include "household/household.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/entry_rules.h"
#include "household/household_internal.h"

namespace taxplan {
namespace {

// Thirteen columns mixing readable names with three-digit item codes; the tests index cells by
// this order.
const std::vector<std::string> kHeader = {
    "id",           "filing_status", "exemptions", "age_blind",           "wages_taxpayer",
    "wages_spouse", "ira_taxpayer",  "ira_spouse", "pension_participant", "015",
    "043",          "046",           "011"};

// Pads a short field list with empty cells to the header's width, so a case names only its leading
// cells.
std::vector<std::string> Row(std::vector<std::string> fields) {
    fields.resize(kHeader.size());
    return fields;
}

TEST(HouseholdReader, SetsUpTheHouseholdAsEntryWould) {
    const HouseholdReader reader(kHeader, Parameters1992());
    // Joint with 3 exemptions and 1 age/blind, wages and IRA amounts for both, Y for the pension,
    // then items 015, 043, 046 and 011.
    const auto read = reader.Read(Row({"h1", "joint", "3", "1", "40000", "25000", "2000", "1500",
                                       "Y", "-5000", "100", "300", "-1234.5"}));
    ASSERT_TRUE(read.has_value());
    const Household& household = read.value();
    EXPECT_EQ(household.id, "h1");
    EXPECT_EQ(household.entry.FilingStatus, FilingStatusCode::kJoint);
    EXPECT_EQ(household.entry.ExemptionCount, 3);
    // Item 4 holds exemptions in dollars: 3 × 2,300 = 6,900 under the 1992 parameters.
    EXPECT_EQ(household.store.Item(4), 6900);
    EXPECT_EQ(household.entry.AgeBlindCount, 1);
    EXPECT_TRUE(household.entry.AgeBlindAsked);
    EXPECT_EQ(household.entry.TaxpayerWages, 40000);
    EXPECT_EQ(household.entry.SpouseWages, 25000);
    EXPECT_EQ(household.store.Item(7), 25000);  // the wife's, typed last
    EXPECT_EQ(household.entry.TaxpayerIra, 2000);
    EXPECT_EQ(household.entry.SpouseIra, 1500);
    // Y in pension_participant becomes 1 in item 47.
    EXPECT_EQ(household.store.Item(47), 1);
    // Item 015 keeps its negative amount.
    EXPECT_EQ(household.store.Item(15), -5000);
    EXPECT_EQ(household.store.Item(11), -1234);  // ties go to the even dollar
}

TEST(HouseholdReader, ExemptionsInDollarsFollowTheEdition) {
    const HouseholdReader reader(kHeader, Parameters1991());
    // Filing status 2 is head of household, given here by number.
    const auto read = reader.Read(Row({"", "2", "2", "0"}));
    ASSERT_TRUE(read.has_value());
    // 2 exemptions give 4,300 under the 1991 parameters, 2 × 2,150, against 4,600 under 1992.
    EXPECT_EQ(read.value().store.Item(4), 4300);
}

TEST(HouseholdReader, RefusesWhatEntryRefuses) {
    const HouseholdReader reader(kHeader, Parameters1992());
    struct Case {
        std::vector<std::string> fields;
        const char* column;
    };
    // Each row breaks one rule and must be refused under that column: a status of 4 or none, no
    // exemptions, one exemption for a joint return, a count too large or not whole, spouse wages
    // on a single return, or IRA amounts of 2001 and 2251, one over the 2,000 and 2,250 accepted
    // elsewhere.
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
        const auto read = reader.Read(Row(c.fields));
        // ASSERT stops before error() is read from a household that was accepted.
        ASSERT_FALSE(read.has_value()) << c.column;
        EXPECT_EQ(read.error().column, c.column);
    }
}

TEST(HouseholdReader, ReadsAmountsAsTheAmountFieldTakesThem) {
    const HouseholdReader reader(kHeader, Parameters1992());
    struct Case {
        const char* field;
        Amount amount;
    };
    // The whole 32-bit range is accepted; blanks are trimmed, -0 is 0, leading zeros may run past
    // any integer width, e and D both mark an exponent (-2.5D2 is -250), and halves go to the even
    // dollar: 12.5 gives 12, 13.5 gives 14.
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
        const auto read =
            reader.Read(Row({"", "single", "1", "0", "", "", "", "", "", "", "", "", c.field}));
        ASSERT_TRUE(read.has_value()) << c.field;
        EXPECT_EQ(read.value().store.Item(11), c.amount) << c.field;
    }
    // One past either end of the range, and malformed numbers such as 1.5.2 or a sign alone, are
    // refused under the column's name.
    for (const char* field : {"2147483648", "-2147483649", "999999999999999999",
                              "9999999999999999999999", "1.5.2", "+", "-"}) {
        const auto read =
            reader.Read(Row({"", "single", "1", "0", "", "", "", "", "", "", "", "", field}));
        ASSERT_FALSE(read.has_value()) << field;
        EXPECT_EQ(read.error().column, "011") << field;
    }
}

TEST(HouseholdReader, RoundsAnAmountOnItsDecimalDigitsTiesToEven) {
    const HouseholdReader reader(kHeader, Parameters1992());
    struct Case {
        const char* field;
        Amount amount;
    };
    // Rounding follows the written digits, so values that differ only beyond a long double's
    // precision still round apart: 0.05e1 is the tie 0.5 and gives 0, 0.0051e2 is 0.51 and gives
    // 1, 12345e-1 gives 1234 and 12355E-1 gives 1236.
    const Case cases[] = {
        {"1235.49999999999999999999", 1235},  // more digits than a long double holds
        {"1235.50000000000000000001", 1236},
        {"1235.5000000000000000000000", 1236},  // a tie: to the even dollar
        {"1234.5000000000000000000000", 1234},
        {"-1235.49999999999999999999", -1235},
        {"-1234.50000000000000000001", -1235},
        {"0.49999999999999999999999", 0},
        {"0.5", 0},
        {"0.05e1", 0},
        {"0.0051e2", 1},
        {"123549999999999999999999e-20", 1235},
        {"12345e-1", 1234},
        {"12355E-1", 1236},
        {"0.000000000000000000000000000000000000001", 0},
        {"2147483647.49999999999999999999", 2147483647},
        {"-2147483648.49999999999999999999", -2147483648},
        {"2147483.647e3", 2147483647},
    };
    for (const Case& c : cases) {
        const auto read =
            reader.Read(Row({"", "single", "1", "0", "", "", "", "", "", "", "", "", c.field}));
        ASSERT_TRUE(read.has_value()) << c.field;
        EXPECT_EQ(read.value().store.Item(11), c.amount) << c.field;
    }
    // 2147483647.5 is a tie that rounds to the even 2147483648, one past the largest amount, so it
    // is refused, as is 21474836475e-1, the same number.
    for (const char* field : {"2147483647.5", "-2147483648.50000000000000000001", "21474836475e-1",
                              "1e10", "1e100000000000000000000"}) {
        const auto read =
            reader.Read(Row({"", "single", "1", "0", "", "", "", "", "", "", "", "", field}));
        ASSERT_FALSE(read.has_value()) << field;
        // Every number out of range gets one message, quoting the field as written.
        EXPECT_EQ(read.error().rule,
                  "\"" + std::string(field) + "\": no amount can hold this number")
            << field;
    }
}

TEST(HouseholdReader, ReadsValuesAsStatisticsProgramsWriteThem) {
    const HouseholdReader reader(kHeader, Parameters1992());
    struct Case {
        const char* what;
        std::vector<std::string> fields;
        FilingStatusCode status;
        Amount exemptions_dollars;  // item 004
        int age_blind;
        Amount interest;  // item 011
    };
    // Missing values written as NA, a dot (blanks around it allowed) or NaN in any case read as an
    // empty amount, here 0; counts such as 3.0 or 1.00 and a status of 2. are accepted as whole
    // numbers.
    const Case cases[] = {
        {"R's NA in an amount",
         {"", "single", "1", "0", "", "", "", "", "", "", "", "", "NA"},
         FilingStatusCode::kSingle,
         2300,
         0,
         0},
        {"Stata's dot",
         {"", "single", "1", "0", " . ", "", "", "", "", "", "", "", "."},
         FilingStatusCode::kSingle,
         2300,
         0,
         0},
        {"pandas' NaN",
         {"", "single", "1", "0", "nan", "", "", "", "", "", "", "", "NaN"},
         FilingStatusCode::kSingle,
         2300,
         0,
         0},
        {"counts as pandas writes them",
         {"", "3.0", "2.0", "1.00", "", "", "", "", "", "", "", "", "7.0"},
         FilingStatusCode::kJoint,
         4600,
         1,
         7},
        {"a filing status as a decimal",
         {"", "2.", "1", "0", "", "", "", "", "", "", "", "", ""},
         FilingStatusCode::kHeadOfHousehold,
         2300,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = reader.Read(Row(c.fields));
        ASSERT_TRUE(read.has_value()) << read.error().column << ": " << read.error().rule;
        EXPECT_EQ(read.value().entry.FilingStatus, c.status);
        EXPECT_EQ(read.value().store.Item(4), c.exemptions_dollars);
        EXPECT_EQ(read.value().entry.AgeBlindCount, c.age_blind);
        EXPECT_EQ(read.value().store.Item(11), c.interest);
    }
}

TEST(HouseholdReader, TakesEveryFormOfYesAndNo) {
    const HouseholdReader reader(kHeader, Parameters1992());
    struct Case {
        const char* answer;
        PensionAnswer participant;
    };
    // Yes and no words match in any case, 1 and 0 are accepted, and blanks around the answer are
    // trimmed.
    const Case cases[] = {
        {"Y", PensionAnswer::kYes},    {"y", PensionAnswer::kYes},
        {"yes", PensionAnswer::kYes},  {"YES", PensionAnswer::kYes},
        {"TRUE", PensionAnswer::kYes}, {"true", PensionAnswer::kYes},
        {"1", PensionAnswer::kYes},    {" True ", PensionAnswer::kYes},
        {"N", PensionAnswer::kNo},     {"no", PensionAnswer::kNo},
        {"No", PensionAnswer::kNo},    {"FALSE", PensionAnswer::kNo},
        {"false", PensionAnswer::kNo}, {"0", PensionAnswer::kNo},
    };
    for (const Case& c : cases) {
        const auto read =
            reader.Read(Row({"", "single", "1", "0", "50000", "", "2000", "", c.answer}));
        ASSERT_TRUE(read.has_value()) << c.answer << ": " << read.error().rule;
        // Item 47 holds the PensionAnswer value itself.
        EXPECT_EQ(read.value().store.Item(47), static_cast<Amount>(c.participant)) << c.answer;
    }
    // Refused even so: single letters, 2, 1.0 (though a count accepts 1.00), near misses, and NA,
    // read as no answer where one is needed.
    for (const char* answer : {"maybe", "T", "F", "2", "1.0", "yess", "NA"}) {
        const auto read =
            reader.Read(Row({"", "single", "1", "0", "50000", "", "2000", "", answer}));
        ASSERT_FALSE(read.has_value()) << answer;
        EXPECT_EQ(read.error().column, "pension_participant") << answer;
    }
}

TEST(HouseholdReader, ARequiredCellWithoutAValueIsNamed) {
    const HouseholdReader reader(kHeader, Parameters1992());
    struct Case {
        std::vector<std::string> fields;
        const char* column;
        const char* rule;
    };
    // A blank, NA, a dot or NaN in a required cell all say "has no value"; a fraction in a count,
    // a status that is not 1 to 3, and a currency sign on either side of an amount each get their
    // own message.
    const Case cases[] = {
        {{"", "", "1", "0"}, "filing_status", "has no value"},
        {{"", "NA", "1", "0"}, "filing_status", "has no value"},
        {{"", "single", ".", "0"}, "exemptions", "has no value"},
        {{"", "single", " ", "0"}, "exemptions", "has no value"},
        {{"", "single", "1", "NaN"}, "age_blind", "has no value"},
        {{"", "single", "1", ""}, "age_blind", "has no value"},
        {{"", "single", "2.5", "0"}, "exemptions", "\"2.5\" is not a whole number, 0 or more"},
        {{"", "single", "1", "0.5"}, "age_blind", "\"0.5\" is not a whole number, 0 or more"},
        {{"", "1.5", "1", "0"},
         "filing_status",
         "\"1.5\" is not 1 or single, 2 or head_of_household, 3 or joint"},
        {{"", "single", "1", "0", "", "", "", "", "", "", "", "", "$52000"},
         "011",
         "\"$52000\" is not a plain number: a currency sign is not read"},
        {{"", "single", "1", "0", "52000$"},
         "wages_taxpayer",
         "\"52000$\" is not a plain number: a currency sign is not read"},
    };
    for (const Case& c : cases) {
        const auto read = reader.Read(Row(c.fields));
        ASSERT_FALSE(read.has_value()) << c.column;
        EXPECT_EQ(read.error().column, c.column);
        EXPECT_EQ(read.error().rule, c.rule);
    }
}

// In a file separated by semicolons a point may group thousands, as German
// spreadsheets write them; in any other file it is the decimal point.
TEST(HouseholdReader, APointBeforeThreeLastDigitsIsRefusedOnlyInASemicolonFile) {
    struct Case {
        char separator;
        const char* field;
        std::optional<Amount> interest;  // nothing: refused as a thousands separator
    };
    // In a semicolon file a point with exactly three digits after it is refused, 0.500 included,
    // while 48.0005, 48.00, 48.5 and 48.000e0 read as decimals, and .500 reads as the tie 0.5,
    // giving 0; comma and tab files read 48.000 as 48.
    const Case cases[] = {
        {';', "48.000", std::nullopt},
        {';', "-48.000", std::nullopt},
        {';', "1.234.567", std::nullopt},
        {';', "0.500", std::nullopt},
        {';', "48.0005", 48},
        {';', "48.00", 48},
        {';', "48.5", 48},
        {';', "48.000e0", 48},
        {';', ".500", 0},
        {';', "48000", 48000},
        {',', "48.000", 48},
        {'\t', "48.000", 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.separator) + c.field);
        // Each case gets its own reader, since SetSeparator changes how that reader reads amounts.
        HouseholdReader reader(kHeader, Parameters1992());
        reader.SetSeparator(c.separator);
        const auto read =
            reader.Read(Row({"", "single", "1", "0", "", "", "", "", "", "", "", "", c.field}));
        if (c.interest) {
            ASSERT_TRUE(read.has_value()) << read.error().rule;
            EXPECT_EQ(read.value().store.Item(11), *c.interest);
        } else {
            ASSERT_FALSE(read.has_value());
            EXPECT_EQ(read.error().column, "011");
            EXPECT_EQ(read.error().rule, "\"" + std::string(c.field) +
                                             "\" is not a plain number: thousands separators "
                                             "and decimal commas are not read");
        }
    }
}

TEST(HouseholdReader, AnUnnamedFirstColumnIsTheIdUnlessThereIsOne) {
    const TaxYearParameters& law = Parameters1992();
    const std::vector<std::string> r_style = {"", "filing_status", "exemptions", "age_blind",
                                              "008"};
    // An unnamed first column, as R writes row names, supplies the id "7", and the code 008 takes
    // the amount 9.
    const auto from_row_names = HouseholdReader(r_style, law).Read({"7", "single", "1", "0", "9"});
    ASSERT_TRUE(from_row_names.has_value());
    EXPECT_EQ(from_row_names.value().id, "7");
    EXPECT_EQ(from_row_names.value().store.Item(8), 9);

    const std::vector<std::string> with_id = {" ", "id", "filing_status", "exemptions",
                                              "age_blind"};
    // With an id column present, the blank-named first column is not read, so its 0 neither
    // becomes the id nor shifts the other cells.
    const auto passed_over = HouseholdReader(with_id, law).Read({"0", "h1", "joint", "2", "0"});
    ASSERT_TRUE(passed_over.has_value());
    EXPECT_EQ(passed_over.value().id, "h1");
    EXPECT_EQ(passed_over.value().entry.FilingStatus, FilingStatusCode::kJoint);
}

TEST(HouseholdReader, SpousalIraLimitWhenTheWifeHasNoEarnings) {
    const HouseholdReader reader(kHeader, Parameters1992());
    // 2,250 is accepted as the taxpayer's IRA when the spouse's wages are 0, and item 19 holds it.
    const auto taxpayer = reader.Read(Row({"", "joint", "2", "0", "30000", "0", "2250", "", "N"}));
    ASSERT_TRUE(taxpayer.has_value());
    EXPECT_EQ(taxpayer.value().store.Item(19), 2250);
    // The mirror case is accepted too: 2,250 under the spouse's IRA when only the spouse has
    // wages.
    EXPECT_TRUE(
        reader.Read(Row({"", "joint", "2", "0", "0", "30000", "0", "2250", "N"})).has_value());
}

TEST(HouseholdReader, RefusesARowOfTheWrongWidth) {
    const HouseholdReader reader(kHeader, Parameters1992());
    const auto read = reader.Read({"only", "1"});
    ASSERT_FALSE(read.has_value());
    // The message gives both widths, 2 fields against the 13 the header names.
    EXPECT_EQ(read.error().rule, "the row has 2 fields where the header names 13");
}

// The header of a batch file with every column, as the benchmark writes it.
TEST(HouseholdReader, KnowsTheColumnsEveryBatchFileMayUse) {
    // The names are joined by commas in KnownColumns' order, so the comparison fixes both which
    // columns there are and their order.
    std::string header;
    for (const std::string& name : KnownColumns()) {
        header += (header.empty() ? "" : ",") + name;
    }
    EXPECT_EQ(header,
              "id,filing_status,exemptions,age_blind,self_employment_taxpayer,"
              "self_employment_spouse,wages_taxpayer,wages_spouse,ira_taxpayer,ira_spouse,"
              "pension_participant,008,009,010,011,012,013,014,015,016,017,018,020,021,022,023,"
              "024,025,026,027,028,030,031,032,033,034,035,036,037,038,039,040,041,042,043,045,"
              "046,095,119,120");
}

TEST(HouseholdReader, ReadsAnAmountItemUnderItsReadableName) {
    struct Case {
        const char* name;
        ItemCode code;
        const char* field;
        Amount amount;
    };
    const Case cases[] = {
        {"taxable_interest_income", 8, "100", 100},
        {"Dividend_Income", 9, "200", 200},
        {"long_term_capital_gain", 11, "-300", -300},
        {"short_term_capital_gain", 95, "-400", -400},
        {"general_business_credits", 39, "500", 500},
        {"miscellaneous_tax_credits", 40, "600", 600},
        {"prior_year_minimum_tax_credit", 41, "700", 700},
        {"minimum_tax_adjustments", 42, "-800", -800},
        {"other_net_investment_income", 45, "-900", -900},
        {"tax_exempt_interest", 46, "1000", 1000},
        {"income_tax_withheld", 119, "1100", 1100},
        {"estimated_tax_payments", 120, "1200", 1200},
    };
    // Each case builds its own reader from the three required columns plus one, so a readable name
    // is read alone; Dividend_Income shows names match in any case.
    for (const Case& c : cases) {
        const HouseholdReader reader({"filing_status", "exemptions", "age_blind", c.name},
                                     Parameters1992());
        const auto read = reader.Read({"single", "1", "0", c.field});
        ASSERT_TRUE(read.has_value()) << c.name;
        EXPECT_EQ(read.value().store.Item(c.code), c.amount) << c.name;
    }
    // Names of report lines that show something other than the amount
    // entered, and of the household's own columns, name no amount item.
    for (const char* name :
         {"allowed_rental_loss", "taxable_social_security_benefits", "allowed_investment_interest",
          "wages", "ira_contributions", "total_income", "net_tax_due"}) {
        // A name that is not an amount column is refused when the reader is built, as a
        // HeaderError.
        EXPECT_THROW(
            HouseholdReader({"filing_status", "exemptions", "age_blind", name}, Parameters1992()),
            HeaderError)
            << name;
    }
}

TEST(HouseholdReader, OnlyAmountColumnsCanBeRaised) {
    struct Case {
        const char* name;
        bool amount;
    };
    const Case cases[] = {
        {"wages_taxpayer", true},
        {"IRA_Spouse", true},
        {"self_employment_spouse", true},
        {"8", true},
        {"015", true},
        {"long_term_capital_gain", true},
        {"id", false},
        {"filing_status", false},
        {"exemptions", false},
        {"age_blind", false},
        {"pension_participant", false},
        {"047", false},
        {"097", false},
        {"101", false},
        {"allowed_rental_loss", false},
        {"", false},
    };
    // AmountColumn says yes for wage, IRA and self-employment columns, for item codes written with
    // or without leading zeros, and for readable amount names; it says no for id, the counts, the
    // pension answer, codes 047, 097 and 101, report-line names and the empty name.
    for (const Case& c : cases) {
        EXPECT_EQ(HouseholdReader::AmountColumn(c.name).has_value(), c.amount) << c.name;
    }
}

TEST(HouseholdReader, RefusesAHeaderItCannotRead) {
    // Refused headers: an unknown name, 008 twice, the codes 007 and 112, and a header without
    // age_blind.
    const std::vector<std::vector<std::string>> headers = {
        {"filing_status", "exemptions", "age_blind", "wages"},
        {"filing_status", "exemptions", "age_blind", "008", "008"},
        {"filing_status", "exemptions", "age_blind", "007"},
        {"filing_status", "exemptions", "age_blind", "112"},
        {"filing_status", "exemptions"},
    };
    for (const auto& header : headers) {
        // Only the header's last name is printed, to tell the cases apart when one fails.
        EXPECT_THROW(HouseholdReader(header, Parameters1992()), HeaderError) << header.back();
    }
}

}  // namespace
}  // namespace taxplan
