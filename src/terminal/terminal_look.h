#pragma once
#include <cstdint>

namespace taxplan {

// How one cell of the PC screen is shown on a terminal: its colours and
// attributes, and the glyph that stands for its code page 437 character.

// Colours and attributes of one PC attribute byte. Colours are ANSI numbers
// as the terminal counts them (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white, 8-15 their bright forms); -1 where the terminal
// shows no colour.
struct CellStyle {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The style of a PC attribute on a terminal with this many colours (0 for
// none). With 16 colours or more bright foregrounds are colours of their own;
// with 8 they are the dark colour in bold; without colour a cell whose
// background is brighter than its text is shown in reverse, bright text bold.
CellStyle StyleForAttr(std::uint8_t attr, int colours);

// A glyph for a terminal that cannot show Unicode: a plain ASCII character,
// or a letter of the terminal's alternate (VT100 line-drawing) character set.
struct NarrowGlyph {
    char ch = ' ';
    bool alternate = false;
    friend bool operator==(const NarrowGlyph&, const NarrowGlyph&) = default;
};

// The Unicode character for a code page 437 code where the locale is UTF-8.
char32_t WideGlyphFor(std::uint8_t code);
// The stand-in for a code page 437 code where it is not: box lines and shades
// from the line-drawing set (double lines drawn single), the rest readable ASCII.
NarrowGlyph NarrowGlyphFor(std::uint8_t code);

}  // namespace taxplan
