#pragma once
#include "base/amount.h"
#include "base/outcome.h"
#include "engine/entry_state.h"
#include "engine/item_store.h"
#include "engine/parameters.h"

namespace taxplan {

// The entry rules that are tax law. The ENTR screens ask them while the user
// types, a batch file's reader while it reads a row; each rule lives here once.

// The answer to the pension plan question, as item 047 holds it.
enum class PensionAnswer : Amount {
    kNotAnswered = 0,
    kYes = 1,
    kNo = -1,
    kThroughKeogh = 2,  // a Keogh deduction makes the taxpayer a participant
};

// Why a number of exemptions is refused.
enum class ExemptionsRefusal {
    kTooFew,    // below the fewest the filing status allows
    kTooLarge,  // no amount can hold the exemptions in dollars
};

// The fewest personal exemptions a filing status allows: two on a joint
// return (husband and wife), one otherwise.
Amount FewestExemptions(const EntryState& entry);

// Takes a number of exemptions: the count into the entry state and its
// dollars into item 004, or, when the count is refused, 0 into both and
// the reason.
Outcome<Done, ExemptionsRefusal> SetExemptions(const TaxYearParameters& law, Amount count,
                                               EntryState& entry, ItemStore& store);

// The most the taxpayer may put into an IRA: the spousal limit on a joint
// return whose spouse has neither earnings nor an IRA of her own, the limit
// per person otherwise.
Amount TaxpayerIraLimit(const TaxYearParameters& law, const EntryState& entry);

// Whether the spouse has an IRA of her own: only on a joint return, and not
// once the taxpayer's contribution is above the limit per person (he has
// used the spousal limit for both).
bool SpouseIraAllowed(const TaxYearParameters& law, const EntryState& entry);

// The most the spouse may put into an IRA: the spousal limit when the
// taxpayer has neither earnings nor an IRA, the limit per person otherwise.
Amount SpouseIraLimit(const TaxYearParameters& law, const EntryState& entry);

// Item 019 as the list shows it: the last contribution entered, the
// spouse's when she has one of her own.
Amount IraItemShown(const TaxYearParameters& law, const EntryState& entry);

// Whether the pension plan question must be answered: an IRA contribution
// is deductible only as far as the answer allows.
bool PensionAnswerNeeded(const EntryState& entry);

// Stores the answer to the pension plan question in item 047.
void SetPensionAnswer(ItemStore& store, bool participant);

// Private-activity-bond interest (item 043) is part of the tax-exempt
// interest (item 046) and may not exceed it.
bool BondInterestWithinExemptInterest(const ItemStore& store);

}  // namespace taxplan
