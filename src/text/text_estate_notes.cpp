#include "text/text_parts.h"

namespace taxplan {

// Entries 183-206: the estate planner's two note pages of twelve lines, shown
// before the spouses' estates are first asked for. Each page opens with an
// empty line and closes with the prompt to go on.
std::vector<std::string> EstateNoteEntries() {
    return {
        // Page 1: what the planner will compare.
        /* 183 */ "",
        "You  will next  be  asked to  enter the net",
        /* 185 */ "worth  of each  of the  two spouses,  as of",
        "1992.  The program will then compute estate",
        "tax on death of second to die in two ways--",
        "First, assuming no trust is used, & all the",
        "assets of Spouse 1 are left to Spouse 2, to",
        /* 190 */ "avoid estate tax on the first death.  Then,",
        "as if up to $600,000  were put into a trust",
        "at death of Spouse 1,  thus escaping tax at",
        "Spouse 2's death.",
        "       < PRESS ANY KEY TO CONTINUE >",
        // Page 2: where else the comparison holds.
        /* 195 */ "",
        "Note that  the following  calculations  are",
        "equally* applicable if assets  are left  to",
        "children or others  at the death of the 1st",
        "spouse, rather than to a `bypass' trust, so",
        /* 200 */ "long as not left to the surviving spouse.",
        "",
        "(*But the  trust scenario  assumes that all",
        "the income  from the trust will be spent by",
        "the surviving spouse,  which may not be the",
        /* 205 */ "case.)",
        "       < PRESS ANY KEY TO CONTINUE >",
    };
}

}  // namespace taxplan
