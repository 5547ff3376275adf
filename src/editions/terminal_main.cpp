#include "editions/terminal_main.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>

#include "console/terminal_console.h"
#include "console/terminal_signals.h"
#include "shell/edition.h"
#include "shell/module.h"
#include "shell/program.h"

namespace taxplan {

int RunInTerminal(const Edition& edition) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::cerr << "taxplan" << edition.tax_year % 100
                  << ": needs a terminal: standard input and output must be a terminal\n";
        return 1;
    }
    try {
        TerminalConsole console;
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
            std::cerr << FailureMessage(*end.failure) << "\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "taxplan: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace taxplan
