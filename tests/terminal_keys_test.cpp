// What the terminal library makes of the sequences real terminals send, and
// what the key map makes of that: the two halves of decoding a key must
// agree on the names of the keys.
#include "terminal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "console/key_map.h"

namespace taxplan {
namespace {

// One case to check: a byte sequence a terminal sends, and the program key it must decode to,
// where nullopt means it must decode to no program key at all.
struct SentKey {
    const char* sent;  // the bytes the terminal sends for the key
    std::optional<Key> key;
};

// Sets up curses for a terminal type, writing nowhere, for as long as it lives.
class TerminalType {
public:
    // Both ends of the screen are opened on /dev/null, so curses reads and writes nothing real. If
    // either open fails, or the terminal type has no description, screen_ stays null and ready()
    // reports false.
    explicit TerminalType(const char* name)
        : out_(std::fopen("/dev/null", "w")), in_(std::fopen("/dev/null", "r")) {
        if (out_ != nullptr && in_ != nullptr) screen_ = newterm(name, out_, in_);
        // keypad turns on function-key decoding for the new screen, so the description's key
        // sequences are known to key_defined.
        if (screen_ != nullptr) keypad(stdscr, TRUE);
    }
    // The screen is ended and freed before the files it writes to are closed.
    ~TerminalType() {
        if (screen_ != nullptr) {
            endwin();
            delscreen(screen_);
        }
        if (out_ != nullptr) std::fclose(out_);
        if (in_ != nullptr) std::fclose(in_);
    }
    // A copy would end and free the same screen and close the same files twice.
    TerminalType(const TerminalType&) = delete;
    TerminalType& operator=(const TerminalType&) = delete;

    bool ready() const { return screen_ != nullptr; }

    // The program's key for a sequence the terminal sends.
    static std::optional<Key> Decode(const char* sent) {
        // key_defined looks the sequence up in the current screen, which is the last one newterm
        // made, so Decode only means something while a TerminalType is alive. It gives 0 for an
        // unknown sequence and a negative value for a prefix of a longer one; both decode to no
        // key.
        const int code = key_defined(sent);
        if (code <= 0) return std::nullopt;
        const char* name = keyname(code);
        // The curses key name is the common ground: KeyForTerminalName must know each name curses
        // gives, or a key the terminal sends is lost.
        return name != nullptr ? KeyForTerminalName(name) : std::nullopt;
    }

private:
    FILE* out_;
    FILE* in_;
    SCREEN* screen_ = nullptr;
};

// Runs every case against one terminal type and skips the test where that type has no description
// on this machine.
void ExpectKeys(const char* type, std::initializer_list<SentKey> cases,
                bool common_sequences = false) {
    TerminalType terminal(type);
    if (!terminal.ready()) GTEST_SKIP() << "no description of " << type << " here";
    // The common sequences are added only after the screen exists, so they go into this screen's
    // key table.
    if (common_sequences) AddCommonKeySequences();
    for (const SentKey& c : cases) {
        // The first byte of each sequence is ESC, so the failure message writes it as the word and
        // prints the rest as text.
        EXPECT_EQ(TerminalType::Decode(c.sent), c.key) << type << ": ESC" << (c.sent + 1);
    }
}

// With the keypad in application mode, each keypad key must type the character printed on it, and
// keypad Enter must type carriage return (13).
TEST(TerminalKeys, XtermKeypadInApplicationModeTypesWhatIsPrintedOnIt) {
    ExpectKeys("xterm-256color", {{"\033Op", Key::Char('0')},
                                  {"\033Oq", Key::Char('1')},
                                  {"\033Or", Key::Char('2')},
                                  {"\033Os", Key::Char('3')},
                                  {"\033Ot", Key::Char('4')},
                                  {"\033Ou", Key::Char('5')},
                                  {"\033Ov", Key::Char('6')},
                                  {"\033Ow", Key::Char('7')},
                                  {"\033Ox", Key::Char('8')},
                                  {"\033Oy", Key::Char('9')},
                                  {"\033On", Key::Char('.')},
                                  {"\033Ok", Key::Char('+')},
                                  {"\033Om", Key::Char('-')},
                                  {"\033Oj", Key::Char('*')},
                                  {"\033Oo", Key::Char('/')},
                                  {"\033OM", Key::Char(13)}});
}

// F12 and Ctrl-Up must reach the program as no key, whether or not the description lists them.
TEST(TerminalKeys, XtermCursorAndFunctionKeys) {
    ExpectKeys("xterm-256color", {{"\033OA", Key::Extended(72)},
                                  {"\033OB", Key::Extended(80)},
                                  {"\033OD", Key::Extended(75)},
                                  {"\033OC", Key::Extended(77)},
                                  {"\033OH", Key::Extended(71)},
                                  {"\033OF", Key::Extended(79)},
                                  {"\033[5~", Key::Extended(73)},
                                  {"\033[6~", Key::Extended(81)},
                                  {"\033[2~", Key::Extended(82)},
                                  {"\033[3~", Key::Extended(83)},
                                  {"\033OP", Key::Extended(59)},
                                  {"\033OR", Key::Extended(61)},
                                  {"\033[24~", std::nullopt},     // F12
                                  {"\033[1;5A", std::nullopt}});  // Ctrl-Up
}

// Unlike xterm, tmux sends Home and End as ESC [1~ and ESC [4~.
TEST(TerminalKeys, TmuxCursorAndFunctionKeys) {
    ExpectKeys("tmux-256color", {{"\033OA", Key::Extended(72)},
                                 {"\033OB", Key::Extended(80)},
                                 {"\033[1~", Key::Extended(71)},
                                 {"\033[4~", Key::Extended(79)},
                                 {"\033[5~", Key::Extended(73)},
                                 {"\033[6~", Key::Extended(81)},
                                 {"\033OP", Key::Extended(59)},
                                 {"\033OR", Key::Extended(61)}});
}

// With Num Lock off, the centre keypad key (ESC [G) still types 5, and the console's own ESC [[A
// and ESC [[C forms give F1 and F3.
TEST(TerminalKeys, LinuxConsoleKeypadWithNumLockOff) {
    ExpectKeys("linux", {{"\033[A", Key::Extended(72)},
                         {"\033[B", Key::Extended(80)},
                         {"\033[1~", Key::Extended(71)},
                         {"\033[4~", Key::Extended(79)},
                         {"\033[5~", Key::Extended(73)},
                         {"\033[6~", Key::Extended(81)},
                         {"\033[2~", Key::Extended(82)},
                         {"\033[3~", Key::Extended(83)},
                         {"\033[G", Key::Char('5')},
                         {"\033[[A", Key::Extended(59)},
                         {"\033[[C", Key::Extended(61)}});
}

// Home, End, F1, F3, PgUp and PgDn in every form terminals send them,
// whichever of them the description lists.
constexpr Key kHome = Key::Extended(71);
constexpr Key kEnd = Key::Extended(79);
constexpr Key kF1 = Key::Extended(59);
constexpr Key kF3 = Key::Extended(61);
constexpr Key kPgUp = Key::Extended(73);
constexpr Key kPgDn = Key::Extended(81);
// Every listed form must decode to its key on every terminal type below. Types whose description
// lacks a form rely on AddCommonKeySequences to supply it.
const std::initializer_list<SentKey> kCommonForms = {
    {"\033[1~", kHome}, {"\033[7~", kHome}, {"\033[H", kHome},  {"\033OH", kHome},
    {"\033[4~", kEnd},  {"\033[8~", kEnd},  {"\033[F", kEnd},   {"\033OF", kEnd},
    {"\033OP", kF1},    {"\033[11~", kF1},  {"\033[[A", kF1},   {"\033OR", kF3},
    {"\033[13~", kF3},  {"\033[[C", kF3},   {"\033[5~", kPgUp}, {"\033[6~", kPgDn},
};

class CommonKeySequences : public testing::TestWithParam<const char*> {};

TEST_P(CommonKeySequences, EveryFormOfTheKeysReachesTheProgram) {
    ExpectKeys(GetParam(), kCommonForms, true);
}

// Test names may hold only letters, digits and underscores, so the lambda drops the rest of each
// type's name. For example, "tmux-256color" becomes "tmux256color".
INSTANTIATE_TEST_SUITE_P(TerminalKeys, CommonKeySequences,
                         testing::Values("tmux-256color", "screen-256color", "xterm-256color",
                                         "linux", "vt220", "rxvt-unicode"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
                             }
                             return name;
                         });

// xterm's R5 description gives ESC [8~ to clear-to-end-of-line: it stays
// that key (which the program does not know) and never becomes End.
TEST(TerminalKeys, ASequenceTheDescriptionGivesAnotherKeyKeepsIt) {
    // ESC [7~ and ESC [4~ still give Home and End, which shows that the common sequences were
    // added for this type, yet they leave the description's own binding of ESC [8~ in place.
    ExpectKeys("xterm-r5", {{"\033[8~", std::nullopt}, {"\033[7~", kHome}, {"\033[4~", kEnd}},
               true);
}

// A live screen is set up before keyname is called, as in the other tests.
TEST(TerminalKeys, ControlCharactersByTheirCursesNames) {
    TerminalType terminal("xterm-256color");
    if (!terminal.ready()) GTEST_SKIP() << "no description of xterm-256color here";
    EXPECT_EQ(KeyForTerminalName(keyname(13)), Key::Char(13));
    // Line feed (10) is taken as Enter, the same as carriage return.
    EXPECT_EQ(KeyForTerminalName(keyname(10)), Key::Char(13));
    // DEL (127) and backspace (8) both give key 8, so either backspace convention works.
    EXPECT_EQ(KeyForTerminalName(keyname(127)), Key::Char(8));
    EXPECT_EQ(KeyForTerminalName(keyname(8)), Key::Char(8));
    EXPECT_EQ(KeyForTerminalName(keyname(9)), Key::Char(9));
    EXPECT_EQ(KeyForTerminalName(keyname(27)), Key::Char(27));
    EXPECT_EQ(KeyForTerminalName(keyname(KEY_F(10))), Key::Extended(68));
    // A terminal resize has a curses name but no program key.
    EXPECT_EQ(KeyForTerminalName(keyname(KEY_RESIZE)), std::nullopt);
}

}  // namespace
}  // namespace taxplan
