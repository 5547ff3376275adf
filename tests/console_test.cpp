// The console operations every screen draws with and reads keys through.
#include <gtest/gtest.h>

#include <optional>

#include "console/script_console.h"

namespace taxplan {
namespace {

// Tests ScriptConsole, a console driven by a fixed list of keys and a type-ahead queue, whose
// output goes to a Screen grid of cells. PollKey takes only keys pushed as type-ahead and returns
// nothing once that queue is empty. WaitKey takes the keys given to the constructor. The screen
// tests check three things: that a write ending in the last cell changes no other cell, that
// colour pairs are packed into attribute bytes, and that clearing uses the current colours and
// sends the cursor home.
TEST(ConsoleKeys, PollKeyWithNothingTypedReturnsNothingAndConsumesNothing) {
    // The constructor's keys are only for WaitKey, so PollKey neither sees nor takes the 'a'.
    ScriptConsole console({Key::Char('a')});
    EXPECT_EQ(console.PollKey(), std::nullopt);
    EXPECT_EQ(console.PollKey(), std::nullopt);
    EXPECT_EQ(console.WaitKey(), Key::Char('a'));

    ScriptConsole idle;
    EXPECT_EQ(idle.PollKey(), std::nullopt);
}

TEST(ConsoleKeys, ExtendedKeyComesBackWholeAsOneKey) {
    ScriptConsole console({Key::Extended(80), Key::Char(13)});
    // The type-ahead keys are served before the constructor's keys and stay separate from them.
    console.PushTypeAhead({Key::Extended(72), Key::Char('x')});
    // Typed ahead: PollKey takes them one whole key at a time.
    EXPECT_EQ(console.PollKey(), std::optional<Key>(Key::Extended(72)));
    EXPECT_EQ(console.PollKey(), std::optional<Key>(Key::Char('x')));
    // PollKey returns nothing here although two constructor keys remain for WaitKey.
    EXPECT_EQ(console.PollKey(), std::nullopt);
    // Typed when waited for: the same.
    const Key down = console.WaitKey();
    EXPECT_TRUE(down.extended);
    EXPECT_EQ(down.code, 80);
    // An extended key has no first character; its code holds the key.
    EXPECT_EQ(down.FirstChar(), 0);
    EXPECT_EQ(console.WaitKey(), Key::Char(13));
}

TEST(ConsoleScreen, WriteEndingInTheLastCellChangesNothingElse) {
    ScriptConsole console;
    // A screen where every cell differs from its neighbours.
    for (int row = 1; row <= Screen::kRows; ++row) {
        // Colours and letters both change with the row, and the letters with the column too, so
        // any stray change to a cell shows up.
        console.SetColour(row % 16, row % 8);
        console.MoveCursor(row, 1);
        std::string text;
        for (int column = 1; column <= Screen::kColumns; ++column) {
            text.push_back(static_cast<char>('A' + (row + column) % 26));
        }
        console.WriteText(text);
    }
    const Screen before = console.screen();

    console.SetColour(14, 1);
    // Ten characters from column 71 fill columns 71 to 80 of the last row. The screen must not
    // scroll or wrap after the last cell.
    console.MoveCursor(25, 71);
    console.WriteText("0123456789");

    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            const Cell& cell = console.screen().At(row, column);
            if (row == 25 && column >= 71) {
                EXPECT_EQ(cell.ch, '0' + (column - 71));
                // 0x1E comes from background 1 times 16 plus foreground 14.
                EXPECT_EQ(cell.attr, 0x1E);
            } else {
                ASSERT_EQ(cell, before.At(row, column)) << "row " << row << " column " << column;
            }
        }
    }
}

TEST(ConsoleScreen, ColourPairsAsThePcStoresThem) {
    struct Case {
        int foreground;
        int background;
        int attr;
    };
    // The attribute is background * 16 + foreground, with a foreground of 16 or more setting the
    // top bit. For 31 on 4: 31 = 16 + 15, so 0x80 + 0x40 + 0x0F = 0xCF.
    const Case cases[] = {
        {0, 3, 0x30},   // black on cyan
        {11, 0, 0x0B},  // light cyan on black
        {15, 1, 0x1F},  // bright white on blue
        {16, 7, 0xF0},  // blinking black on white
        {16, 0, 0x80},  // blinking black on black
        {31, 4, 0xCF},  // blinking bright white on red
    };
    for (const Case& c : cases) {
        ScriptConsole console;
        console.SetColour(c.foreground, c.background);
        console.MoveCursor(12, 40);
        console.WriteText("X");
        EXPECT_EQ(console.screen().At(12, 40).attr, c.attr)
            << c.foreground << " on " << c.background;
    }
}

TEST(ConsoleScreen, ClearScreenUsesTheCurrentColoursAndHomesTheCursor) {
    ScriptConsole console;
    console.SetColour(14, 1);
    console.MoveCursor(20, 30);
    console.WriteText("text");
    console.SetColour(0, 3);
    // The clear uses the colours set just before it (0 on 3, attribute 0x30), not those the text
    // was written in.
    console.ClearScreen();
    for (int row = 1; row <= Screen::kRows; ++row) {
        for (int column = 1; column <= Screen::kColumns; ++column) {
            ASSERT_EQ(console.screen().At(row, column), (Cell{' ', 0x30}))
                << "row " << row << " column " << column;
        }
    }
    console.WriteText("Z");
    EXPECT_EQ(console.screen().At(1, 1).ch, 'Z');
    // EndLine moves to column 1 of the next row.
    console.EndLine();
    console.WriteText("Y");
    EXPECT_EQ(console.screen().At(2, 1).ch, 'Y');
}

}  // namespace
}  // namespace taxplan
