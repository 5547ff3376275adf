// The estate tax and the year-by-year projection of the two spouses' estates.

#include "engine/estate_tax.h"

#include <gtest/gtest.h>

#include <cmath>

namespace taxplan {
namespace {

// Tax year 1992 selects the 1992 parameters, and any other year the 1991 ones.
const TaxYearParameters& Law(int tax_year) {
    return tax_year == 1992 ? Parameters1992() : Parameters1991();
}

Amount RoundedTax(int tax_year, Amount estate, int year_of_death) {
    // std::nearbyint uses the current rounding mode, which by default rounds to nearest with ties
    // to even. So an exact half such as 1,073,741,823.5 becomes 1,073,741,824.
    return static_cast<Amount>(std::nearbyint(EstateTax(Law(tax_year), estate, year_of_death)));
}

struct TaxCase {
    Amount estate;
    Amount up_to_1992;  // a death in 1991 or 1992
    Amount after_1992;  // a death in 1993 or later
};

TEST(EstateTax, WorkedValuesAndThresholdsForDeathsUpToAndAfter1992) {
    // Worked values: 600,001 is 0.37 of tax over the credit and rounds to 0, and 600,003 is 1.11
    // and rounds to 1. 1,000,000 is 55,500 plus 250,000 at 39%, which is 153,000.
    const TaxCase cases[] = {
        // Nothing up to the unified credit's 600,000.
        {-5, 0, 0},
        {0, 0, 0},
        {600000, 0, 0},
        {600001, 0, 0},
        {600003, 1, 1},
        // The 37% line from its first dollar: 0.74 over the credit.
        {600002, 1, 1},
        {700000, 37000, 37000},
        {750000, 55500, 55500},
        // The 39% line from its first dollar: 55,500.78.
        {750002, 55501, 55501},
        {1000000, 153000, 153000},
        // The 53% line, replaced by 50% after 1992.
        {2600000, 886000, 883000},
        {3000000, 1098000, 1083000},
        {5000000, 2198000, 2083000},
        // The surcharge starts above 10,000,000.
        {10000000, 4948000, 4583000},
        {10000020, 4948012, 4583011},
        // Its cap after 1992 is reached at 18,340,000 ...
        {18340000, 9952000, 9170000},
        {18340020, 9952012, 9170010},
        {20000000, 10948000, 10000000},
        // ... and up to 1992 at 21,040,000, where the tax is exactly 55%.
        {21040000, 11572000, 10520000},
        {21040020, 11572011, 10520010},
        // The largest estate: after 1992 the tax ends in an exact half, which
        // goes to the even dollar.
        {2147483647, 1181116031, 1073741824},
    };
    // The estate tax is the same law in both editions.
    for (const int tax_year : {1992, 1991}) {
        // Above 10,000,000, 20 more dollars cost 12 up to 1992 and 11 after. Beyond each cap they
        // cost 11 and 10.
        for (const TaxCase& c : cases) {
            SCOPED_TRACE(std::to_string(tax_year) + " edition, estate " + std::to_string(c.estate));
            // Deaths in 1991 and 1992 must share one result, and deaths in 1993 and 2015 the
            // other.
            EXPECT_EQ(RoundedTax(tax_year, c.estate, 1991), c.up_to_1992);
            EXPECT_EQ(RoundedTax(tax_year, c.estate, 1992), c.up_to_1992);
            EXPECT_EQ(RoundedTax(tax_year, c.estate, 1993), c.after_1992);
            EXPECT_EQ(RoundedTax(tax_year, c.estate, 2015), c.after_1992);
        }
        // Unrounded, the largest estate's tax after 1992 is exactly 1,073,741,823.5, the half that
        // rounding sends to the even dollar.
        EXPECT_DOUBLE_EQ(static_cast<double>(EstateTax(Law(tax_year), 2147483647, 1993)),
                         1073741823.5);
    }
}

TEST(EstateTax, GrowthFactorIsSinglePrecision) {
    // The factor is a float, so 6% is 1.05999994 rather than 1.06, and every projection grows by
    // that value.
    EXPECT_EQ(GrowthFactor(6), 1.05999994f);
    EXPECT_EQ(static_cast<double>(GrowthFactor(6)), 1.059999942779541);
    EXPECT_EQ(GrowthFactor(0), 1.0f);
    EXPECT_EQ(static_cast<double>(GrowthFactor(-10)), 0.8999999761581421);
    EXPECT_EQ(static_cast<double>(GrowthFactor(15)), 1.149999976158142);
    // At -99% the factor stays just above 0.01, still positive.
    EXPECT_EQ(static_cast<double>(GrowthFactor(-99)), 0.010000050067901611);
}

struct PlanCase {
    const char* name;
    EstatePlanInputs inputs;
    EstatePlan expected;
};

// The inputs are the two net worths, the rate, the base year and the two years of death. The
// expected values follow the order of the checks below.
TEST(EstateProjection, GrowsTheEstatesAndTaxesTheSurvivorBothWays) {
    const PlanCase cases[] = {
        {"6% from 1,000,000: one year",
         {1000000, 0, 6, 1992, 1993, 1993},
         {1.05999994f, 1060000, 600000, 460000, 1060000, 460000, 177600, 0}},
        {"two years",
         {1000000, 0, 6, 1992, 1994, 1994},
         {1.05999994f, 1123600, 600000, 523600, 1123600, 523600, 203676, 0}},
        {"three years",
         {1000000, 0, 6, 1992, 1995, 1995},
         {1.05999994f, 1191016, 600000, 591016, 1191016, 591016, 231317, 0}},
        {"growth before and between the deaths",
         {1000000, 500000, 6, 1992, 1995, 2000},
         {1.05999994f, 1786524, 600000, 1186524, 2390772, 1587836, 779478, 402526}},
        {"the same from the 1991 base year",
         {1000000, 500000, 6, 1991, 1995, 2000},
         {1.05999994f, 1893715, 600000, 1293715, 2534218, 1731282, 850109, 467077}},
        {"both deaths in the base year: no growth",
         {1000000, 500000, 6, 1992, 1992, 1992},
         {1.05999994f, 1500000, 600000, 900000, 1500000, 900000, 363000, 114000}},
        {"second death in the year of the first",
         {1000000, 500000, 6, 1992, 2000, 2000},
         {1.05999994f, 2390771, 600000, 1790771, 2390771, 1790771, 779478, 493847}},
        {"Spouse #1 below the trust limit: all of it in the trust",
         {400000, 900000, 0, 1992, 1992, 1992},
         {1.0f, 1300000, 400000, 900000, 1300000, 900000, 277000, 114000}},
        {"Spouse #1 with nothing: no trust, the same tax",
         {0, 3000000, 6, 1992, 2000, 2005},
         {1.05999994f, 4781543, 0, 4781543, 6398781, 6398781, 2782390, 2782390}},
        {"shrinking estates",
         {2000000, 1500000, -10, 1992, 1994, 1996},
         {0.899999976f, 2835000, 600000, 2235000, 2296350, 1810350, 733212, 502657}},
        {"the highest rate to 2015, under the lower rates",
         {2000000, 1500000, 15, 1991, 1991, 2015},
         {1.14999998f, 3500000, 600000, 2900000, 100188054, 83012948, 50094027, 41506474}},
        {"the lowest rate",
         {2000000, 1500000, -99, 1992, 1993, 1995},
         {0.0100000501f, 35000, 20000, 15000, 4, 2, 0, 0}},
        {"the largest estates that fit",
         {2000000000, 100000000, 0, 1992, 1992, 2015},
         {1.0f, 2100000000, 600000, 2099400000, 2100000000, 2099400000, 1050000000, 1049700000}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The base year of the case chooses the edition.
        const auto plan = PlanEstates(Law(c.inputs.base_year), c.inputs);
        // Every case here fits, so a plan must come back.
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->growth_factor, c.expected.growth_factor);
        EXPECT_EQ(plan->both_at_first_death, c.expected.both_at_first_death);
        // The trust takes Spouse #1's grown estate up to 600,000: 400,000 in full, 20,000 after a
        // year at -99%, and nothing from 0.
        EXPECT_EQ(plan->trust, c.expected.trust);
        EXPECT_EQ(plan->survivor_after_trust, c.expected.survivor_after_trust);
        EXPECT_EQ(plan->estate_without_trust, c.expected.estate_without_trust);
        EXPECT_EQ(plan->estate_with_trust, c.expected.estate_with_trust);
        // In the one-year case, 1,060,000 is taxed at 153,000 plus 60,000 at 41%, which is
        // 177,600. With the trust, 460,000 is below the credit and owes nothing.
        EXPECT_EQ(plan->tax_without_trust, c.expected.tax_without_trust);
        EXPECT_EQ(plan->tax_with_trust, c.expected.tax_with_trust);
    }
}

TEST(EstateProjection, RefusesEstatesThatOutgrowAnAmount) {
    const TaxYearParameters& law = Parameters1992();
    // Before the first death, between the deaths, and in the sum of the two.
    EXPECT_FALSE(PlanEstates(law, {2000000000, 0, 15, 1992, 1993, 1993}).has_value());
    EXPECT_FALSE(PlanEstates(law, {0, 2000000000, 15, 1992, 1993, 1993}).has_value());
    // 99,999,999 at 15% from 1992 has outgrown the amount by 2014.
    EXPECT_FALSE(PlanEstates(law, {99999999, 0, 15, 1992, 1992, 2014}).has_value());
    // There is no growth here, but the two estates together exceed one amount.
    EXPECT_FALSE(PlanEstates(law, {2000000000, 2000000000, 0, 1992, 1992, 1992}).has_value());
    // Shrinking does not help when the starting sum is already too large.
    EXPECT_FALSE(PlanEstates(law, {2147483647, 1, -10, 1992, 1992, 2015}).has_value());
    // An eight-digit estate at 15% fits for 21 years, not for 22.
    const auto fits = PlanEstates(law, {99999999, 0, 15, 1992, 1992, 2013});
    ASSERT_TRUE(fits.has_value());
    EXPECT_EQ(fits->estate_without_trust, 1882150965);
    // Half of 1,882,150,965 is 941,075,482.5, which goes to the even dollar.
    EXPECT_EQ(fits->tax_without_trust, 941075482);
}

}  // namespace
}  // namespace taxplan
