/*
 * Applies the entry rules to the answers kept in EntryState and the items in ItemStore, both
 * passed in by the caller. SetExemptions refuses a count through ExemptionDollars and writes the
 * count and item 004 together. The IRA limits and the pension question read only the entry state's
 * earnings and contributions, and the bond check reads only the store.
 */
#include "engine/entry_rules.h"

#include "engine/item_codes.h"

namespace taxplan {

Amount FewestExemptions(const EntryState& entry) {
    return entry.Joint() ? 2 : 1;
}

namespace {

// The dollars of a number of exemptions, or why the number is refused.
Outcome<Amount, ExemptionsRefusal> ExemptionDollars(const TaxYearParameters& law, Amount count,
                                                    const EntryState& entry) {
    // The filing status is checked before the product is formed, so a joint return with a count of
    // 1 is refused as too few. ExactProduct gives nothing when the dollars would overflow an
    // Amount.
    if (count < FewestExemptions(entry)) return Failed(ExemptionsRefusal::kTooFew);
    const std::optional<Amount> dollars = ExactProduct(count, law.ExemptionAmount);
    if (!dollars) return Failed(ExemptionsRefusal::kTooLarge);
    return *dollars;
}

}  // namespace

Outcome<Done, ExemptionsRefusal> SetExemptions(const TaxYearParameters& law, Amount count,
                                               EntryState& entry, ItemStore& store) {
    const Outcome<Amount, ExemptionsRefusal> dollars = ExemptionDollars(law, count, entry);
    // Both writes happen even on refusal, so a refused count leaves 0 in the entry state and in
    // item 004. No earlier value survives.
    entry.ExemptionCount = dollars.has_value() ? count : 0;
    store.SetItem(item::kExemptions, dollars.has_value() ? dollars.value() : 0);
    if (!dollars.has_value()) return Failed(dollars.error());
    return Done{};
}

Amount TaxpayerIraLimit(const TaxYearParameters& law, const EntryState& entry) {
    // A spouse counts as without earnings only when the IRA, wages and self-employment are all
    // zero or below.
    const bool spouse_without_earnings =
        entry.SpouseIra <= 0 && entry.SpouseWages <= 0 && entry.SpouseSelfEmployment <= 0;
    return entry.Joint() && spouse_without_earnings ? law.SpousalIraLimit : law.IraLimit;
}

bool SpouseIraAllowed(const TaxYearParameters& law, const EntryState& entry) {
    // The comparison is <=, so a taxpayer contribution exactly at the per-person limit still
    // allows the spouse's own IRA.
    return entry.Joint() && entry.TaxpayerIra <= law.IraLimit;
}

Amount SpouseIraLimit(const TaxYearParameters& law, const EntryState& entry) {
    const bool taxpayer_earns =
        entry.TaxpayerIra > 0 || entry.TaxpayerWages > 0 || entry.TaxpayerSelfEmployment > 0;
    return taxpayer_earns ? law.IraLimit : law.SpousalIraLimit;
}

Amount IraItemShown(const TaxYearParameters& law, const EntryState& entry) {
    // The spouse's figure is shown whenever SpouseIraAllowed holds, even when it is 0.
    return SpouseIraAllowed(law, entry) ? entry.SpouseIra : entry.TaxpayerIra;
}

bool PensionAnswerNeeded(const EntryState& entry) {
    return entry.TaxpayerIra > 0 || entry.SpouseIra > 0;
}

void SetPensionAnswer(ItemStore& store, bool participant) {
    // Only 1 (yes) or -1 (no) is written here. This function never writes kThroughKeogh or
    // kNotAnswered.
    store.SetItem(item::kPensionParticipant,
                  static_cast<Amount>(participant ? PensionAnswer::kYes : PensionAnswer::kNo));
}

bool BondInterestWithinExemptInterest(const ItemStore& store) {
    // Equal amounts pass the check.
    return store.Item(item::kPrivateActivityBondInterest) <= store.Item(item::kTaxExemptInterest);
}

}  // namespace taxplan
