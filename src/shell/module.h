#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "base/failure.h"
#include "console/console.h"
#include "engine/entry_state.h"
#include "engine/income_tax.h"
#include "engine/item_store.h"
#include "list/list_buffer.h"
#include "shell/config.h"
#include "shell/drive_map.h"
#include "shell/edition.h"

namespace taxplan {

// The state of the command menu.
struct MenuState {
    int MenuChoice = 0;          // the highlighted item 1-6 (0 before the first drawing)
    int MenuStep = 0;            // a pending move of the bar
    std::string CurrentCommand;  // the code of the last command chosen
    int CommandNumber = 0;       // its number
    bool HelpArmed = false;      // true only while the bar waits for a key
    bool HelpMode = false;       // the per-command help window is open
};

// The parameters the dialogs take from their callers and the result they leave.
struct DialogState {
    static constexpr Amount NoOverride = -88888;
    std::array<std::string, 3> EntryHints;  // hint or question lines 1-3
    int SignRule = 0;                       // -1 not positive, 0 not negative, 1 any sign
    int SpouseTag = 0;                      // 0 none, 1 husband, 2 wife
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

// Everything module-wide: one of these is one running module.
struct Module {
    Module(Console& console, const Edition& edition, DriveMap drives)
        : console(console), edition(edition), drives(std::move(drives)) {}

    Console& console;
    const Edition& edition;
    DriveMap drives;

    ConfigRecord config;
    char BgChar = ' ';         // background fill glyph
    char ShadowChar = '\xDB';  // window shadow glyph

    MenuState menu;
    ListBuffer list;
    ItemStore store;
    EntryState entry;
    DialogState dialog;
    EstatePlannerMode EstateMode = EstatePlannerMode::kNotAsked;
    // The last completed income tax computation: the report shows it, and the
    // next computation reads its allowed investment interest.
    IncomeTaxResult income_tax;

    bool TexturedBackground() const { return config.BackgroundStyle == "Y"; }
    // Amounts carry a "$" in front except in the income tax list and report.
    bool DollarSignShown() const {
        return menu.CurrentCommand != "ITAX" && menu.CurrentCommand != "ENTR";
    }
};

}  // namespace taxplan
