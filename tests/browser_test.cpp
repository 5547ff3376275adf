// The ENTR item list: window moves, the value column, the notes around the
// list, and what survives leaving it.

#include "entr/browser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entr/browser.h"
#include "entr/entry_list.h"
#include "support/screen_test_support.h"
#include "text/catalogue.h"

namespace taxplan {
namespace {

using testing::BeepEvent;
using testing::DirectModule;
using testing::ListKeysTo;
using testing::ListWindowShows;
using testing::ModuleRun;
using testing::WithoutDispatchBeeps;
using Event = ScriptConsole::Event;

// The two beeps a move sounds when it is clamped, one at the top end of the list and one at the
// bottom; the cases below expect them only where a move tries to run past an end.
const Event kTopBeep = BeepEvent({450, 2});
const Event kBottomBeep = BeepEvent({550, 3});

// An item row of the list from column 33: the label, then the value right-aligned to 14.
std::string ItemRow(std::string label, const std::string& value) {
    // resize pads a short label with blanks to 28 characters, or cuts a longer one, so the label
    // fills columns 33 to 60 and the value ends at column 74; the value must be at most 14
    // characters, so "1,500" gets nine blanks before it.
    label.resize(28, ' ');
    return label + std::string(14 - value.size(), ' ') + value;
}

// An empty string for a count of zero or less; Repeat("<Down>", 11) gives eleven Downs.
std::string Repeat(const std::string& keys, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += keys;
    return all;
}

// One window move. The leading "<Enter>" that opens the list is not part of keys. top and pointer
// are what ListWindowShows checks, and beeps are the clamp beeps in the order expected.
struct MoveCase {
    const char* name;
    std::string keys;  // typed once the list is open
    int top;           // first line shown
    bool pointer;      // pointer glyph on row 19
    std::vector<Event> beeps;
};

TEST(ItemListWindowTest, KeysMoveTheWindowAndBeepAtEitherEnd) {
    const MoveCase cases[] = {
        {"opening window", "", 4, false, {}},
        {"PgDn brings Single under the pointer", "<PgDn>", 15, true, {}},
        {"Down shows a text line under the pointer", "<Down>", 5, false, {}},
        {"Up", "<Up>", 3, false, {}},
        {"PgUp clamps at the top", "<PgUp>", 1, false, {kTopBeep}},
        {"Up from the top clamps again", "<PgUp><Up>", 1, false, {kTopBeep, kTopBeep}},
        {"PgDn then PgUp", "<PgDn><PgDn><PgUp>", 15, true, {}},
        {"End shows the blank last line", "<End>", 98, false, {}},
        {"Down from End scrolls bars in", "<End>" + Repeat("<Down>", 11), 109, false, {}},
        {"one more Down clamps at the bottom",
         "<End>" + Repeat("<Down>", 12),
         109,
         false,
         {kBottomBeep}},
        {"PgDn past the end clamps", "<End><PgDn><PgDn>", 109, false, {kBottomBeep}},
        {"Home", "<End><Home>", 11, false, {}},
        {"digit 8 is Up", "8", 3, false, {}},
        {"digit 2 is Down", "2", 5, false, {}},
        {"digit 9 is PgUp", "9", 1, false, {kTopBeep}},
        {"digit 3 is PgDn", "3", 15, true, {}},
        {"digit 7 is Home", "7", 11, false, {}},
        {"digit 1 is End", "1", 98, false, {}},
        {"blank is Down", "<Space>", 5, false, {}},
        {"plus is Down", "+", 5, false, {}},
        {"minus is Up", "-", 3, false, {}},
        {"other keys do nothing", "x5<F1><Left><Tab>", 4, false, {}},
        {"Enter on a text line only redraws", "<Enter>", 4, false, {}},
    };
    // Each case gets a fresh ModuleRun, so no window position or beep carries over from the case
    // before; SCOPED_TRACE names the failing case.
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRun run;
        run.Run("<Enter>" + c.keys);
        EXPECT_TRUE(ListWindowShows(run.screen(), run.module().list, c.top, c.pointer));
        // Only the beeps left after WithoutDispatchBeeps are compared, so an empty list means no
        // clamp beep at all.
        EXPECT_EQ(WithoutDispatchBeeps(run.Beeps()), c.beeps);
    }
}

TEST(ItemListWindowTest, PointerStandsInColumn32OfTheBottomRow) {
    ModuleRun run;
    run.Run("<Enter><PgDn>");
    EXPECT_TEXT(run, 19, 32, "\x10Single");
    EXPECT_COLOURS(run, 19, 32, Colour::kDialogText);
    EXPECT_TEXT(run, 18, 32, " \xC4\xC4");  // the rule above, no pointer
}

TEST(ItemListWindowTest, FillerBarsFillTheWholeRow) {
    ModuleRun run;
    run.Run("<Enter><PgUp>");
    EXPECT_TEXT(run, 8, 32, std::string(43, '\xDB'));
    EXPECT_TEXT(run, 12, 32, " " + std::string("       Press Up/Down cursor keys to"));
}

TEST(ItemListNotesTest, SelectNoteUnderTheWindow) {
    ModuleRun run;
    run.Run("<Enter>");
    const std::string note = "Press <ENTER> to select \x10Item";
    EXPECT_TEXT(run, 23, 39, note);
    // Every character of the note is checked, not just the first, so a colour that stops partway
    // through fails the test.
    for (int column = 39; column < 39 + static_cast<int>(note.size()); ++column) {
        EXPECT_COLOURS(run, 23, column, Colour::kSelectNote);
    }
}

// Row 25 holds " F3-COMPUTE TAX" only while the list waits with a filing status chosen.
TEST(ItemListNotesTest, ComputeTaxHintOnceAFilingStatusIsChosen) {
    const std::string choose_single = ListKeysTo(26) + "<Enter><Space>";
    {
        SCOPED_TRACE("no filing status yet");
        ModuleRun run;
        run.Run("<Enter>");
        EXPECT_TEXT(run, 25, 1, std::string(16, ' '));
        EXPECT_COLOURS(run, 25, 2, Colour::kKeyLine);
    }
    {
        SCOPED_TRACE("Single chosen");
        ModuleRun run;
        run.Run("<Enter>" + choose_single);
        EXPECT_TEXT(run, 25, 1, " F3-COMPUTE TAX");
        for (int column = 1; column <= 3; ++column) EXPECT_COLOURS(run, 25, column, Colour::kF1Key);
        for (int column = 4; column <= 15; ++column) {
            EXPECT_COLOURS(run, 25, column, Colour::kF1Label);
        }
    }
    {
        SCOPED_TRACE("erased while an item is entered");
        ModuleRun run;
        run.Run("<Enter>" + choose_single + ListKeysTo(38) + "<Enter>");
        EXPECT_TEXT(run, 9, 39, "ENTER AMOUNT FOR THIS ITEM:");
        EXPECT_TEXT(run, 25, 1, std::string(16, ' '));
        for (int column = 1; column <= 16; ++column) {
            EXPECT_COLOURS(run, 25, column, Colour::kKeyLine);
        }
    }
    {
        SCOPED_TRACE("shown again when ENTR is picked again");
        ModuleRun run;
        // Esc goes back to the menu and Enter picks ENTR again, which reopens the list with the
        // status still chosen.
        run.Run("<Enter>" + choose_single + "<Esc><Enter>");
        EXPECT_TEXT(run, 25, 1, " F3-COMPUTE TAX");
    }
}

TEST(ItemListTest, ValuesSurviveLeavingAndTheWindowOpensAfresh) {
    const std::string enter_interest =
        "<Enter>" + ListKeysTo(26) + "<Enter><Space>" + ListKeysTo(38) + "<Enter>1500<Enter>";
    {
        ModuleRun run;
        run.Run(enter_interest + "<Esc><Enter>");
        // The window is back at the opening top 4, whatever line was under the pointer before
        // leaving.
        EXPECT_TRUE(ListWindowShows(run.screen(), run.module().list, 4, false));
    }
    {
        ModuleRun run;
        run.Run(enter_interest + "<Esc><Enter>" + ListKeysTo(38));
        EXPECT_TEXT(run, 19, 33, ItemRow("Taxable Interest Income", "1,500"));
    }
}

TEST(ItemListTest, EscLeavesTheListForTheMenu) {
    ModuleRun run;
    run.Run("<Enter><PgDn><Esc>");
    // The dialog window and the note under it are gone: plain background again.
    for (int row : {8, 19, 23}) {
        // 37 blanks cover columns 39 to 75, and both ends are colour-checked.
        EXPECT_TEXT(run, row, 39, std::string(37, ' '));  // right of the menu panel
        EXPECT_COLOURS(run, row, 39, Colour::kPlainBackground);
        EXPECT_COLOURS(run, row, 75, Colour::kPlainBackground);
    }
    EXPECT_TEXT(run, 9, 7, "ENTR Enter individual tax data");
}

struct ValueCase {
    const char* name;
    int line;
    const char* label;  // columns 33 on
    std::function<void(Module&)> setup;
    const char* shown;  // columns 61-74
};

// Each case draws the list directly with no keys typed. ListTop = line - 11 puts the line on the
// bottom row 19, so the label and value are read from there. The cases show that the entry fields
// decide the status, count and joint-sum lines even when the store holds another figure.
TEST(ItemListValueTest, ValueColumnShowsWhatEachItemHolds) {
    const ValueCase cases[] = {
        {"nothing entered: a zero", 38, "Taxable Interest Income", [](Module&) {},
         "             0"},
        {"nothing entered: exemptions 0", 30, "Number of Pers. Exemptions", [](Module&) {},
         "             0"},
        {"nothing entered: age and blindness N", 31, "Over Age 65 and/or Blind", [](Module&) {},
         "             N"},
        {"chosen status", 27, "Head of Household",
         [](Module& m) { m.entry.FilingStatus = FilingStatusCode::kHeadOfHousehold; },
         "             X"},
        {"other status", 26, "Single",
         [](Module& m) { m.entry.FilingStatus = FilingStatusCode::kHeadOfHousehold; },
         "              "},
        {"joint not chosen", 28, "Married Filing Joint Return",
         [](Module& m) { m.entry.FilingStatus = FilingStatusCode::kSingle; }, "              "},
        {"exemptions as a count, not dollars", 30, "Number of Pers. Exemptions",
         [](Module& m) {
             // Store item 4 holds 6900, yet the line shows the count 3 from ExemptionCount.
             m.entry.ExemptionCount = 3;
             m.store.SetItem(4, 6900);
         },
         "             3"},
        {"age or blindness", 31, "Over Age 65 and/or Blind",
         [](Module& m) { m.entry.AgeBlindCount = 2; }, "             Y"},
        {"joint wages: the sum", 37, "Wages or Salary Income",
         [](Module& m) {
             m.entry.TaxpayerWages = 30000;
             m.entry.SpouseWages = 25000;
             // The store holds 25000, but the line shows the 55,000 sum of the two entry fields.
             m.store.SetItem(7, 25000);
         },
         "        55,000"},
        {"self-employment: the sum", 33, "Self-Employment Income (Net)",
         [](Module& m) {
             m.entry.TaxpayerSelfEmployment = 1000;
             m.entry.SpouseSelfEmployment = 2500;
             m.store.SetItem(6, 2500);
         },
         "         3,500"},
        {"IRA: the sum", 54, "IRA Contributions",
         [](Module& m) {
             m.entry.TaxpayerIra = 2000;
             m.entry.SpouseIra = 1500;
             m.store.SetItem(19, 1500);
         },
         "         3,500"},
        {"withholding without its sign", 95, "Income Tax Withheld for 1992",
         [](Module& m) { m.store.SetItem(119, -1500); }, "         1,500"},
        {"estimated payments without sign", 96, "Estimated Tax Payments",
         [](Module& m) { m.store.SetItem(120, -2000000); }, "     2,000,000"},
        {"a loss keeps its minus sign", 46, "Net `Active' Rental Loss",
         [](Module& m) { m.store.SetItem(15, -5000); }, "        -5,000"},
        {"grouped digits", 38, "Taxable Interest Income",
         [](Module& m) { m.store.SetItem(8, 1234567); }, "     1,234,567"},
        {"pension yes", 108, "Participant in Pension Plan?",
         [](Module& m) { m.store.SetItem(47, 1); }, "             Y"},
        {"pension through Keogh", 108, "Participant in Pension Plan?",
         [](Module& m) { m.store.SetItem(47, 2); }, "             Y"},
        {"pension no", 108, "Participant in Pension Plan?",
         [](Module& m) { m.store.SetItem(47, -1); }, "             N"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        DirectModule direct;
        Module& module = direct.module();
        c.setup(module);
        // The window's bottom line is ListTop + 11, so this top puts c.line under the pointer.
        module.list.ListTop = c.line - 11;
        module.list.ListPointer = c.line;
        DrawItemList(module);
        EXPECT_TEXT(direct, 19, 33, c.label);
        EXPECT_TEXT(direct, 19, 61, c.shown);
    }
}

// Keys typed while the list is drawn are dropped, at most fifteen of them.
TEST(ItemListTypeAheadTest, UpToFifteenWaitingKeysAreDropped) {
    // waiting_downs Down keys ('2') are queued before ItemBrowser runs; top is the window top
    // expected afterwards.
    struct Case {
        int waiting_downs;
        int top;
    };
    // One or fifteen waiting Downs leave the opening top 4; sixteen and seventeen both give top 5.
    const Case cases[] = {{1, 4}, {15, 4}, {16, 5}, {17, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting_downs);
        DirectModule direct;
        // Set so ItemBrowser runs as it does when ENTR is picked from the menu.
        direct.module().menu.CurrentCommand = Command::kEntr;
        direct.console().PushTypeAhead(
            std::vector<Key>(static_cast<std::size_t>(c.waiting_downs), Key::Char('2')));
        // ItemBrowser runs through Call, whose result must be false in every case.
        EXPECT_FALSE(direct.Call([](Module& m) { ItemBrowser(m); }));
        EXPECT_TRUE(ListWindowShows(direct.screen(), direct.module().list, c.top, false));
    }
}

}  // namespace
}  // namespace taxplan
