/*
 * Helpers that run the program on a scripted console for tests. ScriptedModule owns the console
 * and the Module built on it; ModuleRun feeds key scripts to the whole program, and DirectModule
 * calls routines on a module whose ENTR list is already built. Keys are parsed from the replay
 * syntax and queued on the console. Running out of keys ends in ScriptExhausted, which Run and
 * Call report as false. The rest are free helpers for list keys, beeps, window checks, random keys
 * and temporary drive folders.
 */
#include "support/screen_test_support.h"

#include <stdlib.h>

#include <fstream>
#include <random>
#include <stdexcept>

#include "entr/entry_list.h"
#include "main/program.h"
#include "programs/replay_script.h"
#include "text/catalogue.h"

namespace taxplan::testing {

// console_ is declared before module_, so the console exists before the Module is given it and
// outlives it when the object is destroyed.
ScriptedModule::ScriptedModule(const Edition& edition, DriveMap drives)
    : module_(std::make_unique<Module>(console_, edition, std::move(drives))) {}

std::string ScriptedModule::Text(int row, int column, int length) const {
    return screen().Text(row, column, length);
}

std::vector<ScriptConsole::Event> ScriptedModule::Beeps() const {
    std::vector<ScriptConsole::Event> beeps;
    for (const auto& event : console_.events()) {
        if (event.kind == ScriptConsole::Event::Kind::kBeep) beeps.push_back(event);
    }
    return beeps;
}

// Keys are added to whatever is already queued. The program's own result is dropped, and true only
// means it returned before the keys ran out.
bool ModuleRun::Run(const std::string& script) {
    console().AddKeys(ParseKeyScript(script));
    try {
        // How it ended is on the screen the test reads.
        static_cast<void>(RunProgram(module()));
    } catch (const ScriptExhausted&) {
        return false;
    }
    return true;
}

TempDrives::TempDrives() {
    // mkdtemp replaces the XXXXXX in the buffer with the name it created, which is why the
    // string's own buffer is passed; failure throws.
    std::string pattern = (std::filesystem::temp_directory_path() / "taxplan-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
    base_ = pattern;
    std::filesystem::create_directories(root());
}

// The error_code overload keeps the destructor from throwing; a folder that can't be removed is
// left behind.
TempDrives::~TempDrives() {
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
}

void TempDrives::Write(const std::string& relative, const std::string& text) const {
    WriteAt(root() / relative, text);
}

// Missing parent folders are created first, and binary mode writes the bytes with no newline
// translation, replacing any existing file.
void TempDrives::WriteAt(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

DirectModule::DirectModule(const Edition& edition) : ScriptedModule(edition) {
    BuildEntryList(module());
}

void DirectModule::Keys(const std::string& script) {
    console().AddKeys(ParseKeyScript(script));
}

bool DirectModule::Call(const std::function<void(Module&)>& action) {
    try {
        action(module());
    } catch (const ScriptExhausted&) {
        return false;
    }
    return true;
}

std::string ListKeysTo(int line) {
    std::string keys = "<Home>";
    int pointer = 22;  // Home puts line 22 under the pointer
    while (line - pointer >= 11) {
        keys += "<PgDn>";
        pointer += 11;
    }
    for (; pointer < line; ++pointer) keys += "<Down>";
    for (; pointer > line; --pointer) keys += "<Up>";
    return keys;
}

// Only a first tone directly followed by the second tone is dropped, as a pair. A lone tone or a
// reversed pair is kept.
std::vector<ScriptConsole::Event> WithoutDispatchBeeps(std::vector<ScriptConsole::Event> beeps) {
    const ScriptConsole::Event first = BeepEvent(Beep::kDispatchFirst);
    const ScriptConsole::Event second = BeepEvent(Beep::kDispatchSecond);
    std::vector<ScriptConsole::Event> kept;
    for (std::size_t i = 0; i < beeps.size(); ++i) {
        if (i + 1 < beeps.size() && beeps[i] == first && beeps[i + 1] == second) {
            ++i;
            continue;
        }
        kept.push_back(beeps[i]);
    }
    return kept;
}

::testing::AssertionResult ListWindowShows(const Screen& screen, const ListBuffer& list, int top,
                                           bool pointer_shown) {
    // Window rows 8 to 19 show list lines top to top + 11. A line containing a backslash is an
    // item, checked by its 28-character label; other lines are padded to 42. Column 32 should hold
    // the pointer on row 19 when shown, a bar when the line starts with one, and otherwise a
    // blank.
    const char kBar = '\xDB';
    for (int row = 8; row <= 19; ++row) {
        const std::string& line = list.Line(top + row - 8);
        const bool item = line.find('\\') != std::string::npos;
        std::string expected_start;
        if (row == 19 && pointer_shown) {
            expected_start = "\x10";
        } else {
            expected_start = !line.empty() && line[0] == kBar ? std::string(1, kBar) : " ";
        }
        std::string expected = item ? line.substr(0, 28) : line;
        if (!item) expected.resize(42, ' ');
        const std::string shown_start = screen.Text(row, 32, 1);
        const std::string shown = screen.Text(row, 33, static_cast<int>(expected.size()));
        if (shown_start != expected_start || shown != expected) {
            return ::testing::AssertionFailure()
                   << "row " << row << " should show line " << (top + row - 8) << " ["
                   << expected_start << expected << "] but shows [" << screen.RowText(row) << "]";
        }
    }
    return ::testing::AssertionSuccess();
}

std::string RandomEntryKeys(unsigned seed, int count) {
    // Repeated entries weight the draw: Down is 5 of 32 picks and Enter 4. A fixed seed repeats
    // the sequence on the same standard library, and every script begins with Enter.
    static const std::vector<std::string> kPool = {
        "<Enter>", "<Enter>", "<Enter>", "<Enter>", "<Esc>",       "<Down>", "<Down>", "<Down>",
        "<Down>",  "<Down>",  "<Up>",    "<PgDn>",  "<PgUp>",      "<Home>", "<End>",  "<F3>",
        "0",       "1",       "2",       "3",       "5",           "7",      "9",      "9",
        "-",       ".",       "y",       "n",       "<Backspace>", "e",      "i",      "<Space>"};
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::size_t> pick(0, kPool.size() - 1);
    std::string keys = "<Enter>";
    for (int i = 0; i < count; ++i) keys += kPool[pick(generator)];
    return keys;
}

}  // namespace taxplan::testing
