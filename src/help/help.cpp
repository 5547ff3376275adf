#include "help/help.h"

#include <array>
#include <cstddef>
#include <string>

#include "document/text_document.h"
#include "list/text_viewer.h"
#include "module/frame.h"
#include "module/module.h"
#include "text/text_table.h"

namespace taxplan {
namespace {

constexpr int kPageLines = 10;

// The first entry of each command's help page, in menu order. Neighbouring
// pages share an entry where the table has no spare empty one between them.
constexpr std::array<std::size_t, 6> kHelpPageFirstEntry{126, 136, 145, 154, 164, 173};

// Where the menu bar comes back after HELP: MenuChoice + MenuStep names the item.
constexpr int kBarOnHelpChoice = 6;
constexpr int kBarOnHelpStep = -1;

}  // namespace

void ShowCommandHelp(Module& module) {
    MenuState& menu = module.menu;
    if (!menu.HelpArmed) return;
    // The F1 hint goes while its page is up.
    Put(module.console, 25, 1, Colour::kKeyLine, std::string(10, ' '));
    menu.HelpMode = true;
    DrawDialogWindow(module);
    TextReader reader(kHelpPageFirstEntry.at(static_cast<std::size_t>(menu.MenuChoice - 1)));
    for (int n = 1; n <= kPageLines; ++n) module.list.Line(n) = reader.Next();
    ShowTextLines(module, kPageLines);
    Put(module.console, 19, 39, Colour::kDialogText, "    <CONTINUE WHEN READY>    ");
    // Any key closes the page, and that key does nothing more.
    module.console.WaitKey();
    EraseDialogWindow(module);
    menu.HelpMode = false;
}

CommandOutcome GeneralHelp(Module& module) {
    DrawTextViewerFrame(module);
    LoadViewerText(module, GeneralHelpDocument());
    ViewText(module);
    module.menu.MenuChoice = kBarOnHelpChoice;
    module.menu.MenuStep = kBarOnHelpStep;
    return CommandOutcome::kRedrawScreen;
}

}  // namespace taxplan
