#pragma once
#include <cstddef>
#include <string>

namespace taxplan {

// A run of one character: a box line, a blank field, a shadow.
inline std::string Repeat(char ch, int count) {
    return std::string(static_cast<std::size_t>(count), ch);
}

}  // namespace taxplan
