#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/failure.h"
#include "console/console.h"
#include "editions/edition.h"
#include "engine/entry_state.h"
#include "engine/income_tax.h"
#include "engine/item_store.h"
#include "engine/items.h"
#include "files/drive_map.h"
#include "module/config.h"
#include "module/list_buffer.h"

namespace taxplan {

// A command of the menu. Its value is its number in the menu (1-6).
enum class Command {
    kNone = 0,  // none chosen yet
    kEntr = 1,
    kItax = 2,
    kCtax = 3,
    kWill = 4,
    kHelp = 5,
    kMain = 6,
};

// Whose amount a prompt asks for on a joint return.
enum class Spouse {
    kNone = 0,     // no tag: not a joint return, or an amount of the household
    kHusband = 1,  // "(FOR HUSBAND)"
    kWife = 2,     // "(FOR WIFE)"
};

// The state of the command menu.
struct MenuState {
    int MenuChoice = 0;  // the highlighted item 1-6 (0 before the first drawing)
    int MenuStep = 0;    // a pending move of the bar
    Command CurrentCommand = Command::kNone;  // the last command chosen
    int CommandNumber = 0;                    // its number
    bool HelpArmed = false;                   // true only while the bar waits for a key
    bool HelpMode = false;                    // the per-command help window is open
};

// The parameters the dialogs take from their callers and the result they leave.
struct DialogState {
    static constexpr Amount NoOverride = -88888;
    std::array<std::string, 3> EntryHints;  // hint or question lines 1-3
    AllowedSign SignRule = AllowedSign::kNotNegative;
    Spouse SpouseTag = Spouse::kNone;
    Amount CurrentValueOverride = NoOverride;
    int FieldRow = 0;
    int FieldColumn = 0;
    int FieldMaxLength = 0;  // 0 means 8
    std::string EditText;    // the typed text, or the Esc character alone
};

// How far the estate planner's mode question has gone. Once both spouses
// were chosen, every later run goes straight to their estates.
enum class EstatePlannerMode {
    kNotAsked = 0,
    kSingleEstate = 1,  // the last answer was "N"; asked again next time
    kBothSpouses = 2,
};

// The glyphs start-up chooses from the configured background style.
struct ScreenGlyphs {
    char BgChar = ' ';         // background fill glyph
    char ShadowChar = '\xDB';  // window shadow glyph
};

// Everything module-wide: one of these is one running module. Its members
// are the module's parts, named in lower case; inside each part the state
// keeps the names the module's documentation gives it (MenuChoice, BgChar).
struct Module {
    Module(Console& console, const Edition& edition, DriveMap drives)
        : console(console), edition(edition), drives(std::move(drives)) {}

    Console& console;
    const Edition& edition;
    DriveMap drives;

    ConfigRecord config;
    ScreenGlyphs glyphs;

    MenuState menu;
    ListBuffer list;
    ItemStore store;
    EntryState entry;
    DialogState dialog;
    EstatePlannerMode estate_mode = EstatePlannerMode::kNotAsked;
    // The last completed income tax computation: the report shows it, and the
    // next computation reads its allowed investment interest.
    IncomeTaxResult income_tax;

    bool TexturedBackground() const { return config.BackgroundStyle == "Y"; }
    // Amounts carry a "$" in front except in the income tax list and report.
    bool DollarSignShown() const {
        return menu.CurrentCommand != Command::kItax && menu.CurrentCommand != Command::kEntr;
    }
};

}  // namespace taxplan
