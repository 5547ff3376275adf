/*
 * Holds the menu's six commands in display order, each with its menu text, row-24 hint, handler
 * and two drawing flags. The menu indexes the table by MenuChoice - 1 and jumps between commands
 * by the first letter of menu_text. MAIN's null handler is what ends the program when it is
 * dispatched.
 */
#include "main/commands.h"

#include "ctax/corporate.h"
#include "entr/browser.h"
#include "help/help.h"
#include "itax/report.h"
#include "will/estate.h"

namespace taxplan {

// Each menu text is 31 characters long, because the menu draws characters 1 to 3 and the last 27;
// the trailing blanks keep that slice aligned.
const std::array<CommandEntry, 6> kCommandTable{{
    {Command::kEntr, "ENTR Enter individual tax data ",
     "  Hit <Enter> to input or modify data for individual income tax calculation", ItemBrowser,
     true, true},
    {Command::kItax, "ITAX Compute indiv. income tax ",
     "  Press <Enter> to see detailed output of individual income tax calculations", DetailedReport,
     true, false},
    {Command::kCtax, "CTAX Corporate income tax calc.",
     "  Hit <Enter> key to do quick corporate federal income tax calculation", CorporateTax, true,
     true},
    {Command::kWill, "WILL Estate plan, estate taxes ",
     "  Press <Enter> to begin entering estate tax planning calculations", EstatePlanner, true,
     false},
    {Command::kHelp, "HELP General help for tax calcs",
     "  Hit <Enter> for technical pointers on using the tax planning module", GeneralHelp, false,
     false},
    {Command::kMain, "MAIN Exit back to MAIN MENU    ",
     "  PRESS <ENTER> NOW ONLY IF YOU WISH TO EXIT THIS TAX PLANNING MODULE", nullptr, true, false},
}};

}  // namespace taxplan
