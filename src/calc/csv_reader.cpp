#include "calc/csv_reader.h"

namespace taxplan {

bool CsvReader::Next(std::vector<std::string>& fields) {
    fields.clear();
    std::string field;
    bool quoted = false;      // inside a quoted field
    bool was_quoted = false;  // the current field was quoted and has closed
    bool any = false;         // the record has begun
    std::streambuf* buffer = in_.rdbuf();
    if (at_start_) {
        // Spreadsheets save UTF-8 text with a byte order mark in front; it
        // belongs to no field. Bytes that only begin one are text.
        at_start_ = false;
        static constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
        std::size_t matched = 0;
        while (matched < 3 &&
               buffer->sgetc() == static_cast<unsigned char>(kByteOrderMark[matched])) {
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
        const int got = buffer->sbumpc();
        if (got == std::char_traits<char>::eof()) {
            if (quoted) throw CsvError(record_line_, "a quoted field is never closed");
            if (!any) return false;
            fields.push_back(std::move(field));
            return true;
        }
        const char ch = static_cast<char>(got);
        if (!any) {
            if (ch == '\n') {  // a blank line
                ++line_;
                continue;
            }
            if (ch == '\r' && buffer->sgetc() == '\n') continue;
            record_line_ = line_;
            any = true;
        }
        if (quoted) {
            if (ch == '"') {
                if (buffer->sgetc() == '"') {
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
        if (ch == ',') {
            fields.push_back(std::move(field));
            field.clear();
            was_quoted = false;
            continue;
        }
        if (ch == '\r' && buffer->sgetc() == '\n') continue;
        if (ch == '\n') {
            ++line_;
            fields.push_back(std::move(field));
            return true;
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
