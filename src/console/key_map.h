#pragma once
#include <optional>
#include <string_view>

#include "console/key.h"

namespace taxplan {

// What a key decoded by the terminal library is to the program, the key given
// by the name curses reports for it through keyname(): "KEY_UP", "KEY_F(1)",
// the keypad's "kpADD" or "ka2", and control characters as "^M". Nothing for
// a key the PC keyboard never had.
std::optional<Key> KeyForTerminalName(std::string_view name);

// What a character typed is to the program. Control characters the key map
// names (Enter, Backspace, Tab, Esc) become those keys; other characters pass
// when code page 437 has them; nothing for the rest.
std::optional<Key> KeyForCharacter(char32_t ch);

// Whether the characters that arrived right behind an Esc, none of which the
// terminal library could decode, make up a whole control sequence (ESC [ ...
// final, or ESC O and one character), so that the reader can drop it and the
// Esc with it. An Esc followed by anything else is an Esc keystroke.
enum class EscapeTail {
    kNotASequence,  // the Esc stands alone: it is a keystroke
    kIncomplete,    // a control sequence has begun: read on
    kComplete,      // the control sequence ends with the last character
};
EscapeTail ClassifyEscapeTail(std::u32string_view after_esc);

// A printable character that arrived with an Esc, within the escape delay:
// the terminal's way of sending Alt and that key. The PC keyboard delivers
// Alt with a letter or digit as an extended key with its own scan code (0 for
// the rest), which the program's fields take as a blank and its menus and
// lists ignore, so the pair never acts as an Esc (which would, for one,
// store 0 over an amount being typed). Nothing for a non-printable character.
std::optional<Key> AltKeyFor(char32_t ch);

// The time, in milliseconds, to wait after an Esc for the rest of a key's
// sequence: the user's ESCDELAY when it holds a plain number, else a short
// default that still lets whole sequences through on a slow line.
int EscapeDelayMilliseconds(const char* escdelay);

}  // namespace taxplan
