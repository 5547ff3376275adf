/*
 * Handles what happens when an item is picked in the ENTR list. EnterItem runs a chain of item
 * codes, one code per turn. Each turn clears the shared dialog parameters and deals with filing
 * status items first. It then insists that a status exists. Next it either hands the code to a
 * dedicated routine or asks for one amount and lets FollowUp name the next code. The routines talk
 * to AmountPrompt and YesNoPrompt only through module.dialog fields set beforehand, and they read
 * each answer back from module.store or dialog.EditText. Per-spouse amounts are kept in
 * module.entry.
 */
#include "entr/rules.h"

#include <array>
#include <optional>
#include <string>

#include "engine/entry_rules.h"
#include "engine/item_codes.h"
#include "engine/items.h"
#include "entr/entry_list.h"
#include "module/frame.h"
#include "module/module.h"
#include "prompts/dialogs.h"
#include "text/catalogue.h"

namespace taxplan {
namespace {

// Runs at the top of every turn of EnterItem, so the hints, spouse tag, sign rule or current value
// override of one item in a chain never carry over into the next item's prompt.
void ResetDialogParameters(Module& module) {
    DialogState& dialog = module.dialog;
    dialog.EntryHints = {"", "", ""};
    dialog.SpouseTag = Spouse::kNone;
    dialog.SignRule = AllowedSign::kNotNegative;
    dialog.CurrentValueOverride = DialogState::NoOverride;
}

// A joint return can be chosen only first, and then never changed.
bool FilingStatusChangeRefused(const Module& module, FilingStatusCode chosen) {
    // Worked cases: status none and Joint chosen is allowed; status Single and Joint chosen is
    // refused; status Joint and Single chosen is refused; status Joint and Joint chosen again is
    // also refused, because the status is no longer none.
    const FilingStatusCode status = module.entry.FilingStatus;
    if (chosen == FilingStatusCode::kJoint) return status != FilingStatusCode::kNone;
    return status == FilingStatusCode::kJoint;
}

void ChooseFilingStatus(Module& module, FilingStatusCode chosen) {
    Console& console = module.console;
    // The label shown is read from the list line under ListPointer rather than built from the
    // chosen code, so it names the status only when the item was picked from that line.
    module.entry.FilingStatus = chosen;
    Put(console, 11, 40, Colour::kDialogText, "FILING STATUS SELECTED:");
    Put(console, 14, 39, Colour::kDialogText,
        Glyph::kPointer + LineLabel(module.list.Line(module.list.ListPointer)));
    Put(console, 16, 40, Colour::kDialogText, "(Press any key to continue)");
    console.WaitKey();
}

// Sends the user back to the filing status lines of the list.
void DemandFilingStatus(Module& module) {
    Put(module.console, 13, 45, Colour::kDialogText, "MUST FIRST SELECT");
    Put(module.console, 15, 46, Colour::kDialogText, "FILING STATUS!");
    // Only the window position is changed here; nothing is stored.
    module.list.ListTop = 17;
    module.list.ListPointer = 28;
    module.console.WaitKey();
}

// An item that takes one amount under its hint lines. Its sign rule and hints
// are the item registry's, whose sign rules a batch run checks too.
void AskGenericAmount(Module& module, ItemCode code) {
    DialogState& dialog = module.dialog;
    // The sign rule is set even when FindItem finds no row; the hints then stay as empty as
    // ResetDialogParameters left them.
    dialog.SignRule = SignRuleOf(code);
    if (const ItemRow* row = FindItem(code)) {
        for (std::size_t i = 0; i < 3; ++i) dialog.EntryHints[i] = row->hints[i];
    }
    // For this item the third hint line is the edition's text, replacing whatever the registry row
    // holds.
    if (code == item::kSelfEmployedHealthInsurance)
        dialog.EntryHints[2] = module.edition.texts.health_insurance_hint;
    // Cleared here because EnterExemptions and EnterIra set their own field lengths.
    dialog.FieldMaxLength = 0;
    AmountPrompt(module, code);
}

// The item a stored amount leads on to, or 0 when the entry is done.
ItemCode FollowUp(Module& module, ItemCode code) {
    const ItemStore& store = module.store;
    // These three items lead on to the self-employment question only until it has been asked once,
    // because EnterSelfEmployment sets SelfEmploymentAsked.
    if (code == item::kBusinessIncome || code == item::kSelfEmployedHealthInsurance ||
        code == item::kKeoghDeduction)
        return module.entry.SelfEmploymentAsked ? 0 : item::kSelfEmployment;
    if (code == item::kSocialSecurityBenefits && store.Item(item::kSocialSecurityBenefits) != 0 &&
        store.Item(item::kTaxExemptInterest) == 0)
        return item::kTaxExemptInterest;
    // The bound check comes before the plain bond interest follow-up at the end, so a failed check
    // always wins. While BondInterestWithinExemptInterest fails, EnterItem keeps moving the user
    // between the two items, with a beep each time.
    if (code == item::kTaxExemptInterest && !BondInterestWithinExemptInterest(store)) {
        Sound(module.console, Beep::kExemptInterestTooLow);
        return item::kPrivateActivityBondInterest;
    }
    if (code == item::kPrivateActivityBondInterest && !BondInterestWithinExemptInterest(store)) {
        Sound(module.console, Beep::kBondInterestTooHigh);
        return item::kTaxExemptInterest;
    }
    // Reached only when the bound holds: a positive tax-exempt interest amount with no bond
    // interest leads on to the bond interest item once.
    if (code == item::kTaxExemptInterest && store.Item(item::kTaxExemptInterest) > 0 &&
        store.Item(item::kPrivateActivityBondInterest) == 0)
        return item::kPrivateActivityBondInterest;
    return 0;
}

// For example, a limit of 2000 gives "(MAY NOT EXCEED $2000)".
std::string IraHint(Amount limit) {
    return "(MAY NOT EXCEED $" + std::to_string(limit) + ")";
}

}  // namespace

// Each turn either returns, or sets code to the next item and goes round again. A code of 0 from
// FollowUp or the IRA case ends the chain.
void EnterItem(Module& module, ItemCode code) {
    while (code != 0) {
        ResetDialogParameters(module);
        // The result has a value only for filing status items. That value is both checked against
        // the current status and stored by ChooseFilingStatus.
        const std::optional<FilingStatusCode> chosen = FilingStatusOfItem(code);
        // A refused change returns before the dialog area is cleared, so the screen is left as it
        // was apart from the beep.
        if (chosen && FilingStatusChangeRefused(module, *chosen)) {
            Sound(module.console, Beep::kFilingStatusRefused);
            return;
        }
        ClearDialogArea(module);
        if (chosen) {
            ChooseFilingStatus(module, *chosen);
            return;
        }
        // Every item other than a filing status needs a status first, so the user is sent back to
        // choose one.
        if (module.entry.FilingStatus == FilingStatusCode::kNone) {
            DemandFilingStatus(module);
            return;
        }
        switch (code) {
            case item::kExemptions:
                EnterExemptions(module);
                return;
            case item::kAgeBlind:
                AskAgeBlind(module);
                return;
            case item::kSelfEmployment:
                EnterSelfEmployment(module);
                return;
            case item::kWages:
                EnterWages(module);
                return;
            case item::kIraContributions:
                EnterIra(module);
                // IRA entry goes on to the self-employment question the first time, just as the
                // business items do in FollowUp.
                code = module.entry.SelfEmploymentAsked ? 0 : item::kSelfEmployment;
                continue;
            case item::kPensionParticipant:
                AskPensionParticipant(module);
                return;
            default:
                break;
        }
        AskGenericAmount(module, code);
        code = FollowUp(module, code);
    }
}

// Repeats until SetExemptions returns a value. An empty result is treated as a refused count, gets
// a beep and is asked again. The prompt shows entry.ExemptionCount, and the count typed is read
// back from the item's cell.
void EnterExemptions(Module& module) {
    EntryState& entry = module.entry;
    for (;;) {
        module.dialog.FieldMaxLength = 2;
        module.dialog.CurrentValueOverride = entry.ExemptionCount;
        AmountPrompt(module, item::kExemptions);
        const Amount count = module.store.Item(item::kExemptions);
        if (SetExemptions(module.edition.parameters, count, entry, module.store).has_value()) break;
        Sound(module.console, Beep::kExemptionsRefused);
    }
    // Restores the default so that the two-character limit does not reach later prompts.
    module.dialog.FieldMaxLength = 0;
}

// The count is zeroed first, so answering again replaces the earlier answers instead of adding to
// them. A joint return asks all four questions; any other return asks only the taxpayer's two.
void AskAgeBlind(Module& module) {
    EntryState& entry = module.entry;
    DialogState& dialog = module.dialog;
    entry.AgeBlindCount = 0;
    dialog.EntryHints[0].clear();
    dialog.EntryHints[2].clear();
    entry.AgeBlindAsked = true;
    const int questions = entry.Joint() ? 4 : 2;
    constexpr std::array<const char*, 4> kQuestions = {
        "Is the Taxpayer 65 or older?", "  Is the Taxpayer blind?", "  Is spouse 65 or older?",
        "    Is spouse blind?"};
    for (int i = 0; i < questions; ++i) {
        dialog.EntryHints[1] = kQuestions[static_cast<std::size_t>(i)];
        YesNoPrompt(module);
        // Only the exact text "Y" adds to the count; any other answer adds nothing.
        if (dialog.EditText == "Y") ++entry.AgeBlindCount;
    }
}

// One person's amount of an item each spouse enters for his or her own: the
// prompt shows that person's own current value under the tag, and the amount
// it stored is the answer. On a return other than joint the tag is none.
Amount AskOwnAmount(Module& module, ItemCode code, Amount current, Spouse tag) {
    module.dialog.CurrentValueOverride = current;
    module.dialog.SpouseTag = tag;
    AmountPrompt(module, code);
    return module.store.Item(code);
}

// The tag of the taxpayer's own amount: the husband on a joint return.
Spouse TaxpayerTag(const EntryState& entry) {
    return entry.Joint() ? Spouse::kHusband : Spouse::kNone;
}

void EnterSelfEmployment(Module& module) {
    EntryState& entry = module.entry;
    DialogState& dialog = module.dialog;
    // Set before the prompts, so FollowUp and EnterItem stop chaining to this item from now on.
    entry.SelfEmploymentAsked = true;
    dialog.EntryHints[0] = "(Enter total S/E income--before";
    dialog.EntryHints[1] = "deduction of half of the S/E tax)";
    entry.TaxpayerSelfEmployment = AskOwnAmount(module, item::kSelfEmployment,
                                                entry.TaxpayerSelfEmployment, TaxpayerTag(entry));
    // A return other than joint stops after one amount, so SpouseSelfEmployment is not touched.
    if (!entry.Joint()) return;
    entry.SpouseSelfEmployment =
        AskOwnAmount(module, item::kSelfEmployment, entry.SpouseSelfEmployment, Spouse::kWife);
}

void EnterWages(Module& module) {
    EntryState& entry = module.entry;
    if (!entry.Joint()) {
        // Not a joint return: the item holds the taxpayer's own wages and shows them.
        AmountPrompt(module, item::kWages);
        entry.TaxpayerWages = module.store.Item(item::kWages);
        return;
    }
    // On a joint return the item is asked twice, so the store cell ends up holding the wife's
    // amount, while EntryState keeps both.
    entry.TaxpayerWages = AskOwnAmount(module, item::kWages, entry.TaxpayerWages, Spouse::kHusband);
    entry.SpouseWages = AskOwnAmount(module, item::kWages, entry.SpouseWages, Spouse::kWife);
}

// The taxpayer's limit is recomputed on each pass, and the prompt is repeated with a beep until
// the amount is at most that limit. The spouse is asked only when SpouseIraAllowed holds, against
// SpouseIraLimit, with no field length limit.
void EnterIra(Module& module) {
    EntryState& entry = module.entry;
    DialogState& dialog = module.dialog;
    const TaxYearParameters& law = module.edition.parameters;
    for (;;) {
        const Amount limit = TaxpayerIraLimit(law, entry);
        dialog.EntryHints[1] = IraHint(limit);
        dialog.FieldMaxLength = 4;
        if (AskOwnAmount(module, item::kIraContributions, entry.TaxpayerIra, TaxpayerTag(entry)) <=
            limit) {
            break;
        }
        Sound(module.console, Beep::kIraLimit);
    }
    // Read from the cell, which holds the amount the loop just accepted.
    entry.TaxpayerIra = module.store.Item(item::kIraContributions);
    if (!SpouseIraAllowed(law, entry)) return;
    const Amount limit = SpouseIraLimit(law, entry);
    for (;;) {
        dialog.EntryHints[1] = IraHint(limit);
        dialog.FieldMaxLength = 0;
        if (AskOwnAmount(module, item::kIraContributions, entry.SpouseIra, Spouse::kWife) <=
            limit) {
            break;
        }
        Sound(module.console, Beep::kIraLimit);
    }
    // The item cell now holds the spouse's amount, and the field length is reset for later
    // prompts.
    entry.SpouseIra = module.store.Item(item::kIraContributions);
    dialog.FieldMaxLength = 0;
}

void AskPensionParticipant(Module& module) {
    DialogState& dialog = module.dialog;
    // "(or spouse)" is added only on a joint return.
    dialog.EntryHints[0] =
        std::string("Is taxpayer") + (module.entry.Joint() ? " (or spouse)" : "") + " an `active";
    dialog.EntryHints[1] = "participant' in a pension plan?";
    // The third line notes the Keogh plan only when a positive Keogh deduction is stored;
    // otherwise it is cleared.
    dialog.EntryHints[2] =
        module.store.Item(item::kKeoghDeduction) > 0 ? "(Your Keogh plan = participation)" : "";
    YesNoPrompt(module);
    // Any answer other than exactly "Y" is passed on as false.
    SetPensionAnswer(module.store, dialog.EditText == "Y");
}

}  // namespace taxplan
