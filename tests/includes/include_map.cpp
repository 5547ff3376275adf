/*
 * Parses a markdown include table into rows of path patterns and allowed names, then judges single
 * source lines against it. Read skips to the marker line, splits each table line at its bars,
 * keeps the backtick-quoted texts of the first two cells as a row's patterns and allowed names,
 * and rejects any allowed name that is neither a row pattern nor a library name. Check parses a
 * line with IncludedBy and finds the including file's row with RowOf. It then either maps an
 * angled header to a library through LibraryOf, or finds the quoted header's row and asks Allows.
 */
#include "includes/include_map.h"

#include <algorithm>
#include <stdexcept>

namespace taxplan::includes {
namespace {

// Read ignores every line up to and including the first one that contains this text anywhere in
// it.
constexpr std::string_view kMarker = "<!-- include table -->";

struct Library {
    std::string_view name;
    std::vector<std::string_view> prefixes;  // a header that starts with one belongs to it
};

// The names are the tokens that table rows write in their allowed cells; Read accepts them and
// LibraryOf returns them. The function-local static builds the vector once, on first call.
const std::vector<Library>& Libraries() {
    static const std::vector<Library> libraries = {
        {"<ncurses>", {"curses.h", "ncurses.h", "ncursesw/", "term.h", "termcap.h", "panel.h"}},
        {"<CLI11>", {"CLI/"}},
        {"<emscripten>", {"emscripten.h", "emscripten/"}},
        {"<nlohmann-json>", {"nlohmann/"}},
        {"<gtest>", {"gtest/", "gmock/"}},
        {"<benchmark>", {"benchmark/"}},
    };
    return libraries;
}

// The texts between backticks in a cell.
std::vector<std::string> Quoted(std::string_view cell) {
    // Backticks pair from the left, and an unpaired last backtick drops its text: "`a` and `b`"
    // yields a and b, while "`a` `b" yields only a.
    std::vector<std::string> quoted;
    for (;;) {
        const std::size_t open = cell.find('`');
        if (open == std::string_view::npos) break;
        const std::size_t close = cell.find('`', open + 1);
        if (close == std::string_view::npos) break;
        quoted.emplace_back(cell.substr(open + 1, close - open - 1));
        cell.remove_prefix(close + 1);
    }
    return quoted;
}

// A line that does not start with '|' gives no cells, which Read takes as the end of the table.
// Text after the last bar is dropped and cells keep their spaces, so "| `a` | `b` |" gives " `a` "
// and " `b` ".
std::vector<std::string_view> Cells(std::string_view line) {
    std::vector<std::string_view> cells;
    if (line.empty() || line.front() != '|') return cells;
    line.remove_prefix(1);
    while (!line.empty()) {
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) break;
        cells.push_back(line.substr(0, bar));
        line.remove_prefix(bar + 1);
    }
    return cells;
}

// Whether a path matches a pattern: a folder ("engine/") covers every file
// under it; "name.*" any file of that name with any extension.
bool Matches(std::string_view pattern, std::string_view path) {
    // A plain prefix test, so "engine/" also covers files in deeper folders such as
    // "engine/sub/x.h".
    if (pattern.ends_with('/')) return path.starts_with(pattern);
    // Example: "terminal/terminal_console.*" becomes "terminal/terminal_console.", which matches
    // ".h" and ".cpp" files of that name; the rest of "terminal/terminal_console.test.cpp" holds a
    // dot, so it does not match.
    if (pattern.ends_with(".*")) {
        pattern.remove_suffix(1);  // keep the dot
        return path.starts_with(pattern) &&
               path.substr(pattern.size()).find_first_of("/.") == std::string_view::npos;
    }
    return path == pattern;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += ", ";
        text += item;
    }
    // An empty list reads as "nothing else", as in "base/ may include nothing else".
    return text.empty() ? "nothing else" : text;
}

}  // namespace

// Spaces and tabs are allowed before and after '#' and after "include", so "# include <x>" parses;
// "#include_next <x>" does not, because '_' opens no path.
std::optional<Inclusion> IncludedBy(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] != '#') return std::nullopt;
    line.remove_prefix(first + 1);
    // std::min turns npos into the whole length, so a rest made only of blanks is emptied instead
    // of overrunning.
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!line.starts_with("include")) return std::nullopt;
    line.remove_prefix(7);
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (line.empty()) return std::nullopt;
    const char close = line.front() == '<' ? '>' : line.front() == '"' ? '"' : '\0';
    if (close == '\0') return std::nullopt;
    // The path ends at the first closing character; a line with no closing character includes
    // nothing.
    const std::size_t end = line.find(close, 1);
    if (end == std::string_view::npos) return std::nullopt;
    return Inclusion{std::string(line.substr(1, end - 1)), close == '>'};
}

// The first prefix that matches wins; standard headers such as <cmath> match none and give
// nothing.
std::optional<std::string> LibraryOf(std::string_view header) {
    for (const Library& library : Libraries()) {
        for (std::string_view prefix : library.prefixes) {
            if (header.starts_with(prefix)) return std::string(library.name);
        }
    }
    return std::nullopt;
}

IncludeMap IncludeMap::Read(std::istream& document) {
    IncludeMap map;
    std::string line;
    int number = 0;
    bool marked = false;
    while (std::getline(document, line)) {
        ++number;
        if (!marked) {
            marked = line.find(kMarker) != std::string::npos;
            continue;
        }
        // Blank lines are skipped only before the first data row; after one, a blank line has no
        // cells and ends the table.
        if (line.empty() && map.rows_.empty()) continue;
        const std::vector<std::string_view> cells = Cells(line);
        if (cells.empty()) break;  // the table ends
        if (cells.size() < 2)
            throw std::runtime_error("line " + std::to_string(number) + ": a row needs two cells");
        std::vector<std::string> patterns = Quoted(cells[0]);
        // The heading and "|---|---|" lines hold no backticks; any other row without a quoted
        // pattern is skipped the same way.
        if (patterns.empty()) continue;  // the heading and its rule
        map.rows_.push_back(IncludeRow{std::move(patterns), Quoted(cells[1]), number});
    }
    if (map.rows_.empty())
        throw std::runtime_error("no include table after \"<!-- include table -->\"");
    // Names are checked only after every row is read, so a row may allow a row that stands below
    // it; names compare exactly.
    for (const IncludeRow& row : map.rows_) {
        for (const std::string& name : row.allowed) {
            const bool library = std::any_of(Libraries().begin(), Libraries().end(),
                                             [&name](const Library& l) { return l.name == name; });
            const bool known =
                std::any_of(map.rows_.begin(), map.rows_.end(), [&name](const IncludeRow& r) {
                    return std::find(r.patterns.begin(), r.patterns.end(), name) !=
                           r.patterns.end();
                });
            if (!library && !known) {
                throw std::runtime_error("line " + std::to_string(row.line) + ": " + name +
                                         " is neither a row of the table nor a library");
            }
        }
    }
    return map;
}

// A matching file pattern returns at once, while a matching folder is only remembered, the last
// one winning, so "terminal/terminal_console.cpp" gets a file-pattern row over its folder row in
// any order. Null when nothing matches.
const IncludeRow* IncludeMap::RowOf(std::string_view path) const {
    const IncludeRow* folder = nullptr;
    for (const IncludeRow& row : rows_) {
        for (const std::string& pattern : row.patterns) {
            if (!Matches(pattern, path)) continue;
            if (!pattern.ends_with('/')) return &row;  // files before their folder
            folder = &row;
        }
    }
    return folder;
}

// A row always reaches itself; otherwise some pattern of `to` must be listed in from.allowed, and
// allowance does not pass through intermediate rows.
bool IncludeMap::Allows(const IncludeRow& from, const IncludeRow& to) const {
    if (&from == &to) return true;
    return std::any_of(to.patterns.begin(), to.patterns.end(), [&from](const std::string& p) {
        return std::find(from.allowed.begin(), from.allowed.end(), p) != from.allowed.end();
    });
}

std::optional<std::string> IncludeMap::Check(std::string_view path, std::string_view line) const {
    const std::optional<Inclusion> inclusion = IncludedBy(line);
    if (!inclusion) return std::nullopt;
    const IncludeRow* from = RowOf(path);
    // The message names the first folder of the path, so "newfolder/thing.cpp" gives "newfolder/";
    // a path without a slash gives an empty name, since npos + 1 wraps to zero.
    if (from == nullptr) {
        return "the include table has no row for " +
               std::string(path.substr(0, path.find('/') + 1));
    }
    const std::string rule = from->patterns.front() + " may include " + Joined(from->allowed);
    // Angled headers are never looked up as rows; a header of no known library passes.
    if (inclusion->angled) {
        const std::optional<std::string> library = LibraryOf(inclusion->path);
        if (!library || std::find(from->allowed.begin(), from->allowed.end(), *library) !=
                            from->allowed.end()) {
            return std::nullopt;
        }
        return "includes <" + inclusion->path + "> of " + *library + ", but " + rule;
    }
    // The quoted path is matched as written, so "item_store.h" without its folder finds no row.
    const IncludeRow* to = RowOf(inclusion->path);
    if (to == nullptr) {
        return "includes \"" + inclusion->path +
               "\", which is in no row of the include table (every include names its file "
               "from src/)";
    }
    if (Allows(*from, *to)) return std::nullopt;
    return "includes \"" + inclusion->path + "\" of " + to->patterns.front() + ", but " + rule;
}

}  // namespace taxplan::includes
