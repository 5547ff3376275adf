#pragma once
#include <string>
#include <string_view>

#include "console/key.h"
#include "engine/item_store.h"

namespace taxplan {

struct Module;

// What a keystroke becomes in a field: letters upper-cased, the accepted
// signs, digits and capitals kept, Backspace, Enter and Esc kept, and every
// other character (extended keys included) a blank.
int FilterFieldKey(Key key);

// The number at the start of a text: leading blanks, an optional sign,
// digits with at most one decimal point, an optional exponent after "E" or
// "D". Reading stops at the first character that does not fit; a text
// without a leading number reads as 0. Far too large a number reads as an
// infinity, which no amount can hold.
long double ReadNumber(std::string_view text);

// The one-line field at the dialog's FieldRow and FieldColumn, at most
// FieldMaxLength characters (0 means 8). Leaves the typed text, or the Esc
// character alone, in EditText; FieldMaxLength is 0 again afterwards.
void FieldEditor(Module& module);

// Asks for the amount of an item under its label, current value, hint lines
// and sign note, refuses a wrong sign (or an amount no cell can hold) with a
// beep, and stores the accepted amount rounded to whole dollars.
void AmountPrompt(Module& module, ItemCode code);

// Shows the hint lines as a question and insists on "Y" or "N" in EditText.
void YesNoPrompt(Module& module);

}  // namespace taxplan
