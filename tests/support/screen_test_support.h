#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/script_console.h"
#include "editions/edition.h"
#include "module/look.h"
#include "module/module.h"

namespace taxplan::testing {

// The four letters that name a command, for readable failures.
constexpr std::string_view CommandCode(Command command) {
    switch (command) {
        case Command::kEntr:
            return "ENTR";
        case Command::kItax:
            return "ITAX";
        case Command::kCtax:
            return "CTAX";
        case Command::kWill:
            return "WILL";
        case Command::kHelp:
            return "HELP";
        case Command::kMain:
            return "MAIN";
        case Command::kNone:
            break;
    }
    return "";
}

// A module on a scripted console, and what its screen and speaker show.
class ScriptedModule {
public:
    explicit ScriptedModule(const Edition& edition = Edition1992(),
                            DriveMap drives = DriveMap::None());
    ScriptedModule(const ScriptedModule&) = delete;
    ScriptedModule& operator=(const ScriptedModule&) = delete;

    Module& module() { return *module_; }
    ScriptConsole& console() { return console_; }
    const Screen& screen() const { return console_.screen(); }

    // The code page 437 text at a position.
    std::string Text(int row, int column, int length) const;
    // A row converted to UTF-8, for readable failures.
    std::string Row(int row) const { return screen().RowText(row); }
    std::uint8_t Attr(int row, int column) const { return screen().At(row, column).attr; }
    std::vector<ScriptConsole::Event> Beeps() const;

private:
    ScriptConsole console_;
    std::unique_ptr<Module> module_;
};

// The whole program on a scripted console. Run() starts it and feeds it the
// keys of a script (the replay syntax); the run stops when the script is used
// up and the program waits for another key, or when the program ends.
class ModuleRun : public ScriptedModule {
public:
    using ScriptedModule::ScriptedModule;
    // Starts the program with these keys. True when it ended (MAIN or a failure).
    bool Run(const std::string& script);
};

// A fresh folder for one test, removed afterwards. Its "drives" subfolder
// holds drive_a ... drive_z for a DriveMap; what lies beside it is outside
// every drive.
class TempDrives {
public:
    TempDrives();
    ~TempDrives();
    TempDrives(const TempDrives&) = delete;
    TempDrives& operator=(const TempDrives&) = delete;

    const std::filesystem::path& base() const { return base_; }
    std::filesystem::path root() const { return base_ / "drives"; }
    DriveMap Map() const { return DriveMap(root()); }
    // Writes a file at a path under the drives folder ("drive_c/VOK/CFIG.VOK").
    void Write(const std::string& relative, const std::string& text) const;
    // Writes a file anywhere.
    static void WriteAt(const std::filesystem::path& path, const std::string& text);

private:
    std::filesystem::path base_;
};

// Asserts that the screen shows `text` (code page 437 bytes) at row, column.
#define EXPECT_TEXT(run, row, column, text)                                            \
    EXPECT_EQ((run).Text((row), (column), static_cast<int>(std::string(text).size())), \
              std::string(text))                                                       \
        << "row " << (row) << ": " << (run).Row(row)

// Asserts the colours of a cell.
#define EXPECT_COLOURS(run, row, column, colours)                                     \
    EXPECT_EQ(static_cast<int>((run).Attr((row), (column))),                          \
              static_cast<int>(MakeAttr((colours).foreground, (colours).background))) \
        << "row " << (row) << " column " << (column)

// A module on a scripted console without the program around it: tests call
// the entry routines directly. The ENTR list is built, so labels are found.
class DirectModule : public ScriptedModule {
public:
    explicit DirectModule(const Edition& edition = Edition1992());

    // Queues the keys of a script (the replay syntax).
    void Keys(const std::string& script);
    // Runs `action`; false when the keys ran out before it returned.
    bool Call(const std::function<void(Module&)>& action);
};

// The keys that bring ENTR list line `line` (12 or later) under the pointer
// from any window: Home, then whole pages and single lines.
std::string ListKeysTo(int line);

// Keys that wander through ENTR, its prompts and F3, the way a user types:
// the list moves, Enter, digits and signs, yes and no, Esc, and now and then
// ITAX or ENTR again from the menu. The same seed gives the same keys.
std::string RandomEntryKeys(unsigned seed, int count);

// The beeps without the two tones of each command dispatch (200 Hz and
// 425 Hz, one tick each).
std::vector<ScriptConsole::Event> WithoutDispatchBeeps(std::vector<ScriptConsole::Event> beeps);

// Whether the ENTR window (rows 8-19, columns 32-74) shows list lines `top`
// to `top` + 11: text lines whole, item lines by their label, filler bars
// starting in column 32, and the pointer in column 32 of row 19 exactly when
// `pointer_shown`.
::testing::AssertionResult ListWindowShows(const Screen& screen, const ListBuffer& list, int top,
                                           bool pointer_shown);

inline ScriptConsole::Event BeepEvent(Tone tone) {
    return {ScriptConsole::Event::Kind::kBeep, tone.frequency, tone.ticks};
}

}  // namespace taxplan::testing

namespace taxplan {
// Readable beeps in failure messages.
inline void PrintTo(const ScriptConsole::Event& event, std::ostream* out) {
    *out << (event.kind == ScriptConsole::Event::Kind::kBeep ? "beep " : "pause ") << event.first
         << "/" << event.second;
}
}  // namespace taxplan
