#include "console/terminal_console.h"

#include <langinfo.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <array>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/terminal_signals.h"

// The wide-character half of curses (wget_wch, cchar_t) is what lets the PC's
// glyphs through unharmed; ask for it explicitly rather than rely on feature macros.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace taxplan {
namespace {

// Where a key comes from: a character, or one of curses' function-key codes
// (the two ranges overlap, so the table has to say which it means).
enum class From : std::uint8_t { Char, FunctionKey };

struct KeyMapping {
    From from;
    int code;
    Key key;
};

// Every key that does not arrive as its own character, and what the PC
// keyboard would have delivered for it. Some terminals report the keypad's
// Home/End as Find/Select, or the keypad's corners as A1/A3/C1/C3.
constexpr KeyMapping kKeyMap[] = {
    {From::Char, 10, Key::Char(KeyCode::Enter)},
    {From::Char, 13, Key::Char(KeyCode::Enter)},
    {From::FunctionKey, KEY_ENTER, Key::Char(KeyCode::Enter)},
    {From::Char, 8, Key::Char(KeyCode::Backspace)},
    {From::Char, 127, Key::Char(KeyCode::Backspace)},
    {From::FunctionKey, KEY_BACKSPACE, Key::Char(KeyCode::Backspace)},
    {From::Char, 9, Key::Char(KeyCode::Tab)},
    {From::Char, 27, Key::Char(KeyCode::Esc)},
    {From::FunctionKey, KEY_F(1), Key::Extended(ScanCode::F1)},
    {From::FunctionKey, KEY_F(2), Key::Extended(ScanCode::F1 + 1)},
    {From::FunctionKey, KEY_F(3), Key::Extended(ScanCode::F1 + 2)},
    {From::FunctionKey, KEY_F(4), Key::Extended(ScanCode::F1 + 3)},
    {From::FunctionKey, KEY_F(5), Key::Extended(ScanCode::F1 + 4)},
    {From::FunctionKey, KEY_F(6), Key::Extended(ScanCode::F1 + 5)},
    {From::FunctionKey, KEY_F(7), Key::Extended(ScanCode::F1 + 6)},
    {From::FunctionKey, KEY_F(8), Key::Extended(ScanCode::F1 + 7)},
    {From::FunctionKey, KEY_F(9), Key::Extended(ScanCode::F1 + 8)},
    {From::FunctionKey, KEY_F(10), Key::Extended(ScanCode::F10)},
    {From::FunctionKey, KEY_HOME, Key::Extended(ScanCode::Home)},
    {From::FunctionKey, KEY_A1, Key::Extended(ScanCode::Home)},
    {From::FunctionKey, KEY_FIND, Key::Extended(ScanCode::Home)},
    {From::FunctionKey, KEY_UP, Key::Extended(ScanCode::Up)},
    {From::FunctionKey, KEY_PPAGE, Key::Extended(ScanCode::PgUp)},
    {From::FunctionKey, KEY_A3, Key::Extended(ScanCode::PgUp)},
    {From::FunctionKey, KEY_LEFT, Key::Extended(ScanCode::Left)},
    {From::FunctionKey, KEY_B2, Key::Extended(ScanCode::Centre)},
    {From::FunctionKey, KEY_RIGHT, Key::Extended(ScanCode::Right)},
    {From::FunctionKey, KEY_END, Key::Extended(ScanCode::End)},
    {From::FunctionKey, KEY_C1, Key::Extended(ScanCode::End)},
    {From::FunctionKey, KEY_SELECT, Key::Extended(ScanCode::End)},
    {From::FunctionKey, KEY_DOWN, Key::Extended(ScanCode::Down)},
    {From::FunctionKey, KEY_NPAGE, Key::Extended(ScanCode::PgDn)},
    {From::FunctionKey, KEY_C3, Key::Extended(ScanCode::PgDn)},
    {From::FunctionKey, KEY_IC, Key::Extended(ScanCode::Ins)},
    {From::FunctionKey, KEY_DC, Key::Extended(ScanCode::Del)},
};

// What the program gets for one thing curses read, if anything.
std::optional<Key> TranslateKey(bool function_key, wint_t code) {
    const From from = function_key ? From::FunctionKey : From::Char;
    for (const KeyMapping& mapping : kKeyMap) {
        if (mapping.from == from && static_cast<wint_t>(mapping.code) == code) return mapping.key;
    }
    // Function keys the PC program never knew, and curses' own events, are not keys.
    if (function_key || code == 0) return std::nullopt;
    if (code < 128) return Key::Char(static_cast<int>(code));
    // Letters typed beyond ASCII count only if code page 437 has them; its
    // picture glyphs below 128 would pass for control keys, so those do not.
    const int cp437 = UnicodeToCp437(static_cast<char32_t>(code));
    if (cp437 < 128) return std::nullopt;
    return Key::Char(cp437);
}

// PC palette number (0-7) to the ANSI colour curses numbers the same way:
// the PC counts blue as 1 and red as 4, ANSI the other way round.
constexpr std::array<short, 8> kAnsiColour = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                              COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                              COLOR_YELLOW, COLOR_WHITE};

// Rough brightness of the sixteen PC colours, for terminals without colour:
// a cell whose background is brighter than its text is shown in reverse.
constexpr std::array<int, 16> kBrightness = {0,  19,  100, 119, 51,  70,  101, 170,
                                             85, 104, 185, 204, 136, 155, 236, 255};

// Line-drawing glyphs, for terminals that cannot show them as Unicode: the
// VT100 alternate-character-set letter of the nearest curses line glyph.
// Double lines become single ones, the three shades a checkerboard.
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

constexpr std::string_view kTooSmallNotice = "needs a terminal of at least 80 columns by 25 rows";

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

}  // namespace

struct TerminalConsole::State {
    struct Style {
        attr_t attrs = A_NORMAL;
        short pair = 0;
    };

    TerminalSignals signals;  // first: it notes the signal dispositions before curses touches them
    SCREEN* term = nullptr;
    bool active = false;
    bool utf8 = false;
    bool colour = false;
    bool bright_colours = false;  // 16 colours or more: no need to fake bright ones with bold
    std::array<wchar_t, 256> wide_glyphs{};
    std::array<chtype, 256> narrow_glyphs{};
    std::array<short, 16 * 8> pairs{};  // curses pair per (foreground, background); -1: none left
    short next_pair = 1;
    std::array<Style, 256> styles{};
    std::array<bool, 256> style_known{};
    std::uint64_t shown_version = 0;
    bool layout_dirty = true;  // everything must be drawn again: first time, resize, resume

    void Setup() {
        utf8 = LocaleIsUtf8();
        colour = has_colors();
        if (colour) {
            start_color();
            bright_colours = COLORS >= 16;
        }
        cbreak();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);
        nodelay(stdscr, TRUE);  // waiting is done by TerminalSignals::Wait, never inside curses
        leaveok(stdscr, TRUE);
        curs_set(0);
        set_escdelay(25);
        // Ctrl-S and Ctrl-Q should reach the program, not freeze the screen.
        termios modes{};
        if (tcgetattr(STDIN_FILENO, &modes) == 0) {
            modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
            tcsetattr(STDIN_FILENO, TCSANOW, &modes);
            def_prog_mode();
        }
        for (int code = 0; code < 256; ++code) {
            const auto byte = static_cast<std::uint8_t>(code);
            const char32_t glyph = Cp437ToUnicode(byte);
            const auto ascii = static_cast<unsigned char>(Cp437ToAscii(byte));
            wide_glyphs[code] = ::wcwidth(static_cast<wchar_t>(glyph)) == 1
                                    ? static_cast<wchar_t>(glyph)
                                    : static_cast<wchar_t>(ascii);
            narrow_glyphs[code] = ascii;
        }
        for (const LineGlyph& line : kLineGlyphs) narrow_glyphs[line.code] = NCURSES_ACS(line.acs);
        wbkgdset(stdscr, ' ' | COLOR_PAIR(StyleOf(MakeAttr(7, 0)).pair));
    }

    short PairFor(int foreground, int background) {
        short& pair = pairs[foreground * 8 + background];
        if (pair == 0) {
            if (next_pair < COLOR_PAIRS && next_pair < SHRT_MAX &&
                init_pair(next_pair, static_cast<short>(foreground),
                          static_cast<short>(background)) == OK) {
                pair = next_pair++;
            } else {
                pair = -1;
            }
        }
        return pair > 0 ? pair : 0;
    }

    Style StyleOf(std::uint8_t attr) {
        if (style_known[attr]) return styles[attr];
        const int foreground = attr & 0x0F;
        const int background = (attr >> 4) & 0x07;
        Style style;
        if ((attr & 0x80) != 0) style.attrs |= A_BLINK;
        if (!colour) {
            if (kBrightness[background] > kBrightness[foreground]) style.attrs |= A_REVERSE;
            if (foreground >= 8) style.attrs |= A_BOLD;
        } else {
            int ansi_foreground = kAnsiColour[foreground & 7];
            if (foreground >= 8) {
                if (bright_colours) {
                    ansi_foreground += 8;
                } else {
                    style.attrs |= A_BOLD;
                }
            }
            style.pair = PairFor(ansi_foreground, kAnsiColour[background]);
        }
        styles[attr] = style;
        style_known[attr] = true;
        return style;
    }

    void Present(const Screen& screen) {
        if (!active) return;
        const bool fits = LINES >= Screen::kRows && COLS >= Screen::kColumns;
        if (!layout_dirty && (!fits || screen.Version() == shown_version)) return;
        if (layout_dirty) {
            // After a resize or a suspension the terminal holds who knows
            // what: clear it and send every cell.
            clearok(curscr, TRUE);
            werase(stdscr);
        }
        if (fits) {
            DrawScreen(screen);
            shown_version = screen.Version();
        } else {
            DrawNotice();
        }
        layout_dirty = false;
        wrefresh(stdscr);
    }

    void DrawScreen(const Screen& screen) {
        const int top = (LINES - Screen::kRows) / 2;
        const int left = (COLS - Screen::kColumns) / 2;
        for (int row = 1; row <= Screen::kRows; ++row) {
            for (int column = 1; column <= Screen::kColumns; ++column) {
                const Cell& cell = screen.At(row, column);
                const Style style = StyleOf(cell.attr);
                const int y = top + row - 1;
                const int x = left + column - 1;
                if (utf8) {
                    const wchar_t text[2] = {wide_glyphs[cell.ch], L'\0'};
                    cchar_t shown;
                    setcchar(&shown, text, style.attrs, style.pair, nullptr);
                    mvwadd_wch(stdscr, y, x, &shown);
                } else {
                    mvwaddch(stdscr, y, x,
                             narrow_glyphs[cell.ch] | style.attrs | COLOR_PAIR(style.pair));
                }
            }
        }
    }

    // The notice, broken at spaces when the terminal is narrower still.
    static void DrawNotice() {
        std::string_view rest = kTooSmallNotice;
        const auto width = static_cast<std::size_t>(COLS > 0 ? COLS : 1);
        for (int row = 0; row < LINES && !rest.empty(); ++row) {
            std::size_t take = rest.size();
            if (take > width) {
                const std::size_t space = rest.rfind(' ', width);
                take = space == std::string_view::npos || space == 0 ? width : space;
            }
            mvwaddnstr(stdscr, row, 0, rest.data(), static_cast<int>(take));
            rest.remove_prefix(take);
            while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        }
    }

    // Throws when a stop signal has come in; takes note of resizes.
    void CheckSignals() {
        signals.DeliverPending();
        if (const int sig = TerminalSignals::StopSignal(); sig != 0) throw TerminalSignalled{sig};
        if (TerminalSignals::TakeRedrawRequest()) {
            winsize size{};
            if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
                size.ws_col > 0 && (size.ws_row != LINES || size.ws_col != COLS)) {
                resizeterm(size.ws_row, size.ws_col);
            }
            layout_dirty = true;
        }
    }

    // The next key typed for the program, or nothing once all typed input is used up.
    std::optional<Key> ReadTyped() {
        if (!active) return std::nullopt;
        for (;;) {
            wint_t code = 0;
            const int got = wget_wch(stdscr, &code);
            if (got == ERR) return std::nullopt;
            if (auto key = TranslateKey(got == KEY_CODE_YES, code)) return key;
        }
    }
};

TerminalConsole::TerminalConsole() : state_(nullptr) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        throw std::runtime_error(
            "this program runs full-screen: its standard input and output must be a terminal");
    }
    auto state = std::make_unique<State>();
    // Only the character set follows the user's locale; numbers stay in the C locale.
    std::setlocale(LC_CTYPE, "");
    state->term = newterm(nullptr, stdout, stdin);
    if (state->term == nullptr) {
        const char* type = std::getenv("TERM");
        throw std::runtime_error(std::string("cannot use this terminal (TERM=") +
                                 (type != nullptr ? type : "unset") +
                                 "): no description of it was found");
    }
    state->active = true;
    state->Setup();
    // Installed after curses has started, so ours replace any it set up itself.
    state->signals.Install();
    state_ = state.release();
}

TerminalConsole::~TerminalConsole() {
    Restore();
    if (state_->term != nullptr) delscreen(state_->term);
    delete state_;
}

void TerminalConsole::Restore() {
    State& state = *state_;
    if (!state.active) return;
    state.active = false;
    curs_set(1);
    endwin();
    state.signals.Uninstall();
}

void TerminalConsole::Present() {
    state_->Present(screen());
}

std::optional<Key> TerminalConsole::PollKey() {
    Present();
    return state_->ReadTyped();
}

Key TerminalConsole::WaitKey() {
    State& state = *state_;
    for (;;) {
        state.CheckSignals();
        Present();
        if (auto key = state.ReadTyped()) return *key;
        if (state.signals.Wait(STDIN_FILENO, nullptr) == TerminalSignals::WaitResult::Hangup) {
            throw TerminalSignalled{SIGHUP};
        }
    }
}

void TerminalConsole::Beep(int /*frequency*/, int /*ticks*/) {
    Present();
    if (state_->active) beep();
}

void TerminalConsole::Pause(int seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::seconds(seconds);
    State& state = *state_;
    for (;;) {
        state.CheckSignals();
        Present();
        const auto left = until - Clock::now();
        if (left <= Clock::duration::zero()) return;
        const auto whole = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec wait{
            static_cast<time_t>(whole.count()),
            static_cast<long>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(left - whole).count())};
        state.signals.Wait(-1, &wait);
    }
}

}  // namespace taxplan
