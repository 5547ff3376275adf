/*
 * Fills and reads back the 80x25 cell grid; Clear bumps the version so a renderer redraws.
 */
#include "console/screen.h"

#include "base/cp437.h"

namespace taxplan {

Screen::Screen() {
    Clear(0x07);
}

void Screen::Clear(std::uint8_t attr) {
    for (Cell& cell : cells_) cell = Cell{' ', attr};
    Touch();
}

std::string Screen::Text(int row, int column, int length) const {
    std::string bytes;
    // A length that runs past column 80 is cut short: column 75 with length 10 yields 6 bytes.
    for (int c = column; c < column + length && c <= kColumns; ++c) {
        bytes.push_back(static_cast<char>(At(row, c).ch));
    }
    return bytes;
}

std::string Screen::RowText(int row) const {
    std::string text;
    for (int c = 1; c <= kColumns; ++c) {
        const std::uint8_t ch = At(row, c).ch;
        AppendUtf8(text, ch == 0 ? U' ' : Cp437ToUnicode(ch));
    }
    return text;
}

}  // namespace taxplan
