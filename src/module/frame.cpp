/*
 * Draws the module screen's fixed parts. Every drawing goes through Put, which sets the colours,
 * moves the cursor and writes, so the last colours used stay in force afterwards. DrawModuleScreen
 * resets the list buffer, paints the background in the configured style, then draws the title box
 * and its shadow. The dialog window spans rows 7-20 and columns 31-75. EraseDialogWindow repaints
 * rows 7-23 from column 30, which covers the window, its shadow column and row, and the note line
 * on row 23.
 */
#include "module/frame.h"

#include <string>

#include "base/repeat.h"

namespace taxplan {

// A window's shadow: one column to its left from the row below its top, and
// the row below it from that column to two columns left of its right edge.
void DrawShadow(Module& module, int top, int left, int bottom, int right) {
    // The side shadow starts one row below the top, so the window's top corner casts none.
    for (int row = top + 1; row <= bottom; ++row) {
        Put(module.console, row, left - 1, Colour::kShadow,
            std::string(1, module.glyphs.ShadowChar));
    }
    // For the title box (2, 3, 5, 77) this is row 6 from column 2, 74 cells long, ending at column
    // 75, two left of the box's right edge.
    Put(module.console, bottom + 1, left - 1, Colour::kShadow,
        Repeat(module.glyphs.ShadowChar, right - left));
}

void Put(Console& console, int row, int column, Colours colours, std::string_view text) {
    console.SetColour(colours.foreground, colours.background);
    console.MoveCursor(row, column);
    console.WriteText(text);
}

void Sound(Console& console, Tone tone) {
    console.Beep(tone.frequency, tone.ticks);
}

Colours BackgroundColours(const Module& module) {
    return module.TexturedBackground() ? Colour::kTexturedBackground : Colour::kPlainBackground;
}

void PaintBackground(Module& module, int row, int column, int count) {
    Put(module.console, row, column, BackgroundColours(module),
        Repeat(module.glyphs.BgChar, count));
}

void ResetListLines(Module& module) {
    for (int n = 1; n <= ListBuffer::kLines; ++n) {
        module.list.Line(n) = n <= 10 ? std::string(71, ' ') : std::string();
    }
}

void DrawModuleScreen(Module& module) {
    Console& console = module.console;
    ResetListLines(module);
    if (!module.TexturedBackground()) {
        console.SetColour(Colour::kPlainBackground.foreground, Colour::kPlainBackground.background);
        console.ClearScreen();
        // The plain style paints column 80 of every row as a blank in its own colours.
        for (int row = 1; row <= 25; ++row) Put(console, row, 80, Colour::kRightEdge, " ");
    } else {
        // Column 80 and row 25 keep the black of the cleared screen.
        console.SetColour(Colour::kTexturedBackground.foreground,
                          Colour::kTexturedBackground.background);
        console.ClearScreen();
        // Only rows 1-24 and columns 1-79 get the textured glyph.
        for (int row = 1; row <= 24; ++row) PaintBackground(module, row, 1, 79);
    }
    DrawTitleBox(module);
}

void DrawTitleBox(Module& module) {
    Console& console = module.console;
    // A plain background always gets the inverse box; only a textured one with a flag other than
    // "N" uses the separate frame and title colours.
    const bool inverse = module.config.TitleColourFlag == "N" || !module.TexturedBackground();
    const Colours box = inverse ? Colour::kBoxInverse : Colour::kBoxFrame;
    const Colours text = inverse ? Colour::kBoxInverse : Colour::kBoxTitle;

    Put(console, 2, 3, box, Glyph::kTopLeft + Repeat(Glyph::kLine, 73) + Glyph::kTopRight);
    for (int row = 3; row <= 4; ++row) {
        Put(console, row, 3, box, Glyph::kVertical + Repeat(' ', 73) + Glyph::kVertical);
    }
    Put(console, 5, 3, box, Glyph::kBottomLeft + Repeat(Glyph::kLine, 73) + Glyph::kBottomRight);
    DrawShadow(module, 2, 3, 5, 77);
    Put(console, 3, 11, text, module.edition.texts.title_line);
    Put(console, 4, 21, text, "Income Taxes and Federal Estate Taxes)");
}

void DrawKeyLine(Module& module) {
    Console& console = module.console;
    // The row is blanked first, then pieces are laid at fixed columns: "   Press ", the two arrows
    // and " keys or " take 20 cells from 16, so "L" falls at 36, "etter to move" fills 37-49, "
    // Bar " 50-54 and ", then " 55-61.
    Put(console, 25, 1, Colour::kKeyLine, Repeat(' ', 79));
    Put(console, 25, 16, Colour::kKeyLine,
        std::string("   Press ") + Glyph::kUpArrow + Glyph::kDownArrow + " keys or ");
    Put(console, 25, 36, Colour::kKeyLineLetter, "L");
    Put(console, 25, 37, Colour::kKeyLine, "etter to move");
    Put(console, 25, 50, Colour::kKeyLineBar, " Bar ");
    Put(console, 25, 55, Colour::kKeyLine, ", then ");
    Put(console, 25, 62, Colour::kKeyLineBar,
        std::string() + Glyph::kLeftPointer + Glyph::kLine + Glyph::kBottomRight);
}

void DrawDialogWindow(Module& module) {
    Console& console = module.console;
    Put(console, 7, 31, Colour::kDialogText,
        Glyph::kWindowTopLeft + Repeat(Glyph::kDoubleLine, 43) + Glyph::kWindowTopRight);
    for (int row = 8; row <= 19; ++row) {
        Put(console, row, 31, Colour::kDialogText,
            Glyph::kVertical + Repeat(' ', 43) + Glyph::kVertical);
    }
    Put(console, 20, 31, Colour::kDialogText,
        Glyph::kWindowBottomLeft + Repeat(Glyph::kDoubleLine, 43) + Glyph::kWindowBottomRight);
    DrawShadow(module, 7, 31, 20, 75);
    // The help title takes precedence, even while ENTR is the current command.
    if (module.menu.HelpMode) {
        Put(console, 7, 44, Colour::kHelpWindowTitle, "    HELP  WINDOW   ");
    } else if (module.menu.CurrentCommand == Command::kEntr) {
        Put(console, 7, 44, Colour::kWindowTitle, "  INCOME TAX INPUT ");
    } else {
        Put(console, 7, 44, Colour::kWindowTitle, "INPUT/DIALOG WINDOW");
    }
}

void EraseDialogWindow(Module& module) {
    for (int row = 7; row <= 23; ++row) PaintBackground(module, row, 30, 46);
}

void ClearDialogArea(Module& module) {
    for (int row = 8; row <= 19; ++row)
        Put(module.console, row, 32, Colour::kDialogText, Repeat(' ', 43));
}

void ClearNoteLineAndDialogArea(Module& module) {
    // Row 23 is repainted across the same 43 columns as the dialog area's inner width.
    PaintBackground(module, 23, 32, 43);
    ClearDialogArea(module);
}

void ShowTextLines(Module& module, int count) {
    // The count is capped at 12 because the dialog area has only rows 8-19.
    for (int n = 1; n <= count && n <= 12; ++n) {
        Put(module.console, 7 + n, 32, Colour::kDialogText, module.list.Line(n));
    }
}

}  // namespace taxplan
