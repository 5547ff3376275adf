#include "terminal/terminal_look.h"

#include <array>

#include "base/cp437.h"

namespace taxplan {
namespace {

// PC palette number (0-7) to the ANSI colour of the same name: the PC counts
// blue as 1 and red as 4, ANSI the other way round; PC brown is ANSI yellow.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// Rough brightness of the sixteen PC colours, for terminals without colour.
constexpr std::array<int, 16> kBrightness = {0,  19,  100, 119, 51,  70,  101, 170,
                                             85, 104, 185, 204, 136, 155, 236, 255};

// Line-drawing glyphs: the VT100 alternate-character-set letter of the
// nearest line glyph. Double lines become single ones, the three shades a
// checkerboard, the arrows the set's arrows.
struct LineGlyph {
    std::uint8_t code;
    char acs;
};
constexpr LineGlyph kLineGlyphs[] = {
    {179, 'x'}, {180, 'u'}, {181, 'u'}, {182, 'u'}, {183, 'k'}, {184, 'k'}, {185, 'u'}, {186, 'x'},
    {187, 'k'}, {188, 'j'}, {189, 'j'}, {190, 'j'}, {191, 'k'}, {192, 'm'}, {193, 'v'}, {194, 'w'},
    {195, 't'}, {196, 'q'}, {197, 'n'}, {198, 't'}, {199, 't'}, {200, 'm'}, {201, 'l'}, {202, 'v'},
    {203, 'w'}, {204, 't'}, {205, 'q'}, {206, 'n'}, {207, 'v'}, {208, 'v'}, {209, 'w'}, {210, 'w'},
    {211, 'm'}, {212, 'm'}, {213, 'l'}, {214, 'l'}, {215, 'n'}, {216, 'n'}, {217, 'j'}, {218, 'l'},
    {176, 'a'}, {177, 'a'}, {178, 'a'}, {219, '0'}, {248, 'f'}, {241, 'g'}, {242, 'z'}, {243, 'y'},
    {227, '{'}, {156, '}'}, {249, '~'}, {250, '~'}, {7, '~'},   {4, '`'},   {24, '-'},  {25, '.'},
    {26, '+'},  {27, ','},
};

}  // namespace

CellStyle StyleForAttr(std::uint8_t attr, int colours) {
    const int foreground = attr & 0x0F;
    const int background = (attr >> 4) & 0x07;
    const bool bright = foreground >= 8;
    CellStyle style;
    style.blink = (attr & 0x80) != 0;
    if (colours < 8) {
        style.reverse = kBrightness[background] > kBrightness[foreground];
        style.bold = bright;
        return style;
    }
    style.background = kAnsiColour[background];
    style.foreground = kAnsiColour[foreground & 7];
    if (bright) {
        if (colours >= 16) {
            style.foreground += 8;
        } else {
            style.bold = true;
        }
    }
    return style;
}

char32_t WideGlyphFor(std::uint8_t code) {
    return Cp437ToUnicode(code);
}

NarrowGlyph NarrowGlyphFor(std::uint8_t code) {
    for (const LineGlyph& line : kLineGlyphs) {
        if (line.code == code) return NarrowGlyph{line.acs, true};
    }
    return NarrowGlyph{Cp437ToAscii(code), false};
}

}  // namespace taxplan
