#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace taxplan {

// The lower-case form of an ASCII letter; every other byte as it is, so the
// answer never depends on the locale.
constexpr char AsciiLower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Whether two texts are the same but for the case of ASCII letters: DOS file
// names, key names in a script, the name of a character set.
constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// The text with its ASCII letters in lower case.
inline std::string AsciiLowered(std::string_view text) {
    std::string lowered(text);
    for (char& ch : lowered) ch = AsciiLower(ch);
    return lowered;
}

}  // namespace taxplan
