// The command menu: moving the bar, the hint line, and dispatching a command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::BeepEvent;
using testing::ModuleRun;

const char* const kMenuTexts[] = {
    "ENTR Enter individual tax data ", "ITAX Compute indiv. income tax ",
    "CTAX Corporate income tax calc.", "WILL Estate plan, estate taxes ",
    "HELP General help for tax calcs", "MAIN Exit back to MAIN MENU    ",
};

const char* const kHints[] = {
    "  Hit <Enter> to input or modify data for individual income tax calculation",
    "  Press <Enter> to see detailed output of individual income tax calculations",
    "  Hit <Enter> key to do quick corporate federal income tax calculation",
    "  Press <Enter> to begin entering estate tax planning calculations",
    "  Hit <Enter> for technical pointers on using the tax planning module",
    "  PRESS <ENTER> NOW ONLY IF YOU WISH TO EXIT THIS TAX PLANNING MODULE",
};

std::string Padded(const std::string& text, std::size_t width) {
    std::string padded = text;
    padded.resize(width, ' ');
    return padded;
}

// Every item row as it should be: the bar on `item`, the others plain; and
// the hint of `item` on row 24.
void ExpectBarOn(const ModuleRun& run, int item) {
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("item " + std::to_string(k));
        const int row = 8 + k;
        EXPECT_TEXT(run, row, 6, std::string(" ") + kMenuTexts[k - 1]);
        if (k == item) {
            for (int column = 6; column <= 37; ++column) {
                EXPECT_COLOURS(run, row, column, Colour::kMenuBar);
            }
        } else {
            EXPECT_COLOURS(run, row, 6, Colour::kMenuFirstLetter);
            EXPECT_COLOURS(run, row, 7, Colour::kMenuFirstLetter);
            for (int column = 8; column <= 10; ++column) {
                EXPECT_COLOURS(run, row, column, Colour::kMenuCode);
            }
            for (int column = 11; column <= 37; ++column) {
                EXPECT_COLOURS(run, row, column, Colour::kMenuDescription);
            }
        }
    }
    EXPECT_TEXT(run, 24, 1, Padded(kHints[item - 1], 79));
    for (int column = 1; column <= 79; ++column) EXPECT_COLOURS(run, 24, column, Colour::kHintLine);
}

struct MoveCase {
    const char* script;
    int item;  // where the bar ends
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << '"' << c.script << '"';
}

class MenuBar : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MenuBar, EndsOnItsItemWithItsHint) {
    ModuleRun run;
    ASSERT_FALSE(run.Run(GetParam().script));
    ExpectBarOn(run, GetParam().item);
    EXPECT_TRUE(run.Beeps().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuBar,
    ::testing::Values(
        // First display.
        MoveCase{"", 1},
        // Arrows, blank, "+" and "-", and the digits that stand for arrows; with wrap-around.
        MoveCase{"<Up>", 6}, MoveCase{"<Up> <Down>", 1}, MoveCase{"<Up> <Space>", 1},
        MoveCase{"<Up> +", 1}, MoveCase{"<Up> 2", 1}, MoveCase{"8", 6}, MoveCase{"-", 6},
        MoveCase{"<Down>", 2}, MoveCase{"<Down> <Down> 8", 2}, MoveCase{"<Up> <Up> -", 4},
        // First letters, either case, searching forward from the bar.
        MoveCase{"w", 4}, MoveCase{"W", 4}, MoveCase{"i", 2}, MoveCase{"h", 5}, MoveCase{"m", 6},
        MoveCase{"m e", 1}, MoveCase{"c c", 3}, MoveCase{"w x", 4}, MoveCase{"x", 1},
        // Keys without a meaning in the menu.
        MoveCase{"c 0 1 3 4 5 6 7 9", 3}, MoveCase{"c <Esc>", 3}, MoveCase{"c <PgUp>", 3},
        MoveCase{"c <PgDn>", 3}, MoveCase{"c <Home>", 3}, MoveCase{"c <End>", 3},
        MoveCase{"c <Tab> <Backspace> <Left> <Right>", 3}, MoveCase{"c { [ @", 3},
        // F1 shows the help page of the item and brings the bar back to it; the
        // key that closes the page does nothing in the menu.
        MoveCase{"c <F1> <Esc>", 3}, MoveCase{"<F1> <Esc>", 1}, MoveCase{"m <F1> <Esc>", 6}));

TEST(MenuDispatch, EnterOnMainEndsTheProgramWithoutClearingTheScreen) {
    ModuleRun before;
    ASSERT_FALSE(before.Run("<Up>"));
    ModuleRun run;
    EXPECT_TRUE(run.Run("<Up> <Enter>"));
    EXPECT_EQ(run.Beeps(), (std::vector<ScriptConsole::Event>{BeepEvent(Beep::kDispatchFirst),
                                                              BeepEvent(Beep::kDispatchSecond)}));
    EXPECT_TEXT(run, 25, 1, std::string(79, ' '));
    for (int column = 1; column <= 79; ++column) EXPECT_COLOURS(run, 25, column, Colour::kKeyLine);
    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(run.Text(row, 1, 80), before.Text(row, 1, 80)) << "row " << row;
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(run.Attr(row, column), before.Attr(row, column))
                << "row " << row << " column " << column;
        }
    }
    // Keys after MAIN are never read.
    ModuleRun more;
    EXPECT_TRUE(more.Run("m <Enter> <Down> <Enter>"));
    EXPECT_EQ(more.console().KeysLeft(), 2u);
}

TEST(MenuDispatch, EnterOnEntrOpensItsWindow) {
    ModuleRun run;
    ASSERT_FALSE(run.Run("<Enter>"));
    EXPECT_EQ(run.Beeps(), (std::vector<ScriptConsole::Event>{BeepEvent(Beep::kDispatchFirst),
                                                              BeepEvent(Beep::kDispatchSecond)}));
    EXPECT_EQ(run.module().menu.CurrentCommand, Command::kEntr);
    EXPECT_TEXT(run, 7, 44, "  INCOME TAX INPUT ");
    // The bar is gone from the chosen item and the hint line is background.
    EXPECT_COLOURS(run, 9, 7, Colour::kMenuFirstLetter);
    EXPECT_COLOURS(run, 9, 11, Colour::kMenuDescription);
    EXPECT_TEXT(run, 24, 1, std::string(79, ' '));
    for (int column = 1; column <= 79; ++column) {
        EXPECT_COLOURS(run, 24, column, Colour::kPlainBackground);
    }
    EXPECT_TEXT(run, 25, 26, " Press <ESC> to exit to Menu ");
    EXPECT_COLOURS(run, 25, 26, Colour::kEscNote);
    EXPECT_COLOURS(run, 25, 54, Colour::kEscNote);
}

TEST(MenuDispatch, LeavingACommandBringsBackTheMenuAsItWas) {
    // Esc leaves CTAX without a result and HELP's text at once: the window is
    // gone and the bar is back on the command, the screen as before Enter.
    struct Case {
        const char* letter;
        int item;
        const char* command;
    };
    for (const Case& c : {Case{"c", 3, "CTAX"}, Case{"h", 5, "HELP"}}) {
        SCOPED_TRACE(c.command);
        ModuleRun before;
        ASSERT_FALSE(before.Run(c.letter));
        ModuleRun run;
        ASSERT_FALSE(run.Run(std::string(c.letter) + " <Enter> <Esc>"));
        EXPECT_EQ(run.Beeps(),
                  (std::vector<ScriptConsole::Event>{BeepEvent(Beep::kDispatchFirst),
                                                     BeepEvent(Beep::kDispatchSecond)}));
        EXPECT_EQ(testing::CommandCode(run.module().menu.CurrentCommand), c.command);
        ExpectBarOn(run, c.item);
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(run.Text(row, 1, 80), before.Text(row, 1, 80)) << "row " << row;
            for (int column = 1; column <= 80; ++column) {
                ASSERT_EQ(run.Attr(row, column), before.Attr(row, column))
                    << "row " << row << " column " << column;
            }
        }
    }
}

TEST(MenuDispatch, BarComesBackAfterEntrAndMovesOnFromThere) {
    ModuleRun run;
    ASSERT_FALSE(run.Run("<Enter> <Esc> <Down>"));
    ExpectBarOn(run, 2);
}

}  // namespace
}  // namespace taxplan
