// The module screen: background, title box, menu panel, key line and the
// dialog window, in both screen styles.
#include "module/frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::ModuleRun;
using testing::TempDrives;

// One screen style a test runs under: the two letters written into the configuration file and the
// appearance those letters are expected to give.
struct Look {
    const char* name;
    std::string title_flag;
    std::string style;
    bool textured;
    bool inverse_title;  // title box black on white
};

// Lets gtest show a Look by its name in test output.
void PrintTo(const Look& look, std::ostream* os) {
    *os << look.name;
}

// Textured follows the style letter alone; the title box is inverse in every case except
// TexturedTitleY, where both letters are Y.
const Look kLooks[] = {
    {"PlainTitleN", "N", "N", false, true},
    {"PlainTitleY", "Y", "N", false, true},
    {"TexturedTitleN", "N", "Y", true, true},
    {"TexturedTitleY", "Y", "Y", true, false},
};

// A program started with a configuration file that gives this look.
class Styled {
public:
    // The configuration file is written before the ModuleRun exists because the run takes the
    // drive map when it is built; the title flag is the first comma-separated field and the style
    // letter the sixth. drives_ is declared before run_, so the run is destroyed first and the
    // temporary drives outlive it.
    explicit Styled(const Look& look, const Edition& edition = Edition1992()) {
        drives_.Write("drive_c/VOK/CFIG.VOK",
                      look.title_flag + ",Ohio,OH,C:\\VOK\\,x," + look.style + "\r\n");
        run_ = std::make_unique<ModuleRun>(edition, drives_.Map());
    }
    ModuleRun& run() { return *run_; }

private:
    TempDrives drives_;
    std::unique_ptr<ModuleRun> run_;
};

// The count is cast to size_t, so a negative count becomes a huge size; callers pass only positive
// widths.
std::string Times(int count, char ch) {
    return std::string(static_cast<std::size_t>(count), ch);
}

// Describes the first cell where two screens differ, or nothing when they agree.
std::string FirstDifference(const Screen& a, const Screen& b) {
    // Rows and columns are 1-based and scanned in reading order, so the cell reported is the first
    // difference from the top left.
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            if (!(a.At(row, column) == b.At(row, column))) {
                return "row " + std::to_string(row) + " column " + std::to_string(column) +
                       ":\n  " + a.RowText(row) + "\n  " + b.RowText(row);
            }
        }
    }
    // An empty result means the screens agree, so EXPECT_EQ against "" prints both differing rows
    // on failure.
    return "";
}

// Each test gets a fresh Styled run for its Look, fed no keys, so the screen is the menu waiting
// for its first key.
class ModuleScreen : public ::testing::TestWithParam<Look> {
protected:
    void SetUp() override {
        styled_ = std::make_unique<Styled>(GetParam());
        // Run returns false while the program is still running; a true result here would leave no
        // menu screen to check.
        ASSERT_FALSE(run().Run(""));
    }
    ModuleRun& run() { return styled_->run(); }
    Colours Background() const {
        return GetParam().textured ? Colour::kTexturedBackground : Colour::kPlainBackground;
    }
    std::string BgGlyph() const { return GetParam().textured ? "\xB0" : " "; }
    std::string ShadowGlyph() const { return GetParam().textured ? "\xB2" : "\xDB"; }

    void ExpectBackground(int row, int column) {
        EXPECT_TEXT(run(), row, column, BgGlyph());
        EXPECT_COLOURS(run(), row, column, Background());
    }
    void ExpectShadow(int row, int column) {
        EXPECT_TEXT(run(), row, column, ShadowGlyph());
        EXPECT_COLOURS(run(), row, column, Colour::kShadow);
    }

    std::unique_ptr<Styled> styled_;
};

// Column 80 is blank and, by the attribute mask, has a black background in every style; its exact
// colours are pinned only on the plain screen.
TEST_P(ModuleScreen, BackgroundAndRightEdge) {
    for (auto [row, column] : {std::pair{1, 1}, {1, 79}, {7, 50}, {17, 10}, {23, 79}, {22, 1}}) {
        ExpectBackground(row, column);
    }
    for (int row = 1; row <= 25; ++row) {
        EXPECT_TEXT(run(), row, 80, " ");
        EXPECT_EQ(run().Attr(row, 80) & 0x70, 0) << "column 80 is black, row " << row;
        if (!GetParam().textured) {
            EXPECT_COLOURS(run(), row, 80, Colour::kRightEdge);
        }
    }
}

TEST_P(ModuleScreen, TitleBoxWithItsShadow) {
    // In inverse mode the frame and the text share one colour pair; otherwise they use two.
    const Colours box = GetParam().inverse_title ? Colour::kBoxInverse : Colour::kBoxFrame;
    const Colours text = GetParam().inverse_title ? Colour::kBoxInverse : Colour::kBoxTitle;
    // The box spans columns 3 to 77: one corner, 73 fill cells and another corner make 75 cells.
    EXPECT_TEXT(run(), 2, 3, "\xDA" + Times(73, '\xC4') + "\xBF");
    EXPECT_TEXT(run(), 3, 3, "\xB3");
    EXPECT_TEXT(run(), 4, 77, "\xB3");
    EXPECT_TEXT(run(), 5, 3, "\xC0" + Times(73, '\xC4') + "\xD9");
    for (auto [row, column] :
         {std::pair{2, 3}, {2, 40}, {2, 77}, {3, 3}, {3, 10}, {4, 77}, {5, 3}, {5, 77}}) {
        EXPECT_COLOURS(run(), row, column, box);
    }
    EXPECT_TEXT(run(), 3, 11, "TAXES SUBMENU:  (Calculation of 1992 Individual & Corporate");
    EXPECT_COLOURS(run(), 3, 11, text);
    EXPECT_COLOURS(run(), 3, 69, text);
    EXPECT_TEXT(run(), 4, 21, "Income Taxes and Federal Estate Taxes)");
    EXPECT_COLOURS(run(), 4, 21, text);

    // The shadow lies one column left and one row below: column 2 on rows 3 to 5, then row 6 from
    // column 2 to 75. Cells 2,2 and 6,76 to 77 stay background, so it stops short of the box's
    // right end.
    for (int row = 3; row <= 5; ++row) ExpectShadow(row, 2);
    for (int column = 2; column <= 75; ++column) ExpectShadow(6, column);
    ExpectBackground(2, 2);
    ExpectBackground(6, 1);
    ExpectBackground(6, 76);
    ExpectBackground(6, 77);
}

TEST_P(ModuleScreen, MenuPanelWithItsShadow) {
    // The panel spans columns 5 to 38 (1 + 32 + 1 cells) and rows 8 to 15; its shadow is column 4
    // on rows 9 to 15 and row 16 from column 4 to 36.
    EXPECT_TEXT(run(), 8, 5, "\xC9" + Times(32, '\xCD') + "\xBB");
    EXPECT_TEXT(run(), 15, 5, "\xC8" + Times(32, '\xCD') + "\xBC");
    for (int row = 9; row <= 14; ++row) {
        EXPECT_TEXT(run(), row, 5, "\xBA");
        EXPECT_TEXT(run(), row, 38, "\xBA");
        EXPECT_COLOURS(run(), row, 38, Colour::kMenuFrame);
    }
    EXPECT_COLOURS(run(), 8, 5, Colour::kMenuFrame);
    EXPECT_COLOURS(run(), 15, 38, Colour::kMenuFrame);
    for (int row = 9; row <= 15; ++row) ExpectShadow(row, 4);
    for (int column = 4; column <= 36; ++column) ExpectShadow(16, column);
    ExpectBackground(8, 4);
    ExpectBackground(16, 37);
    ExpectBackground(16, 38);
    ExpectBackground(17, 4);
}

TEST_P(ModuleScreen, DialogWindowOfEntr) {
    // A separate run gets <Enter>, which runs ENTR from the starting bar; the fixture's run stays
    // as the idle screen.
    Styled styled(GetParam());
    ModuleRun& entr = styled.run();
    ASSERT_FALSE(entr.Run("<Enter>"));
    // The 19-character title fills columns 44 to 62 between two runs of 12 fill cells (32 to 43
    // and 63 to 74), with the corner at 75; the bottom edge covers the same 31 to 75.
    EXPECT_TEXT(entr, 7, 31, "\xD5" + Times(12, '\xCD'));
    EXPECT_TEXT(entr, 7, 63, Times(12, '\xCD') + "\xB8");
    EXPECT_TEXT(entr, 20, 31, "\xD4" + Times(43, '\xCD') + "\xBE");
    for (int row = 8; row <= 19; ++row) {
        EXPECT_TEXT(entr, row, 31, "\xB3");
        EXPECT_TEXT(entr, row, 75, "\xB3");
        EXPECT_COLOURS(entr, row, 75, Colour::kDialogText);
    }
    EXPECT_COLOURS(entr, 7, 31, Colour::kDialogText);
    EXPECT_COLOURS(entr, 20, 75, Colour::kDialogText);
    EXPECT_TEXT(entr, 7, 44, "  INCOME TAX INPUT ");
    EXPECT_COLOURS(entr, 7, 44, Colour::kWindowTitle);
    EXPECT_COLOURS(entr, 7, 62, Colour::kWindowTitle);
    EXPECT_COLOURS(entr, 7, 63, Colour::kDialogText);

    // As with the other boxes, the shadow is column 30 on rows 8 to 20 and row 21 from column 30
    // to 73.
    const std::string shadow = ShadowGlyph();
    for (int row = 8; row <= 20; ++row) {
        EXPECT_TEXT(entr, row, 30, shadow);
        EXPECT_COLOURS(entr, row, 30, Colour::kShadow);
    }
    for (int column = 30; column <= 73; ++column) {
        EXPECT_TEXT(entr, 21, column, shadow);
        EXPECT_COLOURS(entr, 21, column, Colour::kShadow);
    }
    // These cells lie just outside the window and its shadow, so they must still be background.
    for (auto [row, column] : {std::pair{7, 30}, {21, 74}, {21, 75}, {22, 30}, {7, 76}}) {
        EXPECT_TEXT(entr, row, column, BgGlyph());
        EXPECT_COLOURS(entr, row, column, Background());
    }
    // The hint line gives way to the background while the command runs.
    for (int column = 1; column <= 79; ++column) {
        EXPECT_TEXT(entr, 24, column, BgGlyph());
        EXPECT_COLOURS(entr, 24, column, Background());
    }
}

TEST_P(ModuleScreen, LeavingEntrLeavesNoTraceOfTheWindow) {
    Styled styled(GetParam());
    ModuleRun& back = styled.run();
    ASSERT_FALSE(back.Run("<Enter> <Esc>"));
    // The right part is plain background again, save where the menu panel
    // and its shadow reach into it.
    for (int row = 7; row <= 23; ++row) {
        for (int column = 30; column <= 75; ++column) {
            // Rows 8 to 16 up to column 38 hold the menu panel and its shadow, so they are
            // skipped.
            if (row >= 8 && row <= 16 && column <= 38) continue;
            EXPECT_TEXT(back, row, column, BgGlyph());
            EXPECT_COLOURS(back, row, column, Background());
        }
    }
    // And the whole screen is the one the program started with.
    EXPECT_EQ(FirstDifference(back.screen(), run().screen()), "");
}

// Each instance is named after Look::name.
INSTANTIATE_TEST_SUITE_P(Looks, ModuleScreen, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<Look>& info) {
                             return std::string(info.param.name);
                         });

// The routines that fill and clear the dialog window, on the textured screen
// where background and blank differ.
TEST(DialogArea, TextLinesAndClearingKeepToTheirRows) {
    // kLooks[3] is TexturedTitleY. On a textured screen a blank cell differs from the background
    // glyph, so cleared rows can be told apart from background.
    Styled styled(kLooks[3]);
    ModuleRun& run = styled.run();
    ASSERT_FALSE(run.Run(""));
    Module& module = run.module();
    // The command is set directly and the window drawn without keys, so only these routines touch
    // the window.
    module.menu.CurrentCommand = Command::kCtax;
    DrawDialogWindow(module);
    for (int n = 1; n <= 12; ++n) {
        module.list.Line(n) = "line " + std::to_string(n);
        // Padding with dots to 43 characters fills the window interior from column 32 to 74
        // exactly.
        module.list.Line(n).resize(43, '.');
    }
    // The markers on rows 18, 19 and 23 show which rows each routine rewrites.
    Put(module.console, 18, 32, Colour::kMenuBar, "kept 18");
    Put(module.console, 19, 32, Colour::kMenuBar, "kept 19");
    Put(module.console, 23, 32, Colour::kMenuBar, "note");

    // Ten lines go to rows 8 to 17, so rows 18 and 19 keep their markers, and the blank after each
    // marker shows the rest of those rows untouched.
    ShowTextLines(module, 10);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_TEXT(run, 7 + n, 32, module.list.Line(n) + "\xB3");
        EXPECT_COLOURS(run, 7 + n, 32, Colour::kDialogText);
    }
    EXPECT_TEXT(run, 18, 32, "kept 18 ");
    EXPECT_TEXT(run, 19, 32, "kept 19 ");

    // The dialog rows 8 to 19 become blanks inside the borders, and note row 23 returns to
    // background glyphs from column 31 to 75.
    ClearNoteLineAndDialogArea(module);
    for (int row = 8; row <= 19; ++row) {
        EXPECT_TEXT(run, row, 31, "\xB3" + Times(43, ' ') + "\xB3");
        EXPECT_COLOURS(run, row, 32, Colour::kDialogText);
        EXPECT_COLOURS(run, row, 74, Colour::kDialogText);
    }
    EXPECT_TEXT(run, 23, 31, Times(45, '\xB0'));
    EXPECT_COLOURS(run, 23, 32, Colour::kTexturedBackground);
}

TEST(KeyLine, ShowsTheKeysAndTheHelpKeyWhileTheMenuWaits) {
    ModuleRun run;
    ASSERT_FALSE(run.Run(""));
    const std::string expected = std::string("  F1-HELP ") + Times(8, ' ') + "Press \x18\x19" +
                                 " keys or Letter to move Bar , then \x11\xC4\xD9" + Times(15, ' ');
    ASSERT_EQ(expected.size(), 79u);
    EXPECT_TEXT(run, 25, 1, expected);

    struct Span {
        int first;
        int last;
        Colours colours;
    };
    // Worked columns: "  F1" is 1 to 4 and "-HELP " 5 to 10; after "Press", the two arrows and "
    // keys or " end at 35, so column 36 is the L of Letter. " Bar " is 50 to 54, ", then " is 55
    // to 61, the three glyphs are 62 to 64, and 15 blanks end at 79.
    const Span spans[] = {
        {1, 4, Colour::kF1Key},     {5, 10, Colour::kF1Label},
        {11, 35, Colour::kKeyLine}, {36, 36, Colour::kKeyLineLetter},
        {37, 49, Colour::kKeyLine}, {50, 54, Colour::kKeyLineBar},
        {55, 61, Colour::kKeyLine}, {62, 64, Colour::kKeyLineBar},
        {65, 79, Colour::kKeyLine},
    };
    for (const Span& span : spans) {
        for (int column = span.first; column <= span.last; ++column) {
            EXPECT_COLOURS(run, 25, column, span.colours);
        }
    }
}

TEST(EditionTitle, The1991EditionNamesItsYear) {
    ModuleRun run(Edition1991());
    ASSERT_FALSE(run.Run(""));
    EXPECT_TEXT(run, 3, 11, "TAXES SUBMENU:  (Calculation of 1991 Individual & Corporate");
    EXPECT_TEXT(run, 4, 21, "Income Taxes and Federal Estate Taxes)");
}

// The window title follows the running command; the per-command help page
// has a title of its own.
TEST(DialogWindowTitle, FollowsTheCommandAndTheHelpPage) {
    // Only the help page changes the title and its colours; ITAX, CTAX and WILL share the generic
    // title.
    struct Case {
        Command command;
        bool help_page;
        const char* title;
        Colours colours;
    };
    const Case cases[] = {
        {Command::kEntr, false, "  INCOME TAX INPUT ", Colour::kWindowTitle},
        {Command::kItax, false, "INPUT/DIALOG WINDOW", Colour::kWindowTitle},
        {Command::kCtax, false, "INPUT/DIALOG WINDOW", Colour::kWindowTitle},
        {Command::kWill, false, "INPUT/DIALOG WINDOW", Colour::kWindowTitle},
        {Command::kCtax, true, "    HELP  WINDOW   ", Colour::kHelpWindowTitle},
        {Command::kEntr, true, "    HELP  WINDOW   ", Colour::kHelpWindowTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(testing::CommandCode(c.command)) +
                     (c.help_page ? " help page" : ""));
        // A fresh run for each case, so an earlier case's window cannot linger on the screen.
        ModuleRun run;
        ASSERT_FALSE(run.Run(""));
        run.module().menu.CurrentCommand = c.command;
        run.module().menu.HelpMode = c.help_page;
        DrawDialogWindow(run.module());
        EXPECT_TEXT(run, 7, 44, c.title);
        EXPECT_COLOURS(run, 7, 44, c.colours);
        EXPECT_COLOURS(run, 7, 62, c.colours);
    }
}

}  // namespace
}  // namespace taxplan
