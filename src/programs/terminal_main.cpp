#include "programs/terminal_main.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "editions/edition.h"
#include "household/kept_household.h"
#include "main/program.h"
#include "module/module.h"
#include "terminal/terminal_console.h"
#include "terminal/terminal_signals.h"

namespace taxplan {
namespace {

// What the command line asks for: the household file, and which of its
// households.
struct TerminalOptions {
    std::optional<std::string> file;
    std::optional<std::string> id;
};

void PrintHelp(const Edition& edition, const std::string& usage) {
    std::printf(
        "The household tax planning module for tax year %d, on the terminal.\n"
        "%s\n\n"
        "FILE keeps the household between sessions: a taxplan-calc input file whose\n"
        "household the module starts with, written back when MAIN ends the module if\n"
        "it changed. A FILE not there yet is created then, if anything was entered.\n\n"
        "Options:\n"
        "  --help                      Print this help message and exit\n"
        "  --version                   Display program version information and exit\n"
        "  --id ID                     The household of FILE whose id is ID (a new row\n"
        "                              when none has it); needed when FILE holds several\n",
        edition.tax_year, usage.c_str());
}

// The options, or the exit status when the command line is answered or refused.
std::optional<int> ReadCommandLine(const Edition& edition, const std::string& program, int argc,
                                   char** argv, TerminalOptions& options) {
    const std::string usage = "usage: " + program + " [--help] [--version] [--id ID] [FILE]";
    auto refuse = [&](const std::string& what) {
        std::fprintf(stderr, "%s: %s\n%s\n", program.c_str(), what.c_str(), usage.c_str());
        return 2;
    };
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!options_end && argument == "--") {
            options_end = true;
        } else if (!options_end && argument == "--help") {
            PrintHelp(edition, usage);
            return 0;
        } else if (!options_end && argument == "--version") {
            std::printf("%s %s\n", program.c_str(), TAXPLAN_VERSION);
            return 0;
        } else if (!options_end && (argument == "--id" || argument.starts_with("--id="))) {
            if (argument == "--id" && i + 1 == argc) return refuse("--id needs an ID");
            options.id = argument == "--id" ? argv[++i] : std::string(argument.substr(5));
        } else if (!options_end && argument.starts_with("-") && argument != "-") {
            return refuse("unknown option " + std::string(argument));
        } else if (options.file) {
            return refuse("unexpected argument " + std::string(argument));
        } else {
            options.file = std::string(argument);
        }
    }
    if (options.id && !options.file) return refuse("--id names a household of a FILE");
    return std::nullopt;
}

// Every line of a message, headed by the program's name.
void PrintMessage(const std::string& program, const std::string& message) {
    std::size_t from = 0;
    while (from <= message.size()) {
        const std::size_t end = std::min(message.find('\n', from), message.size());
        std::fprintf(stderr, "%s: %.*s\n", program.c_str(), static_cast<int>(end - from),
                     message.data() + from);
        from = end + 1;
    }
}

// Keeps the household of a stopped or failed run in FILE.save, and says so.
void Rescue(const std::string& program, const KeptHousehold& kept, const Module& module) {
    if (!kept.Changed(module.store, module.entry)) return;
    const Outcome<Done, std::string> rescued = kept.Rescue(module.store, module.entry);
    if (rescued.has_value()) {
        PrintMessage(program, "the household is kept in " + kept.RescuePath());
    } else {
        PrintMessage(program, rescued.error());
    }
}

// Writes the household back when MAIN ended the module; when that fails,
// says why and prints the household, so that nothing is lost. The exit status.
int SaveOnExit(const std::string& program, const KeptHousehold& kept, const Module& module) {
    const Outcome<Done, std::string> saved = kept.Save(module.store, module.entry);
    if (saved.has_value()) return 0;
    PrintMessage(program, saved.error());
    PrintMessage(program, "the household follows on standard output");
    const std::string text = kept.SavedText(module.store, module.entry);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 1;
}

// The run of the module. A signal that ends it keeps a changed household in
// FILE.save, written here once the program has woken (never in the signal
// handler), and ends the program by the same signal once the terminal is
// back, so the shell sees which signal stopped it.
ProgramEnd RunUnlessSignalled(TerminalConsole& console, Module& module, const std::string& program,
                              const KeptHousehold* kept) {
    try {
        return RunProgram(module);
    } catch (const TerminalSignalled& signalled) {
        console.Restore();
        if (kept != nullptr) Rescue(program, *kept, module);
        EndBySignal(signalled.signal);
    }
}

}  // namespace

int RunInTerminal(const Edition& edition, int argc, char** argv) {
    const std::string program = "taxplan" + std::to_string(edition.tax_year % 100);
    TerminalOptions options;
    if (const auto status = ReadCommandLine(edition, program, argc, argv, options)) return *status;
    // The household file is read before any terminal is touched: one that
    // cannot be used is said so in the shell, and left as it is.
    std::optional<KeptHousehold> kept;
    if (options.file) {
        Outcome<KeptHousehold, std::string> opened =
            KeptHousehold::Open(*options.file, options.id, edition.parameters);
        if (!opened.has_value()) {
            PrintMessage(program, opened.error());
            return 1;
        }
        kept = std::move(opened).value();
        if (kept->RescueIsNewer()) {
            PrintMessage(program, kept->RescuePath() +
                                      " is newer: it holds the household of a session that was "
                                      "stopped");
        }
    }
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fprintf(stderr, "%s: needs a terminal: standard input and output must be a terminal\n",
                     program.c_str());
        return 1;
    }
    try {
        TerminalConsole console(program);
        Module module(console, edition, DriveMap::FromHome());
        if (kept) {
            module.store = kept->household().store;
            module.entry = kept->household().entry;
        }
        const ProgramEnd end =
            RunUnlessSignalled(console, module, program, kept ? &*kept : nullptr);
        console.Present();
        console.Restore();
        if (!end.has_value()) {
            // Repeated in the shell, so the number stays readable after the screen is gone.
            std::fprintf(stderr, "%s\n", FailureMessage(end.error()).c_str());
            if (kept) Rescue(program, *kept, module);
            return 1;
        }
        return kept ? SaveOnExit(program, *kept, module) : 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "taxplan: %s\n", error.what());
        return 1;
    }
}

}  // namespace taxplan
