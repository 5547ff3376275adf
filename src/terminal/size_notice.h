#pragma once
#include <string>
#include <string_view>

namespace taxplan {

// The one line a terminal too small for the 80x25 screen shows instead of
// it: the program's name, the size it needs, the size the terminal has and
// that Ctrl-C leaves. Where the whole sentence does not fit in `width`
// columns a shorter form stands in, the name going before the way out; the
// shortest forms are cut at the width.
std::string TooSmallNotice(std::string_view program, int columns, int rows, int width);

}  // namespace taxplan
