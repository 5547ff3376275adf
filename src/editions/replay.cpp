// taxplan-replay: runs one edition on a scripted console and prints what the
// screen showed, for tests and for checking screens by hand.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "console/script_console.h"
#include "editions/replay_script.h"
#include "module/module.h"
#include "shell/program.h"
#include "year/edition.h"

namespace {

using taxplan::Screen;

// Printed after the problem text by Usage on every bad command line.
constexpr const char* kUsage =
    "usage: taxplan-replay [--edition 1992|1991] [--drives DIR] [--screens last|all] [--attrs] "
    "[--events] SCRIPT|-\n";

// Defaults with no options given: the 1992 edition, no drive folder, only the final screen, no
// attribute grid and no events.
struct Options {
    int edition = 1992;
    std::string drives;
    bool all_screens = false;
    bool attrs = false;
    bool events = false;
    std::string script;
};

// Returns exit status 2, which main passes straight back as its own result.
int Usage(const std::string& problem) {
    std::cerr << "taxplan-replay: " << problem << "\n" << kUsage;
    return 2;
}

// Numbers the screens it prints from 1 and keeps counting across calls, so with --screens all each
// waiting screen gets the next number.
class ScreenPrinter {
public:
    explicit ScreenPrinter(const Options& options) : options_(options) {}

    void Print(const Screen& screen) {
        std::string out = "== screen " + std::to_string(++count_) + "\n";
        for (int row = 1; row <= Screen::kRows; ++row) out += screen.RowText(row) + "\n";
        if (options_.attrs) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            for (int row = 1; row <= Screen::kRows; ++row) {
                // Each cell's attribute becomes two hex digits, high nibble first; an attribute of
                // 30 prints as 1E.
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

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool have_script = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The value after an option, or nothing when the option is last.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--edition") {
            const char* v = value();
            if (v == nullptr || (std::strcmp(v, "1992") != 0 && std::strcmp(v, "1991") != 0)) {
                return Usage("--edition takes 1992 or 1991");
            }
            // atoi cannot fail here, since the value was just checked to be exactly 1992 or 1991.
            options.edition = std::atoi(v);
        } else if (arg == "--drives") {
            const char* v = value();
            if (v == nullptr) return Usage("--drives takes a folder");
            options.drives = v;
        } else if (arg == "--screens") {
            const char* v = value();
            if (v == nullptr || (std::strcmp(v, "last") != 0 && std::strcmp(v, "all") != 0)) {
                return Usage("--screens takes last or all");
            }
            options.all_screens = std::strcmp(v, "all") == 0;
        } else if (arg == "--attrs") {
            options.attrs = true;
        } else if (arg == "--events") {
            options.events = true;
        } else if (arg == "-" || arg.empty() || arg[0] != '-') {
            if (have_script) return Usage("only one script");
            options.script = arg;
            have_script = true;
        } else {
            return Usage("unknown option " + arg);
        }
    }
    if (!have_script) return Usage("no script given");

    std::string text;
    if (options.script == "-") {
        std::ostringstream buffer;
        buffer << std::cin.rdbuf();
        text = buffer.str();
    } else {
        std::error_code error;
        std::ifstream in(options.script, std::ios::binary);
        // The is_regular_file check turns away a directory that the stream may still open, and its
        // error_code overload reports failure without throwing.
        if (!in || !std::filesystem::is_regular_file(options.script, error)) {
            return Usage("cannot read script " + options.script);
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // bad() catches a read that failed partway, after the file had opened.
        if (in.bad()) return Usage("cannot read script " + options.script);
    }

    taxplan::ScriptConsole console(taxplan::ParseKeyScript(text));
    ScreenPrinter printer(options);
    // Every time the console waits for a key, the screen it shows then is printed.
    if (options.all_screens) console.on_wait = [&](const Screen& screen) { printer.Print(screen); };
    if (options.events) {
        console.on_event = [](const taxplan::ScriptConsole::Event& event) {
            if (event.kind == taxplan::ScriptConsole::Event::Kind::Beep) {
                std::cout << "beep " << event.first << " " << event.second << "\n";
            } else {
                std::cout << "pause " << event.first << "\n";
            }
        };
    }

    const taxplan::Edition& edition =
        options.edition == 1991 ? taxplan::Edition1991() : taxplan::Edition1992();
    // With no --drives folder, DriveMap::None() is used.
    taxplan::DriveMap drives =
        options.drives.empty() ? taxplan::DriveMap::None() : taxplan::DriveMap(options.drives);
    taxplan::Module module(console, edition, std::move(drives));

    bool waiting = false;
    // Running out of scripted keys ends the run with ScriptExhausted, meaning the program was
    // still waiting for input; a normal return from RunProgram means the program exited.
    try {
        taxplan::RunProgram(module);
    } catch (const taxplan::ScriptExhausted&) {
        waiting = true;
    }
    // With every screen printed, the last wait's screen is out already.
    if (!options.all_screens || !waiting) printer.Print(console.screen());
    // The closing line tells the reader which of those two ways the run ended.
    std::cout << (waiting ? "== end: waiting\n" : "== end: exit\n");
    return 0;
}
