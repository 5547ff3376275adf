#include "engine/entry_rules.h"

#include "engine/item_codes.h"

namespace taxplan {

Amount FewestExemptions(const EntryState& entry) {
    return entry.Joint() ? 2 : 1;
}

ExemptionsRefusal SetExemptions(const TaxYearParameters& law, Amount count, EntryState& entry,
                                ItemStore& store) {
    Amount dollars = 0;
    ExemptionsRefusal refusal = ExemptionsRefusal::kNone;
    if (count < FewestExemptions(entry)) {
        refusal = ExemptionsRefusal::kTooFew;
    } else if (!TryMultiply(count, law.ExemptionAmount, dollars)) {
        refusal = ExemptionsRefusal::kTooLarge;
    }
    if (refusal != ExemptionsRefusal::kNone) {
        count = 0;
        dollars = 0;
    }
    entry.ExemptionCount = count;
    store.SetItem(item::kExemptions, dollars);
    return refusal;
}

Amount TaxpayerIraLimit(const TaxYearParameters& law, const EntryState& entry) {
    const bool spouse_without_earnings =
        entry.SpouseIra <= 0 && entry.SpouseWages <= 0 && entry.SpouseSelfEmployment <= 0;
    return entry.Joint() && spouse_without_earnings ? law.SpousalIraLimit : law.IraLimit;
}

bool SpouseIraAllowed(const TaxYearParameters& law, const EntryState& entry) {
    return entry.Joint() && entry.TaxpayerIra <= law.IraLimit;
}

Amount SpouseIraLimit(const TaxYearParameters& law, const EntryState& entry) {
    const bool taxpayer_earns =
        entry.TaxpayerIra > 0 || entry.TaxpayerWages > 0 || entry.TaxpayerSelfEmployment > 0;
    return taxpayer_earns ? law.IraLimit : law.SpousalIraLimit;
}

Amount IraItemShown(const TaxYearParameters& law, const EntryState& entry) {
    return SpouseIraAllowed(law, entry) ? entry.SpouseIra : entry.TaxpayerIra;
}

bool PensionAnswerNeeded(const EntryState& entry) {
    return entry.TaxpayerIra > 0 || entry.SpouseIra > 0;
}

void SetPensionAnswer(ItemStore& store, bool participant) {
    store.SetItem(item::kPensionParticipant,
                  static_cast<Amount>(participant ? PensionAnswer::kYes : PensionAnswer::kNo));
}

bool BondInterestWithinExemptInterest(const ItemStore& store) {
    return store.Item(item::kPrivateActivityBondInterest) <= store.Item(item::kTaxExemptInterest);
}

}  // namespace taxplan
