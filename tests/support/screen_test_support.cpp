#include "support/screen_test_support.h"

#include "editions/replay_script.h"
#include "shell/program.h"

namespace taxplan::testing {

ModuleRun::ModuleRun(const Edition& edition, DriveMap drives)
    : module_(std::make_unique<Module>(console_, edition, std::move(drives))) {}

bool ModuleRun::Run(const std::string& script) {
    console_.AddKeys(ParseKeyScript(script));
    try {
        RunProgram(*module_);
    } catch (const ScriptExhausted&) {
        return false;
    }
    return true;
}

std::string ModuleRun::Text(int row, int column, int length) const {
    return screen().Text(row, column, length);
}

std::vector<ScriptConsole::Event> ModuleRun::Beeps() const {
    std::vector<ScriptConsole::Event> beeps;
    for (const auto& event : console_.events()) {
        if (event.kind == ScriptConsole::Event::Kind::Beep) beeps.push_back(event);
    }
    return beeps;
}

}  // namespace taxplan::testing
