#include "terminal/terminal_keys.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace taxplan {
namespace {

struct KeySequence {
    const char* sent;
    int key;
};

// Each key in the forms terminals send it.
constexpr KeySequence kCommonSequences[] = {
    // Home and End: VT220 and the Linux console, rxvt, xterm's two cursor modes.
    {"\033[1~", KEY_HOME},
    {"\033[4~", KEY_END},
    {"\033[7~", KEY_HOME},
    {"\033[8~", KEY_END},
    {"\033[H", KEY_HOME},
    {"\033[F", KEY_END},
    {"\033OH", KEY_HOME},
    {"\033OF", KEY_END},
    // F1 and F3: xterm and VT100, rxvt and VT220's later kin, the Linux console.
    {"\033OP", KEY_F(1)},
    {"\033OR", KEY_F(3)},
    {"\033[11~", KEY_F(1)},
    {"\033[13~", KEY_F(3)},
    {"\033[[A", KEY_F(1)},
    {"\033[[C", KEY_F(3)},
    // PgUp and PgDn.
    {"\033[5~", KEY_PPAGE},
    {"\033[6~", KEY_NPAGE},
};

}  // namespace

void AddCommonKeySequences() {
    for (const KeySequence& sequence : kCommonSequences) {
        // 0: neither bound to a key nor the start of a longer sequence that is.
        if (key_defined(sequence.sent) == 0) define_key(sequence.sent, sequence.key);
    }
}

}  // namespace taxplan
