// The include table of docs/architecture.md refuses every include that runs
// the wrong way, and names the rule it breaks.
#include "includes/include_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace taxplan::includes {
namespace {

// When the file cannot be opened, Read sees no lines and throws, which fails every test that calls
// this.
IncludeMap ArchitectureMap() {
    std::ifstream document(TAXPLAN_ARCHITECTURE);
    return IncludeMap::Read(document);
}

// Each case asserts that some refusal exists and that it contains the fragment, so short fragments
// pin only the target's row, while longer ones pin the whole rule, including Joined's list.
TEST(IncludeMap, RefusesWrongWayIncludes) {
    const IncludeMap map = ArchitectureMap();
    struct Case {
        const char* file;
        const char* line;
        const char* rule;  // what the refusal must say
    };
    // Besides wrong-way includes between rows, the cases cover libraries a row does not allow, the
    // "# include" spacing, a quoted path not named from src/, and a file that no row covers.
    const Case cases[] = {
        {"base/amount.cpp", "#include \"console/key.h\"",
         "includes \"console/key.h\" of console/, but base/ may include nothing else"},
        {"console/screen.cpp", "#include \"engine/item_store.h\"",
         "includes \"engine/item_store.h\" of engine/, but console/ may include base/"},
        {"console/console.cpp", "#include \"terminal/terminal_console.h\"",
         "of terminal/, but console/ may include"},
        {"console/key_map.cpp", "#include <curses.h>", "includes <curses.h> of <ncurses>"},
        {"engine/income_tax.cpp", "#include \"console/console.h\"", "engine/ may include base/"},
        {"engine/income_tax.cpp", "#include \"module/module.h\"", "of module/"},
        {"engine/income_tax.cpp", "#include \"text/catalogue.h\"", "of text/"},
        {"text/catalogue.cpp", "#include \"engine/item_store.h\"", "text/ may include base/"},
        {"document/text_document.cpp", "#include \"console/screen.h\"", "of console/"},
        {"editions/edition92.cpp", "#include \"module/module.h\"", "editions/ may include"},
        {"module/frame.cpp", "#include \"list/list_view.h\"", "of list/, but module/ may"},
        {"module/module.h", "#include \"main/menu.h\"", "of main/"},
        {"list/list_view.cpp", "#include \"entr/rules.h\"", "of entr/, but list/ may"},
        {"entr/browser.cpp", "#include \"itax/report.h\"", "of itax/, but entr/ may"},
        {"prompts/dialogs.cpp", "#include \"will/estate.h\"", "of will/"},
        {"prompts/dialogs.cpp", "#include \"entr/entry_list.h\"", "of entr/, but prompts/ may"},
        {"ctax/corporate.cpp", "#include \"will/estate.h\"", "of will/, but ctax/ may"},
        {"help/help.cpp", "#include \"itax/report.h\"", "of itax/, but help/ may"},
        {"module/module.h", "#include \"terminal/terminal_console.h\"", "of terminal/"},
        {"files/drive_map.cpp", "#include \"module/module.h\"", "files/ may include base/"},
        {"web/web_console.cpp", "#include <curses.h>", "of <ncurses>"},
        {"terminal/terminal_console.cpp", "#include <emscripten.h>", "of <emscripten>"},
        {"console/console.cpp", "#include <emscripten.h>", "of <emscripten>"},
        {"main/program.cpp", "#include \"web/web_console.h\"", "of web/"},
        {"itax/report.cpp", "#include \"help/help.h\"", "of help/, but itax/ may"},
        {"will/estate.cpp", "#include \"main/commands.h\"", "of main/, but will/ may"},
        {"main/menu.cpp", "#include \"programs/terminal_main.h\"", "of programs/"},
        {"main/program.cpp", "#include \"terminal/terminal_console.h\"", "of terminal/"},
        {"main/program.cpp", "# include <ncursesw/curses.h>", "of <ncurses>"},
        {"calc/batch.cpp", "#include \"module/module.h\"", "of module/, but calc/ may"},
        {"calc/batch.cpp", "#include \"console/screen.h\"", "of console/, but calc/ may"},
        {"household/household.cpp", "#include \"entr/rules.h\"", "of entr/"},
        {"household/household.cpp", "#include \"calc/batch.h\"", "of calc/, but household/ may"},
        {"programs/replay.cpp", "#include \"calc/batch.h\"", "of calc/"},
        {"engine/money.cpp", "#include <CLI/CLI.hpp>", "of <CLI11>"},
        {"calc/calc_main.cpp", "#include <CLI/CLI.hpp>", "of <CLI11>"},
        {"engine/money.cpp", "#include \"item_store.h\"", "in no row of the include table"},
        {"newfolder/thing.cpp", "#include \"base/amount.h\"",
         "the include table has no row for newfolder/"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> refusal = map.Check(c.file, c.line);
        // ASSERT ends the test at the first accepted line, before refusal is dereferenced below.
        ASSERT_TRUE(refusal.has_value()) << c.file << ": " << c.line;
        EXPECT_NE(refusal->find(c.rule), std::string::npos) << *refusal;
    }
}

// Each line here must get nothing from Check: an include of the file's own folder, rows the file's
// row lists, allowed libraries, a standard header, and a line that is no include at all.
TEST(IncludeMap, LetsTheLayersIncludeDownward) {
    const IncludeMap map = ArchitectureMap();
    const std::pair<const char*, const char*> cases[] = {
        {"engine/income_tax.cpp", "#include \"base/amount.h\""},
        {"engine/income_tax.cpp", "#include \"engine/item_store.h\"  // own folder"},
        {"terminal/terminal_console.cpp", "#include <curses.h>"},
        {"terminal/terminal_console.cpp", "#include \"console/screen.h\""},
        {"programs/terminal_main.cpp", "#include \"terminal/terminal_console.h\""},
        {"calc/calc_main.cpp", "#include \"cli/command_line.h\""},
        {"cli/command_line.h", "#include <CLI/CLI.hpp>"},
        {"calc/batch.cpp", "#include \"document/text_document.h\""},
        {"main/commands.cpp", "#include \"help/help.h\""},
        {"help/help.cpp", "#include \"list/text_viewer.h\""},
        {"web/web_console.cpp", "#include <emscripten.h>"},
        {"web/web_main.cpp", "#include \"main/program.h\""},
        {"module/module.h", "#include \"files/drive_map.h\""},
        {"ctax/corporate.cpp", "#include \"prompts/dialogs.h\""},
        {"will/estate.cpp", "#include \"prompts/dialogs.h\""},
        {"programs/terminal_main.cpp", "#include \"terminal/terminal_signals.h\""},
        {"itax/report.cpp", "#include \"entr/summary.h\""},
        {"entr/rules.cpp", "#include \"engine/entry_rules.h\""},
        {"base/amount.cpp", "#include <cmath>"},
        {"base/amount.cpp", "int include = 0;"},
    };
    for (const auto& [file, line] : cases)
        EXPECT_FALSE(map.Check(file, line)) << file << ": " << line;
}

// A real file of a row, with the extension given.
std::string FileOf(const IncludeMap& map, const IncludeRow& row, const char* extension) {
    // For a file-pattern row the name is built from the pattern: "terminal/terminal_console.*"
    // with ".cpp" gives "terminal/terminal_console." plus "cpp", extension + 1 skipping the dot.
    const std::string& pattern = row.patterns.front();
    if (pattern.ends_with(".*")) return pattern.substr(0, pattern.size() - 1) + (extension + 1);
    // Lists only the folder's own entries, not its subfolders, and takes the first one with the
    // extension that RowOf maps back to this row, skipping files claimed by a file-pattern row.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TAXPLAN_SOURCE_DIR) / pattern)) {
        const std::string file = pattern + entry.path().filename().string();
        if (entry.path().extension() == extension && map.RowOf(file) == &row) return file;
    }
    // Without such a file, an invented name in the folder still matches the folder row by prefix.
    return pattern + "none" + extension;
}

// For each ordered pair of different rows, a header of the target is included from a file of the
// source; Check must refuse exactly when the source's allowed list lacks the target's first
// pattern.
TEST(IncludeMap, EveryPairOfRowsIsFencedOneWayAtLeast) {
    const IncludeMap map = ArchitectureMap();
    int refused = 0;
    for (const IncludeRow& from : map.rows()) {
        const std::string file = FileOf(map, from, ".cpp");
        // Guards that FileOf picked a file belonging to this row, or every Check below would judge
        // the wrong row.
        ASSERT_EQ(map.RowOf(file), &from) << file;
        for (const IncludeRow& to : map.rows()) {
            if (&from == &to) continue;
            const std::string header = FileOf(map, to, ".h");
            const bool allowed = std::find(from.allowed.begin(), from.allowed.end(),
                                           to.patterns.front()) != from.allowed.end();
            const auto refusal = map.Check(file, "#include \"" + header + "\"");
            EXPECT_EQ(refusal.has_value(), !allowed) << file << " -> " << header;
            if (refusal) ++refused;
            // No two rows may include each other.
            const bool back = std::find(to.allowed.begin(), to.allowed.end(),
                                        from.patterns.front()) != to.allowed.end();
            // Two rows that allow each other would form a two-step circle; this flags each such
            // pair from both sides.
            EXPECT_FALSE(allowed && back)
                << from.patterns.front() << " <-> " << to.patterns.front();
        }
    }
    // Guarantees that at least one include is refused, so a table in which every row allows every
    // other fails.
    EXPECT_GT(refused, 0);
}

// Following "may include" from any row never leads back to it: the layers
// have a bottom and a top.
TEST(IncludeMap, TheTableHasNoCircle) {
    const IncludeMap map = ArchitectureMap();
    const auto& rows = map.rows();
    // Allowed names map to rows by exact pattern; library names match no pattern and come back
    // null.
    const auto row_named = [&rows](const std::string& name) -> const IncludeRow* {
        for (const IncludeRow& row : rows) {
            if (std::find(row.patterns.begin(), row.patterns.end(), name) != row.patterns.end())
                return &row;
        }
        return nullptr;  // a library
    };
    // Walks from each row through everything it reaches; reached grows while it is walked by
    // index, which push_back keeps valid, and each row is added once, so the walk stops.
    for (const IncludeRow& start : rows) {
        std::vector<const IncludeRow*> reached = {&start};
        for (std::size_t i = 0; i < reached.size(); ++i) {
            for (const std::string& name : reached[i]->allowed) {
                const IncludeRow* next = row_named(name);
                if (next == nullptr) continue;
                // If any reached row allows the start again, the start lies on a circle of rows.
                ASSERT_NE(next, &start) << start.patterns.front() << " reaches itself through "
                                        << reached[i]->patterns.front();
                if (std::find(reached.begin(), reached.end(), next) == reached.end())
                    reached.push_back(next);
            }
        }
    }
}

// "bsae/" matches no row pattern and no library name, so the name check after reading must throw.
TEST(IncludeMap, RefusesATableThatNamesNoRow) {
    std::istringstream document(
        "<!-- include table -->\n| Files | May include |\n|---|---|\n| `base/` | `bsae/` |\n");
    EXPECT_THROW(IncludeMap::Read(document), std::runtime_error);
}

}  // namespace
}  // namespace taxplan::includes
