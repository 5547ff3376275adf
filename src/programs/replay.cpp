// taxplan-replay: runs one edition on a scripted console and prints what the
// screen showed, for tests and for checking screens by hand.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "console/script_console.h"
#include "editions/edition.h"
#include "household/kept_household.h"
#include "main/program.h"
#include "module/module.h"
#include "programs/replay_script.h"

namespace {

using taxplan::Screen;

const std::string kUsage =
    "usage: taxplan-replay [--edition 1992|1991] [--drives DIR] [--screens last|all] [--attrs] "
    "[--events] [--household FILE [--id ID]] SCRIPT|-";

struct Options {
    int edition = 1992;
    std::string drives;
    bool all_screens = false;
    bool attrs = false;
    bool events = false;
    std::string household;
    std::optional<std::string> id;
    std::string script;
};

// A script it cannot use ends the program with the exit status of a command
// line it cannot use, as no screen was shown.
constexpr int kUnusableScript = 2;

// A script it cannot use, named with the reason.
void SayUnusable(const std::string& script, const std::string& reason) {
    std::cerr << "taxplan-replay: " << script << ": " << reason << '\n';
}

class ScreenPrinter {
public:
    explicit ScreenPrinter(const Options& options) : options_(options) {}

    void Print(const Screen& screen) {
        std::string out = "== screen " + std::to_string(++count_) + "\n";
        for (int row = 1; row <= Screen::kRows; ++row) out += screen.RowText(row) + "\n";
        if (options_.attrs) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            for (int row = 1; row <= Screen::kRows; ++row) {
                for (int column = 1; column <= Screen::kColumns; ++column) {
                    const auto attr = screen.At(row, column).attr;
                    out.push_back(kHex[attr >> 4]);
                    out.push_back(kHex[attr & 15]);
                }
                out.push_back('\n');
            }
        }
        std::cout << out;
    }

private:
    const Options& options_;
    int count_ = 0;
};

// The options taxplan-replay takes, read into `options`; --screens into
// `screens`.
void DeclareOptions(CLI::App& app, Options& options, std::string& screens) {
    app.add_option("--edition", options.edition, "tax year: 1992 or 1991")
        ->check(CLI::IsMember({1992, 1991}));
    app.add_option("--drives", options.drives, "folder standing for the drives");
    app.add_option("--screens", screens, "print the last screen or every screen waited on")
        ->check(CLI::IsMember({"last", "all"}));
    app.add_flag("--attrs", options.attrs, "print each screen's colours too");
    app.add_flag("--events", options.events, "print beeps and pauses as they happen");
    CLI::Option* household =
        app.add_option("--household", options.household,
                       "a household file: the module starts with its household, which is written "
                       "back when MAIN ends the module if it changed");
    app.add_option("--id", options.id, "the household of the file whose id is ID")
        ->needs(household);
    app.add_option("script", options.script, "the key script (- for standard input)")->required();
}

// The script's text, "-" standard input; nothing when it cannot be read.
std::optional<std::string> ScriptText(const std::string& script) {
    if (script == "-") {
        std::ostringstream buffer;
        buffer << std::cin.rdbuf();
        return buffer.str();
    }
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        SayUnusable(script, std::strerror(errno));
        return std::nullopt;
    }
    std::error_code error;
    if (std::filesystem::is_directory(script, error)) {
        SayUnusable(script, std::strerror(EISDIR));
        return std::nullopt;
    }
    std::string text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad()) {
        SayUnusable(script, "the script cannot be read");
        return std::nullopt;
    }
    return text;
}

// The keys the script types; nothing when it cannot be read or a line of it
// names no key.
std::optional<std::vector<taxplan::Key>> ScriptKeys(const std::string& script) {
    const std::optional<std::string> text = ScriptText(script);
    if (!text) return std::nullopt;
    try {
        return taxplan::ParseKeyScript(*text);
    } catch (const taxplan::KeyScriptError& error) {
        SayUnusable(script == "-" ? "standard input" : script,
                    "line " + std::to_string(error.line()) + ": " + error.what() +
                        " (a \"<\" is typed as <60>)");
        return std::nullopt;
    }
}

// Prints every screen waited on, and the beeps and pauses, when asked to.
void WatchConsole(taxplan::ScriptConsole& console, ScreenPrinter& printer, const Options& options) {
    if (options.all_screens) console.on_wait = [&](const Screen& screen) { printer.Print(screen); };
    if (options.events) {
        console.on_event = [](const taxplan::ScriptConsole::Event& event) {
            if (event.kind == taxplan::ScriptConsole::Event::Kind::kBeep) {
                std::cout << "beep " << event.first << " " << event.second << "\n";
            } else {
                std::cout << "pause " << event.first << "\n";
            }
        };
    }
}

// How the run ended: the script ran out while the module waited for a
// key, or the module ended (by MAIN, or by a failure).
struct RunEnd {
    bool waiting = false;
    std::optional<int> failure;
    std::optional<std::string> unsaved;  // the household file that could not be written
};

// Runs the edition on the scripted console, with the kept household
// entered, and writes it back (or, after a failure, beside the file) when
// the module ends, saying why when it cannot be.
RunEnd RunUntilTheScriptEnds(taxplan::ScriptConsole& console, const Options& options,
                             const taxplan::KeptHousehold* kept) {
    RunEnd end;
    const taxplan::Edition& edition =
        options.edition == 1991 ? taxplan::Edition1991() : taxplan::Edition1992();
    taxplan::DriveMap drives =
        options.drives.empty() ? taxplan::DriveMap::None() : taxplan::DriveMap(options.drives);
    taxplan::Module module(console, edition, std::move(drives));
    if (kept != nullptr) {
        module.store = kept->household().store;
        module.entry = kept->household().entry;
    }
    try {
        const taxplan::ProgramEnd ran = taxplan::RunProgram(module);
        if (!ran.has_value()) end.failure = ran.error();
    } catch (const taxplan::ScriptExhausted&) {
        end.waiting = true;
        return end;
    }
    if (kept == nullptr) return end;
    const taxplan::Outcome<taxplan::Done, std::string> saved =
        end.failure ? kept->Rescue(module.store, module.entry)
                    : kept->Save(module.store, module.entry);
    if (!saved.has_value()) {
        std::cerr << "taxplan-replay: " << saved.error() << '\n'
                  << "taxplan-replay: the household follows the screens on standard output\n";
        end.unsaved = kept->SavedText(module.store, module.entry);
    }
    return end;
}

// The household file named, opened; nothing, with the reason said, when it
// cannot be used.
std::optional<taxplan::KeptHousehold> OpenHousehold(const Options& options) {
    const taxplan::Edition& edition =
        options.edition == 1991 ? taxplan::Edition1991() : taxplan::Edition1992();
    taxplan::Outcome<taxplan::KeptHousehold, std::string> opened =
        taxplan::KeptHousehold::Open(options.household, options.id, edition.parameters);
    if (!opened.has_value()) {
        std::istringstream lines(opened.error());
        for (std::string line; std::getline(lines, line);)
            std::cerr << "taxplan-replay: " << line << '\n';
        return std::nullopt;
    }
    return std::move(opened).value();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string screens = "last";
    CLI::App app{"Runs one edition of taxplan on a scripted keyboard and prints the screens.",
                 "taxplan-replay"};
    DeclareOptions(app, options, screens);
    if (const auto parsed = taxplan::ParseCommandLine(app, kUsage, argc, argv); !parsed.has_value())
        return parsed.error();
    options.all_screens = screens == "all";

    std::optional<std::vector<taxplan::Key>> keys = ScriptKeys(options.script);
    if (!keys) return kUnusableScript;
    std::optional<taxplan::KeptHousehold> kept;
    if (!options.household.empty()) {
        kept = OpenHousehold(options);
        if (!kept) return 1;
    }
    taxplan::ScriptConsole console(std::move(*keys));
    ScreenPrinter printer(options);
    WatchConsole(console, printer, options);
    const RunEnd end = RunUntilTheScriptEnds(console, options, kept ? &*kept : nullptr);
    // With every screen printed, the last wait's screen is out already.
    if (!options.all_screens || !end.waiting) printer.Print(console.screen());
    std::cout << (end.waiting ? "== end: waiting\n" : "== end: exit\n");
    // So that nothing typed is lost, the household the file could not take.
    if (end.unsaved) std::cout << *end.unsaved;
    return end.unsaved ? 1 : 0;
}
