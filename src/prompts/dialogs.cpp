#include "prompts/dialogs.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/outcome.h"
#include "module/frame.h"
#include "module/item_lines.h"
#include "module/module.h"
#include "text/catalogue.h"

namespace taxplan {
namespace {

constexpr int kDefaultFieldLength = 8;
constexpr int kEmptySlot = -1;
const std::string kEscText(1, static_cast<char>(KeyCode::Esc));

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The text of slots 1 to `position`.
std::string SlotText(const std::vector<int>& slots, int position) {
    std::string text;
    for (int i = 1; i <= position; ++i) {
        if (slots[static_cast<std::size_t>(i)] != kEmptySlot) {
            text.push_back(static_cast<char>(slots[static_cast<std::size_t>(i)]));
        }
    }
    return text;
}

// Runs the field once it holds its first character; false when Backspace
// emptied it and it must start over.
bool EditFromFirstCharacter(Module& module, std::vector<int>& slots, int max_length) {
    Console& console = module.console;
    const DialogState& dialog = module.dialog;
    auto slot = [&](int i) -> int& { return slots[static_cast<std::size_t>(i)]; };
    int position = 1;
    for (;;) {
        Put(console, dialog.FieldRow, dialog.FieldColumn, Colour::kDialogText,
            SlotText(slots, position));
        ++position;
        const Key key = console.WaitKey();
        if (key.IsChar(KeyCode::Backspace)) {
            Put(console, dialog.FieldRow, dialog.FieldColumn + position - 2, Colour::kDialogText,
                " ");
        }
        slot(position) = FilterFieldKey(key);
        if (slot(position) == KeyCode::Backspace && position == 2) return false;
        for (;;) {
            if (slot(position) == KeyCode::Backspace) {
                slot(position) = kEmptySlot;
                slot(position - 1) = kEmptySlot;
                position -= 2;
                continue;
            }
            if (slot(position) == KeyCode::Esc) {
                module.dialog.EditText = kEscText;
                return true;
            }
            if (slot(position) == KeyCode::Enter) {
                module.dialog.EditText = SlotText(slots, position - 1);
                return true;
            }
            if (position > max_length) {
                // A keystroke beyond the field's length is dropped.
                slot(position) = kEmptySlot;
                --position;
                continue;
            }
            break;
        }
    }
}

void WriteHints(Module& module, int first_row, int column) {
    for (int i = 0; i < 3; ++i) {
        const std::string& hint = module.dialog.EntryHints[static_cast<std::size_t>(i)];
        if (!hint.empty()) Put(module.console, first_row + i, column, Colour::kDialogText, hint);
    }
}

// A current value as a plain signed number: a blank in place of the sign
// when it is not negative, the digits, one blank.
std::string PlainSigned(Amount value) {
    const std::int64_t wide = value;
    return (wide < 0 ? "-" : " ") + std::to_string(wide < 0 ? -wide : wide) + " ";
}

const char* SignNote(AllowedSign sign_rule) {
    if (sign_rule == AllowedSign::kNotPositive) return "(Must enter NEGATIVE value)";
    if (sign_rule == AllowedSign::kNotNegative) return "(CANNOT BE NEGATIVE NUMBER)";
    return "(Positive OR negative value O.K.)";
}

// The amount a typed number stores, or the beep that refuses it.
Outcome<Amount, Tone> AcceptedAmount(AllowedSign sign_rule, long double number) {
    if (!SignAllowed(sign_rule, number)) {
        return Failed(sign_rule == AllowedSign::kNotPositive ? Beep::kPositiveRefused
                                                             : Beep::kNegativeRefused);
    }
    if (const std::optional<Amount> rounded = RoundedAmount(number)) return *rounded;
    // No cell holds it: refused like a wrong sign.
    if (sign_rule == AllowedSign::kNotPositive) return Failed(Beep::kPositiveRefused);
    if (sign_rule == AllowedSign::kNotNegative) return Failed(Beep::kNegativeRefused);
    return Failed(number > 0 ? Beep::kPositiveRefused : Beep::kNegativeRefused);
}

// Ten to the power n (0 <= n <= 6000), the scale of a typed number.
long double PowerOfTen(long long n) {
#if LDBL_MANT_DIG == 64
    // Built up by tens rather than with powl, for which alone the terminal
    // programs would load the maths library. In this long double every power
    // of ten up to 10^27 is exact, and so is each step to it: the very powers
    // powl gives. Beyond that the steps round a little, but a number
    // scaled up by such a power is far past any amount or year, and one
    // scaled down is a sliver far below half a dollar, of its own sign,
    // either way; and the power overflows where powl's does, past 10^4932,
    // so that dividing by it gives zero from the same point on.
    long double power = 1;
    for (long long i = 0; i < n; ++i) power *= 10;
    return power;
#else
    // Another long double (the web page's): its powl, as it always was.
    return std::pow(10.0L, static_cast<long double>(n));
#endif
}

}  // namespace

int FilterFieldKey(Key key) {
    if (key.extended) return ' ';
    const int code = key.code;
    if (code >= 'a' && code <= 'z') return code - 32;
    if (code == '!' || (code >= '#' && code <= '^') || code == '`') return code;
    if (code == KeyCode::Backspace || code == KeyCode::Enter || code == KeyCode::Esc) return code;
    return ' ';
}

long double ReadNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // The digits as a whole number and a power of ten; only the first
    // eighteen digits count, later ones only scale.
    std::uint64_t mantissa = 0;
    int significant = 0;
    long long scale = 0;
    bool any_digit = false;
    bool seen_point = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '.' && !seen_point) {
            seen_point = true;
        } else if (IsDigit(ch)) {
            any_digit = true;
            if (significant < 18) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(ch - '0');
                if (mantissa > 0) ++significant;
                if (seen_point) --scale;
            } else if (!seen_point) {
                ++scale;
            }
        } else {
            break;
        }
    }
    if (!any_digit) return 0;

    if (i < text.size() && (text[i] == 'E' || text[i] == 'D')) {
        std::size_t j = i + 1;
        bool exponent_negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent_negative = text[j++] == '-';
        if (j < text.size() && IsDigit(text[j])) {
            long long exponent = 0;
            for (; j < text.size() && IsDigit(text[j]); ++j) {
                if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
            }
            scale += exponent_negative ? -exponent : exponent;
        }
    }

    long double value = static_cast<long double>(mantissa);
    if (mantissa != 0) {
        if (scale > 6000) {
            value = INFINITY;
        } else if (scale < -6000) {
            value = 0;
        } else if (scale > 0) {
            value *= PowerOfTen(scale);
        } else if (scale < 0) {
            // Dividing keeps an exact half exact, so it still rounds to even.
            value /= PowerOfTen(-scale);
        }
    }
    return negative ? -value : value;
}

void FieldEditor(Module& module) {
    Console& console = module.console;
    DialogState& dialog = module.dialog;
    const int max_length = dialog.FieldMaxLength == 0 ? kDefaultFieldLength : dialog.FieldMaxLength;
    std::vector<int> slots(static_cast<std::size_t>(max_length) + 2, kEmptySlot);
    for (;;) {
        Put(console, dialog.FieldRow, dialog.FieldColumn - 1, Colour::kFieldPointer,
            std::string(1, Glyph::kPointer));
        Put(console, dialog.FieldRow, dialog.FieldColumn, Colour::kDialogText,
            std::string(static_cast<std::size_t>(max_length), ' '));
        const int first = FilterFieldKey(console.WaitKey());
        // A field cannot start with Enter or Backspace.
        if (first == KeyCode::Enter || first == KeyCode::Backspace) continue;
        if (first == KeyCode::Esc) {
            dialog.EditText = kEscText;
            break;
        }
        std::fill(slots.begin(), slots.end(), kEmptySlot);
        slots[1] = first;
        if (EditFromFirstCharacter(module, slots, max_length)) break;
    }
    dialog.FieldMaxLength = 0;
}

void AmountPrompt(Module& module, ItemCode code) {
    Console& console = module.console;
    DialogState& dialog = module.dialog;
    Put(console, 9, 39, Colour::kDialogText, "ENTER AMOUNT FOR THIS ITEM:");
    if (dialog.SpouseTag == Spouse::kHusband)
        Put(console, 12, 47, Colour::kDialogText, "(FOR HUSBAND)");
    if (dialog.SpouseTag == Spouse::kWife) Put(console, 12, 47, Colour::kDialogText, "(FOR WIFE)");
    if (const int line = FindLineByCode(module, code); line != 0) {
        Put(console, 10, 39, Colour::kDialogText,
            Glyph::kPointer + LineLabel(module.list.Line(line)));
    }
    const Amount current = dialog.CurrentValueOverride == DialogState::NoOverride
                               ? module.store.Item(code)
                               : dialog.CurrentValueOverride;
    Put(console, 11, 39, Colour::kDialogText, "CURRENT VALUE:  " + PlainSigned(current));
    WriteHints(module, 15, 39);
    Put(console, 19, 40, Colour::kDialogText, SignNote(dialog.SignRule));

    for (;;) {
        dialog.FieldRow = 13;
        dialog.FieldColumn = 50;
        FieldEditor(module);
        const Outcome<Amount, Tone> amount =
            AcceptedAmount(dialog.SignRule, ReadNumber(dialog.EditText));
        if (amount.has_value()) {
            module.store.SetItem(code, amount.value());
            break;
        }
        Sound(module.console, amount.error());
    }
    dialog.SignRule = AllowedSign::kNotNegative;
    dialog.CurrentValueOverride = DialogState::NoOverride;
    ClearDialogArea(module);
}

void YesNoPrompt(Module& module) {
    DialogState& dialog = module.dialog;
    WriteHints(module, 11, 40);
    Put(module.console, 15, 49, Colour::kDialogText, "[Y or N]");
    for (;;) {
        dialog.FieldMaxLength = 1;
        dialog.FieldRow = 17;
        dialog.FieldColumn = 52;
        FieldEditor(module);
        if (dialog.EditText == "Y" || dialog.EditText == "N") break;
        Sound(module.console, Beep::kYesNoRefused);
    }
    ClearDialogArea(module);
}

}  // namespace taxplan
