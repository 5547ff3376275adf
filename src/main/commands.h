#pragma once
#include <array>
#include <string_view>

#include "module/command_outcome.h"
#include "module/module.h"

namespace taxplan {

// One command of the menu: what the menu shows and what choosing it does.
struct CommandEntry {
    Command command;
    std::string_view menu_text;  // code, a blank and a 26-character description
    std::string_view hint;       // shown on row 24 while the command is highlighted
    CommandHandler handler;      // none for MAIN, which ends the program
    bool opens_dialog;           // the dialog window is drawn before the handler runs
    bool shows_esc_note;         // " Press <ESC> to exit to Menu " on the key line
};

// The six commands in menu order.
extern const std::array<CommandEntry, 6> kCommandTable;

}  // namespace taxplan
