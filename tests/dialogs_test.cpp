// The field editor, number reading, the amount prompt and the yes/no prompt.

#include "prompts/dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "module/frame.h"
#include "programs/replay_script.h"
#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::BeepEvent;
using testing::DirectModule;
using Event = ScriptConsole::Event;

// When Esc ends the field, EditText holds this single byte in place of the typed text.
const std::string kEsc(1, '\x1B');
// This is the attribute byte expected at the pointer cell. It is compared with Attr directly
// because no Colour constant names it.
const std::uint8_t kBlinkingBlackOnWhite = 0xF0;

// Keys from a script, or each byte of a text typed as it stands.
std::vector<Key> Script(const std::string& script) {
    // ParseKeyScript turns notation such as "<Enter>", "<F3>" or "<x72>" into keys, so the script
    // cannot type those characters literally.
    return ParseKeyScript(script);
}
std::vector<Key> Typed(const std::string& text) {
    std::vector<Key> keys;
    // The cast to unsigned char keeps bytes above 0x7F from turning negative before they become
    // keys.
    for (const char ch : text) keys.push_back(Key::Char(static_cast<unsigned char>(ch)));
    return keys;
}
std::vector<Key> Join(std::initializer_list<std::vector<Key>> parts) {
    std::vector<Key> keys;
    // The parts are appended in the order given, so a Typed run and a Script run join into one key
    // sequence.
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// Places the field at row 13, column 50, as the amount prompt does.
void PlaceField(DirectModule& direct, int max_length) {
    // FieldEditor draws at these coordinates, so they must be set before it is called.
    direct.module().dialog.FieldRow = 13;
    direct.module().dialog.FieldColumn = 50;
    direct.module().dialog.FieldMaxLength = max_length;
}

struct EditCase {
    const char* name;
    // A length of 0 gives the default eight-character field, as the "nine digits into eight keep
    // eight" case shows.
    int max_length;
    std::vector<Key> keys;
    std::string result;  // EditText
    std::string shown;   // the field afterwards, max_length (or 8) wide
};

TEST(FieldEditorTest, TypingEditingAndEndingTheField) {
    // Letters are upper-cased. Keys outside the kept set, extended keys included, become blanks.
    // Enter or Backspace on an empty field does nothing, and keys beyond the length are dropped
    // while Backspace still works. Backspace on the last character starts the field over, so the
    // Enter that follows it is ignored like a first key.
    const EditCase cases[] = {
        {"letters upper-cased", 0, Script("12a<Enter>"), "12A", "12A     "},
        {"underscore and double quote become blanks", 0, Script("a_b\"c<Enter>"), "A B C",
         "A B C   "},
        {"signs kept", 0, Join({Typed("!#$%&'()"), Script("<Enter>")}), "!#$%&'()", "!#$%&'()"},
        {"more signs kept", 0, Join({Typed("*+,-./:;"), Script("<Enter>")}), "*+,-./:;",
         "*+,-./:;"},
        {"still more signs kept", 0, Join({Typed("<=>?@[\\]"), Script("<Enter>")}), "<=>?@[\\]",
         "<=>?@[\\]"},
        {"caret and back-quote kept", 0, Join({Typed("^`"), Script("<Enter>")}), "^`", "^`      "},
        {"other characters become blanks", 0, Join({Typed("1{|}~\x80\xFF\t"), Script("<Enter>")}),
         "1       ", "1       "},
        {"an extended key becomes a blank", 0, Script("<x72>5<F3><Enter>"), " 5 ", " 5      "},
        {"Enter and Backspace cannot start the field", 0, Script("<Enter><Backspace>7<Enter>"), "7",
         "7       "},
        {"Esc first returns Esc", 0, Script("<Esc>"), kEsc, "        "},
        {"Esc later returns Esc", 0, Script("12<Esc>"), kEsc, "12      "},
        {"Backspace erases the last character shown", 0, Script("123<Backspace><Enter>"), "12",
         "12      "},
        {"Backspace removes the last character", 0, Script("12<Backspace>3<Enter>"), "13",
         "13      "},
        {"Backspace on the only character starts the field over", 0,
         Script("1<Backspace><Enter>2<Enter>"), "2", "2       "},
        {"Backspace back to empty starts over", 0,
         Script("12<Backspace><Backspace><Enter>3<Enter>"), "3", "3       "},
        {"nine digits into eight keep eight", 0, Script("123456789<Enter>"), "12345678",
         "12345678"},
        {"keys beyond the length are dropped, Backspace still works", 0,
         Script("1234567890<Backspace>9<Enter>"), "12345679", "12345679"},
        {"one-character field", 1, Script("yes<Enter>"), "Y", "Y"},
        {"two-character field", 2, Script("123<Enter>"), "12", "12"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        DirectModule direct;
        PlaceField(direct, c.max_length);
        direct.console().AddKeys(c.keys);
        // Call returns true only when the editor finished, which every case here does with Enter
        // or Esc.
        ASSERT_TRUE(direct.Call([](Module& m) { FieldEditor(m); }));
        EXPECT_EQ(direct.module().dialog.EditText, c.result);
        EXPECT_TEXT(direct, 13, 50, c.shown);
        // The editor sets FieldMaxLength back to 0 when it ends, so the next caller gets eight
        // characters unless it asks again.
        EXPECT_EQ(direct.module().dialog.FieldMaxLength, 0);
    }
}

TEST(FieldEditorTest, DrawsBlinkingPointerAndBlanksOfItsLength) {
    DirectModule direct;
    PlaceField(direct, 2);
    // The row is pre-filled with X from column 45, so the check below shows exactly which cells
    // the editor overwrote.
    Put(direct.console(), 13, 45, Colour::kDialogText, "XXXXXXXXXX");
    EXPECT_FALSE(direct.Call([](Module& m) { FieldEditor(m); }));
    // With no keys, the editor draws only the pointer at column 49 and two blanks for a
    // two-character field. The X at column 48 and those from column 52 onward are untouched.
    EXPECT_TEXT(direct, 13, 48, "X\x10  XXX");
    EXPECT_EQ(direct.Attr(13, 49), kBlinkingBlackOnWhite);
    EXPECT_COLOURS(direct, 13, 50, Colour::kDialogText);
    EXPECT_COLOURS(direct, 13, 51, Colour::kDialogText);
}

TEST(FieldEditorTest, BackspaceOnTheOnlyCharacterRedrawsPointerAndField) {
    DirectModule direct;
    PlaceField(direct, 0);
    direct.console().AddKeys(Script("1<Backspace>"));
    int waits = 0;
    Console& console = direct.console();
    // on_wait runs each time the console waits for a key. The second wait comes after "1" has been
    // shown, so the Backspace must redraw what is spoiled here.
    direct.console().on_wait = [&](const Screen&) {
        // Once "1" is in the field, spoil the pointer and the field.
        if (++waits == 2) Put(console, 13, 49, Colour::kDialogText, "ZZZZ");
    };
    EXPECT_FALSE(direct.Call([](Module& m) { FieldEditor(m); }));
    // After the Backspace, the pointer and a full eight-blank field are back, even though the
    // field had been overwritten.
    EXPECT_TEXT(direct, 13, 49, "\x10        ");
    EXPECT_EQ(direct.Attr(13, 49), kBlinkingBlackOnWhite);
}

TEST(ReadNumberTest, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        long double value;
    };
    // ReadNumber reads only the leading number. A comma or a second point ends it, and a dollar
    // sign, a lone "E" or a blank after the sign give 0. Leading blanks and zeros are skipped, and
    // "D" serves as an exponent mark like "E". A trailing "E" with no digits leaves the mantissa
    // as it is, so "1E" is 1.
    const Case cases[] = {
        {"1,000", 1},     {"$500", 0},    {"-250", -250},  {"1E3", 1000}, {"1D2", 100},
        {" 5", 5},        {".", 0},       {"\x1B", 0},     {"", 0},       {"+7", 7},
        {"12.5", 12.5L},  {"1.5E1", 15},  {"25E-1", 2.5L}, {"1E+2", 100}, {"1E", 1},
        {"12.5.3", 12.5}, {"-.5", -0.5L}, {"E5", 0},       {"- 5", 0},    {"5-3", 5},
        {"  -3D0", -3},   {"12A", 12},    {"00012", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

// 10^27 is the largest power of ten a long double holds exactly: scaled by it
// either way, a number comes out as the nearest long double to its value.
TEST(ReadNumberTest, ExactUpToTenToTheTwentySeventh) {
    struct Case {
        const char* text;
        long double value;
    };
    const Case cases[] = {
        {"1E27", 1e27L},
        {"7E-27", 7e-27L},
        {"99999999E19", 99999999e19L},
        {"123456789E-27", 123456789e-27L},
        {"-4.5E-26", -4.5e-26L},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

// Runs the amount prompt for `code` with a sign rule and keys; true when it ended.
bool Prompt(DirectModule& direct, ItemCode code, int sign_rule, const std::string& keys) {
    // The sign rule values follow the notes tested further down: 0 refuses a negative, -1 demands
    // a negative or zero, and 1 allows either sign.
    direct.module().dialog.SignRule = static_cast<AllowedSign>(sign_rule);
    direct.Keys(keys);
    // This returns true when the prompt ended with a stored value. It returns false when it is
    // still waiting, which is also the case after a refusal.
    return direct.Call([code](Module& m) { AmountPrompt(m, code); });
}

TEST(AmountPromptTest, StoresTheNumberRoundedHalfToEven) {
    struct Case {
        const char* keys;
        int sign_rule;
        Amount stored;
    };
    // An exact half goes to the even dollar: 12.5 stores 12, 13.5 stores 14 and 0.5 stores 0,
    // while 12.51 stores 13. Esc, alone or after digits, stores 0 just as "$500" does.
    const Case cases[] = {
        {"12.5<Enter>", 0, 12},
        {"13.5<Enter>", 0, 14},
        {"2.5<Enter>", 0, 2},
        {"0.5<Enter>", 0, 0},
        {"12.51<Enter>", 0, 13},
        {"-12.5<Enter>", 1, -12},
        {"-13.5<Enter>", -1, -14},
        {"1,500<Enter>", 0, 1},
        {"$500<Enter>", 0, 0},
        {"1e3<Enter>", 0, 1000},
        {"2.1E9<Enter>", 0, 2100000000},
        {"-2.1E9<Enter>", 1, -2100000000},
        // Exponents of two digits.
        {".1E10<Enter>", 0, 1000000000},
        {".0002E10<Enter>", 0, 2000000},
        {"<Esc>", 0, 0},
        {"12<Esc>", -1, 0},
        {"-0<Enter>", 0, 0},
        // A sliver of a dollar rounds to nothing; divided by 10^4933 or more,
        // past the largest long double, a number is zero, of either sign.
        {"1E-4932<Enter>", 0, 0},
        {"-1E-30<Enter>", -1, 0},
        {"-1E-4933<Enter>", 0, 0},
        {"1E-9999<Enter>", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        DirectModule direct;
        // The preset 55 shows that every case writes the item, including the cases that store 0.
        direct.module().store.SetItem(12, 55);
        EXPECT_TRUE(Prompt(direct, 12, c.sign_rule, c.keys));
        EXPECT_EQ(direct.module().store.Item(12), c.stored);
        EXPECT_TRUE(direct.Beeps().empty());
    }
}

TEST(AmountPromptTest, RefusesWrongSignsAndAmountsNoCellHolds) {
    struct Case {
        const char* name;
        int sign_rule;
        const char* refused;
        int beep_frequency;  // 0: any tone will do
        int beep_ticks;
        int caller_length;  // the field length the caller asks for
    };
    // A wrong sign beeps at 400 for 5 ticks under rule 0 and for 3 ticks under rule -1. Some
    // out-of-range amounts only check that one beep sounded, while far-out values give the same
    // sign tones.
    const Case cases[] = {
        {"negative where it cannot be", 0, "-5<Enter>", 400, 5, 2},
        {"positive where it must be negative", -1, "300<Enter>", 400, 3, 2},
        {"too large, any sign", 1, "9E99<Enter>", 0, 0, 0},
        {"too small, any sign", 1, "-9E99<Enter>", 0, 0, 0},
        {"too large, not negative", 0, "3E9<Enter>", 0, 0, 0},
        {"too small, must be negative", -1, "-3E9<Enter>", 0, 0, 0},
        {"far too large, not negative", 0, "1E30<Enter>", 400, 5, 0},
        {"far too small, must be negative", -1, "-1E4000<Enter>", 400, 3, 0},
        {"a sliver below zero where it cannot be", 0, "-1E-4932<Enter>", 400, 5, 0},
        {"a sliver above zero where it must be negative", -1, "1E-4932<Enter>", 400, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Refused: a beep, the field again, and the stored value unchanged.
            DirectModule direct;
            direct.module().store.SetItem(12, 77);
            EXPECT_FALSE(Prompt(direct, 12, c.sign_rule, c.refused));
            // The preset 77 must survive a refusal, because nothing is stored until an amount is
            // accepted.
            EXPECT_EQ(direct.module().store.Item(12), 77);
            ASSERT_EQ(direct.Beeps().size(), 1u);
            if (c.beep_frequency != 0) {
                EXPECT_EQ(direct.Beeps()[0], BeepEvent({c.beep_frequency, c.beep_ticks}));
            }
            // After a refusal, the field is shown again empty under the same label.
            EXPECT_TEXT(direct, 13, 49, "\x10        ");
            EXPECT_TEXT(direct, 9, 39, "ENTER AMOUNT FOR THIS ITEM:");
        }
        {
            // The field offered again is eight long, whatever the caller asked for.
            DirectModule direct;
            // Whatever length the caller set, the field after a refusal is eight long. So
            // "123456789" keeps 12345678, and "-12345678" keeps "-1234567", the minus sign taking
            // one of the eight places.
            direct.module().dialog.FieldMaxLength = c.caller_length;
            const bool negative = c.sign_rule == -1;
            const std::string again = negative ? "-12345678<Enter>" : "123456789<Enter>";
            EXPECT_TRUE(Prompt(direct, 12, c.sign_rule, std::string(c.refused) + again));
            EXPECT_EQ(direct.module().store.Item(12), negative ? -1234567 : 12345678);
        }
    }
}

TEST(AmountPromptTest, NegativeRuleAcceptsNegativeAndZero) {
    // Zero is accepted under the must-be-negative rule along with real negatives, and neither
    // beeps.
    for (const char* keys : {"-300<Enter>", "0<Enter>"}) {
        SCOPED_TRACE(keys);
        DirectModule direct;
        direct.module().store.SetItem(15, 77);
        EXPECT_TRUE(Prompt(direct, 15, -1, keys));
        EXPECT_EQ(direct.module().store.Item(15), std::string(keys) == "0<Enter>" ? 0 : -300);
        EXPECT_TRUE(direct.Beeps().empty());
    }
}

TEST(AmountPromptTest, ShowsLabelCurrentValueHintsTagAndSignNote) {
    DirectModule direct;
    Module& module = direct.module();
    module.store.SetItem(7, 1500);
    module.dialog.EntryHints = {"first hint", "second hint", "third hint"};
    module.dialog.SpouseTag = Spouse::kHusband;
    // With no keys, the prompt draws its screen and waits, so Call returns false.
    EXPECT_FALSE(Prompt(direct, 7, 1, ""));
    EXPECT_TEXT(direct, 9, 39, "ENTER AMOUNT FOR THIS ITEM:");
    EXPECT_TEXT(direct, 10, 39, "\x10Wages or Salary Income      ");
    // A non-negative value is shown after a blank that holds the sign position, then the number,
    // then a trailing blank.
    EXPECT_TEXT(direct, 11, 39, "CURRENT VALUE:   1500 ");
    EXPECT_TEXT(direct, 12, 47, "(FOR HUSBAND)");
    EXPECT_TEXT(direct, 13, 49, "\x10        ");
    EXPECT_TEXT(direct, 15, 39, "first hint");
    EXPECT_TEXT(direct, 16, 39, "second hint");
    EXPECT_TEXT(direct, 17, 39, "third hint");
    EXPECT_TEXT(direct, 19, 40, "(Positive OR negative value O.K.)");
}

TEST(AmountPromptTest, SpouseTagsAndSignNotes) {
    struct Case {
        int spouse_tag;
        int sign_rule;
        const char* tag;
        const char* note;
    };
    // Tag 0 shows blanks as wide as "(FOR HUSBAND)". The wife's tag is padded to that same width
    // so that no letters are left over.
    const Case cases[] = {
        {0, 0, "             ", "(CANNOT BE NEGATIVE NUMBER)"},
        {1, -1, "(FOR HUSBAND)", "(Must enter NEGATIVE value)"},
        {2, 1, "(FOR WIFE)   ", "(Positive OR negative value O.K.)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        DirectModule direct;
        direct.module().dialog.SpouseTag = static_cast<Spouse>(c.spouse_tag);
        EXPECT_FALSE(Prompt(direct, 8, c.sign_rule, ""));
        EXPECT_TEXT(direct, 12, 47, c.tag);
        EXPECT_TEXT(direct, 19, 40, c.note);
    }
}

TEST(AmountPromptTest, CurrentValueIsThePlainSignedNumber) {
    struct Case {
        Amount stored;
        Amount override_value;
        const char* shown;  // after "CURRENT VALUE:  "
    };
    // Any override other than NoOverride, even 0, is shown in place of the stored amount. The sign
    // or a blank comes before the digits and one blank after them.
    const Case cases[] = {
        {1500, DialogState::NoOverride, " 1500 "},
        {-1500, DialogState::NoOverride, "-1500 "},
        {0, DialogState::NoOverride, " 0 "},
        {1234567, DialogState::NoOverride, " 1234567 "},
        {1500, 250, " 250 "},
        {1500, -3, "-3 "},
        {1500, 0, " 0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        DirectModule direct;
        direct.module().store.SetItem(8, c.stored);
        direct.module().dialog.CurrentValueOverride = c.override_value;
        EXPECT_FALSE(Prompt(direct, 8, 0, ""));
        EXPECT_TEXT(direct, 11, 39, std::string("CURRENT VALUE:  ") + c.shown);
    }
}

TEST(AmountPromptTest, EndsWithClearedAreaAndResetOverrideAndSignRule) {
    DirectModule direct;
    Module& module = direct.module();
    module.store.SetItem(8, 900);
    module.dialog.CurrentValueOverride = 250;
    // Under rule 1, -5 is accepted and stored over the old 900.
    EXPECT_TRUE(Prompt(direct, 8, 1, "-5<Enter>"));
    EXPECT_EQ(module.store.Item(8), -5);
    // Rows 8 to 19 from column 32 to column 74 must be blank in the dialog colour. Both edge
    // columns are checked for colour.
    for (int row = 8; row <= 19; ++row) {
        EXPECT_TEXT(direct, row, 32, std::string(43, ' '));
        EXPECT_COLOURS(direct, row, 32, Colour::kDialogText);
        EXPECT_COLOURS(direct, row, 74, Colour::kDialogText);
    }
    // Called again without parameters, the prompt shows the stored amount,
    // not the override, and the default sign rule, which refuses a negative.
    direct.Keys("-5<Enter>");
    // The second call must show the stored -5 rather than the old override of 250. It must also
    // refuse -5 under the default not-negative rule, with the 400 Hz, 5-tick beep.
    EXPECT_FALSE(direct.Call([](Module& m) { AmountPrompt(m, 8); }));
    EXPECT_TEXT(direct, 11, 39, "CURRENT VALUE:  -5 ");
    EXPECT_TEXT(direct, 19, 40, "(CANNOT BE NEGATIVE NUMBER)");
    EXPECT_EQ(direct.Beeps(), std::vector<Event>{BeepEvent({400, 5})});
}

TEST(YesNoPromptTest, ShowsTheQuestionAndAOneLetterField) {
    DirectModule direct;
    direct.module().dialog.EntryHints = {"line one", "line two", "line three"};
    EXPECT_FALSE(direct.Call([](Module& m) { YesNoPrompt(m); }));
    EXPECT_TEXT(direct, 11, 40, "line one");
    EXPECT_TEXT(direct, 12, 40, "line two");
    EXPECT_TEXT(direct, 13, 40, "line three");
    EXPECT_TEXT(direct, 15, 49, "[Y or N]");
    // The one-letter field is at column 52, with its blinking pointer at column 51.
    EXPECT_TEXT(direct, 17, 51, "\x10 ");
    EXPECT_EQ(direct.Attr(17, 51), kBlinkingBlackOnWhite);
}

TEST(YesNoPromptTest, InsistsOnYOrN) {
    const Event refused = BeepEvent({450, 2});
    struct Case {
        const char* keys;
        const char* answer;
        std::vector<Event> beeps;
    };
    // Enter on an empty field is ignored and does not count as a refusal. Extra letters are
    // dropped by the one-character field, so "yes" is Y. Esc and any other letter are each refused
    // with the 450 Hz, 2-tick beep.
    const Case cases[] = {
        {"y<Enter>", "Y", {}},
        {"n<Enter>", "N", {}},
        {"N<Enter>", "N", {}},
        {"yes<Enter>", "Y", {}},
        {"<Enter>y<Enter>", "Y", {}},
        {"x<Enter>y<Enter>", "Y", {refused}},
        {"<Esc>n<Enter>", "N", {refused}},
        {"1<Enter><Esc>n<Enter>", "N", {refused, refused}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        DirectModule direct;
        direct.module().dialog.EntryHints = {"", "Question?", ""};
        direct.Keys(c.keys);
        ASSERT_TRUE(direct.Call([](Module& m) { YesNoPrompt(m); }));
        EXPECT_EQ(direct.module().dialog.EditText, c.answer);
        EXPECT_EQ(direct.Beeps(), c.beeps);
        // Rows 12 and 15 stand in for the whole question area, which must be blanked once a Y or N
        // is accepted.
        EXPECT_TEXT(direct, 12, 32, std::string(43, ' '));  // area cleared
        EXPECT_TEXT(direct, 15, 32, std::string(43, ' '));
    }
}

TEST(YesNoPromptTest, RefusedAnswerLeavesTheQuestionUp) {
    DirectModule direct;
    direct.module().dialog.EntryHints = {"", "Question?", ""};
    direct.Keys("x<Enter>");
    // After the refused answer the keys run out, so the prompt is still waiting with its question,
    // bracket note and empty field on screen.
    EXPECT_FALSE(direct.Call([](Module& m) { YesNoPrompt(m); }));
    EXPECT_EQ(direct.Beeps(), std::vector<Event>{BeepEvent({450, 2})});
    EXPECT_TEXT(direct, 12, 40, "Question?");
    EXPECT_TEXT(direct, 15, 49, "[Y or N]");
    EXPECT_TEXT(direct, 17, 51, "\x10 ");
}

}  // namespace
}  // namespace taxplan
