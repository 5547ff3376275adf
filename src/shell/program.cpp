#include "shell/program.h"

#include <new>

#include "base/failure.h"
#include "shell/menu.h"
#include "shell/module.h"
#include "shell/startup.h"

namespace taxplan {
namespace {

// The central handler: the message goes where the cursor stands, in the
// colours in force, so it appears wherever the failure struck.
int RecoverFromError(Module& module, int number) {
    Console& console = module.console;
    console.WriteText(FailureMessage(number));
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
        return ProgramEnd{};
    } catch (const Failure& failure) {
        return ProgramEnd{RecoverFromError(module, failure.number())};
    } catch (const std::bad_alloc&) {
        return ProgramEnd{RecoverFromError(module, static_cast<int>(FailureKind::OutOfMemory))};
    } catch (const std::exception&) {
        return ProgramEnd{RecoverFromError(module, static_cast<int>(FailureKind::InternalError))};
    }
}

}  // namespace taxplan
