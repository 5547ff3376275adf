#include "main/menu.h"

#include <string>

#include "base/failure.h"
#include "help/help.h"
#include "main/commands.h"
#include "module/frame.h"
#include "module/module.h"

namespace taxplan {
namespace {

void DrawMenuPanel(Module& module) {
    Console& console = module.console;
    Put(console, 8, 5, Colour::kMenuFrame,
        Glyph::kDoubleTopLeft + std::string(32, Glyph::kDoubleLine) + Glyph::kDoubleTopRight);
    for (int row = 9; row <= 14; ++row) {
        Put(console, row, 5, Colour::kMenuFrame, std::string(1, Glyph::kDoubleVertical) + " ");
        Put(console, row, 38, Colour::kMenuFrame, std::string(1, Glyph::kDoubleVertical));
    }
    Put(console, 15, 5, Colour::kMenuFrame,
        Glyph::kDoubleBottomLeft + std::string(32, Glyph::kDoubleLine) + Glyph::kDoubleBottomRight);
    DrawShadow(module, 8, 5, 15, 38);
}

// One item's row without the bar: the first letter stands out, the rest of
// the code is grey on black, the description grey on blue.
void DrawMenuItem(Module& module, int item) {
    Console& console = module.console;
    const std::string_view text = kCommandTable[item - 1].menu_text;
    const int row = 8 + item;
    Put(console, row, 6, Colour::kMenuFirstLetter, std::string(" ") + text[0]);
    Put(console, row, 8, Colour::kMenuCode, text.substr(1, 3));
    Put(console, row, 11, Colour::kMenuDescription, text.substr(text.size() - 27));
}

void DrawMenuItems(Module& module) {
    MenuState& menu = module.menu;
    if (menu.MenuChoice >= 1 && menu.MenuStep == 0) return;
    menu.MenuChoice += menu.MenuStep;
    menu.MenuStep = 0;
    if (menu.MenuChoice < 1) menu.MenuChoice = 6;
    while (menu.MenuChoice > 6) menu.MenuChoice -= 6;
    for (int item = 1; item <= 6; ++item) {
        DrawMenuItem(module, item);
        if (item == menu.MenuChoice) {
            Put(module.console, 8 + item, 6, Colour::kMenuBar,
                " " + std::string(kCommandTable[item - 1].menu_text));
        }
    }
    std::string hint(kCommandTable[menu.MenuChoice - 1].hint);
    hint.resize(79, ' ');
    Put(module.console, 24, 1, Colour::kHintLine, hint);
}

// The number of items passed, going forward from the highlighted one, to
// reach the first command starting with the letter; a full turn without one.
int LetterStep(const MenuState& menu, char letter) {
    for (int passed = 1; passed <= 6; ++passed) {
        const int item = (menu.MenuChoice - 1 + passed) % 6 + 1;
        if (kCommandTable[item - 1].menu_text[0] == letter) return passed;
    }
    return 6;
}

void ArmHelpKey(Module& module) {
    module.menu.HelpArmed = true;
    Put(module.console, 25, 1, Colour::kF1Key, "  F1");
    Put(module.console, 25, 5, Colour::kF1Label, "-HELP ");
    Put(module.console, 25, 11, Colour::kKeyLine, std::string(8, ' '));
}

void Dispatch(Module& module) {
    Console& console = module.console;
    MenuState& menu = module.menu;
    Sound(console, Beep::kDispatchFirst);
    Sound(console, Beep::kDispatchSecond);
    Put(console, 25, 1, Colour::kKeyLine, std::string(79, ' '));
    menu.CommandNumber = menu.MenuChoice;
    const CommandEntry& command = kCommandTable[menu.CommandNumber - 1];
    if (command.handler == nullptr) throw EndProgram{};

    DrawMenuItem(module, menu.MenuChoice);
    // Brings the bar back to this command at the next drawing of the items.
    menu.MenuChoice -= 1;
    menu.MenuStep = 1;
    if (command.opens_dialog) DrawDialogWindow(module);
    PaintBackground(module, 24, 1, 79);
    if (command.shows_esc_note) {
        Put(console, 25, 26, Colour::kEscNote, " Press <ESC> to exit to Menu ");
    }
    if (command.handler(module) == CommandOutcome::kReturned) {
        EraseDialogWindow(module);
    } else {
        DrawModuleScreen(module);
    }
}

enum class MenuAction { kRedraw, kWait };

// Acts on one key at the waiting bar; says whether the loop starts over at
// the top (panel and key line redrawn) or keeps waiting.
MenuAction ActOnKey(Module& module, Key key) {
    MenuState& menu = module.menu;
    if (key.IsExtended(ScanCode::F1)) {
        // The help page shows only while the bar is waiting, so F1 goes to
        // it before the waiting ends.
        ShowCommandHelp(module);
        menu.HelpArmed = false;
        menu.MenuChoice += 1;
        menu.MenuStep = -1;
        return MenuAction::kRedraw;
    }
    menu.HelpArmed = false;
    int ch = key.FirstChar();
    if (key.IsChar('8') || key.IsExtended(ScanCode::Up)) ch = '-';
    if (key.IsChar('2') || key.IsExtended(ScanCode::Down)) ch = '+';
    if (ch == ' ' || ch == '+') {
        menu.MenuStep = 1;
        return MenuAction::kRedraw;
    }
    if (ch == '-') {
        menu.MenuStep = -1;
        return MenuAction::kRedraw;
    }
    if (ch > 90) ch -= 32;  // lower-case letters become capitals
    if (ch >= 'A' && ch <= 'Z') {
        menu.MenuStep = LetterStep(menu, static_cast<char>(ch));
        DrawMenuItems(module);
        return MenuAction::kWait;
    }
    if (ch == KeyCode::Enter) {
        menu.CurrentCommand = kCommandTable[menu.MenuChoice - 1].command;
        Dispatch(module);
        return MenuAction::kRedraw;
    }
    return MenuAction::kWait;
}

}  // namespace

void RunCommandLoop(Module& module) {
    DrawModuleScreen(module);
    for (;;) {
        DrawKeyLine(module);
        module.dialog.EditText.clear();
        DrawMenuPanel(module);
        DrawMenuItems(module);
        MenuAction action = MenuAction::kWait;
        while (action == MenuAction::kWait) {
            ArmHelpKey(module);
            const Key key = module.console.WaitKey();
            action = ActOnKey(module, key);
        }
    }
}

}  // namespace taxplan
