#include "main/startup.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "module/frame.h"
#include "module/look.h"
#include "module/module.h"

namespace taxplan {
namespace {

constexpr std::string_view kDriveOrder = "CDEFGHIJKLMNOPQRSTUVWXYZAB";
constexpr const char* kConfigFileName = "CFIG.VOK";
// Six short fields fill a few dozen bytes; no more than this is read of a
// file, however long it is, so start-up stays quick.
constexpr std::size_t kMostConfigBytes = 1 << 16;

// One attempt at the file in the module's suite directory. The fields read
// are kept even when the file ends early; the fourth is the directory itself.
bool ReadConfigFile(Module& module) {
    const auto text = module.drives.ReadFile(module.config.SuiteDirectory + kConfigFileName,
                                             kMostConfigBytes + 1);
    if (!text) return false;
    const bool whole_file = text->size() <= kMostConfigBytes;
    const ConfigFields read = ParseConfigFields(
        std::string_view(*text).substr(0, std::min(text->size(), kMostConfigBytes)), whole_file);
    for (std::size_t i = 0; i < read.fields.size(); ++i) {
        module.config.Field(static_cast<int>(i) + 1) = read.fields[i];
    }
    return read.complete;
}

// The directory the search moves on to, on the next drive; nothing when
// drive B has been tried.
std::optional<std::string> NextDrive(const std::string& directory) {
    const char first = directory.empty() ? '\0' : directory[0];
    if (first == 'B') return std::nullopt;
    const auto found = first == '\0' ? std::string_view::npos : kDriveOrder.find(first);
    // Letters are counted from 1; a directory on no known drive starts over at C.
    const std::size_t position = found == std::string_view::npos ? 0 : found + 1;
    const char next = kDriveOrder[position % kDriveOrder.size()];
    if (next == 'A') return "A:";
    if (directory.empty()) return std::string(1, next);
    std::string moved = directory;
    moved[0] = next;
    return moved;
}

}  // namespace

void Startup(Module& module) {
    Console& console = module.console;
    module.config.SuiteDirectory = "C:\\VOK\\";
    console.SetColour(7, 0);
    console.ClearScreen();

    // A directory tried once gives the same answer again; a configuration
    // file that points the search back at itself must not loop for ever.
    std::set<std::string> tried;
    for (;;) {
        tried.insert(module.config.SuiteDirectory);
        if (ReadConfigFile(module)) break;
        const std::optional<std::string> next = NextDrive(module.config.SuiteDirectory);
        if (!next || tried.count(*next) > 0) {
            module.config.SuiteDirectory.clear();
            console.ClearScreen();
            break;
        }
        module.config.SuiteDirectory = *next;
    }

    ConfigRecord& config = module.config;
    if (config.TitleColourFlag.empty()) {
        config.TitleColourFlag = "N";
        config.StateName = "NOT FOUND";
        config.StateCode = "XX";
    }
    if (config.BackgroundStyle != "Y") config.BackgroundStyle = "N";

    module.menu.MenuChoice = 0;
    module.menu.MenuStep = 1;
    if (module.TexturedBackground()) {
        module.glyphs.BgChar = Glyph::kLightShade;
        module.glyphs.ShadowChar = Glyph::kDarkShade;
    } else {
        module.glyphs.BgChar = ' ';
        module.glyphs.ShadowChar = Glyph::kFullBlock;
    }
}

}  // namespace taxplan
