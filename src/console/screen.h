#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace taxplan {

// One character cell: a code page 437 character and the PC attribute byte
// (bit 7 blink, bits 4-6 background, bits 0-3 foreground).
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Foreground 0-31 (16-31 blinking) on background 0-7, as the PC stores it.
constexpr std::uint8_t MakeAttr(int foreground, int background) {
    const int blink = foreground >= 16 ? 0x80 : 0;
    return static_cast<std::uint8_t>(blink | ((background & 7) << 4) | (foreground & 15));
}

// The in-memory 80x25 text screen: the truth of what is shown. Rows and
// columns are 1-based, as the program addresses them.
class Screen {
public:
    static constexpr int kRows = 25;
    static constexpr int kColumns = 80;

    Screen();

    const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
    Cell& At(int row, int column) { return cells_[Index(row, column)]; }

    void Clear(std::uint8_t attr);

    // The characters of one row converted to UTF-8 (code 0 shown as a blank).
    std::string RowText(int row) const;
    // Columns [column, column + length) of a row as code page 437 bytes.
    std::string Text(int row, int column, int length) const;

    // Bumped on every change, so a renderer can tell whether to redraw.
    std::uint64_t Version() const { return version_; }
    void Touch() { ++version_; }

private:
    static int Index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
    std::array<Cell, kRows * kColumns> cells_{};
    std::uint64_t version_ = 0;
};

}  // namespace taxplan
