#pragma once
#include <cstddef>
#include <stdexcept>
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
// names no key is refused with its line; a "<" with no ">" after it in the
// same token is typed as itself, and "<60>" types one anywhere.
std::vector<Key> ParseKeyScript(std::string_view script);

// A key script that names a key no keyboard has, on the script line `line()`.
class KeyScriptError : public std::runtime_error {
public:
    KeyScriptError(std::size_t line, const std::string& what)
        : std::runtime_error(what), line_(line) {}
    std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

}  // namespace taxplan
