/*
 * Handles what happens when an item is picked, using the numeric item codes. EnterItem runs a
 * chain of codes. Each turn resets the dialog parameters and deals with filing status codes 1-3.
 * It then either hands the code to a routine for codes 4, 5, 6, 7, 19 or 47, or asks for one
 * amount with the sign rule and hints from kGenericItems and takes its next code from FollowUp.
 * The routines set module.dialog before each prompt and read the answers back from module.store or
 * dialog.edit_text. Per-spouse amounts live in module.entry, and an item's store cell keeps the
 * last amount asked.
 */
#include "entry/rules.h"

#include <array>
#include <string>

#include "entry/catalogue.h"
#include "entry/dialogs.h"
#include "shell/frame.h"
#include "shell/module.h"

namespace taxplan {
namespace {

// The limits on IRA contributions, shown in the hint as they are compared.
constexpr const char* kIraLimit = "2000";
constexpr const char* kSpousalIraLimit = "2250";

// One row per item that takes one amount: its code, the sign rule passed to the prompt, and three
// hint lines.
struct GenericItem {
    ItemCode code;
    int sign_rule;
    std::array<const char*, 3> hints;  // an empty text leaves the line empty
};

// The items that take one amount with a sign rule and hint lines.
constexpr GenericItem kGenericItems[] = {
    {8, 0, {"", "", ""}},
    {9, 0, {"", "", ""}},
    {10, 0, {"", "", ""}},
    {11, 1, {"", "", ""}},
    {12, 1, {"", "", ""}},
    {13, 0, {"", "", ""}},
    {14, 0, {"", "(Enter full amount of benefits.", "Program will limit taxable amount.)"}},
    {15,
     -1,
     {"(Net losses from rental real estate:", " --From properties that the owner",
      " actively manages.)"}},
    {16,
     1,
     {"(Business income or loss from a", "sole proprietorship, partnership,",
      "S corp. or other business.)"}},
    {17, 0, {"", "(Miscellaneous income, such as", " gambling winnings, etc.)"}},
    {18, 0, {"", "", ""}},
    // The third line names the edition's year and comes from its texts.
    {20, 0, {"", "(Not to exceed 25% of the medical", ""}},
    {21, 0, {"", "(Must enter correct Keogh amount--", "program won't limit deduction)"}},
    {22, 0, {"", "(From certain savings accounts.)", ""}},
    {23, 0, {"", "", ""}},
    {24,
     0,
     {"(Enter TOTAL here, even if", "you entered an amount as an",
      "adjustment for self-employed)"}},
    {25, 0, {"", "", ""}},
    {26, 0, {"", "(State income taxes and property", "taxes, etc.--but NOT sales tax.)"}},
    {27, 0, {"", "(`Qualified Residence Interest'", "  expense on home mortgage(s).)"}},
    {28, 0, {"", "", ""}},
    {30, 0, {"", "(All contributions are assumed to", "qualify for 50% AGI limit)"}},
    {31,
     0,
     {"(Enter total amount of such", "losses, after reducing each", "individual loss by $100)"}},
    {32, 0, {"", "", ""}},
    {33, 0, {"(SUBJECT TO 2% OF AGI LIMIT)", "", ""}},
    {34, 0, {"(SUBJECT TO 2% OF AGI LIMIT)", "", ""}},
    {35,
     0,
     {"(SUBJECT TO 2% OF AGI LIMIT)", "(Tax prep. expense, professional",
      "dues & publications, etc.)"}},
    {36, 0, {"", "Gambling losses (to extent of", "gambling winnings), etc."}},
    {37, 0, {"", "(On certain early distributions", "from IRA's, etc.)"}},
    {38, 0, {"", "(Recapture of ITC and/or", "low-income housing credits)"}},
    {39,
     0,
     {"(ITC carryover credit, jobs", "credit, R & D credit, etc.)",
      "(You must compute these credits)"}},
    {40,
     0,
     {"Child/dependent care, foreign", "tax credit, elderly credit",
      "(You must compute these credits)"}},
    {41,
     0,
     {"If Alt.Min. Tax paid in prior", "years, you may get a credit now.",
      "(See HELP Command for details)"}},
    {42,
     1,
     {" Net (+ or -) adjustment from", " various preferences, etc. --",
      "(See HELP Command for details)"}},
    {43,
     0,
     {"(Portion of tax-exempt interest", "that is from `private activity'",
      "bonds subject to Alt. Min. Tax)"}},
    {45,
     1,
     {"Investment income (other than", "div., int., cap. gains), less",
      "invest. exp. (See HELP Command)"}},
    {46, 0, {"", "(May increase the tax on", "Social Security benefits)"}},
    {95, 1, {"", "", ""}},
    {119, 0, {"", "", ""}},
    {120, 0, {"", "", ""}},
};

// Linear search; codes missing from the table give null.
const GenericItem* FindGenericItem(ItemCode code) {
    for (const GenericItem& item : kGenericItems) {
        if (item.code == code) return &item;
    }
    return nullptr;
}

void Sound(Module& module, Tone tone) {
    module.console.Beep(tone.frequency, tone.ticks);
}

// Runs at the top of each turn of EnterItem, so nothing set for one item in a chain reaches the
// next item's prompt.
void ResetDialogParameters(Module& module) {
    DialogState& dialog = module.dialog;
    dialog.entry_hints = {"", "", ""};
    dialog.spouse_tag = 0;
    dialog.sign_rule = 0;
    dialog.current_value_override = DialogState::kNoOverride;
}

// A joint return can be chosen only first, and then never changed.
bool FilingStatusChangeRefused(const Module& module, ItemCode code) {
    // Worked cases: code 3 with any status already set is refused; code 1 or 2 is refused once the
    // status is 3; a switch from 1 to 2 is allowed; codes above 3 are never refused here.
    const int status = module.entry.filing_status;
    if (code == FilingStatus::kJoint && status > 0) return true;
    return (code == FilingStatus::kSingle || code == FilingStatus::kHeadOfHousehold) &&
           status == FilingStatus::kJoint;
}

void ChooseFilingStatus(Module& module, ItemCode code) {
    Console& console = module.console;
    // The label is read from the line under the list pointer, not from the code.
    module.entry.filing_status = static_cast<std::int16_t>(code);
    Put(console, 11, 40, Colour::kDialogText, "FILING STATUS SELECTED:");
    Put(console, 14, 39, Colour::kDialogText,
        Glyph::kPointer + LineLabel(module.list.Line(module.list.pointer)));
    Put(console, 16, 40, Colour::kDialogText, "(Press any key to continue)");
    console.WaitKey();
}

// Sends the user back to the filing status lines of the list.
void DemandFilingStatus(Module& module) {
    Put(module.console, 13, 45, Colour::kDialogText, "MUST FIRST SELECT");
    Put(module.console, 15, 46, Colour::kDialogText, "FILING STATUS!");
    module.list.top = 17;
    module.list.pointer = 28;
    module.console.WaitKey();
}

void AskGenericAmount(Module& module, ItemCode code) {
    DialogState& dialog = module.dialog;
    // A code not in the table keeps the reset sign rule 0 and empty hints.
    if (const GenericItem* item = FindGenericItem(code)) {
        dialog.sign_rule = item->sign_rule;
        for (std::size_t i = 0; i < 3; ++i) dialog.entry_hints[i] = item->hints[i];
    }
    // Item 20's third hint line comes from the edition's texts, not from its empty table entry.
    if (code == 20) dialog.entry_hints[2] = module.edition.texts.health_insurance_hint;
    dialog.field_max_length = 0;
    AmountPrompt(module, code);
}

// The item a stored amount leads on to, or 0 when the entry is done.
ItemCode FollowUp(Module& module, ItemCode code) {
    const ItemStore& store = module.store;
    // Items 16, 20 and 21 lead on to item 6 only until EnterSelfEmployment has set
    // self_employment_asked.
    if (code == 16 || code == 20 || code == 21) return module.entry.self_employment_asked ? 0 : 6;
    if (code == 14 && store.Item(14) != 0 && store.Item(46) == 0) return 46;
    // After item 46 is entered, an item 43 larger than it gets a beep and item 43 is asked again.
    // For example, with 46=500 and 43=800, the user is sent to 43; entering 300 there passes the
    // check at 936 and ends the chain.
    if (code == 46 && store.Item(43) > store.Item(46)) {
        Sound(module, Beep::kExemptInterestTooLow);
        return 43;
    }
    if (code == 43 && store.Item(43) > store.Item(46)) {
        Sound(module, Beep::kBondInterestTooHigh);
        return 46;
    }
    // Reached only when item 43 does not exceed item 46: a positive item 46 with item 43 still 0
    // leads on to item 43 once.
    if (code == 46 && store.Item(46) > 0 && store.Item(43) == 0) return 43;
    return 0;
}

std::string IraHint(const char* limit) {
    return std::string("(MAY NOT EXCEED $") + limit + ")";
}

}  // namespace

void EnterItem(Module& module, ItemCode code) {
    while (code != 0) {
        ResetDialogParameters(module);
        // Checked before the dialog area is cleared, so a refusal changes nothing on screen except
        // the beep.
        if (FilingStatusChangeRefused(module, code)) {
            Sound(module, Beep::kFilingStatusRefused);
            return;
        }
        ClearDialogArea(module);
        // Codes 1-3 are the filing status lines; choosing one stores it and ends the chain.
        if (code >= FilingStatus::kSingle && code <= FilingStatus::kJoint) {
            ChooseFilingStatus(module, code);
            return;
        }
        if (module.entry.filing_status == FilingStatus::kNone) {
            DemandFilingStatus(module);
            return;
        }
        switch (code) {
            case 4:
                EnterExemptions(module);
                return;
            case 5:
                AskAgeBlind(module);
                return;
            case 6:
                EnterSelfEmployment(module);
                return;
            case 7:
                EnterWages(module);
                return;
            case 19:
                EnterIra(module);
                // The IRA entry goes on to item 6 the first time, like items 16, 20 and 21 in
                // FollowUp.
                code = module.entry.self_employment_asked ? 0 : 6;
                continue;
            case 47:
                AskPensionParticipant(module);
                return;
            default:
                break;
        }
        AskGenericAmount(module, code);
        code = FollowUp(module, code);
    }
}

void EnterExemptions(Module& module) {
    EntryState& entry = module.entry;
    for (;;) {
        module.dialog.field_max_length = 2;
        // The prompt shows the count from entry, because after each pass the item's cell holds
        // dollars, not the count.
        module.dialog.current_value_override = entry.exemption_count;
        AmountPrompt(module, 4);
        entry.exemption_count = module.store.Item(4);
        Amount dollars = 0;
        // The count typed is multiplied by the edition's exemption amount; the cell then receives
        // the dollars.
        if (!TryMultiply(entry.exemption_count, module.edition.parameters.exemption_amount,
                         dollars)) {
            // A count whose dollars no cell can hold is refused like no count at all.
            entry.exemption_count = 0;
            dollars = 0;
        }
        module.store.SetItem(4, dollars);
        // A joint return needs at least two exemptions. For example, a joint count of 1 becomes 0,
        // so the user gets a beep, cell 4 is cleared and the prompt is repeated.
        if (entry.Joint() && entry.exemption_count < 2) entry.exemption_count = 0;
        if (entry.exemption_count != 0) break;
        Sound(module, Beep::kExemptionsRefused);
        module.store.SetItem(4, 0);
    }
    // Restores the default so that the two-character limit does not reach later prompts.
    module.dialog.field_max_length = 0;
}

void AskAgeBlind(Module& module) {
    EntryState& entry = module.entry;
    DialogState& dialog = module.dialog;
    // Zeroed first, so answering again replaces the earlier answers. Four questions are asked on a
    // joint return and two on any other return.
    entry.age_blind_count = 0;
    dialog.entry_hints[0].clear();
    dialog.entry_hints[2].clear();
    entry.age_blind_asked = true;
    const int questions = entry.Joint() ? 4 : 2;
    constexpr std::array<const char*, 4> kQuestions = {
        "Is the Taxpayer 65 or older?", "  Is the Taxpayer blind?", "  Is spouse 65 or older?",
        "    Is spouse blind?"};
    for (int i = 0; i < questions; ++i) {
        dialog.entry_hints[1] = kQuestions[static_cast<std::size_t>(i)];
        YesNoPrompt(module);
        // Only the exact text "Y" adds to the count.
        if (dialog.edit_text == "Y") ++entry.age_blind_count;
    }
}

void EnterSelfEmployment(Module& module) {
    EntryState& entry = module.entry;
    DialogState& dialog = module.dialog;
    // Set before the prompts, so FollowUp and EnterItem stop chaining to item 6 from now on.
    entry.self_employment_asked = true;
    dialog.entry_hints[0] = "(Enter total S/E income--before";
    dialog.entry_hints[1] = "deduction of half of the S/E tax)";
    dialog.current_value_override = entry.taxpayer_self_employment;
    // Tag 1 marks the taxpayer's amount and tag 2 the spouse's. On a return other than joint the
    // tag stays at the reset value 0.
    if (entry.Joint()) dialog.spouse_tag = 1;
    AmountPrompt(module, 6);
    entry.taxpayer_self_employment = module.store.Item(6);
    if (!entry.Joint()) return;
    dialog.current_value_override = entry.spouse_self_employment;
    dialog.spouse_tag = 2;
    AmountPrompt(module, 6);
    // Cell 6 ends up holding the spouse's amount, while entry keeps both amounts.
    entry.spouse_self_employment = module.store.Item(6);
}

void EnterWages(Module& module) {
    EntryState& entry = module.entry;
    DialogState& dialog = module.dialog;
    // On a return other than joint there is no override, so the prompt shows cell 7's own value.
    if (entry.Joint()) {
        dialog.current_value_override = entry.taxpayer_wages;
        dialog.spouse_tag = 1;
    }
    AmountPrompt(module, 7);
    entry.taxpayer_wages = module.store.Item(7);
    if (!entry.Joint()) return;
    dialog.current_value_override = entry.spouse_wages;
    dialog.spouse_tag = 2;
    AmountPrompt(module, 7);
    // On a joint return cell 7 ends up holding the spouse's wages.
    entry.spouse_wages = module.store.Item(7);
}

void EnterIra(Module& module) {
    EntryState& entry = module.entry;
    DialogState& dialog = module.dialog;
    for (;;) {
        // The spousal limit applies when the spouse has neither earnings nor an IRA of her own.
        const bool spousal = entry.Joint() && entry.spouse_ira <= 0 && entry.spouse_wages <= 0 &&
                             entry.spouse_self_employment <= 0;
        const char* limit = spousal ? kSpousalIraLimit : kIraLimit;
        dialog.entry_hints[1] = IraHint(limit);
        dialog.field_max_length = 4;
        dialog.current_value_override = entry.taxpayer_ira;
        if (entry.Joint()) dialog.spouse_tag = 1;
        AmountPrompt(module, 19);
        // The limit text is turned into a number here, so the hint and the check come from the
        // same string.
        if (module.store.Item(19) <= std::stoi(limit)) break;
        Sound(module, Beep::kIraLimit);
    }
    entry.taxpayer_ira = module.store.Item(19);
    if (!entry.Joint()) return;
    // Above the single limit the taxpayer has used the spousal limit alone.
    if (entry.taxpayer_ira > std::stoi(kIraLimit)) return;

    // Here taxpayer_ira is at most 2000. Any taxpayer IRA, wages or self-employment holds the
    // spouse to 2000; otherwise the spouse may enter up to 2250.
    const bool taxpayer_earns =
        entry.taxpayer_ira > 0 || entry.taxpayer_wages > 0 || entry.taxpayer_self_employment > 0;
    const char* limit = taxpayer_earns ? kIraLimit : kSpousalIraLimit;
    for (;;) {
        dialog.entry_hints[1] = IraHint(limit);
        dialog.current_value_override = entry.spouse_ira;
        dialog.spouse_tag = 2;
        // Unlike the taxpayer's prompt, the spouse's prompt has no four-character limit.
        dialog.field_max_length = 0;
        AmountPrompt(module, 19);
        if (module.store.Item(19) <= std::stoi(limit)) break;
        Sound(module, Beep::kIraLimit);
    }
    // Cell 19 now holds the spouse's amount.
    entry.spouse_ira = module.store.Item(19);
    dialog.field_max_length = 0;
}

void AskPensionParticipant(Module& module) {
    DialogState& dialog = module.dialog;
    dialog.entry_hints[0] =
        std::string("Is taxpayer") + (module.entry.Joint() ? " (or spouse)" : "") + " an `active";
    dialog.entry_hints[1] = "participant' in a pension plan?";
    // The Keogh note appears only when item 21 is positive.
    dialog.entry_hints[2] = module.store.Item(21) > 0 ? "(Your Keogh plan = participation)" : "";
    YesNoPrompt(module);
    // Item 47 holds 1 for "Y" and -1 for any other answer, so 0 still means the question was never
    // answered.
    module.store.SetItem(47, dialog.edit_text == "Y" ? 1 : -1);
}

}  // namespace taxplan
