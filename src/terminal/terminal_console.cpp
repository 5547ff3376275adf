#include "terminal/terminal_console.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <array>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "base/ascii.h"
#include "base/cp437.h"
#include "console/key_map.h"
#include "terminal/size_notice.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_look.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminal_tone.h"

// The wide-character half of curses (wget_wch, cchar_t) is what lets the PC's
// glyphs through unharmed; ask for it explicitly rather than rely on feature macros.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>  // tputs, to work out the padding of the strings a crash writes

namespace taxplan {
namespace {

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (SameIgnoringCase(codeset, "UTF-8") || SameIgnoringCase(codeset, "UTF8"));
}

// Refuses, before curses sends anything, a terminal that cannot show the
// module's screen: one the terminal database does not know, or one that
// cannot move its cursor (TERM=dumb and its kind), where curses would only
// fill the screen with blanks. The description read here is let go again;
// curses reads its own.
void RefuseUnusableTerminal() {
    const char* type = std::getenv("TERM");
    const std::string named = std::string("this terminal (TERM=") +
                              (type != nullptr && *type != '\0' ? type : "unset") + ")";
    int found = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &found) != OK) {
        throw std::runtime_error("cannot use " + named + ": no description of it was found");
    }
    const char* move = tigetstr("cup");
    const bool moves_cursor = move != nullptr && move != reinterpret_cast<const char*>(-1);
    del_curterm(cur_term);
    if (!moves_cursor) {
        throw std::runtime_error("cannot run full-screen on " + named +
                                 ": it cannot move the cursor");
    }
}

}  // namespace

struct TerminalConsole::State {
    struct Style {
        attr_t attrs = A_NORMAL;
        short pair = 0;
    };

    TerminalSignals signals;  // first: it notes the signal dispositions before curses touches them
    std::string program;      // named in the too-small notice
    SCREEN* term = nullptr;
    bool active = false;
    bool utf8 = false;
    int colours = 0;  // colours the terminal shows; 0 without colour
    bool restore_numeric_keypad =
        false;  // curses' keypad switch also sets the keypad to application mode
    std::array<wchar_t, 256> wide_glyphs{};
    std::array<chtype, 256> narrow_glyphs{};
    std::array<short, 16 * 8> pairs{};  // curses pair per (foreground, background); -1: none left
    short next_pair = 1;
    std::array<Style, 256> styles{};
    std::array<bool, 256> style_known{};
    std::uint64_t shown_version = 0;
    bool layout_dirty = true;  // everything must be drawn again: first time, resize, resume
    TerminalTone beeps{STDOUT_FILENO, std::getenv("TERM")};  // not "tone": term.h takes that name
    short background_pair = 0;
    // The cells as curses was last given them, to hand it only what changed.
    std::array<Cell, Screen::kRows * Screen::kColumns> handed_cells{};

    void Setup() {
        utf8 = LocaleIsUtf8();
        if (has_colors()) {
            start_color();
            colours = COLORS;
        }
        cbreak();
        noecho();
        nonl();
        intrflush(stdscr, FALSE);
        keypad(stdscr, TRUE);
        AddCommonKeySequences();
        restore_numeric_keypad = SwitchesKeypadToApplicationMode(tigetstr("smkx"));
        KeepKeypadNumeric();
        nodelay(stdscr, TRUE);  // waiting is done by TerminalSignals::Wait, never inside curses
        leaveok(stdscr, TRUE);
        curs_set(0);
        set_escdelay(EscapeDelayMilliseconds(std::getenv("ESCDELAY")));
        // Ctrl-S and Ctrl-Q should reach the program, not freeze the screen.
        termios modes{};
        if (tcgetattr(STDIN_FILENO, &modes) == 0) {
            modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
            tcsetattr(STDIN_FILENO, TCSANOW, &modes);
            def_prog_mode();
        }
        // Only the table the locale calls for is drawn from.
        for (int code = 0; code < 256; ++code) {
            const auto byte = static_cast<std::uint8_t>(code);
            if (utf8) {
                const char32_t glyph = WideGlyphFor(byte);
                wide_glyphs[code] = ::wcwidth(static_cast<wchar_t>(glyph)) == 1
                                        ? static_cast<wchar_t>(glyph)
                                        : static_cast<wchar_t>(Cp437ToAscii(byte));
            } else {
                const NarrowGlyph narrow = NarrowGlyphFor(byte);
                narrow_glyphs[code] = narrow.alternate ? NCURSES_ACS(narrow.ch)
                                                       : static_cast<unsigned char>(narrow.ch);
            }
        }
        background_pair = StyleOf(MakeAttr(7, 0)).pair;
        wbkgdset(stdscr, ' ' | COLOR_PAIR(background_pair));
    }

    // Where the terminal's keypad switch also turns the numeric keypad to
    // application mode, its keys send codes that many terminal descriptions
    // (tmux's and screen's among them) do not list, so they could not be
    // decoded. DEC's numeric-keypad mode (DECKPNM) undoes only that half:
    // the keypad types its digits, signs and Enter again, or with NumLock off
    // the cursor keys, while the cursor keys stay as the description says.
    void KeepKeypadNumeric() const {
        if (!restore_numeric_keypad) return;
        // Straight out, as curses sends its own keypad switch.
        putp("\033>");
        std::fflush(stdout);
    }

    // Whether a keypad-transmit string holds DEC's application-keypad switch (DECKPAM).
    static bool SwitchesKeypadToApplicationMode(const char* smkx) {
        if (smkx == nullptr || smkx == reinterpret_cast<const char*>(-1)) return false;
        return std::string_view(smkx).find("\033=") != std::string_view::npos;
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
        const CellStyle look = StyleForAttr(attr, colours);
        Style style;
        if (look.bold) style.attrs |= A_BOLD;
        if (look.blink) style.attrs |= A_BLINK;
        if (look.reverse) style.attrs |= A_REVERSE;
        if (look.foreground >= 0) style.pair = PairFor(look.foreground, look.background);
        styles[attr] = style;
        style_known[attr] = true;
        return style;
    }

    // Whether the terminal can show the whole screen; while it cannot, the
    // notice stands in for it.
    static bool Fits() { return LINES >= Screen::kRows && COLS >= Screen::kColumns; }

    void Present(const Screen& screen) {
        if (!active) return;
        const bool fits = Fits();
        if (!layout_dirty && (!fits || screen.Version() == shown_version)) return;
        if (layout_dirty) {
            // After a resize or a suspension the terminal holds who knows
            // what: clear it and send every cell.
            clearok(curscr, TRUE);
            werase(stdscr);
            // Curses switched the keypad back to application mode on resuming.
            KeepKeypadNumeric();
        }
        if (fits) {
            DrawScreen(screen, layout_dirty);
            shown_version = screen.Version();
        } else {
            DrawNotice();
        }
        layout_dirty = false;
        wrefresh(stdscr);
    }

    // Hands curses the cells that differ from what it was last given, a run
    // of neighbouring cells at a time; after werase every cell goes. Curses
    // then compares only the lines so touched with the terminal, so a key
    // that changes two rows costs two rows, not the whole screen.
    void DrawScreen(const Screen& screen, bool every_cell) {
        const int top = (LINES - Screen::kRows) / 2;
        const int left = (COLS - Screen::kColumns) / 2;
        for (int row = 1; row <= Screen::kRows; ++row) {
            Cell* const handed =
                &handed_cells[static_cast<std::size_t>(row - 1) * Screen::kColumns];
            int column = 1;
            while (column <= Screen::kColumns) {
                if (!every_cell && screen.At(row, column) == handed[column - 1]) {
                    ++column;
                    continue;
                }
                const int first = column;
                while (column <= Screen::kColumns &&
                       (every_cell || screen.At(row, column) != handed[column - 1])) {
                    handed[column - 1] = screen.At(row, column);
                    ++column;
                }
                DrawRun(handed + (first - 1), column - first, top + row - 1, left + first - 1);
            }
        }
    }

    // A run of cells on one line, in the rendition waddch and wadd_wch would
    // give them: a cell without a colour pair of its own takes the
    // background's, as the string forms of those calls do not do themselves.
    void DrawRun(const Cell* cells, int count, int y, int x) {
        if (utf8) {
            std::array<cchar_t, Screen::kColumns> run;  // the first `count` are set
            for (int n = 0; n < count; ++n) {
                const Style style = StyleOf(cells[n].attr);
                const wchar_t text[2] = {wide_glyphs[cells[n].ch], L'\0'};
                setcchar(&run[static_cast<std::size_t>(n)], text, style.attrs,
                         style.pair != 0 ? style.pair : background_pair, nullptr);
            }
            mvwadd_wchnstr(stdscr, y, x, run.data(), count);
        } else {
            std::array<chtype, Screen::kColumns> run;  // the first `count` are set
            for (int n = 0; n < count; ++n) {
                const Style style = StyleOf(cells[n].attr);
                run[static_cast<std::size_t>(n)] =
                    narrow_glyphs[cells[n].ch] | style.attrs |
                    COLOR_PAIR(style.pair != 0 ? style.pair : background_pair);
            }
            mvwaddchnstr(stdscr, y, x, run.data(), count);
        }
    }

    // The notice on one line in the middle of the terminal.
    void DrawNotice() const {
        const std::string notice = TooSmallNotice(program, COLS, LINES, COLS);
        const int length = static_cast<int>(notice.size());
        mvwaddnstr(stdscr, (LINES - 1) / 2, (COLS - length) / 2, notice.c_str(), length);
    }

    // Keys typed while the notice shows are thrown away, never kept for
    // later: the user cannot see what they would do.
    void DropKeysIfTooSmall() const {
        if (active && !Fits()) flushinp();
    }

    // Throws when a stop signal has come in; takes note of resizes.
    void CheckSignals() {
        signals.DeliverPending();
        if (const int sig = TerminalSignals::StopSignal(); sig != 0) throw TerminalSignalled{sig};
        if (TerminalSignals::TakeRedrawRequest()) {
            // Keys still waiting when a too-small terminal is made large
            // enough were typed while the notice showed.
            DropKeysIfTooSmall();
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
            std::optional<Key> key;
            if (got == KEY_CODE_YES) {
                const char* name = keyname(static_cast<int>(code));
                if (name != nullptr) key = KeyForTerminalName(name);
            } else {
                key = KeyForCharacter(static_cast<char32_t>(code));
                if (key && key->IsChar(KeyCode::Esc)) {
                    const EscRead read = ReadBehindEsc();
                    if (read.dropped) continue;
                    if (read.alt) key = read.alt;
                }
            }
            if (key) return key;
        }
    }

    // What came behind an Esc within the escape delay.
    struct EscRead {
        bool dropped = false;    // a control sequence of a key the program does not know
        std::optional<Key> alt;  // Alt and a printable key
    };

    // Curses hands over an Esc by itself when the characters behind it make
    // no key it knows. Those that came with it, within the escape delay, tell
    // an Esc keystroke from a control sequence of a key the program does not
    // know (dropped whole, so it never acts as an Esc) and from Alt with a
    // printable key, which terminals send as Esc and that key.
    static EscRead ReadBehindEsc() {
        std::u32string tail;
        for (;;) {
            wint_t code = 0;
            const int got = wget_wch(stdscr, &code);
            // Nothing more came: an Esc keystroke, or a sequence cut short.
            if (got == ERR) return EscRead{!tail.empty(), std::nullopt};
            if (got == KEY_CODE_YES) {
                // A key curses could decode: typed after the Esc, or after the
                // part of a sequence already read.
                ungetch(static_cast<int>(code));
                return EscRead{!tail.empty(), std::nullopt};
            }
            tail.push_back(static_cast<char32_t>(code));
            switch (ClassifyEscapeTail(tail)) {
                case EscapeTail::kNotASequence:
                    if (auto alt = AltKeyFor(static_cast<char32_t>(code))) {
                        return EscRead{false, alt};
                    }
                    // Typed after the Esc: read as a key of its own next.
                    unget_wch(static_cast<wchar_t>(code));
                    return EscRead{};
                case EscapeTail::kComplete:
                    return EscRead{true, std::nullopt};
                case EscapeTail::kIncomplete:
                    break;
            }
        }
    }
};

namespace {

// The terminal's own strings that leave full-screen mode, for a crash that
// cannot go through curses: normal character set and attributes, keypad and
// cursor as they were, the normal screen back. Padding is worked out now.
std::string* g_capture = nullptr;  // where CaptureByte puts what tputs hands it
extern "C" int CaptureByte(int ch) {
    g_capture->push_back(static_cast<char>(ch));
    return ch;
}

std::string LeavingStrings() {
    std::string bytes;
    g_capture = &bytes;
    for (const char* name : {"rmacs", "sgr0", "rmkx", "cnorm", "rmcup"}) {
        const char* value = tigetstr(name);
        if (value != nullptr && value != reinterpret_cast<const char*>(-1)) {
            tputs(value, 1, CaptureByte);
        }
    }
    g_capture = nullptr;
    return bytes;
}

}  // namespace

TerminalConsole::TerminalConsole(std::string_view program) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        throw std::runtime_error(
            "this program runs full-screen: its standard input and output must be a terminal");
    }
    RefuseUnusableTerminal();
    auto state = std::make_unique<State>();
    state->program = program;
    // The line modes as the shell left them, for a crash to put back.
    termios shell_modes{};
    const bool have_shell_modes = tcgetattr(STDOUT_FILENO, &shell_modes) == 0;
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
    if (have_shell_modes) {
        state->signals.SetCrashRestore(STDOUT_FILENO, shell_modes, LeavingStrings());
    }
    // Installed after curses has started, so ours replace any it set up itself.
    state->signals.Install();
    state_ = std::move(state);
}

TerminalConsole::~TerminalConsole() {
    Restore();
    if (state_->term != nullptr) delscreen(state_->term);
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
    state_->DropKeysIfTooSmall();
    Present();
    if (!State::Fits()) return std::nullopt;
    return state_->ReadTyped();
}

Key TerminalConsole::WaitKey() {
    State& state = *state_;
    state.beeps.KeyWaited();
    for (;;) {
        state.CheckSignals();
        state.DropKeysIfTooSmall();
        Present();
        if (State::Fits()) {
            if (auto key = state.ReadTyped()) return *key;
        }
        if (state.signals.Wait(STDIN_FILENO, nullptr) == TerminalSignals::WaitResult::kHangup) {
            throw TerminalSignalled{SIGHUP};
        }
    }
}

void TerminalConsole::Beep(int frequency, int ticks) {
    Present();
    if (state_->active && state_->beeps.Beep(frequency, ticks) == BeepSound::kBell) beep();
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
