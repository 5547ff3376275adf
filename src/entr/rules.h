#pragma once
#include "engine/item_store.h"
#include "engine/questions.h"

namespace taxplan {

struct Module;

// What happens when an item is picked: the item's own questions, hints, sign
// rule, per-spouse amounts and limits, and the items it chains on to.
void EnterItem(Module& module, ItemCode code);

void EnterExemptions(Module& module);        // item 004
void AskAgeBlind(Module& module);            // item 005
void EnterSelfEmployment(Module& module);    // item 006
void EnterWages(Module& module);             // item 007
void EnterIra(Module& module);               // item 019
void AskPensionParticipant(Module& module);  // item 047

// The computation's questions, answered on the screen by the entry rules.
class ScreenEntryQuestions : public EntryQuestions {
public:
    explicit ScreenEntryQuestions(Module& module) : module_(module) {}
    void EnterItem(ItemCode code) override { taxplan::EnterItem(module_, code); }
    void AskAgeBlind() override { taxplan::AskAgeBlind(module_); }
    void AskPensionParticipant() override { taxplan::AskPensionParticipant(module_); }

private:
    Module& module_;
};

}  // namespace taxplan
