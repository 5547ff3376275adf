#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace taxplan {

// The built-in text table: an ordered sequence of code page 437 texts,
// numbered from entry 0, the same in both editions. Entries 0-123 are the
// line-item catalogue; the texts that follow belong to the estate planner's
// notes and the help screens. Readers walk it forward from an entry number.
const std::vector<std::string>& TextTable();

// Entry numbers the readers start from.
namespace TextEntry {
inline constexpr std::size_t kCatalogueFirst = 0;
inline constexpr std::size_t kCatalogueLast = 123;
inline constexpr std::size_t kFilingStatusBase = 14;  // entry 14 + status is its label
inline constexpr std::size_t kReportFirst = 23;
inline constexpr std::size_t kOtherInvestmentIncome = 120;  // the entry of item 045
inline constexpr std::size_t kHelpPagesFirst = 124;
inline constexpr std::size_t kHelpPagesLast = 182;
inline constexpr std::size_t kEstateNotesFirst = 183;
inline constexpr std::size_t kEstateNotesLast = 206;
inline constexpr std::size_t kGeneralHelpFirst = 207;
inline constexpr std::size_t kGeneralHelpLast = 370;
inline constexpr std::size_t kHelpEnd = 371;  // the end-of-help entry
}  // namespace TextEntry

// Reads the table forward, one entry at a time.
class TextReader {
public:
    explicit TextReader(std::size_t entry) : next_(entry) {}
    // The next entry; an empty text once past the end of the table.
    const std::string& Next();

private:
    std::size_t next_;
};

}  // namespace taxplan
