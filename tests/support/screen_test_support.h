#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/script_console.h"
#include "engine/parameters.h"
#include "shell/look.h"
#include "shell/module.h"

namespace taxplan::testing {

// A module on a scripted console. Run() starts the program and feeds it the
// keys of a script (the replay syntax); the run stops when the script is used
// up and the program waits for another key, or when the program ends.
class ModuleRun {
public:
    explicit ModuleRun(const Edition& edition = Edition1992(), DriveMap drives = DriveMap::None());

    // Starts the program with these keys. True when it ended (MAIN or a failure).
    bool Run(const std::string& script);

    Module& module() { return *module_; }
    ScriptConsole& console() { return console_; }
    const Screen& screen() const { return console_.screen(); }

    // The code page 437 text at a position.
    std::string Text(int row, int column, int length) const;
    // The text of a position converted to UTF-8, for readable failures.
    std::string Row(int row) const { return screen().RowText(row); }
    std::uint8_t Attr(int row, int column) const { return screen().At(row, column).attr; }
    std::vector<ScriptConsole::Event> Beeps() const;

private:
    ScriptConsole console_;
    std::unique_ptr<Module> module_;
};

// Asserts that the screen shows `text` (code page 437 bytes) at row, column.
#define EXPECT_TEXT(run, row, column, text)                                              \
    EXPECT_EQ((run).Text((row), (column), static_cast<int>(std::string(text).size())), \
              std::string(text))                                                         \
        << "row " << (row) << ": " << (run).Row(row)

// Asserts the colours of a cell.
#define EXPECT_COLOURS(run, row, column, colours)                                       \
    EXPECT_EQ(static_cast<int>((run).Attr((row), (column))),                            \
              static_cast<int>(MakeAttr((colours).foreground, (colours).background))) \
        << "row " << (row) << " column " << (column)

inline ScriptConsole::Event BeepEvent(Tone tone) {
    return {ScriptConsole::Event::Kind::Beep, tone.frequency, tone.ticks};
}

}  // namespace taxplan::testing
