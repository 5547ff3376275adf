// The help texts of the built-in text table: the six pages that F1 shows
// and the general help text of the HELP command.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "editions/edition.h"
#include "text/text_table.h"

namespace taxplan {
namespace {

const std::string& Entry(std::size_t number) {
    return TextTable().at(number);
}

// The ten lines F1 shows: the entries from the page's first entry on.
std::vector<std::string> Page(std::size_t first) {
    TextReader reader(first);
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i) lines.push_back(reader.Next());
    return lines;
}

const std::string kPageUnderline = std::string(15, ' ') + std::string(13, '\xC4');

struct PageCase {
    const char* command;
    std::size_t first;
    // One letter a line: E empty, T title, U underline, x text.
    const char* shape;
};

TEST(HelpPages, EachPageHasItsTitleAndShapeFromItsFirstEntry) {
    const PageCase cases[] = {
        {"ENTR", 126, "ETUExxxxxE"}, {"ITAX", 136, "ETUExxxxxE"}, {"CTAX", 145, "EETUExxxEE"},
        {"WILL", 154, "ETUxxxxxxx"}, {"HELP", 164, "ETUxxxxxEE"}, {"MAIN", 173, "ETUExxxxxE"},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.command);
        const std::vector<std::string> lines = Page(c.first);
        const std::string title = std::string("              `") + c.command + "' COMMAND";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
            switch (c.shape[i]) {
                case 'E':
                    EXPECT_EQ(lines[i], "");
                    break;
                case 'T':
                    EXPECT_EQ(lines[i], title);
                    break;
                case 'U':
                    EXPECT_EQ(lines[i], kPageUnderline);
                    break;
                default:
                    EXPECT_FALSE(lines[i].empty());
                    EXPECT_NE(lines[i].front(), ' ');
                    break;
            }
        }
    }
}

TEST(HelpPages, TwoUnusedEntriesComeFirstAndEveryLineFitsTheWindow) {
    EXPECT_EQ(Entry(124), "");
    EXPECT_EQ(Entry(125), "");
    for (std::size_t n = 124; n <= 182; ++n) {
        EXPECT_LE(Entry(n).size(), 43u) << "entry " << n << ": " << Entry(n);
    }
    // The MAIN page ends with the last entry before the estate notes.
    EXPECT_EQ(Entry(182), "");
}

TEST(HelpPages, ItaxPageNamesTheYearOfTheSharedTexts) {
    // The table is the same in both editions, and like the catalogue it
    // names 1992 in the 1991 edition as well.
    std::string text;
    for (std::size_t n = 140; n <= 144; ++n) text += Entry(n) + " ";
    EXPECT_NE(text.find("1992 tax liability"), std::string::npos) << text;
}

TEST(GeneralHelp, TitleUnderlineAndEndEntry) {
    EXPECT_EQ(Entry(207), "");
    EXPECT_EQ(Entry(208), "");
    EXPECT_EQ(Entry(209), "             HELP FILE -- USE OF TAX CALCULATION COMMANDS");
    EXPECT_EQ(Entry(210), std::string(13, ' ') + std::string(44, '\xC4'));
    EXPECT_EQ(Entry(371), "                            |@END");
    EXPECT_EQ(TextTable().size(), 372u);
}

TEST(GeneralHelp, ParagraphsOpenAtTheirEntries) {
    const struct {
        std::size_t entry;
        const char* opening;
    } cases[] = {
        {212, "CAUTION:"},
        {239, "NOTE FOR 1991-1992:"},
        {257, "POINTERS ON USE OF THE INCOME TAX CALCULATION COMMANDS:"},
        {311, "    . ALTERNATIVE MINIMUM TAX CALCULATIONS."},
        {331, "    . `NET INVESTMENT INCOME (OTHER)' item."},
        {342, "CORPORATE TAX CALCULATIONS."},
        {353, "ESTATE TAX CALCULATIONS."},
        {363, "FINAL NOTE:"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Entry(c.entry).rfind(c.opening, 0), 0u)
            << "entry " << c.entry << ": " << Entry(c.entry);
    }
    EXPECT_EQ(Entry(257), "POINTERS ON USE OF THE INCOME TAX CALCULATION COMMANDS:");
    EXPECT_FALSE(Entry(258).empty());
    // The charitable contributions example sits between the caution and the note.
    EXPECT_NE(Entry(228).find("charitable contributions"), std::string::npos) << Entry(228);
}

TEST(GeneralHelp, EmptyEntriesSeparateExactlyTheParagraphsAndPoints) {
    const std::set<std::size_t> expected = {207, 208, 211, 227, 238, 256, 259, 266, 273,
                                            281, 291, 302, 310, 330, 341, 352, 362};
    std::set<std::size_t> empty;
    for (std::size_t n = 207; n <= 370; ++n) {
        if (Entry(n).empty()) empty.insert(n);
    }
    EXPECT_EQ(empty, expected);
}

TEST(GeneralHelp, EightPointsOpenWithAFullStopAndContinueSixBlanksIn) {
    const struct {
        std::size_t first;
        std::size_t last;
    } points[] = {{260, 265}, {267, 272}, {274, 280}, {282, 290},
                  {292, 301}, {303, 309}, {311, 329}, {331, 340}};
    for (const auto& point : points) {
        for (std::size_t n = point.first; n <= point.last; ++n) {
            const std::string& line = Entry(n);
            const std::string indent = n == point.first ? "    . " : "      ";
            ASSERT_GT(line.size(), 6u) << "entry " << n;
            EXPECT_EQ(line.substr(0, 6), indent) << "entry " << n << ": " << line;
            EXPECT_NE(line[6], ' ') << "entry " << n << ": " << line;
        }
    }
}

TEST(GeneralHelp, EveryLineFitsTheViewerAndOnlyTheEndEntryEndsIt) {
    for (std::size_t n = 207; n <= 370; ++n) {
        EXPECT_LE(Entry(n).size(), 71u) << "entry " << n << ": " << Entry(n);
        // The help builder stops at the first entry holding the end word.
        EXPECT_EQ(Entry(n).find("@END"), std::string::npos) << "entry " << n;
    }
}

// Entries `first` to `last` as one text without the point mark, every run
// of blanks, line ends included, as one blank.
std::string Joined(std::size_t first, std::size_t last) {
    std::string text;
    for (std::size_t n = first; n <= last; ++n) {
        std::string line = Entry(n);
        if (line.starts_with("    . ")) line.erase(0, 6);
        for (const char ch : " " + line) {
            if (ch != ' ' || (!text.empty() && text.back() != ' ')) text.push_back(ch);
        }
    }
    return text;
}

TEST(GeneralHelp, SelfEmployedHealthInsurancePointHoldsOnEveryPath) {
    // F3 asks for a missing total; left at 0 the whole amount stands, while
    // ITAX asks nothing and allows nothing.
    EXPECT_EQ(Joined(303, 309),
              "The health insurance deduction of the self-employed is never more than the "
              "self-employment income less any Keogh or SEP deduction. Once a `Medical "
              "Insurance (Total)' is entered, it is also limited to 25% of that total. While "
              "none is entered, <F3> in the `ENTR' list asks for it, and an answer of 0 (or "
              "Esc) allows the whole amount; the `ITAX' command asks nothing and allows none. "
              "The part allowed is taken off the medical expenses.");
}

TEST(GeneralHelp, LimitsAreStatedForEveryPath) {
    const struct {
        std::size_t first;
        std::size_t last;
        const char* sentence;
    } cases[] = {
        // A negative adjusted gross income allows no contribution at all.
        {228, 237,
         "the deduction is the amount entered, but not more than 50% of adjusted gross "
         "income, and nothing when that income is zero or less."},
        // On a tie with the standard deduction the phase-out stays in the minimum tax.
        {311, 329,
         "the overall limit on itemized deductions is undone unless they just equal the "
         "standard deduction."},
        // The two-spouse planner grows what is entered before it taxes it.
        {353, 361, "Amounts are taxed as entered, or for two spouses as grown at the rate given:"},
    };
    for (const auto& c : cases) {
        const std::string text = Joined(c.first, c.last);
        EXPECT_NE(text.find(c.sentence), std::string::npos) << text;
    }
}

TEST(GeneralHelp, SelfEmploymentNoteIsTrueForBothEditions) {
    // One text serves both programs, so the note gives each year's wage bases.
    std::string note;
    for (std::size_t n = 239; n <= 255; ++n) note += Entry(n) + " ";
    const struct {
        const Edition& edition;
        std::int32_t oasdi_base;
        std::int32_t medicare_base;
        const char* oasdi_text;
        const char* medicare_text;
    } cases[] = {
        {Edition1992(), 55'500, 130'200, "$55,500 for 1992", "$130,200 for 1992"},
        {Edition1991(), 53'400, 125'000, "$53,400 for 1991", "$125,000 for 1991"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition.tax_year);
        EXPECT_EQ(c.edition.parameters.OasdiWageBase, c.oasdi_base);
        EXPECT_EQ(c.edition.parameters.MedicareWageBase, c.medicare_base);
        EXPECT_NE(note.find(c.oasdi_text), std::string::npos) << note;
        EXPECT_NE(note.find(c.medicare_text), std::string::npos) << note;
    }
}

}  // namespace
}  // namespace taxplan
