// Reading the fields of the suite's configuration file.
#include "module/config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taxplan {
namespace {

// Feeds configuration text to ParseConfigFields and compares the fields it returns, and its
// complete flag, with the expected values. Each table case is one ParseCase, run by a
// parameterized test and named after the case. The cases cover these rules: commas and line ends
// separate fields; quotes keep commas and line ends inside a field; leading blanks are skipped;
// trailing blanks are kept; tabs are dropped; reading stops at six fields or at the end-of-file
// mark. complete is true only when six fields were read. A second test passes false as the second
// argument, for text that is the cut start of a longer file.
struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::string> fields;
    bool complete;
};

// Lets googletest name a failing case by its name field instead of dumping the structure's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfigParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ConfigParse, YieldsTheFieldsAsTheFileHoldsThem) {
    const ParseCase& c = GetParam();
    const ConfigFields read = ParseConfigFields(c.text);
    EXPECT_EQ(read.fields, c.fields);
    EXPECT_EQ(read.complete, c.complete);
}

// A single byte that the cases below show ending the file wherever it appears.
const std::string kEof(1, '\x1A');

// The name generator uses each case's name, so names must be unique and valid test identifiers.
// Some cases are easy to misread: in "\n\r" each byte ends a line, so an empty field appears and
// "Y" becomes the seventh field, which is never read. An end-of-file mark after the sixth field
// leaves the rest unread. An empty file gives no fields and is not complete.
INSTANTIATE_TEST_SUITE_P(
    Fields, ConfigParse,
    ::testing::Values(
        ParseCase{"CommaSeparated",
                  "Y,Ohio,OH,C:\\VOK\\,x,Y",
                  {"Y", "Ohio", "OH", "C:\\VOK\\", "x", "Y"},
                  true},
        ParseCase{"QuotedFieldHoldsCommas",
                  "N,\"Washington, D.C.\",DC,C:\\VOK\\,x,N",
                  {"N", "Washington, D.C.", "DC", "C:\\VOK\\", "x", "N"},
                  true},
        ParseCase{"QuotedFieldHoldsCarriageReturn",
                  "N,\"two\rlines\",DC,C:\\VOK\\,x,N",
                  {"N", "two\rlines", "DC", "C:\\VOK\\", "x", "N"},
                  true},
        ParseCase{"LeadingBlanksSkippedTrailingBlanksKept",
                  "  N,   New York  ,NY ,d, x ,Y ",
                  {"N", "New York  ", "NY ", "d", "x ", "Y "},
                  true},
        ParseCase{"BlanksBeforeQuoteSkipped",
                  "N,   \"Ohio\",OH,d,x,Y",
                  {"N", "Ohio", "OH", "d", "x", "Y"},
                  true},
        ParseCase{"TabsDroppedInsideUnquotedField",
                  "N,Ne\tw York,NY,d,x,\tY\r\n",
                  {"N", "New York", "NY", "d", "x", "Y"},
                  true},
        ParseCase{"CarriageReturnEndsField",
                  "N\rOhio\rOH\rC:\\VOK\\\rx\rY\r",
                  {"N", "Ohio", "OH", "C:\\VOK\\", "x", "Y"},
                  true},
        ParseCase{"CrLfEndsFieldAndQuotedFieldFollows",
                  "N\r\n\"Ohio, US\"\r\nOH\r\nC:\\VOK\\\r\nx\r\nY\r\n",
                  {"N", "Ohio, US", "OH", "C:\\VOK\\", "x", "Y"},
                  true},
        ParseCase{"LineFeedEndsField",
                  "Y\nOhio\nOH\nC:\\VOK\\\nx\nY\n",
                  {"Y", "Ohio", "OH", "C:\\VOK\\", "x", "Y"},
                  true},
        ParseCase{"LineFeedAndCommasTogether",
                  "N,Ohio\nOH,d\nx,Y\n",
                  {"N", "Ohio", "OH", "d", "x", "Y"},
                  true},
        ParseCase{"QuotedFieldsOnLineFeedLines",
                  "\"N\"\n\"Washington, D.C.\"\nDC\nd\nx\n\"Y\"\n",
                  {"N", "Washington, D.C.", "DC", "d", "x", "Y"},
                  true},
        ParseCase{"QuotedFieldHoldsLineFeed",
                  "N,\"two\nlines\",DC,d,x,N",
                  {"N", "two\nlines", "DC", "d", "x", "N"},
                  true},
        ParseCase{
            "MixedLineEnds", "N\r\nOhio\nOH\rd\r\nx\nY", {"N", "Ohio", "OH", "d", "x", "Y"}, true},
        ParseCase{"BlankLineIsAnEmptyFieldWhateverTheLineEnd",
                  "N\n\nOH\r\n\r\nx\rY\n",
                  {"N", "", "OH", "", "x", "Y"},
                  true},
        ParseCase{"LineFeedBeforeCarriageReturnEndsTwoLines",
                  "N\n\rOhio,OH,d,x,Y",
                  {"N", "", "Ohio", "OH", "d", "x"},
                  true},
        ParseCase{"LineFeedFileEndingBeforeSixthField",
                  "Y\nOhio\nOH\nC:\\VOK\\\n",
                  {"Y", "Ohio", "OH", "C:\\VOK\\"},
                  false},
        ParseCase{
            "EndOfFileMarkEndsFile", "N,Ohio,OH" + kEof + ",d,x,Y", {"N", "Ohio", "OH"}, false},
        ParseCase{"EndOfFileMarkAfterSixthField",
                  "N,Ohio,OH,d,x,Y" + kEof + "rubbish",
                  {"N", "Ohio", "OH", "d", "x", "Y"},
                  true},
        ParseCase{"OnlySixFieldsRead",
                  "N,Ohio,OH,d,x,Y,seven,eight",
                  {"N", "Ohio", "OH", "d", "x", "Y"},
                  true},
        ParseCase{"FewerThanSixFields",
                  "Y,Ohio,OH,C:\\VOK\\\r\n",
                  {"Y", "Ohio", "OH", "C:\\VOK\\"},
                  false},
        ParseCase{"EmptyFile", "", {}, false},
        ParseCase{"EmptyFirstField", ",Ohio,OH,d,x,Y", {"", "Ohio", "OH", "d", "x", "Y"}, true}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Only the start of a long file is read: a field that runs into the cut was
// not read whole and is not taken; a file end mark inside ends the file as usual.
TEST(ConfigParseStartOfLongFile, AFieldRunningIntoTheCutIsNotTaken) {
    const std::string zeros(100, '\0');
    // Zero bytes form one unfinished field that runs to the cut, so nothing is taken.
    EXPECT_EQ(ParseConfigFields(zeros, false).fields, std::vector<std::string>{});
    // "C:\\VO" reaches the cut without a separator, so only the three fields before it count.
    EXPECT_EQ(ParseConfigFields("Y,Utah,UT,C:\\VO", false).fields,
              (std::vector<std::string>{"Y", "Utah", "UT"}));
    // A quote still open at the cut drops that field.
    EXPECT_EQ(ParseConfigFields("Y,\"Utah", false).fields, std::vector<std::string>{"Y"});
    // Six fields ending before the cut make the text complete, whatever follows.
    const ConfigFields six = ParseConfigFields("Y,Ohio,OH,d,x,Y\r\nmore", false);
    EXPECT_EQ(six.fields, (std::vector<std::string>{"Y", "Ohio", "OH", "d", "x", "Y"}));
    EXPECT_TRUE(six.complete);
    // The mark ends the text before the cut, as it does without the flag.
    EXPECT_EQ(ParseConfigFields("Y,Ohio,OH" + kEof + "more", false).fields,
              (std::vector<std::string>{"Y", "Ohio", "OH"}));
}

}  // namespace
}  // namespace taxplan
