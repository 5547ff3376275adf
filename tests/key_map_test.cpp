// What each key the terminal delivers becomes for the program.
#include "console/key_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace taxplan {
namespace {

struct NamedKey {
    const char* name;  // as curses names the key
    std::optional<Key> key;
};

void PrintTo(const NamedKey& c, std::ostream* os) {
    *os << c.name;
}

class KeyByName : public ::testing::TestWithParam<NamedKey> {};

TEST_P(KeyByName, BecomesThePcKey) {
    EXPECT_EQ(KeyForTerminalName(GetParam().name), GetParam().key);
}

constexpr std::optional<Key> kNoKey = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    ControlCharacters, KeyByName,
    ::testing::Values(NamedKey{"^M", Key::Char(13)}, NamedKey{"^J", Key::Char(13)},
                      NamedKey{"^H", Key::Char(8)}, NamedKey{"^?", Key::Char(8)},
                      NamedKey{"^I", Key::Char(9)}, NamedKey{"^[", Key::Char(27)}));

INSTANTIATE_TEST_SUITE_P(
    EditingAndFunctionKeys, KeyByName,
    ::testing::Values(
        NamedKey{"KEY_ENTER", Key::Char(13)}, NamedKey{"KEY_BACKSPACE", Key::Char(8)},
        NamedKey{"KEY_F(1)", Key::Extended(59)}, NamedKey{"KEY_F(2)", Key::Extended(60)},
        NamedKey{"KEY_F(3)", Key::Extended(61)}, NamedKey{"KEY_F(10)", Key::Extended(68)},
        NamedKey{"KEY_HOME", Key::Extended(71)}, NamedKey{"KEY_FIND", Key::Extended(71)},
        NamedKey{"KEY_UP", Key::Extended(72)}, NamedKey{"KEY_PPAGE", Key::Extended(73)},
        NamedKey{"KEY_LEFT", Key::Extended(75)}, NamedKey{"KEY_RIGHT", Key::Extended(77)},
        NamedKey{"KEY_END", Key::Extended(79)}, NamedKey{"KEY_SELECT", Key::Extended(79)},
        NamedKey{"KEY_DOWN", Key::Extended(80)}, NamedKey{"KEY_NPAGE", Key::Extended(81)},
        NamedKey{"KEY_IC", Key::Extended(82)}, NamedKey{"KEY_DC", Key::Extended(83)}));

// The keypad in application mode types what is printed on its keys.
INSTANTIATE_TEST_SUITE_P(
    Keypad, KeyByName,
    ::testing::Values(NamedKey{"KEY_A1", Key::Char('7')}, NamedKey{"ka2", Key::Char('8')},
                      NamedKey{"KEY_A3", Key::Char('9')}, NamedKey{"kb1", Key::Char('4')},
                      NamedKey{"KEY_B2", Key::Char('5')}, NamedKey{"kb3", Key::Char('6')},
                      NamedKey{"KEY_C1", Key::Char('1')}, NamedKey{"kc2", Key::Char('2')},
                      NamedKey{"KEY_C3", Key::Char('3')}, NamedKey{"kpZRO", Key::Char('0')},
                      NamedKey{"kpDOT", Key::Char('.')}, NamedKey{"kpCMA", Key::Char(',')},
                      NamedKey{"kpADD", Key::Char('+')}, NamedKey{"kpSUB", Key::Char('-')},
                      NamedKey{"kpMUL", Key::Char('*')}, NamedKey{"kpDIV", Key::Char('/')}));

// Keys the PC keyboard never had, and curses' own events, are no keys at all.
INSTANTIATE_TEST_SUITE_P(
    NotKeys, KeyByName,
    ::testing::Values(NamedKey{"KEY_F(11)", kNoKey}, NamedKey{"KEY_F(13)", kNoKey},
                      NamedKey{"KEY_RESIZE", kNoKey}, NamedKey{"KEY_MOUSE", kNoKey},
                      NamedKey{"KEY_SLEFT", kNoKey}, NamedKey{"kUP5", kNoKey},
                      NamedKey{"kDC3", kNoKey}, NamedKey{"", kNoKey}, NamedKey{"^A", kNoKey}));

TEST(KeyForCharacter, TypedCharactersAsThePcDeliveredThem) {
    struct Case {
        char32_t typed;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {U'a', Key::Char('a')},      {U'7', Key::Char('7')}, {U'~', Key::Char('~')},
        {U' ', Key::Char(32)},       {U'\r', Key::Char(13)}, {U'\n', Key::Char(13)},
        {U'\b', Key::Char(8)},       {0x7F, Key::Char(8)},   {U'\t', Key::Char(9)},
        {0x1B, Key::Char(27)},       {0x01, Key::Char(1)},  // Ctrl-A
        {0x00, std::nullopt},                               // no character at all
        {U'\u00E9', Key::Char(130)},                        // é
        {U'\u00C7', Key::Char(128)},                        // Ç
        {U'\u2591', Key::Char(176)},                        // ░
        {U'\u263A', std::nullopt},                          // ☺: only a picture glyph below 128
        {U'\u20AC', std::nullopt},                          // €: not in code page 437
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyForCharacter(c.typed), c.key) << "U+" << std::hex << static_cast<int>(c.typed);
    }
}

TEST(ClassifyEscapeTail, ControlSequencesAreToldFromAnEscKeystroke) {
    struct Case {
        std::u32string after_esc;
        EscapeTail tail;
    };
    const Case cases[] = {
        {U"", EscapeTail::kIncomplete},
        {U"O", EscapeTail::kIncomplete},
        {U"Ox", EscapeTail::kComplete},  // keypad 8 in application mode
        {U"OM", EscapeTail::kComplete},  // keypad Enter in application mode
        {U"[", EscapeTail::kIncomplete},
        {U"[1", EscapeTail::kIncomplete},
        {U"[1~", EscapeTail::kComplete},  // Home as some terminals send it
        {U"[1;5", EscapeTail::kIncomplete},
        {U"[1;5H", EscapeTail::kComplete},  // Ctrl-Home
        {U"[E", EscapeTail::kComplete},     // keypad 5 with NumLock off
        {U"[?", EscapeTail::kIncomplete},
        {U"[2\r", EscapeTail::kComplete},      // cut short: no sequence goes on past a control
        {U"m", EscapeTail::kNotASequence},     // Esc, then m typed
        {U"\x1B", EscapeTail::kNotASequence},  // Esc twice
        {U"7", EscapeTail::kNotASequence},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyEscapeTail(c.after_esc), c.tail) << c.after_esc.size() << " characters";
    }
}

TEST(EscapeDelay, TheUsersSettingWhenItIsANumber) {
    struct Case {
        const char* escdelay;
        int milliseconds;
    };
    const Case cases[] = {
        {nullptr, 25},  {"", 25},    {"100", 100},     {"0", 0},
        {"1000", 1000}, {"abc", 25}, {"-5", 25},       {"10ms", 25},
        {" 50", 25},    {"+50", 25}, {"10000", 10000}, {"99999999999999999999", 10000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeDelayMilliseconds(c.escdelay), c.milliseconds)
            << (c.escdelay != nullptr ? c.escdelay : "(unset)");
    }
}

}  // namespace
}  // namespace taxplan

namespace taxplan {
namespace {

// Alt and a printable key arrive as Esc and that key; the program takes them
// as the PC's extended Alt keys, never as an Esc.
TEST(AltKeyFor, PrintableKeysBecomeTheirAltScanCodes) {
    struct Case {
        char32_t typed;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {U'q', Key::Extended(16)},  {U'P', Key::Extended(25)},  {U'a', Key::Extended(30)},
        {U'l', Key::Extended(38)},  {U'z', Key::Extended(44)},  {U'm', Key::Extended(50)},
        {U'1', Key::Extended(120)}, {U'9', Key::Extended(128)}, {U'0', Key::Extended(129)},
        {U'-', Key::Extended(0)},   {U' ', Key::Extended(0)},   {U'\x1b', std::nullopt},
        {U'\r', std::nullopt},      {U'\x7f', std::nullopt},    {U'\u00e9', std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AltKeyFor(c.typed), c.key) << static_cast<std::uint32_t>(c.typed);
    }
}

}  // namespace
}  // namespace taxplan
