#include "document/text_document.h"

#include "engine/money.h"
#include "text/catalogue.h"
#include "text/text_table.h"

namespace taxplan {
namespace {

constexpr std::size_t kLineWidth = 71;
constexpr std::size_t kLabelWidth = 28;
constexpr std::size_t kValueWidth = 13;
constexpr std::size_t kMargin = 15;
constexpr int kFirstBodyLine = 7;
constexpr int kLastPageTop = TextDocument::kLines - 12;

bool IsEndEntry(const std::string& entry) {
    return entry.find("@END") != std::string::npos;
}

// An input item whose effect the report shows through a computed line.
bool IsHiddenInput(const std::string& entry) {
    return entry.find("\\|") != std::string::npos;
}

bool HasItemCode(const std::string& entry) {
    return IsInputLine(entry) || IsComputedLine(entry);
}

TextDocument BlankDocument() {
    TextDocument document;
    for (int n = 1; n <= TextDocument::kLines; ++n) {
        document.lines[static_cast<std::size_t>(n)] = std::string(kLineWidth, ' ');
    }
    return document;
}

// Walks the table from `first` with line n from 7, storing each entry as
// `line_of` makes it, until the end marker or the end of the buffer.
template <typename LineOf>
void Walk(TextDocument& document, std::size_t first, LineOf line_of) {
    TextReader reader(first);
    // The End key can never go past the buffer's last page, even should the
    // text run on without its end marker.
    document.last_line = kLastPageTop;
    int n = kFirstBodyLine;
    while (n <= TextDocument::kLines) {
        const std::string& entry = reader.Next();
        if (IsEndEntry(entry)) {
            document.last_line = n + 1;
            return;
        }
        if (IsHiddenInput(entry)) continue;
        document.lines[static_cast<std::size_t>(n)] =
            line_of(entry.empty() ? std::string(kLabelWidth, ' ') : entry);
        ++n;
    }
}

}  // namespace

std::string ReportValueColumn(std::int64_t amount) {
    // A figure wider than the column (-1,000,000,000 and beyond) keeps every
    // character and reaches into the blanks after the column: cutting it to
    // fit would drop its minus sign and show a loss as a gain.
    std::string text = GroupedDigits(amount);
    if (text.size() < kValueWidth) text.insert(0, kValueWidth - text.size(), ' ');
    return text;
}

TextDocument ReportDocument(const ReportHeading& heading, FilingStatusCode filing_status,
                            const ReportLineAmount& value) {
    TextDocument document = BlankDocument();
    document.lines[2] = heading.title;
    document.lines[3] = std::string(17, ' ') + std::string(36, '\xC4');
    document.lines[4] = heading.basis;
    // Single and Head of Household stand three places further in, under the title.
    const bool further_in = filing_status == FilingStatusCode::kSingle ||
                            filing_status == FilingStatusCode::kHeadOfHousehold;
    const std::size_t indent = further_in ? 17 : 14;
    document.lines[6] = std::string(indent, ' ') +
                        "FILING STATUS:  " + FilingStatusLabel(FilingStatusNumber(filing_status));
    Walk(document, TextEntry::kReportFirst, [&](const std::string& entry) {
        std::string label = entry.substr(0, kLabelWidth);
        label.resize(kLabelWidth, ' ');
        const std::string column = HasItemCode(entry) ? ReportValueColumn(value(LineCode(entry)))
                                                      : std::string(kValueWidth, ' ');
        std::string line = std::string(kMargin, ' ') + label + column;
        line.resize(kLineWidth, ' ');
        return line;
    });
    return document;
}

std::vector<ItemCode> ReportItemCodes() {
    std::vector<ItemCode> codes;
    TextDocument walked;
    Walk(walked, TextEntry::kReportFirst, [&codes](const std::string& entry) {
        if (HasItemCode(entry)) codes.push_back(LineCode(entry));
        return entry;
    });
    return codes;
}

TextDocument GeneralHelpDocument() {
    TextDocument document = BlankDocument();
    Walk(document, TextEntry::kGeneralHelpFirst, [](const std::string& entry) { return entry; });
    return document;
}

}  // namespace taxplan
