// How the PC's colours and glyphs are shown on a terminal.
#include "terminal/terminal_look.h"

#include <gtest/gtest.h>

#include <ostream>

#include "base/cp437.h"

namespace taxplan {

void PrintTo(const CellStyle& style, std::ostream* os) {
    *os << "{fg " << style.foreground << ", bg " << style.background << (style.bold ? ", bold" : "")
        << (style.blink ? ", blink" : "") << (style.reverse ? ", reverse" : "") << "}";
}

namespace {

// ANSI colour numbers, as the terminal counts them.
constexpr int kBlack = 0;
constexpr int kRed = 1;
constexpr int kGreen = 2;
constexpr int kYellow = 3;
constexpr int kBlue = 4;
constexpr int kMagenta = 5;
constexpr int kCyan = 6;
constexpr int kWhite = 7;
constexpr int kBright = 8;

struct StyleCase {
    const char* what;
    int attr;
    CellStyle monochrome;
    CellStyle eight;
    CellStyle sixteen;  // and 256
};

TEST(StyleForAttr, EachPcAttributeWithNoneEightSixteenAnd256Colours) {
    const StyleCase cases[] = {
        {"grey on black", 0x07, {}, {kWhite, kBlack}, {kWhite, kBlack}},
        {"black on grey", 0x70, {.reverse = true}, {kBlack, kWhite}, {kBlack, kWhite}},
        {"bright white on blue",
         0x1F,
         {.bold = true},
         {kWhite, kBlue, true},
         {kBright + kWhite, kBlue}},
        {"yellow on red", 0x4E, {.bold = true}, {kYellow, kRed, true}, {kBright + kYellow, kRed}},
        {"brown on black", 0x06, {}, {kYellow, kBlack}, {kYellow, kBlack}},
        {"black on cyan", 0x30, {.reverse = true}, {kBlack, kCyan}, {kBlack, kCyan}},
        {"light cyan on black",
         0x0B,
         {.bold = true},
         {kCyan, kBlack, true},
         {kBright + kCyan, kBlack}},
        {"light blue on black",
         0x09,
         {.bold = true},
         {kBlue, kBlack, true},
         {kBright + kBlue, kBlack}},
        {"light red on black",
         0x0C,
         {.bold = true},
         {kRed, kBlack, true},
         {kBright + kRed, kBlack}},
        {"magenta on green", 0x25, {.reverse = true}, {kMagenta, kGreen}, {kMagenta, kGreen}},
        {"dark grey on black",
         0x08,
         {.bold = true},
         {kBlack, kBlack, true},
         {kBright + kBlack, kBlack}},
        {"blinking black on grey",
         0xF0,
         {.blink = true, .reverse = true},
         {kBlack, kWhite, false, true},
         {kBlack, kWhite, false, true}},
        {"blinking bright white on red",
         0xCF,
         {.bold = true, .blink = true},
         {kWhite, kRed, true, true},
         {kBright + kWhite, kRed, false, true}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto attr = static_cast<std::uint8_t>(c.attr);
        EXPECT_EQ(StyleForAttr(attr, 0), c.monochrome);
        EXPECT_EQ(StyleForAttr(attr, 8), c.eight);
        EXPECT_EQ(StyleForAttr(attr, 16), c.sixteen);
        EXPECT_EQ(StyleForAttr(attr, 256), c.sixteen);
    }
}

TEST(GlyphFor, TheGlyphsTheScreensDrawInEitherLocale) {
    struct Case {
        int code;
        char32_t utf8;
        NarrowGlyph narrow;
    };
    constexpr bool kAcs = true;  // a letter of the line-drawing set
    const Case cases[] = {
        {'A', U'A', {'A'}},
        {'$', U'$', {'$'}},
        {0, U' ', {' '}},
        {16, U'\u25BA', {'>'}},         // ► list pointer
        {17, U'\u25C4', {'<'}},         // ◄ of the Enter symbol
        {24, U'\u2191', {'-', kAcs}},   // ↑
        {25, U'\u2193', {'.', kAcs}},   // ↓
        {176, U'\u2591', {'a', kAcs}},  // ░ textured background
        {178, U'\u2593', {'a', kAcs}},  // ▓ shadow on the textured background
        {219, U'\u2588', {'0', kAcs}},  // █ shadow on the plain background
        {179, U'\u2502', {'x', kAcs}},  // │
        {196, U'\u2500', {'q', kAcs}},  // ─
        {191, U'\u2510', {'k', kAcs}},  // ┐
        {192, U'\u2514', {'m', kAcs}},  // └
        {217, U'\u2518', {'j', kAcs}},  // ┘
        {218, U'\u250C', {'l', kAcs}},  // ┌
        {205, U'\u2550', {'q', kAcs}},  // ═ drawn single
        {186, U'\u2551', {'x', kAcs}},  // ║
        {201, U'\u2554', {'l', kAcs}},  // ╔
        {187, U'\u2557', {'k', kAcs}},  // ╗
        {200, U'\u255A', {'m', kAcs}},  // ╚
        {188, U'\u255D', {'j', kAcs}},  // ╝
        {213, U'\u2552', {'l', kAcs}},  // ╒
        {184, U'\u2555', {'k', kAcs}},  // ╕
        {212, U'\u2558', {'m', kAcs}},  // ╘
        {190, U'\u255B', {'j', kAcs}},  // ╛
        {204, U'\u2560', {'t', kAcs}},  // ╠
        {185, U'\u2563', {'u', kAcs}},  // ╣
        {130, U'\u00E9', {'?'}},        // é: no ASCII stand-in
        {1, U'\u263A', {'?'}},          // ☺
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto code = static_cast<std::uint8_t>(c.code);
        EXPECT_EQ(WideGlyphFor(code), c.utf8);
        const NarrowGlyph narrow = NarrowGlyphFor(code);
        EXPECT_EQ(narrow.ch, c.narrow.ch);
        EXPECT_EQ(narrow.alternate, c.narrow.alternate);
    }
}

// Every byte a screen cell can hold, whatever it came from (a configuration
// field, a typed key), reaches the terminal as a glyph: no control character
// (C0, DEL or C1, whose 0x9B starts an escape sequence) is ever sent, in
// either locale.
TEST(GlyphFor, NoCellByteReachesTheTerminalAsAControlCharacter) {
    auto control = [](char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); };
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const auto byte = static_cast<std::uint8_t>(code);
        EXPECT_FALSE(control(WideGlyphFor(byte)));
        const NarrowGlyph narrow = NarrowGlyphFor(byte);
        EXPECT_FALSE(control(static_cast<unsigned char>(narrow.ch)));
        EXPECT_LT(static_cast<unsigned char>(narrow.ch), 0x80);
        // The stand-in where a wide glyph is wider than one cell.
        EXPECT_FALSE(control(static_cast<unsigned char>(Cp437ToAscii(byte))));
    }
}

}  // namespace
}  // namespace taxplan
