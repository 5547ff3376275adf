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

// Next yields records until it returns an empty optional. Each record is moved into the list, so
// ReadAll returns every record in file order.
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
    // Blank lines give no record, while ",," gives three empty fields. A byte order mark is
    // dropped only at the very start of the text; later, or when incomplete, it stays as field
    // text.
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

// Excel's "CSV (Macintosh)" ends its lines with CR alone.
TEST(CsvReader, ReadsLinesEndedByCrAlone) {
    struct Case {
        const char* name;
        std::string text;
        Records records;
    };
    // CR alone ends a record just as LF and CRLF do. A CR between quotes stays part of the field.
    const Case cases[] = {
        {"CR line ends", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}},
        {"no final line end", "a,b\r1,2", {{"a", "b"}, {"1", "2"}}},
        {"blank lines skipped", "a\r\r\r1\r\n\r2\n", {{"a"}, {"1"}, {"2"}}},
        {"a quoted field keeps its CR", "\"x\ry\",1\r\"z\"\r", {{"x\ry", "1"}, {"z"}}},
        {"a quote at the start of a line", "id,name\r\"a\",\"b\"\r", {{"id", "name"}, {"a", "b"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.text), c.records) << c.name;
    }
    std::istringstream in("a\r\"x\ry\"\r\rz\r");
    CsvReader reader(in);
    for (const std::size_t line : {1u, 2u, 5u}) {
        ASSERT_TRUE(reader.Next().has_value());
        EXPECT_EQ(reader.RecordLine(), line);
    }
}

// Excel's "Unicode Text" is UTF-16 with a byte order mark, separated by tabs.
// (A text in memory is a household file the module rewrites in place, byte
// for byte: it is read as UTF-8.)
TEST(CsvReader, ReadsUtf16AsUtf8) {
    struct Case {
        const char* name;
        std::string text;
        Records records;
    };
    const Case cases[] = {
        {"little-endian with tabs and CRLF",
         std::string("\xFF\xFEi\0d\0\t\0n\0\r\0\n\0a\0\t\0\xE9\0\r\0\n\0", 22),
         {{"id", "n"}, {"a", "\xC3\xA9"}}},
        {"big-endian", std::string("\xFE\xFF\0x\0,\0\"\0,\0\"\0\n", 14), {{"x", ","}}},
        {"a pair of surrogates",
         std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6),
         {{"\xF0\x9F\x98\x80"}}},
        {"a lone surrogate, and a byte left over",
         std::string("\xFF\xFE\x3D\xD8x\0\t\0\x00\xDC\t\0y", 13),
         {{"\xEF\xBF\xBDx", "\xEF\xBF\xBD", "\xEF\xBF\xBD"}}},
        {"a mark that is not one", "\xFFx,1\n", {{"\xFFx", "1"}}},
        {"a mark after the start is text", std::string("a\n\xFF\xFE", 4), {{"a"}, {"\xFF\xFE"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        // A separator of 0 makes the reader take the separator from the first record, so the
        // reader is built here rather than through ReadAll. This lets the tab-separated case and
        // the comma-separated cases share one loop.
        CsvReader reader(in, 0);  // the separator found in the first record
        Records records;
        while (std::optional<std::vector<std::string>> fields = reader.Next()) {
            records.push_back(std::move(*fields));
        }
        EXPECT_EQ(records, c.records);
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
    // The three texts are an unclosed quote, text after a closing quote, and a quote inside an
    // unquoted field. Each must throw CsvError rather than return a record.
    for (const char* text : {"\"never closed\n", "\"x\"y,1\n", "ab\"c\",1\n"}) {
        EXPECT_THROW(ReadAll(text), CsvError) << text;
    }
}

}  // namespace
}  // namespace taxplan
