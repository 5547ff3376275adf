// Help: the page of each command on F1 in the menu, and the general help
// text of HELP in the scrolling viewer. The wording of the texts is the text
// table's; these tests hold the screens to the entries each row must show.

#include "help/help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_test_support.h"
#include "text/text_table.h"

namespace taxplan {
namespace {

using testing::BeepEvent;
using testing::ModuleRun;
using testing::WithoutDispatchBeeps;
using Event = ScriptConsole::Event;

const Event kTopBeep = BeepEvent({450, 2});
const Event kBottomBeep = BeepEvent({550, 3});

const std::string& Entry(int number) {
    return TextTable().at(static_cast<std::size_t>(number));
}

// Every cell of two screens alike.
::testing::AssertionResult SameScreen(const ModuleRun& a, const ModuleRun& b) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            if (a.Text(row, column, 1) != b.Text(row, column, 1) ||
                a.Attr(row, column) != b.Attr(row, column)) {
                return ::testing::AssertionFailure()
                       << "row " << row << " column " << column << ": [" << a.Row(row)
                       << "] against [" << b.Row(row) << "]";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

struct PageCase {
    const char* keys;  // moves the bar to the command
    const char* code;
    int first_entry;  // the entry shown on row 8
    int title_row;
};

const PageCase kPages[] = {
    {"", "ENTR", 126, 9},  {"i", "ITAX", 136, 9}, {"c", "CTAX", 145, 10},
    {"w", "WILL", 154, 9}, {"h", "HELP", 164, 9}, {"m", "MAIN", 173, 9},
};

TEST(CommandHelpTest, F1ShowsTheTenLinesOfTheHighlightedCommand) {
    for (const Edition* edition : {&Edition1992(), &Edition1991()}) {
        for (const PageCase& page : kPages) {
            SCOPED_TRACE(std::string(page.code) + " " + std::to_string(edition->tax_year));
            ModuleRun run(*edition);
            ASSERT_FALSE(run.Run(std::string(page.keys) + "<F1>"));
            EXPECT_TEXT(run, 7, 44, "    HELP  WINDOW   ");
            EXPECT_COLOURS(run, 7, 44, (Colours{14, 4}));
            EXPECT_COLOURS(run, 7, 62, (Colours{14, 4}));
            for (int row = 8; row <= 17; ++row) {
                const std::string& entry = Entry(page.first_entry + row - 8);
                std::string shown = entry;
                shown.resize(43, ' ');
                EXPECT_TEXT(run, row, 32, shown) << "entry " << (page.first_entry + row - 8);
                EXPECT_COLOURS(run, row, 32, Colour::kDialogText);
            }
            EXPECT_TEXT(
                run, page.title_row, 32,
                std::string(14, ' ') + "`" + page.code + "' COMMAND" + std::string(15, ' '));
            EXPECT_TEXT(run, page.title_row + 1, 32,
                        std::string(15, ' ') + std::string(13, '\xC4') + std::string(15, ' '));
            EXPECT_TEXT(run, 8, 32, std::string(43, ' '));
            if (page.title_row == 10) {
                EXPECT_TEXT(run, 9, 32, std::string(43, ' '));
            }
            if (std::string(page.code) == "WILL") {
                // The one page without a closing empty line.
                EXPECT_NE(run.Text(17, 32, 43), std::string(43, ' '));
            }
            EXPECT_TEXT(run, 18, 32, std::string(43, ' '));
            EXPECT_TEXT(
                run, 19, 32,
                std::string(7, ' ') + "    <CONTINUE WHEN READY>    " + std::string(7, ' '));
            EXPECT_COLOURS(run, 19, 39, Colour::kDialogText);
            // The F1 hint is gone from the key line while the page is up.
            EXPECT_TEXT(run, 25, 1, std::string(10, ' '));
            EXPECT_COLOURS(run, 25, 1, Colour::kKeyLine);
            EXPECT_COLOURS(run, 25, 10, Colour::kKeyLine);
            EXPECT_TRUE(run.module().menu.HelpMode);
        }
    }
}

TEST(CommandHelpTest, AnyKeyClosesThePageAndDoesNothingElse) {
    // The key that closes the page neither moves the bar nor runs the command,
    // and F1 on MAIN never ends the program.
    const char* const closing_keys[] = {"<Esc>", "<Down>", "<Up>", "<Enter>", "<Space>",
                                        "x",     "e",      "<F1>", "<F3>"};
    for (const PageCase& page : kPages) {
        ModuleRun before;
        ASSERT_FALSE(before.Run(page.keys));
        for (const char* key : closing_keys) {
            SCOPED_TRACE(std::string(page.code) + " closed by " + key);
            ModuleRun run;
            ASSERT_FALSE(run.Run(std::string(page.keys) + "<F1>" + key));
            EXPECT_TRUE(SameScreen(run, before));
            EXPECT_TRUE(run.Beeps().empty());
            EXPECT_FALSE(run.module().menu.HelpMode);
        }
    }
}

TEST(CommandHelpTest, TheMenuCarriesOnAfterThePage) {
    ModuleRun run;
    ASSERT_FALSE(run.Run("c<F1><Esc><Down><F1><Esc><Enter>"));
    // The bar moved on from CTAX to WILL, whose command then ran.
    EXPECT_EQ(run.module().menu.CurrentCommand, Command::kWill);
    ModuleRun main;
    EXPECT_TRUE(main.Run("m<F1><Enter><Enter>"));
}

TEST(CommandHelpTest, DoesNothingUnlessTheMenuWaitsForAKey) {
    ModuleRun run;
    ASSERT_FALSE(run.Run(""));
    ModuleRun untouched;
    ASSERT_FALSE(untouched.Run(""));
    run.module().menu.HelpArmed = false;
    ShowCommandHelp(run.module());
    EXPECT_TRUE(SameScreen(run, untouched));
}

// The viewer page on rows 9-21: help text lines `top` to `top` + 12, where
// line 7 + k holds entry 207 + k (an empty entry as blanks) and the lines
// before and after the text are blank.
::testing::AssertionResult HelpPageShows(const ModuleRun& run, int top) {
    for (int row = 9; row <= 21; ++row) {
        const int line = top + row - 9;
        std::string expected = line >= 7 && line <= 170 ? Entry(207 + line - 7) : "";
        expected.resize(71, ' ');
        if (run.Text(row, 5, 71) != expected) {
            return ::testing::AssertionFailure() << "row " << row << " should show line " << line
                                                 << " but shows [" << run.Row(row) << "]";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(GeneralHelpTest, OpensInItsBlueFrameOnTheFirstPage) {
    ModuleRun run;
    ASSERT_FALSE(run.Run("h<Enter>"));
    EXPECT_EQ(WithoutDispatchBeeps(run.Beeps()), std::vector<Event>{});
    EXPECT_TEXT(run, 8, 4, "\xD5" + std::string(20, '\xCD'));
    EXPECT_TEXT(run, 8, 25, "  GENERAL HELP---TAX COMMANDS  ");
    EXPECT_TEXT(run, 8, 56, std::string(20, '\xCD') + "\xB8");
    EXPECT_COLOURS(run, 8, 4, (Colours{15, 1}));
    EXPECT_COLOURS(run, 8, 25, (Colours{15, 4}));
    EXPECT_COLOURS(run, 8, 55, (Colours{15, 4}));
    EXPECT_COLOURS(run, 8, 76, (Colours{15, 1}));
    for (int row = 9; row <= 21; ++row) {
        EXPECT_TEXT(run, row, 4, "\xB3");
        EXPECT_TEXT(run, row, 76, "\xB3");
        EXPECT_COLOURS(run, row, 4, (Colours{15, 1}));
        for (int column = 5; column <= 75; ++column) {
            ASSERT_EQ(run.Attr(row, column), MakeAttr(14, 1))
                << "row " << row << " column " << column;
        }
    }
    EXPECT_TEXT(run, 22, 4, "\xD4" + std::string(71, '\xCD') + "\xBE");
    EXPECT_TEXT(run, 25, 16, "   Press \x18\x19 keys to scan text or <Esc> for Menu  ");
    // Six blank lines, then the two empty entries before the title, the
    // title, its underline, a blank and the opening of the first paragraph.
    EXPECT_TEXT(run, 9, 5, std::string(71, ' '));
    EXPECT_TEXT(run, 14, 5, std::string(71, ' '));
    EXPECT_TEXT(run, 15, 5, std::string(71, ' '));
    EXPECT_TEXT(run, 16, 5, std::string(71, ' '));
    EXPECT_TEXT(run, 17, 5, "             HELP FILE -- USE OF TAX CALCULATION COMMANDS");
    EXPECT_TEXT(run, 18, 5, std::string(13, ' ') + std::string(44, '\xC4') + std::string(14, ' '));
    EXPECT_TEXT(run, 19, 5, std::string(71, ' '));
    EXPECT_TEXT(run, 20, 5, "CAUTION:");
    EXPECT_TRUE(HelpPageShows(run, 1));
    EXPECT_EQ(run.module().list.ListLast, 172);
}

TEST(GeneralHelpTest, KeysScanTheWholeText) {
    const struct {
        const char* keys;
        int top;
        std::vector<Event> beeps;
    } cases[] = {
        {"<Up>", 1, {kTopBeep}},  {"<PgDn>", 13, {}},
        {"<End>", 160, {}},       {"<End><Up>", 159, {}},
        {"<End><PgDn>", 172, {}}, {"<End><PgDn><Down>", 172, {kBottomBeep}},
        {"<End><Home>", 1, {}},   {"<End><Enter>", 160, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ModuleRun run;
        ASSERT_FALSE(run.Run(std::string("h<Enter>") + c.keys));
        EXPECT_TRUE(HelpPageShows(run, c.top));
        EXPECT_EQ(WithoutDispatchBeeps(run.Beeps()), c.beeps);
    }
    // End leaves the last two lines blank below the text.
    ModuleRun end;
    ASSERT_FALSE(end.Run("h<Enter><End>"));
    EXPECT_TEXT(end, 20, 5, std::string(71, ' '));
    EXPECT_TEXT(end, 21, 5, std::string(71, ' '));
}

TEST(GeneralHelpTest, EscRedrawsTheModuleScreenWithTheBarOnHelp) {
    for (const Edition* edition : {&Edition1992(), &Edition1991()}) {
        SCOPED_TRACE(edition->tax_year);
        ModuleRun before(*edition);
        ASSERT_FALSE(before.Run("h"));
        ModuleRun run(*edition);
        ASSERT_FALSE(run.Run("h<Enter><PgDn><End><Esc>"));
        EXPECT_TRUE(SameScreen(run, before));
        EXPECT_EQ(run.module().list.Line(11), "");
        // The bar moves on from HELP.
        ModuleRun next(*edition);
        ASSERT_FALSE(next.Run("h<Enter><Esc><Down>"));
        EXPECT_TEXT(next, 14, 6, " MAIN Exit back to MAIN MENU    ");
        EXPECT_COLOURS(next, 14, 6, Colour::kMenuBar);
    }
}

}  // namespace
}  // namespace taxplan
