/*
 * Keeps a cursor and colour attribute between calls and draws through them into the in-memory
 * Screen, clamping out-of-range colours and positions rather than refusing them.
 */
#include "console/console.h"

#include <algorithm>

namespace taxplan {

void Console::ClearScreen() {
    screen_.Clear(attr_);
    row_ = 1;
    column_ = 1;
}

void Console::SetColour(int foreground, int background) {
    attr_ = MakeAttr(std::clamp(foreground, 0, 31), std::clamp(background, 0, 7));
}

void Console::MoveCursor(int row, int column) {
    row_ = std::clamp(row, 1, Screen::kRows);
    // Column 81 stands for a cursor just past the last cell, where WriteText drops everything.
    column_ = std::clamp(column, 1, Screen::kColumns + 1);
}

void Console::WriteText(std::string_view text) {
    for (char ch : text) {
        if (column_ > Screen::kColumns) break;
        screen_.At(row_, column_) = Cell{static_cast<std::uint8_t>(ch), attr_};
        ++column_;
    }
    screen_.Touch();
}

void Console::EndLine() {
    column_ = 1;
    if (row_ < Screen::kRows) ++row_;
}

}  // namespace taxplan
