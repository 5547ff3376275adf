// Reading batch files as RFC 4180 writes them.
#include "household/csv_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace taxplan {
namespace {

using Records = std::vector<std::vector<std::string>>;

Records ReadAll(const std::string& text) {
    std::istringstream in(text);
    CsvReader reader(in);
    Records records;
    while (std::optional<std::vector<std::string>> fields = reader.Next()) {
        records.push_back(std::move(*fields));
    }
    return records;
}

TEST(CsvReader, ReadsRecordsAsTheyAreWritten) {
    struct Case {
        const char* name;
        std::string text;
        Records records;
    };
    const Case cases[] = {
        {"LF line ends", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CRLF line ends", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"no final line end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"blank lines skipped", "a,b\n\n1,2\r\n\r\n\n3,4\n", {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
        {"empty fields", ",,\n", {{"", "", ""}}},
        {"quoted comma", "\"x,y\",2\n", {{"x,y", "2"}}},
        {"quoted quote", "\"say \"\"hi\"\"\",2\n", {{"say \"hi\"", "2"}}},
        {"quoted line break", "\"two\r\nlines\",2\n", {{"two\r\nlines", "2"}}},
        {"empty quoted field", "\"\",1\n", {{"", "1"}}},
        {"quoted last field without line end", "1,\"end\"", {{"1", "end"}}},
        {"nothing at all", "", {}},
        // Spreadsheets save UTF-8 with a byte order mark in front of the header.
        {"byte order mark", "\xEF\xBB\xBFid,b\n1,2\n", {{"id", "b"}, {"1", "2"}}},
        {"byte order mark before a quote", "\xEF\xBB\xBF\"id\",b\n", {{"id", "b"}}},
        {"byte order mark alone", "\xEF\xBB\xBF", {}},
        {"byte order mark only at the start",
         "a\n\xEF\xBB\xBF"
         "b\n",
         {{"a"},
          {"\xEF\xBB\xBF"
           "b"}}},
        {"a broken mark is text", "\xEF\xBBx,1\n", {{"\xEF\xBBx", "1"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.text), c.records) << c.name;
    }
}

TEST(CsvReader, CountsLinesAcrossQuotedLineBreaks) {
    std::istringstream in("a\n\"x\ny\"\n\nz\n");
    CsvReader reader(in);
    ASSERT_TRUE(reader.Next().has_value());
    EXPECT_EQ(reader.RecordLine(), 1u);
    ASSERT_TRUE(reader.Next().has_value());
    EXPECT_EQ(reader.RecordLine(), 2u);
    ASSERT_TRUE(reader.Next().has_value());
    EXPECT_EQ(reader.RecordLine(), 5u);
}

TEST(CsvReader, RefusesBrokenQuoting) {
    for (const char* text : {"\"never closed\n", "\"x\"y,1\n", "ab\"c\",1\n"}) {
        EXPECT_THROW(ReadAll(text), CsvError) << text;
    }
}

}  // namespace
}  // namespace taxplan
