#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace taxplan {

// Reads a key script: whitespace-separated tokens, "#" starting a comment to
// the end of the line. "<Name>" is one named key (Enter, Esc, Backspace, Tab,
// Space, F1-F10, Up, Down, Left, Right, PgUp, PgDn, Home, End, Ins, Del),
// "<N>" the character with code N (0-255), "<xN>" the extended key with scan
// code N; anything else is typed one character at a time. A "<...>" that
// names no key is typed as it stands.
std::vector<Key> ParseKeyScript(std::string_view script);

}  // namespace taxplan
