#include "web/web_main.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "editions/edition.h"
#include "main/program.h"
#include "module/module.h"
#include "web/web_console.h"

namespace taxplan {
namespace {

// Where the page's settings are kept: the browser's in-memory file system,
// laid out as the drives are on a real machine.
constexpr const char* kDrivesRoot = "/drives";

// A field of the configuration file, quoted so that commas stay inside it.
std::string QuotedField(std::string text) {
    std::erase(text, '"');
    return '"' + text + '"';
}

// Writes the page's settings as the configuration file the module looks for
// first (C:\VOK\CFIG.VOK). False when the file system refuses.
bool WriteSettings(char** settings) {
    const std::filesystem::path folder = std::filesystem::path(kDrivesRoot) / "drive_c" / "vok";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    std::ofstream out(folder / "cfig.vok", std::ios::binary);
    // Title colour flag, state name, state code, suite directory, the unused
    // field, background style.
    out << QuotedField(settings[0]) << ',' << QuotedField(settings[1]) << ','
        << QuotedField(settings[2]) << ",\"C:\\VOK\\\",\"\"," << QuotedField(settings[3]) << "\r\n";
    return static_cast<bool>(out);
}

}  // namespace

int RunInBrowser(const Edition& edition, int argc, char** argv) {
    WebConsole console;
    constexpr int kSettings = 4;
    const bool settings = argc == kSettings + 1 && WriteSettings(argv + 1);
    Module module(console, edition, settings ? DriveMap(kDrivesRoot) : DriveMap::None());
    int failure = 0;
    try {
        const ProgramEnd end = RunProgram(module);
        failure = end.has_value() ? 0 : end.error();
    } catch (const std::exception&) {
        failure = static_cast<int>(FailureKind::kInternalError);
    }
    console.Ended(failure);
    return failure == 0 ? 0 : 1;
}

}  // namespace taxplan
