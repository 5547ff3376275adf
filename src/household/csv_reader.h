#pragma once
#include <cstddef>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace taxplan {

// A file that breaks the CSV rules beyond repair (a quote never closed, text
// after a closing quote).
class CsvError : public std::runtime_error {
public:
    CsvError(std::size_t line, const std::string& what) : std::runtime_error(what), line_(line) {}
    std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

// Reads separated records as RFC 4180 writes them, one at a time, so a
// file of any length is read in constant memory: fields may be quoted (with
// "" for a quote inside), quoted fields may hold separators and line breaks,
// records end with CRLF, LF or CR alone (as Excel's "CSV (Macintosh)" ends
// them), blank lines are skipped, the last record needs no line end, and a
// UTF-8 byte order mark at the very start is passed over. A stream that
// starts with a UTF-16 byte order mark (Excel's "Unicode Text"), little- or
// big-endian, is read as the same text in UTF-8; a text in memory is read as
// it stands, so that its records' offsets are those of its bytes. The separator is a comma, a
// semicolon or a tab: given, or taken from the first record, where the first of the three outside
// quotes decides.
class CsvReader {
public:
    // `separator` 0 finds it in the first record.
    explicit CsvReader(std::istream& in, char separator = ',') : in_(in.rdbuf()), at_{separator} {}
    // Reads a text in memory (no stream, no locale), as UTF-8.
    explicit CsvReader(std::string_view text, char separator = ',') : text_(text), at_{separator} {}

    // The next record's fields; nothing at the end of the input. The input
    // is not read again once it has ended, so one end of file from a
    // terminal (Ctrl-D) is enough.
    std::optional<std::vector<std::string>> Next();
    // The line the last record started on, counted from 1.
    std::size_t RecordLine() const { return at_.record_line; }
    // The separator in use; 0 while the first record has none.
    char Separator() const { return at_.separator; }
    // Of a text in memory: how many of its bytes have been read.
    std::size_t Offset() const { return offset_; }

    // Where the reading stands between one record and the next.
    struct Position {
        char separator;
        std::size_t line = 1;         // the line of the next byte
        std::size_t record_line = 0;  // the line the last record started on
        bool at_start = true;         // nothing has been read
        bool ended = false;           // the input has ended
    };

    // The reading of UTF-16 text: its byte order, and the UTF-8 bytes of the
    // character being read, which a record may end in front of.
    struct Utf16 {
        bool on = false;
        bool big_endian = false;
        unsigned char bytes[4] = {};
        unsigned char size = 0;  // the character's UTF-8 bytes
        unsigned char at = 0;    // those already read
        int pending = -1;        // a unit read ahead and not yet used, or -1
    };

private:
    void FindUtf16();

    std::streambuf* in_ = nullptr;
    std::string_view text_;
    std::size_t offset_ = 0;
    Position at_;
    Utf16 utf16_;
};

}  // namespace taxplan
