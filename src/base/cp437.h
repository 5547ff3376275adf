#pragma once
#include <cstdint>
#include <string>

namespace taxplan {

// The Unicode character that shows a code page 437 glyph. Codes 1-31 and 127
// are the PC's picture glyphs, never control characters; code 0 is a blank.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code page 437 code of a Unicode character, or -1 when the code page has none.
int UnicodeToCp437(char32_t ch);

// A readable ASCII stand-in for terminals that cannot show the glyph.
char Cp437ToAscii(std::uint8_t code);

void AppendUtf8(std::string& out, char32_t ch);

// Converts code page 437 bytes to UTF-8 text.
std::string Cp437ToUtf8(const std::string& bytes);

}  // namespace taxplan
