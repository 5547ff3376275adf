#pragma once
#include <array>
#include <string_view>

namespace taxplan {

struct Module;

struct CommandEntry {
    std::string_view menu_text;  // code, a blank and a 26-character description
    std::string_view hint;       // shown on row 24 while the command is highlighted
};

inline constexpr std::array<CommandEntry, 6> kCommandTable{{
    {"ENTR Enter individual tax data ",
     "  Hit <Enter> to input or modify data for individual income tax calculation"},
    {"ITAX Compute indiv. income tax ",
     "  Press <Enter> to see detailed output of individual income tax calculations"},
    {"CTAX Corporate income tax calc.",
     "  Hit <Enter> key to do quick corporate federal income tax calculation"},
    {"WILL Estate plan, estate taxes ",
     "  Press <Enter> to begin entering estate tax planning calculations"},
    {"HELP General help for tax calcs",
     "  Hit <Enter> for technical pointers on using the tax planning module"},
    {"MAIN Exit back to MAIN MENU    ",
     "  PRESS <ENTER> NOW ONLY IF YOU WISH TO EXIT THIS TAX PLANNING MODULE"},
}};

// The module's one main loop: draws the module screen, then moves the bar,
// shows hints and help pages and dispatches commands until MAIN ends the
// program (by throwing EndProgram). Never returns.
[[noreturn]] void RunCommandLoop(Module& module);

}  // namespace taxplan
