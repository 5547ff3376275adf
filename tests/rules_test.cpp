// What picking an item in the ENTR list asks, stores and chains on to.

#include "entr/rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "entr/entry_list.h"
#include "support/screen_test_support.h"
#include "text/catalogue.h"

namespace taxplan {
namespace {

using testing::BeepEvent;
using testing::DirectModule;
using testing::ListKeysTo;
using testing::ListWindowShows;
using testing::ModuleRun;
using testing::WithoutDispatchBeeps;
using Event = ScriptConsole::Event;

// Lines of the ENTR list.
constexpr int kSingleLine = 26;
constexpr int kHeadLine = 27;
constexpr int kJointLine = 28;
constexpr int kExemptionsLine = 30;
constexpr int kAgeBlindLine = 31;
constexpr int kSelfEmploymentLine = 33;
constexpr int kWagesLine = 37;
constexpr int kInterestLine = 38;
constexpr int kSocialSecurityLine = 45;
constexpr int kBusinessLine = 47;
constexpr int kIraLine = 54;
constexpr int kHealthInsuranceLine = 55;
constexpr int kKeoghLine = 56;
constexpr int kExemptInterestLine = 107;

// The beeps for a refused filing status, a refused exemption count and a refused IRA amount, as
// the tests below expect them.
const Event kStatusRefused = BeepEvent({425, 3});
const Event kExemptionsRefused = BeepEvent({450, 4});
const Event kIraRefused = BeepEvent({450, 2});

// Keys: open ENTR from the menu; pick a line; choose a filing status.
const std::string kOpen = "<Enter>";
// Moves the list cursor to `line` and picks it.
std::string Pick(int line) {
    return ListKeysTo(line) + "<Enter>";
}
std::string Choose(int line) {
    // Adds a Space to dismiss the confirmation that an accepted filing status waits on. A refused
    // choice shows none, so those cases use Pick.
    return Pick(line) + "<Space>";
}

std::string RightTrimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Notes each question as it is put to the user: an amount prompt by its
// label and spouse tag (with its second hint line kept apart), a yes/no
// prompt by its second question line.
class PromptLog {
public:
    void Attach(ScriptConsole& console) {
        // Setting on_wait replaces any earlier hook, so one console carries one log at a time.
        console.on_wait = [this](const Screen& screen) { Note(screen); };
    }
    const std::vector<std::string>& asked() const { return asked_; }
    const std::vector<std::string>& second_hints() const { return second_hints_; }

private:
    void Note(const Screen& screen) {
        // A prompt is logged only while its input field is still blank. It is noted at its first
        // wait, not again for each key typed into it. When a refused prompt is put again with a
        // blank field, it is logged a second time.
        const bool amount = screen.Text(9, 39, 27) == "ENTER AMOUNT FOR THIS ITEM:" &&
                            screen.Text(13, 50, 8) == std::string(8, ' ');
        const bool yes_no = screen.Text(15, 49, 8) == "[Y or N]" && screen.Text(17, 52, 1) == " ";
        if (amount) {
            // The label is read from column 40, one column after the pointer. The spouse tag comes
            // from row 12, so a joint wages prompt reads "Wages or Salary Income (FOR HUSBAND)".
            std::string entry = RightTrimmed(screen.Text(10, 40, 28));
            const std::string tag = RightTrimmed(screen.Text(12, 47, 13));
            if (!tag.empty()) entry += " " + tag;
            asked_.push_back(entry);
            second_hints_.push_back(RightTrimmed(screen.Text(16, 39, 36)));
        } else if (yes_no) {
            // A yes/no prompt pushes an empty hint, so that asked() and second_hints() stay
            // aligned index for index.
            asked_.push_back("? " + RightTrimmed(screen.Text(12, 40, 35)));
            second_hints_.push_back("");
        }
    }
    std::vector<std::string> asked_;
    std::vector<std::string> second_hints_;
};

// Labels of the prompts, with their tags.
const std::string kIra = "IRA Contributions";
const std::string kIraHusband = "IRA Contributions (FOR HUSBAND)";
const std::string kIraWife = "IRA Contributions (FOR WIFE)";
const std::string kSelfEmployment = "Self-Employment Income (Net)";
const std::string kSelfEmploymentHusband = "Self-Employment Income (Net) (FOR HUSBAND)";
const std::string kSelfEmploymentWife = "Self-Employment Income (Net) (FOR WIFE)";
const std::string kWagesHusband = "Wages or Salary Income (FOR HUSBAND)";
const std::string kWagesWife = "Wages or Salary Income (FOR WIFE)";
const std::string kExemptions = "Number of Pers. Exemptions";
const std::string kSocialSecurity = "Social Security Benefits";
const std::string kExemptInterest = "Tax-Exempt Interest Income";
const std::string kBondInterest = "Exempt `Priv. Activ.' Bonds";
const std::string kLimit2000 = "(MAY NOT EXCEED $2000)";
const std::string kLimit2250 = "(MAY NOT EXCEED $2250)";
const std::string kSelfEmploymentHint = "deduction of half of the S/E tax)";

// An item row of the list from column 33: the label, then the value right-aligned to 14.
std::string ItemRow(std::string label, const std::string& value) {
    // The label is cut or padded to 28 and the value right-aligned in 14. For example, "3,500"
    // gets 9 leading blanks.
    label.resize(28, ' ');
    return label + std::string(14 - value.size(), ' ') + value;
}

TEST(FilingStatusGuardTest, ItemsWaitForAFilingStatus) {
    {
        ModuleRun run;
        // No Space follows the pick, so the run ends with the message still on screen.
        run.Run(kOpen + Pick(kWagesLine));
        EXPECT_TEXT(run, 13, 45, "MUST FIRST SELECT");
        EXPECT_TEXT(run, 15, 46, "FILING STATUS!");
        EXPECT_TEXT(run, 9, 39, std::string(27, ' '));  // no amount prompt
    }
    {
        ModuleRun run;
        run.Run(kOpen + Pick(kWagesLine) + "<Space>");
        EXPECT_TRUE(ListWindowShows(run.screen(), run.module().list, 17, true));
        EXPECT_TEXT(run, 19, 32, "\x10Married Filing Joint Return ");
        // After the message is dismissed, nothing is stored for wages, the status is still none,
        // and no beep is left once dispatch beeps are removed.
        EXPECT_EQ(run.module().store.Item(7), 0);
        EXPECT_EQ(run.module().entry.FilingStatus, FilingStatusCode::kNone);
        EXPECT_TRUE(WithoutDispatchBeeps(run.Beeps()).empty());
    }
}

TEST(FilingStatusTest, ConfirmsTheChosenStatus) {
    ModuleRun run;
    // An accepted status shows this confirmation, and it waits for a key that this run never
    // types.
    run.Run(kOpen + Pick(kHeadLine));
    EXPECT_TEXT(run, 11, 40, "FILING STATUS SELECTED:");
    EXPECT_TEXT(run, 14, 39, "\x10Head of Household           ");
    EXPECT_TEXT(run, 16, 40, "(Press any key to continue)");
}

TEST(FilingStatusTest, JointOnlyFirstAndThenForGood) {
    struct Choice {
        int line;
        bool accepted;
    };
    struct Case {
        const char* name;
        std::vector<Choice> choices;
        int status;
    };
    // The expected status is the FilingStatusNumber: 1 Single, 2 Head of Household, 3 Joint.
    // Single and Head of Household replace each other freely. Joint is accepted only as the first
    // choice, and once stored it refuses every later choice, itself included.
    const Case cases[] = {
        {"Single", {{kSingleLine, true}}, 1},
        {"Single then Head of Household", {{kSingleLine, true}, {kHeadLine, true}}, 2},
        {"Head of Household then Single", {{kHeadLine, true}, {kSingleLine, true}}, 1},
        {"Single twice", {{kSingleLine, true}, {kSingleLine, true}}, 1},
        {"Joint after Single", {{kSingleLine, true}, {kJointLine, false}}, 1},
        {"Joint after Head of Household", {{kHeadLine, true}, {kJointLine, false}}, 2},
        {"Joint first", {{kJointLine, true}}, 3},
        {"Single after Joint", {{kJointLine, true}, {kSingleLine, false}}, 3},
        {"Head of Household after Joint", {{kJointLine, true}, {kHeadLine, false}}, 3},
        {"Joint again", {{kJointLine, true}, {kJointLine, false}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string keys = kOpen;
        std::vector<Event> beeps;
        for (const Choice& choice : c.choices) {
            // Only an accepted choice waits for a key.
            keys += choice.accepted ? Choose(choice.line) : Pick(choice.line);
            // Each refused choice adds one kStatusRefused beep, in order.
            if (!choice.accepted) beeps.push_back(kStatusRefused);
        }
        ModuleRun run;
        run.Run(keys + ListKeysTo(30));  // the status lines on rows 15-17
        EXPECT_EQ(FilingStatusNumber(run.module().entry.FilingStatus), c.status);
        EXPECT_EQ(WithoutDispatchBeeps(run.Beeps()), beeps);
        for (int status = 1; status <= 3; ++status) {
            // Only the chosen status's row gets an X at column 74. The others must show a blank.
            EXPECT_TEXT(run, 14 + status, 74, status == c.status ? "X" : " ") << status;
        }
    }
}

struct ExemptionCase {
    const char* name;
    const Edition& edition;
    int status_line;
    std::string typed;
    Amount count;
    Amount dollars;
    const char* shown;  // the count in the list
    std::vector<Event> beeps;
};

TEST(ExemptionsTest, CountAndDollarsPerEdition) {
    const Event wrong_sign = BeepEvent({400, 5});
    // The dollars are the count times the edition amount: 2300 in 1992 and 2150 in 1991, so three
    // exemptions give 6900 or 6450. A joint return refuses a count of 1, and 0 or Esc is refused
    // for any status. The first field keeps two characters, so 123 gives 12. After a wrong sign
    // the field keeps eight: 933688 × 2300 = 2,147,482,400 is accepted, while 99999999 would pass
    // 2,147,483,647 and is refused.
    const ExemptionCase cases[] = {
        {"three, 1992", Edition1992(), kSingleLine, "3<Enter>", 3, 6900, "3", {}},
        {"three, 1991", Edition1991(), kSingleLine, "3<Enter>", 3, 6450, "3", {}},
        {"joint two, 1992", Edition1992(), kJointLine, "2<Enter>", 2, 4600, "2", {}},
        {"joint two, 1991", Edition1991(), kJointLine, "2<Enter>", 2, 4300, "2", {}},
        {"joint one refused",
         Edition1992(),
         kJointLine,
         "1<Enter>2<Enter>",
         2,
         4600,
         "2",
         {kExemptionsRefused}},
        {"zero refused",
         Edition1992(),
         kSingleLine,
         "0<Enter>1<Enter>",
         1,
         2300,
         "1",
         {kExemptionsRefused}},
        {"Esc refused like zero",
         Edition1992(),
         kHeadLine,
         "<Esc>1<Enter>",
         1,
         2300,
         "1",
         {kExemptionsRefused}},
        {"two characters at first", Edition1992(), kSingleLine, "123<Enter>", 12, 27600, "12", {}},
        {"eight after a wrong sign",
         Edition1992(),
         kSingleLine,
         "-1<Enter>933688<Enter>",
         933688,
         2147482400,
         "933,688",
         {wrong_sign}},
        {"dollars beyond a cell refused",
         Edition1992(),
         kSingleLine,
         "-1<Enter>99999999<Enter>2<Enter>",
         2,
         4600,
         "2",
         {wrong_sign, kExemptionsRefused}},
    };
    for (const ExemptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRun run(c.edition);
        run.Run(kOpen + Choose(c.status_line) + Pick(kExemptionsLine) + c.typed);
        EXPECT_EQ(run.module().entry.ExemptionCount, c.count);
        EXPECT_EQ(run.module().store.Item(4), c.dollars);
        EXPECT_EQ(WithoutDispatchBeeps(run.Beeps()), c.beeps);
        EXPECT_TEXT(run, 19, 33, ItemRow(kExemptions, c.shown));
    }
}

TEST(ExemptionsTest, RefusedCountLeavesNothingStoredAndAsksAgain) {
    for (const char* typed : {"0<Enter>", "-1<Enter>99999999<Enter>"}) {
        SCOPED_TRACE(typed);
        ModuleRun run;
        PromptLog log;
        log.Attach(run.console());
        run.Run(kOpen + Choose(kSingleLine) + Pick(kExemptionsLine) + typed);
        // A refused count stores nothing: both the cell and the count stay 0.
        EXPECT_EQ(run.module().store.Item(4), 0);
        EXPECT_EQ(run.module().entry.ExemptionCount, 0);
        EXPECT_EQ(WithoutDispatchBeeps(run.Beeps()).back(), kExemptionsRefused);
        // The last prompt logged is the exemptions prompt again, put after the refusal.
        EXPECT_EQ(log.asked().back(), kExemptions);
        EXPECT_TEXT(run, 11, 39, "CURRENT VALUE:   0 ");
    }
}

TEST(ExemptionsTest, PromptShowsTheCountAsCurrentValue) {
    ModuleRun run;
    run.Run(kOpen + Choose(kSingleLine) + Pick(kExemptionsLine) + "3<Enter><Enter>");
    EXPECT_TEXT(run, 10, 39, "\x10Number of Pers. Exemptions  ");
    EXPECT_TEXT(run, 11, 39, "CURRENT VALUE:   3 ");
    EXPECT_TEXT(run, 19, 40, "(CANNOT BE NEGATIVE NUMBER)");
}

TEST(AgeBlindTest, AsksTwoQuestionsAloneAndFourInAJointReturn) {
    const std::vector<std::string> taxpayer = {"? Is the Taxpayer 65 or older?",
                                               "?   Is the Taxpayer blind?"};
    std::vector<std::string> joint = taxpayer;
    joint.push_back("?   Is spouse 65 or older?");
    joint.push_back("?     Is spouse blind?");
    struct Case {
        const char* name;
        int status_line;
        std::string answers;
        Amount count;
        const char* shown;
        std::vector<std::string> asked;
    };
    // The count is the number of Y answers, and the list shows Y when that count is above zero.
    // For example, joint Y N Y Y gives 3. Joint returns add the two spouse questions.
    const Case cases[] = {
        {"single Y N", kSingleLine, "y<Enter>n<Enter>", 1, "Y", taxpayer},
        {"single N N", kSingleLine, "n<Enter>n<Enter>", 0, "N", taxpayer},
        {"head of household Y Y", kHeadLine, "y<Enter>y<Enter>", 2, "Y", taxpayer},
        {"joint Y N Y Y", kJointLine, "y<Enter>n<Enter>y<Enter>y<Enter>", 3, "Y", joint},
        {"joint N N N N", kJointLine, "n<Enter>n<Enter>n<Enter>n<Enter>", 0, "N", joint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRun run;
        PromptLog log;
        log.Attach(run.console());
        run.Run(kOpen + Choose(c.status_line) + Pick(kAgeBlindLine) + c.answers);
        EXPECT_EQ(log.asked(), c.asked);
        EXPECT_EQ(run.module().entry.AgeBlindCount, c.count);
        EXPECT_TEXT(run, 19, 33, ItemRow("Over Age 65 and/or Blind", c.shown));
    }
}

TEST(AgeBlindTest, AskingAgainDiscardsTheEarlierAnswers) {
    ModuleRun run;
    run.Run(kOpen + Choose(kSingleLine) + Pick(kAgeBlindLine) + "y<Enter>y<Enter>" +
            Pick(kAgeBlindLine) + "n<Enter>n<Enter>");
    // The second round of answers replaces the first count rather than adding to it: 2 becomes 0.
    EXPECT_EQ(run.module().entry.AgeBlindCount, 0);
    EXPECT_TEXT(run, 19, 33, ItemRow("Over Age 65 and/or Blind", "N"));
}

// `asked` and `hints` run in step, as PromptLog fills them, and `beeps` excludes dispatch beeps.
struct IraCase {
    const char* name;
    int status_line;
    std::string before;  // keys after the filing status, before the IRA line is picked
    std::string typed;
    std::vector<std::string> asked;
    std::vector<std::string> hints;  // second hint line of each prompt
    std::vector<Event> beeps;
};

TEST(IraTest, LimitsOfTaxpayerAndSpouse) {
    const std::string wages_wife_only = Pick(kWagesLine) + "0<Enter>100<Enter>";
    const std::string wages_husband_only = Pick(kWagesLine) + "100<Enter>0<Enter>";
    // The cases fix the limits the prompt shows. Joint with no wages: the husband may enter up to
    // 2250; 2250 ends the IRA prompts, 2000 limits the wife to 2000, and 0 gives her 2250. With
    // wages for the wife, the husband is limited to 2000. With wages for the husband only, his 0
    // still leaves her 2000. Single is limited to 2000. A refusal puts the same prompt with the
    // same limit again. In the four-character case, 9999 is refused and 1234 accepted.
    const IraCase cases[] = {
        {"wife without anything: husband may use 2250, wife not asked",
         kJointLine,
         "",
         "2250<Enter>",
         {kIraHusband, kSelfEmploymentHusband},
         {kLimit2250, kSelfEmploymentHint},
         {}},
        {"husband 2251 refused",
         kJointLine,
         "",
         "2251<Enter>",
         {kIraHusband, kIraHusband},
         {kLimit2250, kLimit2250},
         {kIraRefused}},
        {"husband 2000: wife limited to 2000",
         kJointLine,
         "",
         "2000<Enter>",
         {kIraHusband, kIraWife},
         {kLimit2250, kLimit2000},
         {}},
        {"wife 2001 refused, same limit again",
         kJointLine,
         "",
         "2000<Enter>2001<Enter>",
         {kIraHusband, kIraWife, kIraWife},
         {kLimit2250, kLimit2000, kLimit2000},
         {kIraRefused}},
        {"husband 0 without earnings: wife may use 2250",
         kJointLine,
         "",
         "0<Enter>",
         {kIraHusband, kIraWife},
         {kLimit2250, kLimit2250},
         {}},
        {"wife with wages: husband limited to 2000",
         kJointLine,
         wages_wife_only,
         "",
         {kWagesHusband, kWagesWife, kIraHusband},
         {"", "", kLimit2000},
         {}},
        {"husband with wages, no IRA: wife limited to 2000",
         kJointLine,
         wages_husband_only,
         "0<Enter>",
         {kWagesHusband, kWagesWife, kIraHusband, kIraWife},
         {"", "", kLimit2250, kLimit2000},
         {}},
        {"husband's field holds four characters, also when asked again",
         kJointLine,
         "",
         "99999<Enter>12345<Enter>",
         {kIraHusband, kIraHusband, kIraWife},
         {kLimit2250, kLimit2250, kLimit2000},
         {kIraRefused}},
        {"single: 2001 refused",
         kSingleLine,
         "",
         "2001<Enter>",
         {kIra, kIra},
         {kLimit2000, kLimit2000},
         {kIraRefused}},
        {"single: 2000 accepted, then self-employment",
         kSingleLine,
         "",
         "2000<Enter>",
         {kIra, kSelfEmployment},
         {kLimit2000, kSelfEmploymentHint},
         {}},
    };
    for (const IraCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRun run;
        PromptLog log;
        log.Attach(run.console());
        // Whatever `before` types, such as wages that change the limits, comes between the status
        // and the IRA pick.
        run.Run(kOpen + Choose(c.status_line) + c.before + Pick(kIraLine) + c.typed);
        EXPECT_EQ(log.asked(), c.asked);
        EXPECT_EQ(log.second_hints(), c.hints);
        EXPECT_EQ(WithoutDispatchBeeps(run.Beeps()), c.beeps);
    }
}

TEST(IraTest, RefusedAmountStaysInTheCellUntilReplaced) {
    ModuleRun run;
    run.Run(kOpen + Choose(kJointLine) + Pick(kIraLine) + "0<Enter>123456789<Enter>");
    // The wife's field is eight long; 12345678 is over her limit.
    EXPECT_EQ(WithoutDispatchBeeps(run.Beeps()), std::vector<Event>{kIraRefused});
    // The refused 12,345,678 is still in cell 19, while both entry fields keep 0.
    EXPECT_EQ(run.module().store.Item(19), 12345678);
    EXPECT_EQ(run.module().entry.SpouseIra, 0);
    EXPECT_EQ(run.module().entry.TaxpayerIra, 0);
}

TEST(IraTest, ListShowsTheSumOfBothContributions) {
    ModuleRun run;
    run.Run(kOpen + Choose(kJointLine) + Pick(kIraLine) + "2000<Enter>1500<Enter>" +
            "0<Enter>0<Enter>");  // the self-employment income that follows
    // The list shows 2000 + 1500 = 3,500 from the cell, while each spouse's amount stays in its
    // own entry field.
    EXPECT_TEXT(run, 19, 33, ItemRow("IRA Contributions", "3,500"));
    EXPECT_EQ(run.module().entry.TaxpayerIra, 2000);
    EXPECT_EQ(run.module().entry.SpouseIra, 1500);
}

TEST(SelfEmploymentChainTest, BusinessItemsLeadToSelfEmploymentIncomeOnce) {
    struct Case {
        const char* name;
        std::string keys;  // after choosing Single
        std::vector<std::string> asked;
    };
    // An IRA, business income, health insurance or Keogh entry leads straight on to
    // self-employment income, but only until that prompt has been put once. After a chain has run,
    // or after self-employment income was picked directly, later business entries ask nothing
    // more. Interest never chains.
    const Case cases[] = {
        {"first IRA entry", Pick(kIraLine) + "1000<Enter>", {kIra, kSelfEmployment}},
        {"later IRA entry",
         Pick(kIraLine) + "1000<Enter>0<Enter>" + Pick(kIraLine) + "1500<Enter>",
         {kIra, kSelfEmployment, kIra}},
        {"other business income",
         Pick(kBusinessLine) + "500<Enter>",
         {"Other Business Income / Loss", kSelfEmployment}},
        {"self-employed health insurance",
         Pick(kHealthInsuranceLine) + "500<Enter>",
         {"Self-Employed Health Insur.", kSelfEmployment}},
        {"Keogh",
         Pick(kKeoghLine) + "500<Enter>",
         {"Keogh and/or SEP Deductions", kSelfEmployment}},
        {"self-employment income entered before",
         Pick(kSelfEmploymentLine) + "0<Enter>" + Pick(kBusinessLine) + "500<Enter>",
         {kSelfEmployment, "Other Business Income / Loss"}},
        {"a business item after the chain ran",
         Pick(kKeoghLine) + "500<Enter>0<Enter>" + Pick(kBusinessLine) + "500<Enter>",
         {"Keogh and/or SEP Deductions", kSelfEmployment, "Other Business Income / Loss"}},
        {"other items do not chain",
         Pick(kInterestLine) + "500<Enter>",
         {"Taxable Interest Income"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRun run;
        PromptLog log;
        log.Attach(run.console());
        run.Run(kOpen + Choose(kSingleLine) + c.keys);
        EXPECT_EQ(log.asked(), c.asked);
    }
}

TEST(SpouseAmountsTest, JointReturnAsksHusbandThenWife) {
    {
        ModuleRun run;
        PromptLog log;
        log.Attach(run.console());
        // Joint amounts are asked husband first, then wife. The list line then shows 1000 + 2500 =
        // 3,500.
        run.Run(kOpen + Choose(kJointLine) + Pick(kSelfEmploymentLine) + "1000<Enter>2500<Enter>");
        EXPECT_EQ(log.asked(),
                  (std::vector<std::string>{kSelfEmploymentHusband, kSelfEmploymentWife}));
        EXPECT_TEXT(run, 19, 33, ItemRow("Self-Employment Income (Net)", "3,500"));
    }
    {
        // Each spouse's prompt shows that spouse's earlier amount.
        ModuleRun run;
        const std::string first = Pick(kWagesLine) + "30000<Enter>25000<Enter>";
        run.Run(kOpen + Choose(kJointLine) + first + Pick(kWagesLine));
        EXPECT_TEXT(run, 12, 47, "(FOR HUSBAND)");
        // The second pick of wages shows the husband's earlier 30000 as the current value.
        EXPECT_TEXT(run, 11, 39, "CURRENT VALUE:   30000 ");
    }
    {
        ModuleRun run;
        const std::string first = Pick(kWagesLine) + "30000<Enter>25000<Enter>";
        run.Run(kOpen + Choose(kJointLine) + first + Pick(kWagesLine) + "31000<Enter>");
        EXPECT_TEXT(run, 12, 47, "(FOR WIFE)");
        // After the husband's new amount, the wife's prompt shows her own earlier 25000, not his.
        EXPECT_TEXT(run, 11, 39, "CURRENT VALUE:   25000 ");
    }
    {
        ModuleRun run;
        run.Run(kOpen + Choose(kJointLine) + Pick(kWagesLine) + "30000<Enter>25000<Enter>");
        EXPECT_TEXT(run, 19, 33, ItemRow("Wages or Salary Income", "55,000"));
    }
}

TEST(SpouseAmountsTest, SingleReturnAsksOnceWithoutTag) {
    ModuleRun run;
    PromptLog log;
    log.Attach(run.console());
    run.Run(kOpen + Choose(kSingleLine) + Pick(kWagesLine) + "30000<Enter>" + Pick(kWagesLine));
    EXPECT_EQ(log.asked(),
              (std::vector<std::string>{"Wages or Salary Income", "Wages or Salary Income"}));
    // Without a spouse tag, the second pick shows the single earlier amount.
    EXPECT_TEXT(run, 11, 39, "CURRENT VALUE:   30000 ");
    EXPECT_TEXT(run, 12, 47, "             ");
}

TEST(ExemptInterestChainTest, BenefitsAndExemptInterestAskForEachOther) {
    const Event bonds_too_high = BeepEvent({530, 3});
    const Event exempt_too_low = BeepEvent({400, 3});
    struct Case {
        const char* name;
        std::string keys;  // after choosing Single
        std::vector<std::string> asked;
        std::vector<Event> beeps;
    };
    // Benefits above zero chain to exempt interest and then to the bonds. Bonds of 600 above
    // exempt interest of 500 beep and put exempt interest again. Raising it to 700 lets the stored
    // 600 fit, and the chain ends without asking for bonds again. With benefits of 0, or exempt
    // interest already entered, nothing chains. Lowering exempt interest to 100, below bonds of
    // 300, beeps and puts the bonds prompt again.
    const Case cases[] = {
        {"benefits lead to exempt interest, then bonds; too many bonds go back",
         Pick(kSocialSecurityLine) + "9000<Enter>500<Enter>600<Enter>",
         {kSocialSecurity, kExemptInterest, kBondInterest, kExemptInterest},
         {bonds_too_high}},
        {"the chain ends once bonds fit",
         Pick(kSocialSecurityLine) + "9000<Enter>500<Enter>600<Enter>700<Enter>" +
             Pick(kInterestLine),
         {kSocialSecurity, kExemptInterest, kBondInterest, kExemptInterest,
          "Taxable Interest Income"},
         {bonds_too_high}},
        {"no benefits, no chain",
         Pick(kSocialSecurityLine) + "0<Enter>" + Pick(kInterestLine),
         {kSocialSecurity, "Taxable Interest Income"},
         {}},
        {"exempt interest already entered",
         Pick(kExemptInterestLine) + "500<Enter>100<Enter>" + Pick(kSocialSecurityLine) +
             "9000<Enter>" + Pick(kInterestLine),
         {kExemptInterest, kBondInterest, kSocialSecurity, "Taxable Interest Income"},
         {}},
        {"exempt interest lowered below the bonds",
         Pick(kExemptInterestLine) + "500<Enter>300<Enter>" + Pick(kExemptInterestLine) +
             "100<Enter>",
         {kExemptInterest, kBondInterest, kExemptInterest, kBondInterest},
         {exempt_too_low}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRun run;
        PromptLog log;
        log.Attach(run.console());
        run.Run(kOpen + Choose(kSingleLine) + c.keys);
        EXPECT_EQ(log.asked(), c.asked);
        EXPECT_EQ(WithoutDispatchBeeps(run.Beeps()), c.beeps);
    }
}

// The items that take one amount: their sign note and hint lines.
struct GenericCase {
    ItemCode code;
    const char* label;  // beside the pointer at the top of the dialog
    const char* sign_note;
    // Rows 15-17, blank strings for empty rows.
    std::array<const char*, 3> hints;
};

// The three sign notes the one-amount prompts show at row 19, column 40.
constexpr const char* kCannotBeNegative = "(CANNOT BE NEGATIVE NUMBER)";
constexpr const char* kEitherSign = "(Positive OR negative value O.K.)";
constexpr const char* kMustBeNegative = "(Must enter NEGATIVE value)";

TEST(GenericItemTest, SignNoteAndHintsOfEachItem) {
    const GenericCase cases[] = {
        {8, "Taxable Interest Income", kCannotBeNegative, {"", "", ""}},
        {9, "Dividend Income", kCannotBeNegative, {"", "", ""}},
        {10, "Taxable State Tax Refunds", kCannotBeNegative, {"", "", ""}},
        {11, "Long-Term Capital Gain/Loss", kEitherSign, {"", "", ""}},
        {12, "Net Ordinary Gain (Loss)", kEitherSign, {"", "", ""}},
        {13, "Taxable IRA/Pension Distrib.", kCannotBeNegative, {"", "", ""}},
        {14,
         "Social Security Benefits",
         kCannotBeNegative,
         {"", "(Enter full amount of benefits.", "Program will limit taxable amount.)"}},
        {15,
         "Net `Active' Rental Loss",
         kMustBeNegative,
         {"(Net losses from rental real estate:", " --From properties that the owner",
          " actively manages.)"}},
        {16,
         "Other Business Income / Loss",
         kEitherSign,
         {"(Business income or loss from a", "sole proprietorship, partnership,",
          "S corp. or other business.)"}},
        {17,
         "Other Taxable Income",
         kCannotBeNegative,
         {"", "(Miscellaneous income, such as", " gambling winnings, etc.)"}},
        {18, "Reimbursed Employee Expenses", kCannotBeNegative, {"", "", ""}},
        {20,
         "Self-Employed Health Insur.",
         kCannotBeNegative,
         {"", "(Not to exceed 25% of the medical", " insurance paid during 1992.)"}},
        {21,
         "Keogh and/or SEP Deductions",
         kCannotBeNegative,
         {"", "(Must enter correct Keogh amount--", "program won't limit deduction)"}},
        {22,
         "Penalty on Early Withdrawal",
         kCannotBeNegative,
         {"", "(From certain savings accounts.)", ""}},
        {23, "Alimony Paid By Taxpayer", kCannotBeNegative, {"", "", ""}},
        {24,
         "Medical Insurance (Total)",
         kCannotBeNegative,
         {"(Enter TOTAL here, even if", "you entered an amount as an",
          "adjustment for self-employed)"}},
        {25, "Other Medical--Net of Reimb.", kCannotBeNegative, {"", "", ""}},
        {26,
         "Deductible State/Local Taxes",
         kCannotBeNegative,
         {"", "(State income taxes and property", "taxes, etc.--but NOT sales tax.)"}},
        {27,
         "Home Mortgage Interest Exp.",
         kCannotBeNegative,
         {"", "(`Qualified Residence Interest'", "  expense on home mortgage(s).)"}},
        {28, "Investment Interest Expense", kCannotBeNegative, {"", "", ""}},
        {30,
         "Charitable Contributions",
         kCannotBeNegative,
         {"", "(All contributions are assumed to", "qualify for 50% AGI limit)"}},
        {31,
         "Casualty Losses (Net)",
         kCannotBeNegative,
         {"(Enter total amount of such", "losses, after reducing each",
          "individual loss by $100)"}},
        {32, "Moving Expenses", kCannotBeNegative, {"", "", ""}},
        {33,
         "Unreimbursed Employee Exp.",
         kCannotBeNegative,
         {"(SUBJECT TO 2% OF AGI LIMIT)", "", ""}},
        {34,
         "Miscellaneous Invest. Exp.",
         kCannotBeNegative,
         {"(SUBJECT TO 2% OF AGI LIMIT)", "", ""}},
        {35,
         "Miscellaneous Other Deduct.",
         kCannotBeNegative,
         {"(SUBJECT TO 2% OF AGI LIMIT)", "(Tax prep. expense, professional",
          "dues & publications, etc.)"}},
        {36,
         "Misc. Ded. (Not Subj. to 2%)",
         kCannotBeNegative,
         {"", "Gambling losses (to extent of", "gambling winnings), etc."}},
        {37,
         "IRA/Retir. Plan Penalty Tax",
         kCannotBeNegative,
         {"", "(On certain early distributions", "from IRA's, etc.)"}},
        {38,
         "Tax Credits Recaptured",
         kCannotBeNegative,
         {"", "(Recapture of ITC and/or", "low-income housing credits)"}},
        {39,
         "General Business Credits",
         kCannotBeNegative,
         {"(ITC carryover credit, jobs", "credit, R & D credit, etc.)",
          "(You must compute these credits)"}},
        {40,
         "Miscellaneous Tax Credits",
         kCannotBeNegative,
         {"Child/dependent care, foreign", "tax credit, elderly credit",
          "(You must compute these credits)"}},
        {41,
         "Credit for Prior Yr. A.M.T.",
         kCannotBeNegative,
         {"If Alt.Min. Tax paid in prior", "years, you may get a credit now.",
          "(See HELP Command for details)"}},
        {42,
         "Alt. Min. Tax Adjustments",
         kEitherSign,
         {" Net (+ or -) adjustment from", " various preferences, etc. --",
          "(See HELP Command for details)"}},
        {43,
         "Exempt `Priv. Activ.' Bonds",
         kCannotBeNegative,
         {"(Portion of tax-exempt interest", "that is from `private activity'",
          "bonds subject to Alt. Min. Tax)"}},
        {45,
         "Net Invest. Income--(Other)",
         kEitherSign,
         {"Investment income (other than", "div., int., cap. gains), less",
          "invest. exp. (See HELP Command)"}},
        {46,
         "Tax-Exempt Interest Income",
         kCannotBeNegative,
         {"", "(May increase the tax on", "Social Security benefits)"}},
        {95, "Short-Term Capital Gain/Loss", kEitherSign, {"", "", ""}},
        {119, "Income Tax Withheld for 1992", kCannotBeNegative, {"", "", ""}},
        {120, "Estimated Tax Payments", kCannotBeNegative, {"", "", ""}},
    };
    for (const GenericCase& c : cases) {
        SCOPED_TRACE(c.code);
        DirectModule direct;
        Module& module = direct.module();
        module.entry.FilingStatus = FilingStatusCode::kSingle;
        // No keys are queued, so the prompt gets no amount, and EnterItem's result, which the
        // rental test shows is true only when a value is stored, is false.
        EXPECT_FALSE(direct.Call([&c](Module& m) { EnterItem(m, c.code); }));
        const int line = FindLineByCode(module, c.code);
        // A code missing from the list gives 0. ASSERT then skips the screen checks for that case.
        ASSERT_NE(line, 0);
        EXPECT_TEXT(direct, 10, 39, std::string("\x10") + c.label);
        EXPECT_TEXT(direct, 19, 40, c.sign_note);
        for (int i = 0; i < 3; ++i) {
            std::string hint = c.hints[static_cast<std::size_t>(i)];
            // Each hint is padded to 36, so a row expected empty must be blank across its whole
            // width.
            hint.resize(36, ' ');
            EXPECT_TEXT(direct, 15 + i, 39, hint);
        }
        EXPECT_TEXT(direct, 12, 47, "             ");  // no spouse tag
        EXPECT_TEXT(direct, 13, 49, "\x10        ");   // an eight-character field
    }
}

TEST(GenericItemTest, HealthInsuranceHintNamesTheEditionYear) {
    DirectModule direct(Edition1991());
    direct.module().entry.FilingStatus = FilingStatusCode::kSingle;
    EXPECT_FALSE(direct.Call([](Module& m) { EnterItem(m, 20); }));
    // The health insurance hint takes its year from the edition: 1991 here, where the 1992 table
    // shows "1992".
    EXPECT_TEXT(direct, 17, 39, " insurance paid during 1991.)");
}

TEST(GenericItemTest, RentalLossMustNotBePositive) {
    struct Case {
        const char* typed;
        bool stored;
        Amount value;
        std::vector<Event> beeps;
    };
    // Zero and negative amounts are stored. A positive amount beeps, leaves the earlier 77 in the
    // cell, and EnterItem returns false.
    const Case cases[] = {
        {"-5000<Enter>", true, -5000, {}},
        {"0<Enter>", true, 0, {}},
        {"5000<Enter>", false, 77, {BeepEvent({400, 3})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DirectModule direct;
        direct.module().entry.FilingStatus = FilingStatusCode::kSingle;
        direct.module().store.SetItem(15, 77);
        direct.Keys(c.typed);
        EXPECT_EQ(direct.Call([](Module& m) { EnterItem(m, 15); }), c.stored);
        EXPECT_EQ(direct.module().store.Item(15), c.value);
        EXPECT_EQ(direct.Beeps(), c.beeps);
    }
}

TEST(GenericItemTest, ListOnlyItemsAreSelectable) {
    ModuleRun run;
    run.Run(kOpen + Choose(kSingleLine) + Pick(41) + "-1500<Enter>" + Pick(87) + "250<Enter>");
    EXPECT_EQ(run.module().store.Item(11), -1500);
    EXPECT_EQ(run.module().store.Item(39), 250);
    EXPECT_TEXT(run, 19, 33, ItemRow("General Business Credits", "250"));
}

TEST(PensionTest, QuestionAndAnswer) {
    struct Case {
        const char* name;
        FilingStatusCode status;
        Amount keogh;
        const char* first_line;
        const char* third_line;
    };
    // The question mentions the spouse only in a joint return. The Keogh note appears on the third
    // line whenever item 21 holds more than zero; one dollar is enough.
    const Case cases[] = {
        {"single", FilingStatusCode::kSingle, 0, "Is taxpayer an `active", ""},
        {"joint", FilingStatusCode::kJoint, 0, "Is taxpayer (or spouse) an `active", ""},
        {"with a Keogh amount", FilingStatusCode::kHeadOfHousehold, 500, "Is taxpayer an `active",
         "(Your Keogh plan = participation)"},
        {"with a Keogh amount of one dollar", FilingStatusCode::kSingle, 1,
         "Is taxpayer an `active", "(Your Keogh plan = participation)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DirectModule direct;
        direct.module().entry.FilingStatus = c.status;
        direct.module().store.SetItem(21, c.keogh);
        // No answer is queued, so only the question is checked here.
        EXPECT_FALSE(direct.Call([](Module& m) { EnterItem(m, 47); }));
        auto padded = [](std::string text) {
            text.resize(35, ' ');
            return text;
        };
        EXPECT_TEXT(direct, 11, 40, padded(c.first_line));
        EXPECT_TEXT(direct, 12, 40, padded("participant' in a pension plan?"));
        EXPECT_TEXT(direct, 13, 40, padded(c.third_line));
        EXPECT_TEXT(direct, 15, 49, "[Y or N]");
    }
    struct Answer {
        const char* typed;
        Amount stored;
        const char* shown;
    };
    // A Y answer stores 1 in item 47, and an N answer stores -1. The list line shows the letter.
    for (const Answer& answer : {Answer{"y<Enter>", 1, "Y"}, Answer{"n<Enter>", -1, "N"}}) {
        SCOPED_TRACE(answer.typed);
        ModuleRun run;
        run.Run(kOpen + Choose(kJointLine) + Pick(108) + answer.typed);
        EXPECT_EQ(run.module().store.Item(47), answer.stored);
        EXPECT_TEXT(run, 19, 33, ItemRow("Participant in Pension Plan?", answer.shown));
    }
}

}  // namespace
}  // namespace taxplan
