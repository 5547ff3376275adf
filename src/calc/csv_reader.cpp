#include "calc/csv_reader.h"

namespace taxplan {

bool CsvReader::Next(std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    bool quoted = false;      // inside a quoted field
    bool was_quoted = false;  // the current field was quoted and has closed
    bool any = false;         // the record has begun
    if (ended_) return false;
    std::streambuf* buffer = in_.rdbuf();
    constexpr int kEnd = std::char_traits<char>::eof();
    // The next byte, unread. A terminal's end of file (Ctrl-D) is given
    // once: after it is seen, reading again would wait for another.
    auto peek = [&] {
        const int next = ended_ ? kEnd : buffer->sgetc();
        if (next == kEnd) ended_ = true;
        return next;
    };
    // A record with no separator in it leaves the comma in use.
    auto record_done = [&] {
        if (separator_ == 0) separator_ = ',';
        return true;
    };
    if (at_start_) {
        // Spreadsheets save UTF-8 text with a byte order mark in front; it
        // belongs to no field. Bytes that only begin one are text.
        at_start_ = false;
        static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
        std::size_t matched = 0;
        for (;;) {
            const int next = peek();
            if (next == kEnd || matched == 3 ||
                next != static_cast<unsigned char>(kByteOrderMark[matched])) {
                break;
            }
            buffer->sbumpc();
            ++matched;
        }
        if (matched > 0 && matched < 3) {
            field.assign(kByteOrderMark, matched);
            record_line_ = line_;
            any = true;
        }
    }
    for (;;) {
        const int got = ended_ ? kEnd : buffer->sbumpc();
        if (got == kEnd) {
            ended_ = true;
            if (quoted) throw CsvError(record_line_, "a quoted field is never closed");
            if (!any) return false;
            fields.push_back(std::move(field));
            return record_done();
        }
        const char ch = static_cast<char>(got);
        if (!any) {
            if (ch == '\n') {  // a blank line
                ++line_;
                continue;
            }
            if (ch == '\r' && peek() == '\n') continue;
            record_line_ = line_;
            any = true;
        }
        if (quoted) {
            if (ch == '"') {
                if (peek() == '"') {
                    buffer->sbumpc();
                    field.push_back('"');
                } else {
                    quoted = false;
                    was_quoted = true;
                }
                continue;
            }
            if (ch == '\n') ++line_;
            field.push_back(ch);
            continue;
        }
        if (separator_ == 0 && (ch == ',' || ch == ';' || ch == '\t')) separator_ = ch;
        if (ch == separator_) {
            fields.push_back(std::move(field));
            field.clear();
            was_quoted = false;
            continue;
        }
        if (ch == '\r' && peek() == '\n') continue;
        if (ch == '\n') {
            ++line_;
            fields.push_back(std::move(field));
            return record_done();
        }
        if (was_quoted) throw CsvError(record_line_, "text follows a closing quote");
        if (ch == '"') {
            if (!field.empty()) throw CsvError(record_line_, "a quote inside an unquoted field");
            quoted = true;
            continue;
        }
        field.push_back(ch);
    }
}

}  // namespace taxplan
