#include "console/key_map.h"

#include "base/cp437.h"

namespace taxplan {
namespace {

struct TerminalKey {
    std::string_view name;  // as keyname() reports it
    Key key;
};

constexpr Key Char(int c) {
    return Key::Char(c);
}
constexpr Key Extended(int scan) {
    return Key::Extended(scan);
}

// Every key that does not arrive as a plain character of its own, and what
// the PC keyboard would have delivered for it.
//
// The numeric keypad types what is printed on its keys. The program leaves
// the terminal's keypad sending plain characters, but a terminal that sends
// its application-mode codes anyway has them decoded by name: the 3x3 block
// is a1..c3 by row and column, the others are kpZRO, kpDOT, kpADD and so on.
// With NumLock off the keypad sends the cursor keys, which come by their own
// names. Some terminals report the editing pad's Home and End as Find and Select.
constexpr TerminalKey kTerminalKeys[] = {
    // Control characters. Enter arrives as carriage return, or as line feed
    // where a terminal sends that for the keypad's Enter.
    {"^M", Char(KeyCode::Enter)},
    {"^J", Char(KeyCode::Enter)},
    {"^H", Char(KeyCode::Backspace)},
    {"^?", Char(KeyCode::Backspace)},
    {"^I", Char(KeyCode::Tab)},
    {"^[", Char(KeyCode::Esc)},
    // Editing keys.
    {"KEY_ENTER", Char(KeyCode::Enter)},
    {"KEY_BACKSPACE", Char(KeyCode::Backspace)},
    {"KEY_HOME", Extended(ScanCode::Home)},
    {"KEY_FIND", Extended(ScanCode::Home)},
    {"KEY_UP", Extended(ScanCode::Up)},
    {"KEY_PPAGE", Extended(ScanCode::PgUp)},
    {"KEY_LEFT", Extended(ScanCode::Left)},
    {"KEY_RIGHT", Extended(ScanCode::Right)},
    {"KEY_END", Extended(ScanCode::End)},
    {"KEY_SELECT", Extended(ScanCode::End)},
    {"KEY_DOWN", Extended(ScanCode::Down)},
    {"KEY_NPAGE", Extended(ScanCode::PgDn)},
    {"KEY_IC", Extended(ScanCode::Ins)},
    {"KEY_DC", Extended(ScanCode::Del)},
    // Function keys F1-F10: scan codes 59-68.
    {"KEY_F(1)", Extended(ScanCode::F1)},
    {"KEY_F(2)", Extended(ScanCode::F2)},
    {"KEY_F(3)", Extended(ScanCode::F3)},
    {"KEY_F(4)", Extended(ScanCode::F1 + 3)},
    {"KEY_F(5)", Extended(ScanCode::F1 + 4)},
    {"KEY_F(6)", Extended(ScanCode::F1 + 5)},
    {"KEY_F(7)", Extended(ScanCode::F1 + 6)},
    {"KEY_F(8)", Extended(ScanCode::F1 + 7)},
    {"KEY_F(9)", Extended(ScanCode::F1 + 8)},
    {"KEY_F(10)", Extended(ScanCode::F10)},
    // The numeric keypad in application mode.
    {"KEY_A1", Char('7')},
    {"ka2", Char('8')},
    {"KEY_A3", Char('9')},
    {"kb1", Char('4')},
    {"KEY_B2", Char('5')},
    {"kb3", Char('6')},
    {"KEY_C1", Char('1')},
    {"kc2", Char('2')},
    {"KEY_C3", Char('3')},
    {"kpZRO", Char('0')},
    {"kpDOT", Char('.')},
    {"kpCMA", Char(',')},
    {"kpADD", Char('+')},
    {"kpSUB", Char('-')},
    {"kpMUL", Char('*')},
    {"kpDIV", Char('/')},
};

constexpr int kDefaultEscapeDelay = 25;
// Longer than this, Esc would seem not to work at all.
constexpr int kLongestEscapeDelay = 10000;

}  // namespace

std::optional<Key> KeyForTerminalName(std::string_view name) {
    for (const TerminalKey& entry : kTerminalKeys) {
        if (entry.name == name) return entry.key;
    }
    return std::nullopt;
}

std::optional<Key> KeyForCharacter(char32_t ch) {
    if (ch < 32 || ch == 127) {
        const char caret[3] = {'^', static_cast<char>(ch == 127 ? '?' : ch + 64), '\0'};
        if (auto key = KeyForTerminalName(caret)) return key;
        // Other control characters are what Ctrl and a letter gave on the PC.
        if (ch == 0) return std::nullopt;
        return Key::Char(static_cast<int>(ch));
    }
    if (ch < 128) return Key::Char(static_cast<int>(ch));
    // Letters typed beyond ASCII count only if code page 437 has them; its
    // picture glyphs below 128 would pass for control keys, so those do not.
    const int cp437 = UnicodeToCp437(ch);
    if (cp437 < 128) return std::nullopt;
    return Key::Char(cp437);
}

EscapeTail ClassifyEscapeTail(std::u32string_view after_esc) {
    if (after_esc.empty()) return EscapeTail::kIncomplete;
    const char32_t introducer = after_esc.front();
    if (introducer == U'O') {
        // Single shift three: one character follows.
        return after_esc.size() >= 2 ? EscapeTail::kComplete : EscapeTail::kIncomplete;
    }
    if (introducer != U'[') return EscapeTail::kNotASequence;
    // Control sequence: parameter bytes 0x30-0x3F, intermediate bytes
    // 0x20-0x2F, then one final byte 0x40-0x7E. Anything else cuts it short.
    for (const char32_t ch : after_esc.substr(1)) {
        if (ch >= 0x20 && ch <= 0x3F) continue;
        return EscapeTail::kComplete;
    }
    return EscapeTail::kIncomplete;
}

std::optional<Key> AltKeyFor(char32_t ch) {
    if (ch < 0x20 || ch > 0x7E) return std::nullopt;
    // The scan codes of Alt with the letters (by their keyboard rows) and the
    // digits 1-9, 0.
    constexpr std::string_view kTopRow = "QWERTYUIOP";
    constexpr std::string_view kHomeRow = "ASDFGHJKL";
    constexpr std::string_view kBottomRow = "ZXCVBNM";
    constexpr int kTopRowFirst = 16;
    constexpr int kHomeRowFirst = 30;
    constexpr int kBottomRowFirst = 44;
    constexpr int kAltOne = 120;
    const char upper = static_cast<char>(ch >= U'a' && ch <= U'z' ? ch - 32 : ch);
    if (const auto at = kTopRow.find(upper); at != std::string_view::npos) {
        return Key::Extended(kTopRowFirst + static_cast<int>(at));
    }
    if (const auto at = kHomeRow.find(upper); at != std::string_view::npos) {
        return Key::Extended(kHomeRowFirst + static_cast<int>(at));
    }
    if (const auto at = kBottomRow.find(upper); at != std::string_view::npos) {
        return Key::Extended(kBottomRowFirst + static_cast<int>(at));
    }
    if (upper >= '1' && upper <= '9') return Key::Extended(kAltOne + (upper - '1'));
    if (upper == '0') return Key::Extended(kAltOne + 9);
    return Key::Extended(0);
}

int EscapeDelayMilliseconds(const char* escdelay) {
    if (escdelay == nullptr || *escdelay == '\0') return kDefaultEscapeDelay;
    long value = 0;
    for (const char* digit = escdelay; *digit != '\0'; ++digit) {
        if (*digit < '0' || *digit > '9') return kDefaultEscapeDelay;
        value = value * 10 + (*digit - '0');
        if (value > kLongestEscapeDelay) value = kLongestEscapeDelay;
    }
    return static_cast<int>(value);
}

}  // namespace taxplan
