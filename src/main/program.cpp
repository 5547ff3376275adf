#include "main/program.h"

#include <new>

#include "base/failure.h"
#include "main/menu.h"
#include "main/startup.h"
#include "module/module.h"

namespace taxplan {
namespace {

// The central handler: the message goes where the cursor stands, in the
// colours in force, so it appears wherever the failure struck. A cursor too
// near the right edge for the whole message has it start further left on the
// same row, so that its number is never cut off.
int RecoverFromError(Module& module, int number) {
    Console& console = module.console;
    const std::string message = FailureMessage(number);
    const int last_start = Screen::kColumns - static_cast<int>(message.size()) + 1;
    if (console.CursorColumn() > last_start) console.MoveCursor(console.CursorRow(), last_start);
    console.WriteText(message);
    console.EndLine();
    console.Pause(3);
    return number;
}

}  // namespace

std::string FailureMessage(int number) {
    return "UNRECOVERABLE ERROR -- #" + std::to_string(number);
}

ProgramEnd RunProgram(Module& module) {
    try {
        Startup(module);
        RunCommandLoop(module);
    } catch (const EndProgram&) {
        return Done{};
    } catch (const Failure& failure) {
        return Failed(RecoverFromError(module, failure.number()));
    } catch (const std::bad_alloc&) {
        return Failed(RecoverFromError(module, static_cast<int>(FailureKind::kOutOfMemory)));
    } catch (const std::exception&) {
        return Failed(RecoverFromError(module, static_cast<int>(FailureKind::kInternalError)));
    }
}

}  // namespace taxplan
