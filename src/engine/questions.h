#pragma once
#include "engine/item_store.h"

namespace taxplan {

// The questions the income tax computation asks when an answer it needs is
// missing. On the screen the entry rules answer them; a batch run or a test
// answers them from its own data. Each call leaves its answer in the item
// store and entry state the computation reads.
class EntryQuestions {
public:
    virtual ~EntryQuestions() = default;
    virtual void EnterItem(ItemCode code) = 0;
    virtual void AskAgeBlind() = 0;
    virtual void AskPensionParticipant() = 0;
    // The computation clears the dialog area once, after the exemptions and
    // before any other question, so those start on an empty area.
    virtual void ClearDialogArea() {}
};

}  // namespace taxplan
