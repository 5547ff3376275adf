#pragma once

namespace taxplan {

// Teaches the current curses screen the sequences terminals commonly send
// for Home, End, F1, F3, PgUp and PgDn, whatever its terminal description
// lists: inside tmux or screen, on the Linux console and in xterm and its
// kin each of these keys has more than one form, and a description names
// only one of them, so a TERM that does not quite match the terminal would
// drop those keys. A sequence the description already gives to a key (the
// same one or another) is left as it is. Call it after keypad() is on.
void AddCommonKeySequences();

}  // namespace taxplan
