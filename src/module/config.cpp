#include "module/config.h"

#include <optional>
#include <utility>

#include "base/failure.h"

namespace taxplan {

std::string& ConfigRecord::Field(int number) {
    switch (number) {
        case 1:
            return TitleColourFlag;
        case 2:
            return StateName;
        case 3:
            return StateCode;
        case 4:
            return SuiteDirectory;
        case 5:
            return Unused;
        case 6:
            return BackgroundStyle;
        default:
            throw Failure(FailureKind::kIllegalFunctionCall, "configuration field number");
    }
}

namespace {

constexpr char kEndOfFile = 26;

// One field of the file as it was read.
struct ReadField {
    std::string text;
    // Whether something in the text ended it (a separator, a line end, the
    // closing quote) rather than the end of the text.
    bool ended = false;
};

class FieldReader {
public:
    explicit FieldReader(std::string_view text) : text_(text) {
        const auto eof = text_.find(kEndOfFile);
        if (eof != std::string_view::npos) text_ = text_.substr(0, eof);
    }

    // The next field, or nothing when the file ends before one begins.
    std::optional<ReadField> Next() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        if (pos_ >= text_.size()) return std::nullopt;
        ReadField field;
        if (text_[pos_] == '"') {
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != '"') field.text.push_back(text_[pos_++]);
            field.ended = pos_ < text_.size();
            if (field.ended) ++pos_;  // the closing quote
            // Whatever stands between the closing quote and the field's end is not part of it.
            while (pos_ < text_.size() && !EndsField(text_[pos_])) ++pos_;
        } else {
            while (pos_ < text_.size() && !EndsField(text_[pos_])) {
                const char ch = text_[pos_++];
                if (ch != '\t') field.text.push_back(ch);
            }
            field.ended = pos_ < text_.size();
        }
        SkipFieldEnd();
        return field;
    }

private:
    // A comma, or the end of a line: carriage return (with or without a line
    // feed after it, as DOS writes it) or a line feed alone, as Unix writes it.
    static bool EndsField(char ch) { return ch == ',' || ch == '\r' || ch == '\n'; }

    void SkipFieldEnd() {
        if (pos_ >= text_.size()) return;
        if (text_[pos_] == '\r') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        } else {
            ++pos_;  // a comma or a line feed
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

ConfigFields ParseConfigFields(std::string_view text, bool whole_file) {
    ConfigFields result;
    FieldReader reader(text);
    while (result.fields.size() < 6) {
        std::optional<ReadField> field = reader.Next();
        if (!field) break;
        // Where only the start of a longer file was read, the field that runs
        // into the cut was not read whole and is not taken.
        if (!whole_file && !field->ended && text.find(kEndOfFile) == std::string_view::npos) break;
        result.fields.push_back(std::move(field->text));
    }
    result.complete = result.fields.size() == 6;
    return result;
}

}  // namespace taxplan
