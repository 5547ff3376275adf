#pragma once

namespace taxplan {

struct Module;

// How a command hands control back to the command loop.
enum class CommandOutcome {
    kReturned,      // the loop erases the dialog window and redraws the menu
    kRedrawScreen,  // the whole module screen is drawn again
};

// A command's handler: runs the command to its end on the module.
using CommandHandler = CommandOutcome (*)(Module& module);

}  // namespace taxplan
