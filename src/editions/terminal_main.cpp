#include "editions/terminal_main.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "console/terminal_console.h"
#include "console/terminal_signals.h"
#include "module/module.h"
#include "shell/program.h"
#include "year/edition.h"

namespace taxplan {

int RunInTerminal(const Edition& edition) {
    const std::string program = "taxplan" + std::to_string(edition.tax_year % 100);
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fprintf(stderr, "%s: needs a terminal: standard input and output must be a terminal\n",
                     program.c_str());
        return 1;
    }
    try {
        TerminalConsole console(program);
        Module module(console, edition, DriveMap::FromHome());
        ProgramEnd end;
        try {
            end = RunProgram(module);
        } catch (const TerminalSignalled& signalled) {
            console.Restore();
            // Ended as the signal would have ended it, once the terminal is
            // back: the shell sees which signal stopped the program.
            EndBySignal(signalled.signal);
        }
        console.Present();
        console.Restore();
        if (end.failure) {
            // Repeated in the shell, so the number stays readable after the screen is gone.
            std::fprintf(stderr, "%s\n", FailureMessage(*end.failure).c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "taxplan: %s\n", error.what());
        return 1;
    }
}

}  // namespace taxplan
