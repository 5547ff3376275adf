// WILL: the mode question, the notes, the single estate, the spouses'
// estates with their limits, and the two scenario pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::BeepEvent;
using testing::ModuleRun;
using testing::TempDrives;
using testing::WithoutDispatchBeeps;
using Beeps = std::vector<ScriptConsole::Event>;

// Keys that choose WILL from the taxes submenu. Each ModuleRun starts fresh, so every script below
// begins with them and repeats all the keys that lead to the screen under test.
const std::string kWill = "w <Enter> ";
// Both spouses chosen without a configuration (no state note), the two note pages passed.
const std::string kBoth = kWill + "y <Enter> x x ";
// Spouse #1 is worth 1,000,000 and Spouse #2 500,000, with deaths in 1995 and 2000 and 6% growth.
// These are the inputs of the projection case that gives 1,786,524 at the first death, 2,390,772
// at the second, and taxes of 779,478 without a trust and 402,526 with one.
const std::string kSample =
    kBoth + "1000000 <Enter> 500000 <Enter> 1995 <Enter> 2000 <Enter> 6 <Enter>";

std::string Repeat(char ch, int count) {
    // Builds the expected runs of blanks and box-drawing characters. The count is cast because
    // std::string takes an unsigned size.
    return std::string(static_cast<std::size_t>(count), ch);
}

// A row of the bottom box: its sides with a text from column 10 between them.
std::string BottomRow(const std::string& text) {
    // The row starts at column 8 with the left side, so one leading blank puts the text in column
    // 10.
    std::string inside = " " + text;
    // Padding to 62 puts the right side in column 71. A text longer than 61 characters would be
    // cut here.
    inside.resize(62, ' ');
    return "\xBA" + inside + "\xBA";
}

void ExpectBarOnWill(const ModuleRun& run) {
    EXPECT_TEXT(run, 12, 6, " WILL Estate plan, estate taxes ");
    // The 32 highlighted cells, columns 6 to 37, are exactly the width of the bar text.
    for (int column = 6; column <= 37; ++column) EXPECT_COLOURS(run, 12, column, Colour::kMenuBar);
}

// The amount prompt of an item: its label and current value.
void ExpectAmountPrompt(const ModuleRun& run, const std::string& label,
                        const std::string& current) {
    EXPECT_TEXT(run, 9, 39, "ENTER AMOUNT FOR THIS ITEM:");
    // "\x10" is the pointer glyph the screen puts before a label or an input field.
    EXPECT_TEXT(run, 10, 39, "\x10" + label);
    // The trailing blank also checks that the cell after the value is cleared.
    EXPECT_TEXT(run, 11, 39, "CURRENT VALUE:  " + current + " ");
}

TEST(EstatePlanner, AsksWhetherBothSpousesAreIncluded) {
    ModuleRun run;
    ASSERT_FALSE(run.Run(kWill));
    EXPECT_TEXT(run, 7, 44, "INPUT/DIALOG WINDOW");
    // The question fills rows 11 to 13 under the dialog title in row 7, with the Y/N hint and the
    // empty answer field below it.
    EXPECT_TEXT(run, 11, 40, "Do you want to do estate tax");
    EXPECT_TEXT(run, 12, 40, "calculations for BOTH taxpayer");
    EXPECT_TEXT(run, 13, 40, "AND taxpayer's spouse?");
    EXPECT_TEXT(run, 15, 49, "[Y or N]");
    EXPECT_TEXT(run, 17, 51, "\x10 ");
    // WILL shows no Esc note: there is no leaving it half way.
    EXPECT_TEXT(run, 25, 26, Repeat(' ', 29));
}

TEST(EstatePlanner, SingleEstateAsksTheTaxableEstate) {
    ModuleRun run;
    // Answering n chooses the single estate, whose prompt starts from the value 0.
    ASSERT_FALSE(run.Run(kWill + "n <Enter>"));
    ExpectAmountPrompt(run, "Amount of the taxable estate", " 0");
    EXPECT_TEXT(run, 15, 39, "(Gross estate, less funeral and");
    EXPECT_TEXT(run, 16, 39, "administrative expenses, debts,");
    EXPECT_TEXT(run, 17, 39, "and bequests to spouse & charity)");
    EXPECT_TEXT(run, 19, 40, "(CANNOT BE NEGATIVE NUMBER)");
    // Eight blanks follow the pointer here, against seven for a spouse's net worth.
    EXPECT_TEXT(run, 13, 49, "\x10        ");
}

TEST(EstatePlanner, SingleEstateTaxAtTheBaseYearInBothEditions) {
    struct Case {
        const char* estate;
        const char* tax;
    };
    // 600,001 still shows $0 because its tax is under half a dollar. The last case types -5, which
    // is refused, and then 1E6, which is read as 1,000,000 and taxed 153,000.
    const Case cases[] = {
        {"600000", "$0"},
        {"600001", "$0"},
        {"700000", "$37,000"},
        {"3000000", "$1,098,000"},
        {"20000000", "$10,948,000"},
        {"-5 <Enter> 1E6", "$153,000"},
    };
    // Both editions must give the same figures, because the tax on a death up to 1992 is the same
    // law in each.
    for (const Edition* edition : {&Edition1992(), &Edition1991()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(edition->tax_year) + ": " + c.estate);
            ModuleRun run(*edition);
            ASSERT_FALSE(run.Run(kWill + "n <Enter> " + c.estate + " <Enter>"));
            EXPECT_TEXT(run, 11, 43, "FEDERAL ESTATE TAX ON");
            // The trailing blank checks that the cell after the amount is empty.
            EXPECT_TEXT(run, 13, 43, std::string("ESTATE IS: ") + c.tax + " ");
            EXPECT_TEXT(run, 16, 39, "(Press any key to continue)");
            EXPECT_COLOURS(run, 13, 43, Colour::kDialogText);
        }
    }
    // A negative estate is refused like any negative amount.
    ModuleRun refused;
    // The script stops right after the refused entry. Once the dispatch beeps are filtered out,
    // the list holds only that one refusal.
    ASSERT_FALSE(refused.Run(kWill + "n <Enter> -5 <Enter>"));
    EXPECT_EQ(WithoutDispatchBeeps(refused.Beeps()), Beeps{BeepEvent(Beep::kNegativeRefused)});
}

TEST(EstatePlanner, SingleEstateReturnsToTheMenuAndAsksTheModeAgainNextTime) {
    ModuleRun back;
    // The final x is the key that leaves the result and returns to the menu.
    ASSERT_FALSE(back.Run(kWill + "n <Enter> 3000000 <Enter> x"));
    ExpectBarOnWill(back);
    // The 21 cells of the result line, from column 43, go back to the plain background.
    EXPECT_TEXT(back, 13, 43, Repeat(' ', 21));
    EXPECT_COLOURS(back, 13, 43, Colour::kPlainBackground);
    // Item 175 keeps the taxable estate. The two-spouse mode stores Spouse #1's net worth in the
    // same item.
    EXPECT_EQ(back.module().store.Item(175), 3000000);

    ModuleRun again;
    // After a single estate, choosing WILL again asks the mode question again. After the
    // two-spouse pages it does not.
    ASSERT_FALSE(again.Run(kWill + "n <Enter> 3000000 <Enter> x " + kWill));
    EXPECT_TEXT(again, 11, 40, "Do you want to do estate tax");
    ModuleRun current;
    ASSERT_FALSE(current.Run(kWill + "n <Enter> 3000000 <Enter> x " + kWill + "n <Enter>"));
    // The earlier estate comes back as the current value.
    ExpectAmountPrompt(current, "Amount of the taxable estate", " 3000000");
}

TEST(EstatePlanner, CommunityPropertyNoteFromTheConfiguredState) {
    struct Case {
        const char* config;
        const char* line;
    };
    // The configuration line gives the state's name in its second field and its code in its third.
    // The note copies the name and says whether the state is a community property state.
    const Case cases[] = {
        {"Y,TEXAS,TX,C:\\VOK\\,x,N\r\n", "TEXAS is a "},
        {"Y,NEW YORK,NY,C:\\VOK\\,x,N\r\n", "NEW YORK is not a "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        TempDrives drives;
        // The configuration file sits at VOK/CFIG.VOK on the temporary C drive, which the run sees
        // through the drive map.
        drives.Write("drive_c/VOK/CFIG.VOK", c.config);
        ModuleRun run(Edition1992(), drives.Map());
        ASSERT_FALSE(run.Run(kWill + "y <Enter>"));
        EXPECT_TEXT(run, 10, 39, "NOTE for your information:");
        EXPECT_TEXT(run, 13, 39, c.line);
        EXPECT_TEXT(run, 14, 39, "community property state.");

        // A key clears it for the first note page.
        ModuleRun next(Edition1992(), drives.Map());
        ASSERT_FALSE(next.Run(kWill + "y <Enter> x"));
        EXPECT_TEXT(next, 9, 32, "You  will next  be  asked to  enter the net");
        EXPECT_TEXT(next, 13, 32, "First, assuming no trust is used, & all the");
    }
}

TEST(EstatePlanner, ALongStateNameIsShortenedNeverTheVerdict) {
    // The line runs from column 39 to the edge of the dialog area, column
    // 74: the name gives way so that "is", "not" and "a" stay on it.
    struct Case {
        const char* name;
        const char* code;
        const char* line;
    };
    // The line has 36 cells. With " is a " a name keeps at most 31 characters, and with " is not
    // a" at most 27; the trailing blank of the verdict is dropped before the name is cut. For
    // example, the 32-character "State of Texas and the Lone Star" keeps its first 31 characters
    // and is followed by " is a".
    const Case cases[] = {
        {"The Golden State of California", "CA", "The Golden State of California is a "},
        {"The Great Lone Star State Texas", "TX", "The Great Lone Star State Texas is a"},
        {"State of Texas and the Lone Star", "TX", "State of Texas and the Lone Sta is a"},
        {"Commonwealth of the State of Louisiana Pelicans", "LA",
         "Commonwealth of the State of Lo is a"},
        {"Commonwealth of Kentucky State", "KY", "Commonwealth of Kentucky St is not a"},
        {"State of New York and Long Island", "NY", "State of New York and Long is not a "},
        {"Commonwealth of Pennsylvania the Keystone State", "PA",
         "Commonwealth of Pennsylvani is not a"},
        {"State of Rhode Island and Providence Plantations", "RI",
         "State of Rhode Island and P is not a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDrives drives;
        drives.Write("drive_c/VOK/CFIG.VOK",
                     std::string("Y,") + c.name + "," + c.code + ",C:\\VOK\\,x,N\r\n");
        ModuleRun run(Edition1992(), drives.Map());
        ASSERT_FALSE(run.Run(kWill + "y <Enter>"));
        EXPECT_TEXT(run, 13, 39, c.line);
        // Column 75 must still hold the dialog's right border, so the line never overwrites it.
        EXPECT_TEXT(run, 13, 75, "\xB3");
        // The second line of the note, padded so the cells after it are checked as blank.
        EXPECT_TEXT(run, 14, 39, "community property state.  ");
    }
}

TEST(EstatePlanner, NoNoteWithoutAConfigurationNorAfterNo) {
    ModuleRun run;
    // With no configuration file, yes goes straight to the first note page.
    ASSERT_FALSE(run.Run(kWill + "y <Enter>"));
    EXPECT_TEXT(run, 9, 32, "You  will next  be  asked to  enter the net");

    TempDrives drives;
    drives.Write("drive_c/VOK/CFIG.VOK", "Y,TEXAS,TX,C:\\VOK\\,x,N\r\n");
    ModuleRun single(Edition1992(), drives.Map());
    // With a configuration, no skips the note and goes to the single estate.
    ASSERT_FALSE(single.Run(kWill + "n <Enter>"));
    ExpectAmountPrompt(single, "Amount of the taxable estate", " 0");
}

TEST(EstatePlanner, NoNoteForAConfigurationWithoutAStateCode) {
    // Texas named without its code: whether it is a community property state
    // is unknown, so nothing is said of it (not "TEXAS is not a").
    TempDrives drives;
    // The name is given, but the code field between the commas is empty.
    drives.Write("drive_c/VOK/CFIG.VOK", "Y,TEXAS,,C:\\VOK\\,x,N\r\n");
    ModuleRun run(Edition1992(), drives.Map());
    ASSERT_FALSE(run.Run(kWill + "y <Enter>"));
    EXPECT_TEXT(run, 9, 32, "You  will next  be  asked to  enter the net");
    EXPECT_TEXT(run, 13, 32, "First, assuming no trust is used, & all the");
}

TEST(EstatePlanner, TheTwoNotePagesInBothEditions) {
    for (const Edition* edition : {&Edition1992(), &Edition1991()}) {
        SCOPED_TRACE(edition->tax_year);
        ModuleRun first(*edition);
        ASSERT_FALSE(first.Run(kWill + "y <Enter>"));
        // The page fills rows 8 to 19 from column 32. Its first row is blank and its last row is
        // the key prompt.
        const char* const page1[] = {
            "",
            "You  will next  be  asked to  enter the net",
            "worth  of each  of the  two spouses,  as of",
            "1992.  The program will then compute estate",
            "tax on death of second to die in two ways--",
            "First, assuming no trust is used, & all the",
            "assets of Spouse 1 are left to Spouse 2, to",
            "avoid estate tax on the first death.  Then,",
            "as if up to $600,000  were put into a trust",
            "at death of Spouse 1,  thus escaping tax at",
            "Spouse 2's death.",
            "       < PRESS ANY KEY TO CONTINUE >",
        };
        for (int n = 1; n <= 12; ++n) {
            std::string expected = page1[n - 1];
            // Each line is padded to 43 cells, so the check also covers the rest of the row.
            expected.resize(43, ' ');
            EXPECT_TEXT(first, 7 + n, 32, expected);
        }
        EXPECT_COLOURS(first, 9, 32, Colour::kDialogText);

        ModuleRun second(*edition);
        // One key replaces the first page with the second.
        ASSERT_FALSE(second.Run(kWill + "y <Enter> x"));
        const char* const page2[] = {
            "",
            "Note that  the following  calculations  are",
            "equally* applicable if assets  are left  to",
            "children or others  at the death of the 1st",
            "spouse, rather than to a `bypass' trust, so",
            "long as not left to the surviving spouse.",
            "",
            "(*But the  trust scenario  assumes that all",
            "the income  from the trust will be spent by",
            "the surviving spouse,  which may not be the",
            "case.)",
            "       < PRESS ANY KEY TO CONTINUE >",
        };
        for (int n = 1; n <= 12; ++n) {
            std::string expected = page2[n - 1];
            expected.resize(43, ' ');
            EXPECT_TEXT(second, 7 + n, 32, expected);
        }
    }
}

TEST(EstatePlanner, AsksEachSpousesNetWorthAtTheBaseYear) {
    struct Case {
        const Edition* edition;
        const char* year;
    };
    for (const Case& c : {Case{&Edition1992(), "1992"}, Case{&Edition1991(), "1991"}}) {
        SCOPED_TRACE(c.year);
        ModuleRun first(*c.edition);
        ASSERT_FALSE(first.Run(kBoth));
        ExpectAmountPrompt(first, "Value of estate of Spouse #1", " 0");
        EXPECT_TEXT(first, 15, 39, "(Net worth of the estate of");
        // The year in the explanation follows the edition: 1992 or 1991.
        EXPECT_TEXT(first, 16, 39, std::string("Spouse # 1 as of year ") + c.year + ")");
        // The third explanation row is left blank.
        EXPECT_TEXT(first, 17, 39, Repeat(' ', 36));
        // The field takes seven characters.
        EXPECT_TEXT(first, 13, 49, "\x10       ");
        // Before any entry, item 177 already holds 6, the growth rate the rate prompt later offers
        // as its current value.
        EXPECT_EQ(first.module().store.Item(177), 6);

        ModuleRun second(*c.edition);
        // Eight digits go into a seven-character field. The eighth is dropped, and 1,234,567 is
        // stored in item 175.
        ASSERT_FALSE(second.Run(kBoth + "12345678 <Enter>"));
        EXPECT_EQ(second.module().store.Item(175), 1234567);
        ExpectAmountPrompt(second, "Value of estate of Spouse #2", " 0");
        EXPECT_TEXT(second, 16, 39, std::string("Spouse # 2 as of year ") + c.year + ")");
    }
}

TEST(EstatePlanner, YearsOfDeathFromTheBaseYearThrough2015) {
    ModuleRun first;
    // After both net worths the first year of death is asked. Its range runs from the base year to
    // 2015.
    ASSERT_FALSE(first.Run(kBoth + "1000000 <Enter> 500000 <Enter>"));
    EXPECT_TEXT(first, 11, 39, "Year of death (make a guess)");
    EXPECT_TEXT(first, 12, 40, "in which first spouse will");
    EXPECT_TEXT(first, 13, 40, "die -- 1992 through 2015");
    EXPECT_TEXT(first, 15, 50, "\x10        ");

    ModuleRun earlier(Edition1991());
    // In the 1991 edition 1991 is accepted. The second death is then asked from the year of the
    // first onward.
    ASSERT_FALSE(earlier.Run(kBoth + "1000000 <Enter> 500000 <Enter> 1991 <Enter>"));
    EXPECT_TEXT(earlier, 12, 40, "in which second spouse will");
    EXPECT_TEXT(earlier, 13, 40, "die -- 1991 through 2015");
    // No refusal beep: 1991 is inside that edition's range.
    EXPECT_TRUE(WithoutDispatchBeeps(earlier.Beeps()).empty());

    ModuleRun limits;
    // The 1992 edition refuses 1991 and 2016, and the order of the four beeps shows that the <Esc>
    // is refused as too early as well. 2015 is then taken for the first death, so 2014 for the
    // second is too early and 2015 is accepted.
    ASSERT_FALSE(limits.Run(kBoth + "1000000 <Enter> 500000 <Enter> "
                                    "1991 <Enter> 2016 <Enter> <Esc> 2015 <Enter> "
                                    "2014 <Enter> 2015 <Enter>"));
    EXPECT_EQ(WithoutDispatchBeeps(limits.Beeps()),
              (Beeps{BeepEvent(Beep::kYearTooEarly), BeepEvent(Beep::kYearTooLate),
                     BeepEvent(Beep::kYearTooEarly), BeepEvent(Beep::kYearTooEarly)}));
    // With both years taken, the growth rate is asked, offering 6.
    ExpectAmountPrompt(limits, "Growth rate in estate assets", " 6");

    // After a refusal the question stays, with the earliest year allowed.
    ModuleRun refused;
    // The second death may not come before the first, so 1999 after 2000 is refused.
    ASSERT_FALSE(refused.Run(kBoth + "1000000 <Enter> 500000 <Enter> 2000 <Enter> 1999 <Enter>"));
    EXPECT_TEXT(refused, 12, 40, "in which second spouse will");
    EXPECT_TEXT(refused, 13, 40, "die -- 2000 through 2015");
}

TEST(EstatePlanner, GrowthRateUpTo15) {
    // The keys up to the rate prompt, with deaths in 1995 and 2000.
    const std::string to_rate = kBoth + "1000000 <Enter> 500000 <Enter> 1995 <Enter> 2000 <Enter>";
    ModuleRun prompt;
    ASSERT_FALSE(prompt.Run(to_rate));
    ExpectAmountPrompt(prompt, "Growth rate in estate assets", " 6");
    EXPECT_TEXT(prompt, 15, 39, "(Annual rate at which assets of");
    EXPECT_TEXT(prompt, 16, 39, "the estates are expected to grow,");
    EXPECT_TEXT(prompt, 17, 39, "not to exceed 15%)");
    EXPECT_TEXT(prompt, 19, 40, "(Positive OR negative value O.K.)");
    // A three-character field.
    EXPECT_TEXT(prompt, 13, 49, "\x10   ");

    ModuleRun too_high;
    // 16 is above the 15% limit.
    ASSERT_FALSE(too_high.Run(to_rate + "16 <Enter>"));
    EXPECT_EQ(WithoutDispatchBeeps(too_high.Beeps()), Beeps{BeepEvent(Beep::kGrowthRateRefused)});
    // The refused entry stays in the field as its current value.
    ExpectAmountPrompt(too_high, "Growth rate in estate assets", " 16");

    ModuleRun highest;
    // 15 is the largest rate taken, and the first scenario page follows.
    ASSERT_FALSE(highest.Run(to_rate + "16 <Enter> 15 <Enter>"));
    EXPECT_TEXT(highest, 2, 18, " FIRST SCENARIO --- NO BYPASS TRUST CREATED ");
    // Row 12 from column 56 holds the survivor's taxable estate at the second death.
    EXPECT_TEXT(highest, 12, 56, "$4,588,532 ");

    // Below -99 only after a refused entry has widened the field: the factor
    // would turn negative, so the rate is refused like one above 15.
    ModuleRun too_low;
    // 9E9 fills the three-character field but is too large, so it is refused with the
    // positive-amount beep. The widened field then takes -1000.
    ASSERT_FALSE(too_low.Run(to_rate + "9E9 <Enter> -1000 <Enter>"));
    EXPECT_EQ(WithoutDispatchBeeps(too_low.Beeps()),
              (Beeps{BeepEvent(Beep::kPositiveRefused), BeepEvent(Beep::kGrowthRateRefused)}));
    ExpectAmountPrompt(too_low, "Growth rate in estate assets", "-1000");
}

TEST(EstatePlanner, FirstScenarioPage) {
    ModuleRun run;
    ASSERT_FALSE(run.Run(kSample));
    // A blue screen with a bright title on black.
    for (const auto& [row, column] : {std::pair{1, 1}, {19, 40}, {25, 1}, {25, 80}, {2, 17}}) {
        EXPECT_COLOURS(run, row, column, Colour::kNoTrustScreen);
    }
    EXPECT_TEXT(run, 2, 18, " FIRST SCENARIO --- NO BYPASS TRUST CREATED ");
    // The 44-character title runs from column 18 to column 61, so column 62 is back in the screen
    // colour.
    EXPECT_COLOURS(run, 2, 18, Colour::kNoTrustTitle);
    EXPECT_COLOURS(run, 2, 61, Colour::kNoTrustTitle);
    EXPECT_COLOURS(run, 2, 62, Colour::kNoTrustScreen);

    // Two double boxes, each divided under its heading.
    for (const int left : {5, 45}) {
        SCOPED_TRACE(left);
        EXPECT_TEXT(run, 4, left, "\xC9" + Repeat('\xCD', 28) + "\xBB");
        EXPECT_TEXT(run, 6, left, "\xCC" + Repeat('\xCD', 28) + "\xB9");
        EXPECT_TEXT(run, 11, left, "\xBA" + Repeat(' ', 28) + "\xBA");
        EXPECT_TEXT(run, 18, left, "\xC8" + Repeat('\xCD', 28) + "\xBC");
        EXPECT_COLOURS(run, 4, left, Colour::kNoTrustBoxes);
        EXPECT_COLOURS(run, 11, left + 10, Colour::kNoTrustBoxes);
        // left + 29 is the bottom right corner.
        EXPECT_COLOURS(run, 18, left + 29, Colour::kNoTrustBoxes);
    }
    EXPECT_TEXT(run, 5, 6, "    FIRST SPOUSE'S DEATH:   ");
    EXPECT_TEXT(run, 7, 7, "No tax is paid on estate");
    // 1995 is the first death from the sample keys.
    EXPECT_TEXT(run, 8, 7, "of first to die in 1995 ");
    EXPECT_TEXT(run, 9, 7, "since unlimited marital");
    EXPECT_TEXT(run, 10, 7, "deduction eliminates tax.");
    EXPECT_TEXT(run, 12, 7, "Survivor (Spouse #2) has");
    EXPECT_TEXT(run, 13, 7, "assets, after first death,");
    // 1,786,524 is the couple's 1,500,000 grown three years at 6%.
    EXPECT_TEXT(run, 14, 7, "of:  $1,786,524. ");
    EXPECT_TEXT(run, 16, 6, Repeat(' ', 28));
    EXPECT_TEXT(run, 17, 6, Repeat(' ', 28));

    EXPECT_TEXT(run, 5, 46, "    SECOND SPOUSE'S DEATH:  ");
    EXPECT_TEXT(run, 7, 47, "Assets of $1,786,524 that ");
    EXPECT_TEXT(run, 8, 47, "second spouse had in 1995 ");
    // The line fills the box up to its right side in column 74, so the border character is part of
    // the expected text.
    EXPECT_TEXT(run, 9, 47, "have grown by death in 2000\xBA");
    EXPECT_TEXT(run, 10, 47, "to a taxable estate of:");
    // The survivor's 1,786,524 grown five more years, from 1995 to 2000, centred in the box.
    EXPECT_TEXT(run, 12, 46, Repeat(' ', 10) + "$2,390,772" + Repeat(' ', 8));
    EXPECT_TEXT(run, 14, 47, "The estate tax on second");
    EXPECT_TEXT(run, 15, 47, "spouse's death is:");
    // The tax on 2,390,772 for a death after 1992.
    EXPECT_TEXT(run, 17, 46, Repeat(' ', 10) + "$779,478" + Repeat(' ', 10));

    // The bottom box, rows 20-24, with its three lines.
    EXPECT_TEXT(run, 20, 8, "\xD6" + Repeat('\xC4', 62) + "\xB7");
    EXPECT_TEXT(run, 21, 8,
                BottomRow("PRESS ANY KEY TO SEE WHAT WOULD HAPPEN IF A `CREDIT SHELTER'"));
    EXPECT_TEXT(run, 22, 8, BottomRow("TRUST OF UP TO $600,000 HAD BEEN SET UP AT DEATH OF FIRST"));
    EXPECT_TEXT(run, 23, 8,
                BottomRow("SPOUSE, PAYING INCOME (NO PRINCIPAL) TO SURVIVOR FOR LIFE."));
    EXPECT_TEXT(run, 24, 8, "\xD3" + Repeat('\xC4', 62) + "\xBD");
    // On this page row 25 is blank across all 80 columns.
    EXPECT_TEXT(run, 25, 1, Repeat(' ', 80));
    for (const auto& [row, column] : {std::pair{20, 8}, {22, 40}, {24, 71}, {21, 10}}) {
        EXPECT_COLOURS(run, row, column, Colour::kNoTrustBottom);
    }
    // Column 72 is outside the bottom box and back in the screen colour.
    EXPECT_COLOURS(run, 22, 72, Colour::kNoTrustScreen);
}

TEST(EstatePlanner, SecondScenarioPageWithTheBottomLineAndTheSavings) {
    ModuleRun run;
    // One key leaves the first scenario page for the second.
    ASSERT_FALSE(run.Run(kSample + " x"));
    for (const auto& [row, column] : {std::pair{1, 1}, {19, 40}, {25, 72}, {25, 80}, {2, 11}}) {
        EXPECT_COLOURS(run, row, column, Colour::kTrustScreen);
    }
    // This 56-character title runs from column 12 to column 67.
    EXPECT_TEXT(run, 2, 12, " SECOND SCENARIO --- BYPASS TRUST SET UP AT FIRST DEATH ");
    EXPECT_COLOURS(run, 2, 12, Colour::kTrustTitle);
    EXPECT_COLOURS(run, 2, 67, Colour::kTrustTitle);
    for (const int left : {5, 45}) {
        EXPECT_TEXT(run, 4, left, "\xC9" + Repeat('\xCD', 28) + "\xBB");
        EXPECT_TEXT(run, 6, left, "\xCC" + Repeat('\xCD', 28) + "\xB9");
        EXPECT_COLOURS(run, 6, left, Colour::kTrustBoxes);
        EXPECT_COLOURS(run, 13, left + 20, Colour::kTrustBoxes);
    }
    EXPECT_TEXT(run, 14, 7, "of:  $1,786,524. ");
    EXPECT_TEXT(run, 16, 7, "(Less the amount placed in");
    // The trust takes 600,000 of the survivor's 1,786,524, which leaves 1,186,524 to grow.
    EXPECT_TEXT(run, 17, 7, "trust, of: $600,000.) ");
    EXPECT_TEXT(run, 7, 47, "Assets of $1,186,524 that ");
    EXPECT_TEXT(run, 8, 47, "second spouse had in 1995 ");
    EXPECT_TEXT(run, 9, 47, "have grown by death in 2000");
    // 1,186,524 grown from 1995 to 2000, with its tax of 402,526 below it.
    EXPECT_TEXT(run, 12, 56, "$1,587,836 ");
    EXPECT_TEXT(run, 17, 56, "$402,526 ");

    // The bottom box runs to the last row, four lines inside.
    EXPECT_TEXT(run, 20, 8, "\xD6" + Repeat('\xC4', 62) + "\xB7");
    // The text's own leading blank puts it one column further right than on the first page.
    EXPECT_TEXT(run, 21, 8, BottomRow(" BOTTOM LINE:  Estate tax under this scenario is $402,526"));
    EXPECT_TEXT(run, 22, 8, BottomRow(" as compared to $779,478 where no trust was utilized."));
    EXPECT_TEXT(run, 23, 8,
                BottomRow(" Simply setting up a trust under Spouse #1's will results in"));
    // The savings are 779,478 less 402,526.
    EXPECT_TEXT(run, 24, 8, BottomRow(" an estate tax savings of $376,952."));
    // The box's bottom edge takes row 25, so this page leaves no free last row.
    EXPECT_TEXT(run, 25, 8, "\xD3" + Repeat('\xC4', 62) + "\xBD");
    // Columns 72 to 80 of row 25, right of the box, stay blank.
    EXPECT_TEXT(run, 25, 72, Repeat(' ', 9));
    for (const auto& [row, column] : {std::pair{20, 8}, {23, 40}, {25, 71}, {24, 10}}) {
        EXPECT_COLOURS(run, row, column, Colour::kTrustBottom);
    }
}

TEST(EstatePlanner, NoSavingsLinesWhenTheTrustSavesNothing) {
    ModuleRun run;
    ASSERT_FALSE(
        run.Run(kBoth + "0 <Enter> 3000000 <Enter> 2000 <Enter> 2005 <Enter> 6 <Enter> x"));
    // Nothing goes into the trust when Spouse #1 has nothing.
    EXPECT_TEXT(run, 17, 7, "trust, of: $0.) ");
    EXPECT_TEXT(run, 21, 10, " BOTTOM LINE:  Estate tax under this scenario is $2,782,390 ");
    EXPECT_TEXT(run, 22, 10, " as compared to $2,782,390 where no trust was utilized. ");
    // Equal taxes leave both savings lines blank inside the box.
    EXPECT_TEXT(run, 23, 8, "\xBA" + Repeat(' ', 62) + "\xBA");
    EXPECT_TEXT(run, 24, 8, "\xBA" + Repeat(' ', 62) + "\xBA");
}

TEST(EstatePlanner, GrownOrDecreasedAndNoGrowthInTheBaseYear) {
    struct Case {
        const char* keys;
        const char* line9;
        const char* taxable;  // the first page's taxable estate
    };
    // At -10% the wording turns to "decrease": 3,500,000 shrinks to 2,835,000 by 1994 and to
    // 2,296,350 by 1996. At 0% the wording stays "have grown", and deaths in the base year leave
    // 1,500,000 unchanged.
    const Case cases[] = {
        {"2000000 <Enter> 1500000 <Enter> 1994 <Enter> 1996 <Enter> -10 <Enter>",
         "decrease by death in 1996 ", "$2,296,350 "},
        {"2000000 <Enter> 1500000 <Enter> 1994 <Enter> 1996 <Enter> 0 <Enter>",
         "have grown by death in 1996", "$3,500,000 "},
        {"1000000 <Enter> 500000 <Enter> 1992 <Enter> 1992 <Enter> 6 <Enter>",
         "have grown by death in 1992", "$1,500,000 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ModuleRun run;
        ASSERT_FALSE(run.Run(kBoth + c.keys));
        EXPECT_TEXT(run, 9, 47, c.line9);
        EXPECT_TEXT(run, 12, 56, c.taxable);
    }
}

TEST(EstatePlanner, EndsWithTheWholeScreenRedrawnAndTheFiguresKept) {
    ModuleRun run;
    // The keys go past both scenario pages.
    ASSERT_FALSE(run.Run(kSample + " x x"));
    EXPECT_TEXT(run, 3, 11, "TAXES SUBMENU:  (Calculation of 1992 Individual & Corporate");
    ExpectBarOnWill(run);
    // The dialog title, 19 cells wide, is gone.
    EXPECT_TEXT(run, 7, 44, Repeat(' ', 19));
    EXPECT_TEXT(run, 25, 1, "  F1-HELP ");
    // The figures are kept: item 178 is the survivor's assets after the first death, and items 179
    // and 180 are the second death's estate without and with the trust.
    EXPECT_EQ(run.module().store.Item(178), 1786524);
    EXPECT_EQ(run.module().store.Item(179), 2390772);
    EXPECT_EQ(run.module().store.Item(180), 1587836);
    EXPECT_EQ(run.module().list.Line(25), "");
}

TEST(EstatePlanner, LaterRunsGoStraightToTheSpousesWithTheEarlierValues) {
    ModuleRun first;
    // After a two-spouse plan, WILL skips the mode question and the note pages and offers the
    // earlier Spouse #1 value.
    ASSERT_FALSE(first.Run(kSample + " x x " + kWill));
    ExpectAmountPrompt(first, "Value of estate of Spouse #1", " 1000000");

    ModuleRun rate;
    // A plan at 15%, then a second pass that changes Spouse #1 to 2,000,000.
    ASSERT_FALSE(rate.Run(kBoth +
                          "1000000 <Enter> 500000 <Enter> 1995 <Enter> 2000 <Enter> 15 <Enter> "
                          "x x " +
                          kWill + "2000000 <Enter>"));
    // Spouse #2 keeps 500,000 from the first pass.
    ExpectAmountPrompt(rate, "Value of estate of Spouse #2", " 500000");
    ModuleRun later;
    // Years 1992 and 1993 are then taken without a beep, because the earlier deaths in 1995 and
    // 2000 do not narrow the range.
    ASSERT_FALSE(later.Run(kBoth +
                           "1000000 <Enter> 500000 <Enter> 1995 <Enter> 2000 <Enter> 15 <Enter> "
                           "x x " +
                           kWill + "2000000 <Enter> 700000 <Enter> 1992 <Enter> 1993 <Enter>"));
    // The rate prompt offers the 15 of the first pass.
    ExpectAmountPrompt(later, "Growth rate in estate assets", " 15");
    EXPECT_TRUE(WithoutDispatchBeeps(later.Beeps()).empty());
}

TEST(EstatePlanner, TheEarlierEditionGrowsFrom1991) {
    ModuleRun run(Edition1991());
    ASSERT_FALSE(run.Run(kSample + " x"));
    // From the 1991 base the estates grow four years to 1995, so 1,500,000 becomes 1,893,715.
    EXPECT_TEXT(run, 14, 7, "of:  $1,893,715. ");
    EXPECT_TEXT(run, 7, 47, "Assets of $1,293,715 that ");
    EXPECT_TEXT(run, 12, 56, "$1,731,282 ");
    EXPECT_TEXT(run, 21, 10, " BOTTOM LINE:  Estate tax under this scenario is $467,077 ");
    EXPECT_TEXT(run, 22, 10, " as compared to $850,109 where no trust was utilized. ");
    // The savings are 850,109 less 467,077.
    EXPECT_TEXT(run, 24, 10, " an estate tax savings of $383,032. ");
}

TEST(EstatePlanner, EstatesThatOutgrowAnAmountAreRefused) {
    // Grown at 15% to 2015 the estates no longer fit: the rate is asked again.
    const std::string big = kBoth + "2E9 <Enter> 1E8 <Enter> 1992 <Enter> 2015 <Enter>";
    ModuleRun refused;
    ASSERT_FALSE(refused.Run(big + "15 <Enter>"));
    EXPECT_EQ(WithoutDispatchBeeps(refused.Beeps()), Beeps{BeepEvent(Beep::kGrowthRateRefused)});
    ExpectAmountPrompt(refused, "Growth rate in estate assets", " 15");

    ModuleRun fits;
    ASSERT_FALSE(fits.Run(big + "15 <Enter> 0 <Enter>"));
    // At 0% the 2,100,000,000 fits, and the tax on a death in 2015 is exactly half of it.
    EXPECT_TEXT(fits, 12, 56, "$2,100,000,000");
    EXPECT_TEXT(fits, 17, 56, "$1,050,000,000");

    // Two estates that do not fit one amount even without growth: the second
    // is asked again.
    ModuleRun sum;
    // Together the two estates make 4,000,000,000, more than one amount holds.
    ASSERT_FALSE(sum.Run(kBoth + "2E9 <Enter> 2E9 <Enter>"));
    EXPECT_EQ(WithoutDispatchBeeps(sum.Beeps()), Beeps{BeepEvent(Beep::kAmountOutOfRange)});
    // The refused second value stays as the current value.
    ExpectAmountPrompt(sum, "Value of estate of Spouse #2", " 2000000000");
}

TEST(EstatePlanner, NumbersNoAmountHoldsAreAskedAgain) {
    // Far too large either way: the net worth prompt beeps and asks again,
    // and the value entered before stays.
    for (const char* typed : {"9E99", "-3E9", "-9E99", "3E9"}) {
        SCOPED_TRACE(typed);
        ModuleRun run;
        // Each out-of-range number gives exactly one beep and leaves the old value on the prompt.
        ASSERT_FALSE(run.Run(kBoth + typed + " <Enter>"));
        ASSERT_EQ(WithoutDispatchBeeps(run.Beeps()).size(), 1u);
        ExpectAmountPrompt(run, "Value of estate of Spouse #1", " 0");
    }
    // The growth rate field holds three characters: "9E9" is the largest.
    ModuleRun rate;
    ASSERT_FALSE(rate.Run(kBoth + "1000000 <Enter> 500000 <Enter> 1995 <Enter> 2000 <Enter> " +
                          "9E9 <Enter>"));
    ASSERT_EQ(WithoutDispatchBeeps(rate.Beeps()).size(), 1u);
    ExpectAmountPrompt(rate, "Growth rate in estate assets", " 6");
    // The year of death: far too large is too late, far too small too early.
    ModuleRun years;
    // A huge year counts as too late and a huge negative one as too early. The first death is
    // still being asked.
    ASSERT_FALSE(years.Run(kBoth + "1000000 <Enter> 500000 <Enter> 9E99 <Enter> -3E9 <Enter>"));
    EXPECT_EQ(WithoutDispatchBeeps(years.Beeps()),
              (Beeps{BeepEvent(Beep::kYearTooLate), BeepEvent(Beep::kYearTooEarly)}));
    EXPECT_TEXT(years, 12, 40, "in which first spouse will");
}

}  // namespace
}  // namespace taxplan
