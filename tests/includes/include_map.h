#pragma once
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taxplan::includes {

// One row of the include table: the files it covers (a folder of src/ such
// as "engine/", or file patterns such as "terminal/terminal_console.*") and
// what they may include besides their own row: other rows, named by one of
// their patterns, and libraries such as "<ncurses>".
struct IncludeRow {
    std::vector<std::string> patterns;
    std::vector<std::string> allowed;
    int line = 0;  // where the row stands in the document
};

// The include table of docs/architecture.md: which folder of src/ may
// include which.
class IncludeMap {
public:
    // Reads the table that follows the marker line "<!-- include table -->".
    // Throws std::runtime_error when there is no such table or a row names a
    // row or library that does not exist.
    static IncludeMap Read(std::istream& document);

    // The row a path under src/ belongs to: a file pattern before a folder.
    const IncludeRow* RowOf(std::string_view path) const;

    // Checks one line of the file at `path` (under src/). Nothing when the
    // line includes nothing or what it may; otherwise the rule it breaks.
    std::optional<std::string> Check(std::string_view path, std::string_view line) const;

    const std::vector<IncludeRow>& rows() const { return rows_; }

private:
    bool Allows(const IncludeRow& from, const IncludeRow& to) const;
    std::vector<IncludeRow> rows_;
};

// What a line includes: the path inside the quotes or angle brackets, and
// whether it was in angle brackets. Nothing for any other line.
struct Inclusion {
    std::string path;
    bool angled = false;
};
std::optional<Inclusion> IncludedBy(std::string_view line);

// The library an angle-bracket header belongs to ("<ncurses>"), or nothing
// for the standard library and the system's own headers, which any file may use.
std::optional<std::string> LibraryOf(std::string_view header);

}  // namespace taxplan::includes
