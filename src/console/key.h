#pragma once
#include <cstdint>

namespace taxplan {

// A keystroke as the program sees it: either one character (code 1-255) or an
// extended key, which the PC keyboard delivers as a zero character followed by
// a scan code.
struct Key {
    bool extended = false;
    std::uint8_t code = 0;  // character code, or scan code when extended

    static constexpr Key Char(int c) { return Key{false, static_cast<std::uint8_t>(c)}; }
    static constexpr Key Extended(int scan) { return Key{true, static_cast<std::uint8_t>(scan)}; }

    constexpr bool IsChar(int c) const { return !extended && code == c; }
    constexpr bool IsExtended(int scan) const { return extended && code == scan; }
    // The first character of the key: the character itself, or 0 for an extended key.
    constexpr int FirstChar() const { return extended ? 0 : code; }
    friend constexpr bool operator==(const Key&, const Key&) = default;
};

// Character codes the program tests.
namespace KeyCode {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
inline constexpr int Space = 32;
}  // namespace KeyCode

// Scan codes of the extended keys.
namespace ScanCode {
inline constexpr int F1 = 59;
inline constexpr int F2 = 60;
inline constexpr int F3 = 61;
inline constexpr int F10 = 68;
inline constexpr int Home = 71;
inline constexpr int Up = 72;
inline constexpr int PgUp = 73;
inline constexpr int Left = 75;
inline constexpr int Centre = 76;
inline constexpr int Right = 77;
inline constexpr int End = 79;
inline constexpr int Down = 80;
inline constexpr int PgDn = 81;
inline constexpr int Ins = 82;
inline constexpr int Del = 83;
}  // namespace ScanCode

}  // namespace taxplan
