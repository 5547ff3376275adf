#include "household/csv_reader.h"

#include <cstdint>
#include <utility>

namespace taxplan {
namespace {

constexpr int kEnd = std::char_traits<char>::eof();

// The bytes of a text in memory, read as a stream's buffer gives them.
class TextBytes {
public:
    TextBytes(std::string_view text, std::size_t& offset) : text_(text), offset_(offset) {}
    int sbumpc() {
        return offset_ < text_.size() ? static_cast<unsigned char>(text_[offset_++]) : kEnd;
    }
    int sgetc() const {
        return offset_ < text_.size() ? static_cast<unsigned char>(text_[offset_]) : kEnd;
    }

private:
    std::string_view text_;
    std::size_t& offset_;
};

// The bytes of UTF-16 text from `Source`, as UTF-8; a unit that is half of
// a pair without its other half, or a byte left over at the end, is read
// as the replacement character U+FFFD.
template <class Source>
class Utf16Bytes {
public:
    Utf16Bytes(Source& in, CsvReader::Utf16& state) : in_(in), state_(state) {}
    int sbumpc() {
        const int got = sgetc();
        if (got != kEnd) ++state_.at;
        return got;
    }
    int sgetc() {
        if (state_.at == state_.size) Decode();
        return state_.at < state_.size ? state_.bytes[state_.at] : kEnd;
    }

private:
    static constexpr std::uint32_t kReplacement = 0xFFFD;

    // The next 16-bit unit; -1 at the end.
    int Unit() {
        if (state_.pending >= 0) return std::exchange(state_.pending, -1);
        const int first = in_.sbumpc();
        if (first == kEnd) return -1;
        const int second = in_.sbumpc();
        if (second == kEnd) return kReplacement;
        return state_.big_endian ? (first << 8 | second) : (second << 8 | first);
    }

    // The next character's UTF-8 bytes; none at the end.
    void Decode() {
        state_.at = 0;
        state_.size = 0;
        const int unit = Unit();
        if (unit < 0) return;
        auto code = static_cast<std::uint32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const int low = Unit();
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + static_cast<std::uint32_t>(low - 0xDC00);
            } else {
                code = kReplacement;
                state_.pending = low;
            }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            code = kReplacement;
        }
        Encode(code);
    }

    void Put(std::uint32_t byte) { state_.bytes[state_.size++] = static_cast<unsigned char>(byte); }

    void Encode(std::uint32_t code) {
        if (code < 0x80) {
            Put(code);
        } else if (code < 0x800) {
            Put(0xC0 | code >> 6);
            Put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            Put(0xE0 | code >> 12);
            Put(0x80 | (code >> 6 & 0x3F));
            Put(0x80 | (code & 0x3F));
        } else {
            Put(0xF0 | code >> 18);
            Put(0x80 | (code >> 12 & 0x3F));
            Put(0x80 | (code >> 6 & 0x3F));
            Put(0x80 | (code & 0x3F));
        }
    }

    Source& in_;
    CsvReader::Utf16& state_;
};

// The reading of one record, a byte at a time, a function for each step.
// It lives in this file alone and each step is called from one place, so
// the compiler folds the steps back into one loop that keeps the record in
// registers: split so, the reader costs no more than one long function.
// `Source` gives the bytes: a stream's buffer, or a text in memory.
template <class Source>
class RecordReading {
public:
    RecordReading(Source& in, CsvReader::Position& at) : in_(in), at_(at) {}

    // The record's fields; nothing when the input ends before one begins.
    std::optional<std::vector<std::string>> Read() {
        if (!ReadToRecordEnd()) return std::nullopt;
        return std::move(fields_);
    }

private:
    bool ReadToRecordEnd();
    int Take();
    int Peek();
    void PassByteOrderMark();
    bool Begins(char ch);
    void TakeQuoted(char ch);
    bool TakeUnquoted(char ch);
    bool EndOfInput();
    bool Done();

    Source& in_;
    CsvReader::Position& at_;
    std::vector<std::string> fields_;
    std::string field_;
    bool quoted_ = false;      // inside a quoted field
    bool was_quoted_ = false;  // the current field was quoted and has closed
    bool begun_ = false;       // the record has begun
};

// Reads the record to its end; false when the input ends before one begins.
template <class Source>
bool RecordReading<Source>::ReadToRecordEnd() {
    if (at_.at_start) PassByteOrderMark();
    for (;;) {
        const int got = Take();
        if (got == kEnd) return EndOfInput();
        const char ch = static_cast<char>(got);
        if (!begun_ && !Begins(ch)) continue;
        if (quoted_) {
            TakeQuoted(ch);
        } else if (TakeUnquoted(ch)) {
            return true;
        }
    }
}

// The next byte, read. A terminal's end of file (Ctrl-D) is given once:
// after it is seen, reading again would wait for another.
template <class Source>
int RecordReading<Source>::Take() {
    const int got = at_.ended ? kEnd : in_.sbumpc();
    if (got == kEnd) at_.ended = true;
    return got;
}

// The next byte, unread; an end of file is kept as Take keeps it.
template <class Source>
int RecordReading<Source>::Peek() {
    const int next = at_.ended ? kEnd : in_.sgetc();
    if (next == kEnd) at_.ended = true;
    return next;
}

// Spreadsheets save UTF-8 text with a byte order mark in front; it belongs
// to no field. Bytes that only begin one are text.
template <class Source>
void RecordReading<Source>::PassByteOrderMark() {
    at_.at_start = false;
    static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
    std::size_t matched = 0;
    for (;;) {
        const int next = Peek();
        if (next == kEnd || matched == 3 ||
            next != static_cast<unsigned char>(kByteOrderMark[matched])) {
            break;
        }
        in_.sbumpc();
        ++matched;
    }
    if (matched > 0 && matched < 3) {
        field_.assign(kByteOrderMark, matched);
        at_.record_line = at_.line;
        begun_ = true;
    }
}

// Whether `ch` begins the record; blank lines before it are passed over.
template <class Source>
bool RecordReading<Source>::Begins(char ch) {
    if (ch == '\n') {
        ++at_.line;
        return false;
    }
    if (ch == '\r') {
        if (Peek() != '\n') ++at_.line;
        return false;
    }
    at_.record_line = at_.line;
    begun_ = true;
    return true;
}

// A byte inside quotes: "" stands for a quote, a lone quote closes the
// field, and anything else, line breaks too, is the field's.
template <class Source>
void RecordReading<Source>::TakeQuoted(char ch) {
    if (ch == '"') {
        if (Peek() == '"') {
            in_.sbumpc();
            field_.push_back('"');
        } else {
            quoted_ = false;
            was_quoted_ = true;
        }
        return;
    }
    if (ch == '\n' || (ch == '\r' && Peek() != '\n')) ++at_.line;
    field_.push_back(ch);
}

// A byte outside quotes; true when it ends the record.
template <class Source>
bool RecordReading<Source>::TakeUnquoted(char ch) {
    char& separator = at_.separator;
    if (separator == 0 && (ch == ',' || ch == ';' || ch == '\t')) separator = ch;
    if (ch == separator) {
        fields_.push_back(std::move(field_));
        field_.clear();
        was_quoted_ = false;
        return false;
    }
    if (ch == '\n' || ch == '\r') {
        // CR LF ends the record at its LF; a CR alone ends it itself.
        if (ch == '\r' && Peek() == '\n') return false;
        ++at_.line;
        return Done();
    }
    if (was_quoted_) throw CsvError(at_.record_line, "text follows a closing quote");
    if (ch == '"') {
        if (!field_.empty()) throw CsvError(at_.record_line, "a quote inside an unquoted field");
        quoted_ = true;
        return false;
    }
    field_.push_back(ch);
    return false;
}

// The end of the input ends the record it is in; a quoted field must have
// closed.
template <class Source>
bool RecordReading<Source>::EndOfInput() {
    if (quoted_) throw CsvError(at_.record_line, "a quoted field is never closed");
    if (!begun_) return false;
    return Done();
}

// The record's last field; a record with no separator in it leaves the
// comma in use.
template <class Source>
bool RecordReading<Source>::Done() {
    fields_.push_back(std::move(field_));
    if (at_.separator == 0) at_.separator = ',';
    return true;
}

}  // namespace

// A UTF-16 byte order mark at the start of a stream is taken away and turns
// the reading to UTF-16. Its bytes, FF and FE, begin no UTF-8 text, so a
// first byte that begins no mark is put back.
void CsvReader::FindUtf16() {
    const int first = in_->sgetc();
    // A terminal's end of file is given once: it must not be asked for again.
    if (first == kEnd) at_.ended = true;
    if (first != 0xFF && first != 0xFE) return;
    in_->sbumpc();
    const int second = in_->sgetc();
    if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
        in_->sbumpc();
        utf16_.on = true;
        utf16_.big_endian = first == 0xFE;
    } else {
        in_->sungetc();
    }
}

std::optional<std::vector<std::string>> CsvReader::Next() {
    if (at_.ended) return std::nullopt;
    if (in_ == nullptr) {
        TextBytes text{text_, offset_};
        return RecordReading<TextBytes>(text, at_).Read();
    }
    if (at_.at_start) {
        FindUtf16();
        if (at_.ended) return std::nullopt;
    }
    if (!utf16_.on) return RecordReading<std::streambuf>(*in_, at_).Read();
    Utf16Bytes<std::streambuf> bytes{*in_, utf16_};
    return RecordReading<Utf16Bytes<std::streambuf>>(bytes, at_).Read();
}

}  // namespace taxplan
