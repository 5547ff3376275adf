#include "web/web_main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "editions/edition.h"
#include "main/program.h"
#include "module/module.h"
#include "web/web_console.h"
#include "web/web_household.h"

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

// What the page starts the module with.
struct PageArguments {
    char** settings = nullptr;  // the four settings, if given
    std::string household;      // the household file
    std::optional<std::size_t> row;
    std::string entered;  // the household as entered before a new start, if it differs
};

// The four settings, if any (the first is the title colour flag, Y or N,
// never an option), then --household FILE, --row N and --entered FILE.
PageArguments ReadArguments(const Edition& edition, int argc, char** argv) {
    constexpr int kSettings = 4;
    PageArguments arguments;
    int next = 1;
    if (argc > kSettings && std::string_view(argv[1]).substr(0, 2) != "--") {
        arguments.settings = argv + 1;
        next += kSettings;
    }
    for (; next + 1 < argc; next += 2) {
        const std::string_view option = argv[next];
        const char* value = argv[next + 1];
        if (option == "--household") {
            arguments.household = value;
        } else if (option == "--row") {
            arguments.row = static_cast<std::size_t>(std::strtoul(value, nullptr, 10));
        } else if (option == "--entered") {
            arguments.entered = value;
        }
    }
    // Without a file the household is a new one, in a file not there yet.
    if (arguments.household.empty()) {
        arguments.household = "household-" + std::to_string(edition.tax_year) + ".csv";
    }
    return arguments;
}

// The household the module starts with: the file's, then the one entered
// before a new start over it. The page has checked both; should one fail
// all the same, the module starts with a new household rather than none.
KeptHousehold StartingHousehold(const Edition& edition, const PageArguments& arguments,
                                Module& module) {
    Outcome<KeptHousehold, std::string> opened =
        OpenPageHousehold(arguments.household, arguments.row, edition.parameters);
    if (!opened.has_value()) {
        std::fprintf(stderr, "%s\n", opened.error().c_str());
        opened = KeptHousehold::Open("/household-" + std::to_string(edition.tax_year) + ".csv",
                                     std::nullopt, edition.parameters);
    }
    KeptHousehold kept = std::move(opened).value();
    module.store = kept.household().store;
    module.entry = kept.household().entry;
    if (!arguments.entered.empty()) {
        const Outcome<KeptHousehold, std::string> entered =
            KeptHousehold::Open(arguments.entered, std::nullopt, edition.parameters);
        if (entered.has_value()) {
            module.store = entered.value().household().store;
            module.entry = entered.value().household().entry;
        } else {
            std::fprintf(stderr, "%s\n", entered.error().c_str());
        }
    }
    return kept;
}

}  // namespace

int RunInBrowser(const Edition& edition, int argc, char** argv) {
    WebConsole console;
    const PageArguments arguments = ReadArguments(edition, argc, argv);
    const bool settings = arguments.settings != nullptr && WriteSettings(arguments.settings);
    Module module(console, edition, settings ? DriveMap(kDrivesRoot) : DriveMap::None());
    PageHousehold household(edition, StartingHousehold(edition, arguments, module), module);
    console.on_request = [&](int request) { household.Answer(console, request); };
    console.on_wait = [&] { household.TellChanged(console); };
    int failure = 0;
    try {
        const ProgramEnd end = RunProgram(module);
        failure = end.has_value() ? 0 : end.error();
    } catch (const std::exception&) {
        failure = static_cast<int>(FailureKind::kInternalError);
    }
    console.Ended(failure);
    // The household outlives the module: the page may still save it, make
    // its report, or start the module again with it.
    console.AnswerRequests();
}

char* CheckedForPage(const Edition& edition, const char* path, int row, const char* entered) {
    const std::optional<std::size_t> picked =
        row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row));
    const std::string checked = CheckPageHousehold(path, picked, entered, edition.parameters);
    auto* text = static_cast<char*>(std::malloc(checked.size() + 1));
    if (text != nullptr) std::memcpy(text, checked.c_str(), checked.size() + 1);
    return text;
}

}  // namespace taxplan
