#include "shell/startup.h"

#include <set>
#include <string>

#include "shell/frame.h"
#include "shell/look.h"
#include "shell/module.h"

namespace taxplan {
namespace {

constexpr std::string_view kDriveOrder = "CDEFGHIJKLMNOPQRSTUVWXYZAB";
constexpr const char* kConfigFileName = "CFIG.VOK";

// One attempt at the file in the module's suite directory. The fields read
// are kept even when the file ends early; the fourth replaces the directory.
bool ReadConfigFile(Module& module) {
    const auto text = module.drives.ReadFile(module.suite_directory + kConfigFileName);
    if (!text) return false;
    const ConfigFields read = ParseConfigFields(*text);
    for (std::size_t i = 0; i < read.fields.size(); ++i) {
        module.config.Field(static_cast<int>(i) + 1) = read.fields[i];
        if (i == 3) module.suite_directory = read.fields[i];
    }
    return read.complete;
}

// Moves the search to the next drive; false when drive B has been tried.
bool NextDrive(std::string& directory) {
    const char first = directory.empty() ? '\0' : directory[0];
    if (first == 'B') return false;
    const auto found = first == '\0' ? std::string_view::npos : kDriveOrder.find(first);
    // Letters are counted from 1; a directory on no known drive starts over at C.
    const std::size_t position = found == std::string_view::npos ? 0 : found + 1;
    const char next = kDriveOrder[position % kDriveOrder.size()];
    if (next == 'A') {
        directory = "A:";
    } else if (directory.empty()) {
        directory = std::string(1, next);
    } else {
        directory[0] = next;
    }
    return true;
}

}  // namespace

void Startup(Module& module) {
    Console& console = module.console;
    module.suite_directory = "C:\\VOK\\";
    console.SetColour(7, 0);
    console.ClearScreen();

    // A directory tried once gives the same answer again; a configuration
    // file that points the search back at itself must not loop for ever.
    std::set<std::string> tried;
    for (;;) {
        tried.insert(module.suite_directory);
        if (ReadConfigFile(module)) break;
        if (!NextDrive(module.suite_directory) || tried.count(module.suite_directory) > 0) {
            module.suite_directory.clear();
            console.ClearScreen();
            break;
        }
    }

    ConfigRecord& config = module.config;
    if (config.title_colour_flag.empty()) {
        config.title_colour_flag = "N";
        config.state_name = "NOT FOUND";
        config.state_code = "XX";
    }
    if (config.background_style != "Y") config.background_style = "N";

    module.menu.choice = 0;
    module.menu.step = 1;
    if (module.TexturedBackground()) {
        module.bg_char = Glyph::kLightShade;
        module.shadow_char = Glyph::kDarkShade;
    } else {
        module.bg_char = ' ';
        module.shadow_char = Glyph::kFullBlock;
    }
}

}  // namespace taxplan
