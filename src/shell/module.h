#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "engine/parameters.h"
#include "entry/item_store.h"
#include "shell/config.h"
#include "shell/drive_map.h"
#include "shell/failure.h"

namespace taxplan {

// The shared 200-line text buffer and the window over it that the item list,
// the report viewer and the help text use in turn.
struct ListBuffer {
    static constexpr int kLines = 200;
    std::array<std::string, kLines + 1> lines;  // lines[1] to lines[200]
    int top = 0;                                // ListTop: first line shown
    int pointer = 0;  // ListPointer: line under the pointer, the last one shown
    int last = 0;     // ListLast: last real line of the content

    std::string& Line(int n) { return lines.at(Checked(n)); }
    const std::string& Line(int n) const { return lines.at(Checked(n)); }

private:
    static std::size_t Checked(int n) {
        if (n < 1 || n > kLines) throw Failure(FailureKind::SubscriptOutOfRange, "list line");
        return static_cast<std::size_t>(n);
    }
};

// The state of the command menu.
struct MenuState {
    int choice = 0;  // MenuChoice: the highlighted item 1-6 (0 before the first drawing)
    int step = 0;    // MenuStep: pending move of the bar
    std::string current_command;  // CurrentCommand
    int command_number = 0;       // CommandNumber
    bool help_armed = false;      // HelpArmed
    bool help_mode = false;       // HelpMode: the per-command help window is open
};

// The parameters the dialogs take from their callers and the result they leave.
struct DialogState {
    static constexpr Amount kNoOverride = -88888;
    std::array<std::string, 3> entry_hints;  // EntryHints lines 1-3
    int sign_rule = 0;                       // SignRule: -1 not positive, 0 not negative, 1 any
    int spouse_tag = 0;                      // SpouseTag: 0 none, 1 husband, 2 wife
    Amount current_value_override = kNoOverride;
    int field_row = 0;
    int field_column = 0;
    int field_max_length = 0;  // 0 means 8
    std::string edit_text;     // EditText
};

// Everything module-wide: one of these is one running module.
struct Module {
    Module(Console& console, const Edition& edition, DriveMap drives)
        : console(console), edition(edition), drives(std::move(drives)) {}

    Console& console;
    const Edition& edition;
    DriveMap drives;

    ConfigRecord config;
    std::string suite_directory;
    char bg_char = ' ';
    char shadow_char = '\xDB';

    MenuState menu;
    ListBuffer list;
    ItemStore store;
    EntryState entry;
    DialogState dialog;

    bool TexturedBackground() const { return config.background_style == "Y"; }
};

}  // namespace taxplan
