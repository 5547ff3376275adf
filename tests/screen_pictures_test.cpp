// Whole-screen pictures: a few screens of each edition, reached by a key
// script on the scripted console, compared cell by cell with their pictures
// in tests/screens/<edition>/<name>.txt.
//
// A picture file holds the 25 rows of the screen as UTF-8 text, each closed
// by a "|" after column 80 (so no editor eats the trailing blanks). Where the
// colours are the point, a colour layer follows: "colours:", a legend line
// per colour ("a 15 on 1", "b 14 on 4 blinking": foreground on background in
// the console's colour numbers), then 25 rows of 80 legend letters, one per
// cell, lined up with the text above.
//
// After an intended change to a screen, TAXPLAN_REGENERATE_SCREENS=1 makes
// each test write its picture from the screen it shows instead of comparing
// (the test then reports itself skipped); scripts/regenerate-screens.sh does
// that and lists what changed, for a person to review before committing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::ModuleRun;

constexpr std::string_view kLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// A single filer: filing status, one exemption, not over 65 nor blind, then
// wages, taxable interest and dividends, leaving the pointer on dividends.
constexpr const char* kSingleFiler =
    "<Enter>"
    " <Home> <Down><Down><Down><Down> <Enter><Space>"
    " <Down><Down><Down><Down> <Enter> 1 <Enter>"
    " <Down> <Enter> n <Enter> n <Enter>"
    " <PgDn> <Up><Up><Up><Up><Up>"
    " <Enter> 48500 <Enter>"
    " <Down> <Enter> 1250 <Enter>"
    " <Down> <Enter> 800 <Enter>";

struct Picture {
    const char* name;
    std::string keys;
    bool colours;
};

const Picture kPictures[] = {
    // The module screen as it starts, the bar on ENTR.
    {"menu", "", true},
    // The ENTR list with the single filer's entries.
    {"entr", kSingleFiler, false},
    // F3 in the list: the summary of the same household.
    {"summary", std::string(kSingleFiler) + " <F3>", false},
    // The ITAX report of the same household, on the page of taxable income and the tax.
    {"itax", std::string(kSingleFiler) + " <Esc> i <Enter> <PgDn><PgDn><PgDn><PgDn><PgDn>", true},
    // WILL for a married couple: the second scenario page, with the bypass trust.
    {"will",
     "w <Enter> y <Enter> x x 1000000 <Enter> 500000 <Enter> 1995 <Enter> 2000 <Enter> 6 <Enter> "
     "x",
     true},
    // F1 on CTAX: the command's help page in the help window.
    {"f1_ctax", "c <F1>", true},
    // HELP: the first page of the general help.
    {"help", "h <Enter>", true},
};

struct Case {
    const Edition* edition;
    const char* folder;
    const Picture* picture;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.picture->name << " of " << c.folder;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const auto& [edition, folder] :
         {std::pair{&Edition1992(), "1992"}, std::pair{&Edition1991(), "1991"}}) {
        for (const Picture& picture : kPictures) cases.push_back({edition, folder, &picture});
    }
    return cases;
}

std::string ColourName(std::uint8_t attr) {
    std::string name = std::to_string(attr & 15) + " on " + std::to_string((attr >> 4) & 7);
    if (attr & 0x80) name += " blinking";
    return name;
}

// The screen as its picture file.
std::string Draw(const Screen& screen, bool colours) {
    std::string out;
    for (int row = 1; row <= Screen::kRows; ++row) out += screen.RowText(row) + "|\n";
    if (!colours) return out;
    std::vector<std::uint8_t> legend;  // the colours in the order they first appear
    std::string cells;
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            const std::uint8_t attr = screen.At(row, column).attr;
            std::size_t index = 0;
            while (index < legend.size() && legend[index] != attr) ++index;
            if (index == legend.size()) legend.push_back(attr);
            cells.push_back(index < kLetters.size() ? kLetters[index] : '?');
        }
        cells.push_back('\n');
    }
    out += "colours:\n";
    for (std::size_t i = 0; i < legend.size() && i < kLetters.size(); ++i) {
        out += std::string(1, kLetters[i]) + " " + ColourName(legend[i]) + "\n";
    }
    return out + cells;
}

// What a picture file says: 25 text rows and, when it has a colour layer, the
// colour of every cell.
struct Expected {
    std::vector<std::string> rows;
    std::vector<std::vector<std::uint8_t>> colours;
    std::string problem;  // why the file cannot be read, when it cannot
};

Expected Read(const std::filesystem::path& path) {
    Expected expected;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        expected.problem = "there is no picture " + path.string();
        return expected;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() < 25) {
        expected.problem = path.string() + " has fewer than 25 rows";
        return expected;
    }
    for (int row = 0; row < 25; ++row) {
        std::string line = lines[static_cast<std::size_t>(row)];
        if (line.empty() || line.back() != '|') {
            expected.problem =
                path.string() + " row " + std::to_string(row + 1) + " does not end with |";
            return expected;
        }
        line.pop_back();
        expected.rows.push_back(line);
    }
    std::size_t next = 25;
    if (next == lines.size()) return expected;
    if (lines[next] != "colours:") {
        expected.problem = path.string() + ": after the rows comes \"colours:\" or nothing";
        return expected;
    }
    ++next;
    std::vector<std::uint8_t> legend(kLetters.size(), 0);
    std::vector<bool> known(kLetters.size(), false);
    for (; next < lines.size() && lines[next].size() > 1 && lines[next][1] == ' '; ++next) {
        std::istringstream fields(lines[next].substr(2));
        int foreground = -1;
        int background = -1;
        std::string on;
        std::string blinking;
        fields >> foreground >> on >> background >> blinking;
        const auto letter = kLetters.find(lines[next][0]);
        if (letter == std::string_view::npos || on != "on" || foreground < 0 || foreground > 15 ||
            background < 0 || background > 7 || !(blinking.empty() || blinking == "blinking")) {
            expected.problem = path.string() + ": unreadable colour \"" + lines[next] + "\"";
            return expected;
        }
        legend[letter] = MakeAttr(foreground + (blinking.empty() ? 0 : 16), background);
        known[letter] = true;
    }
    for (int row = 0; row < 25; ++row, ++next) {
        const std::string line = next < lines.size() ? lines[next] : "";
        std::vector<std::uint8_t> colours;
        for (char letter : line) {
            const auto index = kLetters.find(letter);
            if (index == std::string_view::npos || !known[index]) break;
            colours.push_back(legend[index]);
        }
        if (line.size() != 80 || colours.size() != 80) {
            expected.problem = path.string() + " colour row " + std::to_string(row + 1) +
                               " is not 80 legend letters";
            return expected;
        }
        expected.colours.push_back(colours);
    }
    return expected;
}

std::vector<std::string> CodePoints(const std::string& utf8) {
    std::vector<std::string> points;
    for (unsigned char byte : utf8) {
        if ((byte & 0xC0) != 0x80 || points.empty()) points.emplace_back();
        points.back().push_back(static_cast<char>(byte));
    }
    return points;
}

// The rows whose text differs, each as the picture has it, as the screen
// shows it and a line of carets under the columns that differ.
std::string TextDifferences(const Expected& expected, const Screen& screen) {
    std::string out;
    for (int row = 1; row <= Screen::kRows; ++row) {
        const std::string& want = expected.rows[static_cast<std::size_t>(row - 1)];
        const std::string shown = screen.RowText(row);
        if (want == shown) continue;
        const auto a = CodePoints(want);
        const auto b = CodePoints(shown);
        std::string carets;
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            carets += i < a.size() && i < b.size() && a[i] == b[i] ? ' ' : '^';
        }
        out += "row " + std::to_string(row) + "\n  picture: " + want + "|\n  screen:  " + shown +
               "|\n           " + carets + "\n";
    }
    return out;
}

// The runs of cells whose colours differ, row by row.
std::string ColourDifferences(const Expected& expected, const Screen& screen) {
    std::string out;
    for (int row = 1; row <= Screen::kRows; ++row) {
        const auto& want = expected.colours[static_cast<std::size_t>(row - 1)];
        for (int column = 1; column <= Screen::kColumns;) {
            const std::uint8_t a = want[static_cast<std::size_t>(column - 1)];
            const std::uint8_t b = screen.At(row, column).attr;
            int end = column;
            while (end < Screen::kColumns && want[static_cast<std::size_t>(end)] == a &&
                   screen.At(row, end + 1).attr == b) {
                ++end;
            }
            if (a != b) {
                out += "row " + std::to_string(row) +
                       (end == column
                            ? " column " + std::to_string(column)
                            : " columns " + std::to_string(column) + "-" + std::to_string(end)) +
                       ": picture " + ColourName(a) + ", screen " + ColourName(b) + "\n";
            }
            column = end + 1;
        }
    }
    return out;
}

class ScreenPictures : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenPictures, ScreenMatchesItsPicture) {
    const Case& c = GetParam();
    ModuleRun run(*c.edition);
    ASSERT_FALSE(run.Run(c.picture->keys)) << "the program ended before the picture";
    const auto path = std::filesystem::path(TAXPLAN_SCREENS_DIR) / c.folder /
                      (std::string(c.picture->name) + ".txt");

    const char* regenerate = std::getenv("TAXPLAN_REGENERATE_SCREENS");
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << Draw(run.screen(), c.picture->colours);
        GTEST_SKIP() << "rewrote " << path.string() << ": review it before committing";
    }

    const Expected expected = Read(path);
    ASSERT_EQ(expected.problem, "") << "scripts/regenerate-screens.sh writes the pictures";
    EXPECT_EQ(expected.colours.empty(), !c.picture->colours)
        << path.string() << (c.picture->colours ? " lacks" : " has") << " a colour layer";
    const std::string text = TextDifferences(expected, run.screen());
    if (!text.empty()) {
        ADD_FAILURE() << "the screen's text differs from " << path.string() << ":\n" << text;
    }
    const std::string colours =
        expected.colours.empty() ? "" : ColourDifferences(expected, run.screen());
    if (!colours.empty()) {
        ADD_FAILURE() << "the screen's colours differ from " << path.string() << ":\n" << colours;
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ScreenPictures, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.picture->name) + "_" + info.param.folder;
                         });

}  // namespace
}  // namespace taxplan
