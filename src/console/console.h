#pragma once
#include <optional>
#include <string_view>

#include "console/key.h"
#include "console/screen.h"

namespace taxplan {

// The one door to the screen, keyboard, speaker and clock. Drawing goes into
// the in-memory Screen; a backend shows that screen when the program waits for
// a key, pauses or ends.
class Console {
public:
    virtual ~Console() = default;

    // Every cell becomes a blank in the current colours; cursor to row 1, column 1.
    void ClearScreen();
    // Foreground 0-31 (16-31 blinking), background 0-7.
    void SetColour(int foreground, int background);
    void MoveCursor(int row, int column);
    // Writes code page 437 characters at the cursor in the current colours.
    // Anything beyond column 80 is dropped; the screen never scrolls.
    void WriteText(std::string_view text);
    void EndLine();

    // Returns at once: the next key already typed, or nothing.
    virtual std::optional<Key> PollKey() = 0;
    // Waits until a key is typed.
    virtual Key WaitKey() = 0;
    // A tone: frequency in Hz, duration in clock ticks of 1/18.2 second.
    virtual void Beep(int frequency, int ticks) = 0;
    virtual void Pause(int seconds) = 0;

    const Screen& screen() const { return screen_; }
    Screen& screen() { return screen_; }
    int CursorRow() const { return row_; }
    int CursorColumn() const { return column_; }
    std::uint8_t CurrentAttr() const { return attr_; }

private:
    Screen screen_;
    int row_ = 1;
    int column_ = 1;
    std::uint8_t attr_ = MakeAttr(7, 0);
};

}  // namespace taxplan
