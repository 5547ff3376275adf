#include "programs/terminal_main.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "editions/edition.h"
#include "main/program.h"
#include "module/module.h"
#include "terminal/terminal_console.h"
#include "terminal/terminal_signals.h"

namespace taxplan {
namespace {

// The run of the module; a signal that ends it ends the program by the same
// signal, once the terminal is back, so the shell sees which signal stopped it.
ProgramEnd RunUnlessSignalled(TerminalConsole& console, Module& module) {
    try {
        return RunProgram(module);
    } catch (const TerminalSignalled& signalled) {
        console.Restore();
        EndBySignal(signalled.signal);
    }
}

}  // namespace

int RunInTerminal(const Edition& edition, int argc, char** argv) {
    // The module itself takes nothing from the command line; the two options
    // every taxplan program knows are answered before any terminal is touched.
    const std::string program = "taxplan" + std::to_string(edition.tax_year % 100);
    const std::string usage = "usage: " + program + " [--help] [--version]";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            std::printf(
                "The household tax planning module for tax year %d, on the terminal.\n"
                "%s\n\nOptions:\n"
                "  --help                      Print this help message and exit\n"
                "  --version                   Display program version information and "
                "exit\n",
                edition.tax_year, usage.c_str());
            return 0;
        }
        if (argument == "--version") {
            std::printf("%s %s\n", program.c_str(), TAXPLAN_VERSION);
            return 0;
        }
        std::fprintf(stderr, "%s: %s %s\n%s\n", program.c_str(),
                     argument.starts_with("-") ? "unknown option" : "unexpected argument", argv[i],
                     usage.c_str());
        return 2;
    }
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fprintf(stderr, "%s: needs a terminal: standard input and output must be a terminal\n",
                     program.c_str());
        return 1;
    }
    try {
        TerminalConsole console(program);
        Module module(console, edition, DriveMap::FromHome());
        const ProgramEnd end = RunUnlessSignalled(console, module);
        console.Present();
        console.Restore();
        if (!end.has_value()) {
            // Repeated in the shell, so the number stays readable after the screen is gone.
            std::fprintf(stderr, "%s\n", FailureMessage(end.error()).c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "taxplan: %s\n", error.what());
        return 1;
    }
}

}  // namespace taxplan
