#include "text/text_parts.h"

namespace taxplan {
namespace {

// "              `ENTR' COMMAND": the page's title, centred over its text.
std::string Title(const char* command) {
    return std::string(14, ' ') + "`" + command + "' COMMAND";
}

// Underlines the title's code and word with the single box line.
const std::string kUnderline = std::string(15, ' ') + std::string(13, '\xC4');

}  // namespace

// Entries 124-182: two unused empty entries, then the six commands' help pages.
// F1 shows the ten entries from a page's first entry, so where no spare empty
// entry lies between two pages, the last line of one is the first of the next.
// Text lines are at most 43 characters: the width of the dialog window.
std::vector<std::string> HelpPageEntries() {
    return {
        /* 124 */ "",
        "",
        // ENTR, entries 126-135.
        /* 126 */ "",
        Title("ENTR"),
        kUnderline,
        "",
        /* 130 */ "Press <Enter> to bring up the list of the",
        "income items, deductions, credits, etc. of",
        "the income tax calculation.  Scroll through",
        "it and press <Enter> to pick the item whose",
        "amount or other data you wish to change.",
        /* 135 */ "",
        // ITAX, entries 136-145.
        /* 136 */ "",
        Title("ITAX"),
        kUnderline,
        "",
        /* 140 */ "Press <Enter> when the income tax data are",
        "complete to compute the 1992 tax liability;",
        "the detailed results of the calculation are",
        "then shown, line by line, on a screen that",
        "scrolls with the cursor and paging keys.",
        // CTAX, entries 145-154; its first line is the last of the ITAX page.
        /* 145 */ "",
        "",
        Title("CTAX"),
        kUnderline,
        "",
        /* 150 */ "A quick calculation of federal corporate",
        "income tax on any given amount of corporate",
        "taxable income.",
        "",
        // WILL, entries 154-163; its first line is the last of the CTAX page.
        /* 154 */ "",
        Title("WILL"),
        kUnderline,
        "Enter the size of each spouse's estate, a",
        "hypothetical year of death for each and a",
        "growth rate for the assets, to see how much",
        /* 160 */ "estate tax, if any, a `bypass' or `credit",
        "shelter' trust set up at the death of the",
        "first spouse (Spouse #1) might save at the",
        "death of the surviving spouse.",
        // HELP, entries 164-173.
        /* 164 */ "",
        Title("HELP"),
        kUnderline,
        "Shows a more detailed description of the",
        "finer points of the income, corporate and",
        "estate tax calculations of this submenu:",
        /* 170 */ "what they assume, what they leave out, and",
        "how best to enter the figures they need.",
        "",
        // MAIN, entries 173-182; its first line is the last of the HELP page.
        /* 173 */ "",
        Title("MAIN"),
        /* 175 */ kUnderline,
        "",
        "Press <Enter> to leave for the main program",
        "module and its main menu.  Doing so clears",
        "all the tax data entered in this submenu:",
        /* 180 */ "nothing entered here is saved, so note any",
        "figures you wish to keep before leaving.",
        "",
    };
}

}  // namespace taxplan
