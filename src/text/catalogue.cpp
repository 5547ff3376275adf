/*
 * Reads the fixed layout of catalogue lines: a label in the first 28 characters, then a marker,
 * then a three-digit code at the end. Filing status labels are looked up in the text table at an
 * offset from a base entry.
 */
#include "text/catalogue.h"

#include <charconv>

#include "text/text_table.h"

namespace taxplan {
namespace {

constexpr std::size_t kLabelWidth = 28;

}  // namespace

std::string LineLabel(std::string_view line) {
    return std::string(line.substr(0, kLabelWidth));
}

int LineCode(std::string_view line) {
    if (line.size() < 3) return 0;
    const std::string_view digits = line.substr(line.size() - 3);
    int code = 0;
    // A tail that does not start with a digit leaves the code at 0; a line ending in "x123" gives
    // 123.
    std::from_chars(digits.data(), digits.data() + digits.size(), code);
    return code;
}

bool IsInputLine(std::string_view line) {
    return line.find(kInputMarker) != std::string_view::npos;
}

bool IsComputedLine(std::string_view line) {
    // A line holding both markers counts as an input line.
    return !IsInputLine(line) && line.find(kComputedMarker) != std::string_view::npos;
}

std::string FilingStatusLabel(int status) {
    return LineLabel(
        TextTable().at(TextEntry::kFilingStatusBase + static_cast<std::size_t>(status)));
}

}  // namespace taxplan
