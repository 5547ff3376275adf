#include "will/estate.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/estate_tax.h"
#include "engine/money.h"
#include "module/frame.h"
#include "module/look.h"
#include "module/module.h"
#include "prompts/dialogs.h"
#include "text/text_table.h"

namespace taxplan {
namespace {

constexpr ItemCode kEstate1 = 175;  // the single estate, or Spouse #1's net worth
constexpr ItemCode kEstate2 = 176;
constexpr ItemCode kGrowthRate = 177;
constexpr ItemCode kBothAtFirstDeath = 178;
constexpr ItemCode kEstateWithoutTrust = 179;
constexpr ItemCode kEstateWithTrust = 180;

constexpr Amount kPresetGrowthRate = 6;
constexpr Amount kHighestGrowthRate = 15;
// The three-character field reaches no lower; a lower rate would turn the
// growth factor negative.
constexpr Amount kLowestGrowthRate = -99;
constexpr int kLatestYearOfDeath = 2015;

// The planner's items have no catalogue line: their label goes into this
// list line, where the amount prompt finds it by the item code.
constexpr int kLabelLine = 25;

constexpr std::string_view kCommunityPropertyStates = " CA LA TX NM ID WA NV WS ";
// From column 39 to the right edge of the dialog area, column 74.
constexpr std::size_t kNoteLineWidth = 36;

// Money as the planner shows it: with the dollar sign of its results.
std::string Money(const Module& module, Amount amount) {
    return MoneyText(amount, module.DollarSignShown());
}

void SetLabel(Module& module, std::string_view label, ItemCode code) {
    module.list.Line(kLabelLine) = std::string(label) + "\\" + std::to_string(code);
}

// A year as the planner writes it inside a sentence: a blank, the digits, a blank.
std::string SpacedYear(int year) {
    return " " + std::to_string(year) + " ";
}

void ShowCommunityPropertyNote(Module& module) {
    Console& console = module.console;
    const ConfigRecord& config = module.config;
    const bool community =
        kCommunityPropertyStates.find(config.StateCode) != std::string_view::npos;
    // The line ends at the edge of the dialog area. A long state name is
    // cut short there, never the verdict: "is", "not" and "a" always show,
    // and the next row reads on from them.
    const std::string verdict = std::string(" is") + (community ? "" : " not") + " a";
    std::string name = config.StateName;
    if (name.size() + verdict.size() > kNoteLineWidth) {
        name.resize(kNoteLineWidth - verdict.size());
        while (!name.empty() && name.back() == ' ') name.pop_back();
    }
    const std::string line = name + verdict;
    Put(console, 10, 39, Colour::kDialogText, "NOTE for your information:");
    Put(console, 13, 39, Colour::kDialogText, line);
    Put(console, 14, 39, Colour::kDialogText, "community property state.");
    console.WaitKey();
    ClearDialogArea(module);
}

// The two pages on what the planner compares, twelve text entries each,
// filling the dialog area.
void ShowExplanationPages(Module& module) {
    constexpr int kPageLines = 12;
    for (const std::size_t first :
         {TextEntry::kEstateNotesFirst, TextEntry::kEstateNotesFirst + kPageLines}) {
        TextReader reader(first);
        for (int n = 1; n <= kPageLines; ++n) module.list.Line(n) = reader.Next();
        ShowTextLines(module, kPageLines);
        module.console.WaitKey();
        ClearDialogArea(module);
    }
}

CommandOutcome SingleEstate(Module& module) {
    Console& console = module.console;
    module.dialog.EntryHints = {"(Gross estate, less funeral and",
                                "administrative expenses, debts,",
                                "and bequests to spouse & charity)"};
    SetLabel(module, "Amount of the taxable estate", kEstate1);
    AmountPrompt(module, kEstate1);
    const TaxYearParameters& law = module.edition.parameters;
    const Amount tax =
        RoundHalfEven(EstateTax(law, module.store.Item(kEstate1), law.EstateBaseYear));
    Put(console, 11, 43, Colour::kDialogText, "FEDERAL ESTATE TAX ON");
    Put(console, 13, 43, Colour::kDialogText, "ESTATE IS: " + Money(module, tax));
    Put(console, 16, 39, Colour::kDialogText, "(Press any key to continue)");
    console.WaitKey();
    EraseDialogWindow(module);
    return CommandOutcome::kReturned;
}

void AskSpouseEstate(Module& module, int spouse, ItemCode code) {
    DialogState& dialog = module.dialog;
    ClearNoteLineAndDialogArea(module);
    SetLabel(module, "Value of estate of Spouse #" + std::to_string(spouse), code);
    dialog.EntryHints = {"(Net worth of the estate of",
                         "Spouse # " + std::to_string(spouse) + module.edition.texts.net_worth_hint,
                         ""};
    dialog.SignRule = AllowedSign::kNotNegative;
    dialog.FieldMaxLength = 7;
    AmountPrompt(module, code);
    dialog.FieldMaxLength = 0;
}

void AskSpousesEstates(Module& module) {
    AskSpouseEstate(module, 1, kEstate1);
    // The two estates together must fit one amount; otherwise the second is
    // asked again, refused as an amount no cell holds.
    for (;;) {
        AskSpouseEstate(module, 2, kEstate2);
        if (ExactSum(module.store.Item(kEstate1), module.store.Item(kEstate2))) return;
        Sound(module.console, Beep::kAmountOutOfRange);
    }
}

struct YearsOfDeath {
    int first = 0;
    int second = 0;
};

// Asks the year of the first death, then of the second, which may not come
// before it; no year before the base year or after 2015.
YearsOfDeath AskYearsOfDeath(Module& module) {
    Console& console = module.console;
    DialogState& dialog = module.dialog;
    YearsOfDeath years;
    int earliest = module.edition.parameters.EstateBaseYear;
    bool asking_first = true;
    for (;;) {
        Put(console, 11, 39, Colour::kDialogText, "Year of death (make a guess)");
        Put(console, 12, 40, Colour::kDialogText,
            std::string("in which ") + (asking_first ? "first" : "second") + " spouse will");
        Put(console, 13, 40, Colour::kDialogText, "die --" + SpacedYear(earliest) + "through 2015");
        dialog.FieldRow = 15;
        dialog.FieldColumn = 51;
        dialog.FieldMaxLength = 0;
        FieldEditor(module);
        // Esc reads as 0: a year far too early.
        const long double year = ReadNumber(dialog.EditText);
        if (year < earliest) {
            Sound(console, Beep::kYearTooEarly);
            continue;
        }
        if (year > kLatestYearOfDeath) {
            Sound(console, Beep::kYearTooLate);
            continue;
        }
        ClearDialogArea(module);
        if (!asking_first) {
            years.second = RoundHalfEven(year);
            return years;
        }
        years.first = RoundHalfEven(year);
        earliest = years.first;
        asking_first = false;
    }
}

// Asks the growth rate until one is allowed and the estates grown at it stay
// within what an amount can hold.
EstatePlan AskGrowthRateAndPlan(Module& module, const YearsOfDeath& years) {
    DialogState& dialog = module.dialog;
    for (;;) {
        SetLabel(module, "Growth rate in estate assets", kGrowthRate);
        dialog.EntryHints = {"(Annual rate at which assets of", "the estates are expected to grow,",
                             "not to exceed 15%)"};
        dialog.SignRule = AllowedSign::kAnySign;
        dialog.FieldMaxLength = 3;
        AmountPrompt(module, kGrowthRate);
        dialog.FieldMaxLength = 0;
        const Amount rate = module.store.Item(kGrowthRate);
        if (rate >= kLowestGrowthRate && rate <= kHighestGrowthRate) {
            const TaxYearParameters& law = module.edition.parameters;
            const std::optional<EstatePlan> plan =
                PlanEstates(law, {.spouse1 = module.store.Item(kEstate1),
                                  .spouse2 = module.store.Item(kEstate2),
                                  .growth_rate = rate,
                                  .base_year = law.EstateBaseYear,
                                  .first_death = years.first,
                                  .second_death = years.second});
            if (plan) return *plan;
        }
        Sound(module.console, Beep::kGrowthRateRefused);
        ClearDialogArea(module);
    }
}

void DrawDoubleBox(Console& console, int left, Colours colours) {
    const std::string rule(28, Glyph::kDoubleLine);
    Put(console, 4, left, colours, Glyph::kDoubleTopLeft + rule + Glyph::kDoubleTopRight);
    for (int row = 5; row <= 17; ++row) {
        Put(console, row, left, colours,
            Glyph::kDoubleVertical + std::string(28, ' ') + Glyph::kDoubleVertical);
    }
    Put(console, 18, left, colours, Glyph::kDoubleBottomLeft + rule + Glyph::kDoubleBottomRight);
}

void DivideBox(Console& console, int left, Colours colours) {
    Put(console, 6, left, colours,
        Glyph::kDoubleTeeRight + std::string(28, Glyph::kDoubleLine) + Glyph::kDoubleTeeLeft);
}

// The look of one scenario page.
struct ScenarioLook {
    Colours screen;
    Colours title;
    Colours boxes;
    Colours bottom;
    int title_column;
    std::string_view title_text;
    int bottom_rows;  // rows inside the bottom box
};

constexpr ScenarioLook kNoTrustLook{Colour::kNoTrustScreen,
                                    Colour::kNoTrustTitle,
                                    Colour::kNoTrustBoxes,
                                    Colour::kNoTrustBottom,
                                    18,
                                    " FIRST SCENARIO --- NO BYPASS TRUST CREATED ",
                                    3};
constexpr ScenarioLook kTrustLook{Colour::kTrustScreen,
                                  Colour::kTrustTitle,
                                  Colour::kTrustBoxes,
                                  Colour::kTrustBottom,
                                  12,
                                  " SECOND SCENARIO --- BYPASS TRUST SET UP AT FIRST DEATH ",
                                  4};

struct Scenario {
    const ScenarioLook& look;
    bool with_trust;
    Amount survivor_assets;  // the survivor's assets right after the first death
    Amount taxable_estate;   // the survivor's taxable estate at the second death
    Amount tax;
};

void DrawScenarioPage(Module& module, const EstatePlan& plan, const YearsOfDeath& years,
                      const Scenario& scenario) {
    Console& console = module.console;
    const ScenarioLook& look = scenario.look;
    const Colours boxes = look.boxes;

    console.SetColour(look.screen.foreground, look.screen.background);
    console.ClearScreen();
    DrawDoubleBox(console, 5, boxes);
    DrawDoubleBox(console, 45, boxes);
    Put(console, 2, look.title_column, look.title, look.title_text);

    // The first death: the marital deduction leaves everything untaxed.
    Put(console, 5, 10, boxes, "FIRST SPOUSE'S DEATH:");
    DivideBox(console, 5, boxes);
    Put(console, 7, 7, boxes, "No tax is paid on estate");
    Put(console, 8, 7, boxes, "of first to die in" + SpacedYear(years.first));
    Put(console, 9, 7, boxes, "since unlimited marital");
    Put(console, 10, 7, boxes, "deduction eliminates tax.");
    Put(console, 12, 7, boxes, "Survivor (Spouse #2) has");
    Put(console, 13, 7, boxes, "assets, after first death,");
    Put(console, 14, 7, boxes, "of:  " + Money(module, plan.both_at_first_death) + ".");
    if (scenario.with_trust) {
        Put(console, 16, 7, boxes, "(Less the amount placed in");
        Put(console, 17, 7, boxes, "trust, of: " + Money(module, plan.trust) + ".)");
    }

    // The second death: what the survivor's estate has become and its tax.
    Put(console, 5, 50, boxes, "SECOND SPOUSE'S DEATH:");
    DivideBox(console, 45, boxes);
    Put(console, 7, 47, boxes, "Assets of " + Money(module, scenario.survivor_assets) + " that");
    Put(console, 8, 47, boxes, "second spouse had in" + SpacedYear(years.first));
    Put(console, 9, 47, boxes,
        std::string(plan.growth_factor < 1 ? "decrease" : "have grown") + " by death in " +
            std::to_string(years.second));
    Put(console, 10, 47, boxes, "to a taxable estate of:");
    Put(console, 12, 56, boxes, Money(module, scenario.taxable_estate));
    Put(console, 14, 47, boxes, "The estate tax on second");
    Put(console, 15, 47, boxes, "spouse's death is:");
    Put(console, 17, 56, boxes, Money(module, scenario.tax));

    // The bottom box; the last row of the trust page's box is the screen's
    // last row, and nothing is written past its last glyph.
    const Colours bottom = look.bottom;
    const std::string rule(62, Glyph::kLine);
    Put(console, 20, 8, bottom, Glyph::kSideTopLeft + rule + Glyph::kSideTopRight);
    for (int row = 21; row <= 20 + look.bottom_rows; ++row) {
        Put(console, row, 8, bottom,
            Glyph::kDoubleVertical + std::string(62, ' ') + Glyph::kDoubleVertical);
    }
    Put(console, 21 + look.bottom_rows, 8, bottom,
        Glyph::kSideBottomLeft + rule + Glyph::kSideBottomRight);
}

void ShowNoTrustPage(Module& module, const EstatePlan& plan, const YearsOfDeath& years) {
    DrawScenarioPage(module, plan, years,
                     {kNoTrustLook, false, plan.both_at_first_death, plan.estate_without_trust,
                      plan.tax_without_trust});
    const Colours bottom = kNoTrustLook.bottom;
    Console& console = module.console;
    Put(console, 21, 10, bottom, "PRESS ANY KEY TO SEE WHAT WOULD HAPPEN IF A `CREDIT SHELTER'");
    Put(console, 22, 10, bottom, "TRUST OF UP TO $600,000 HAD BEEN SET UP AT DEATH OF FIRST");
    Put(console, 23, 10, bottom, "SPOUSE, PAYING INCOME (NO PRINCIPAL) TO SURVIVOR FOR LIFE.");
    console.WaitKey();
}

void ShowTrustPage(Module& module, const EstatePlan& plan, const YearsOfDeath& years) {
    DrawScenarioPage(
        module, plan, years,
        {kTrustLook, true, plan.survivor_after_trust, plan.estate_with_trust, plan.tax_with_trust});
    const Colours bottom = kTrustLook.bottom;
    Console& console = module.console;
    Put(console, 21, 10, bottom,
        " BOTTOM LINE:  Estate tax under this scenario is " + Money(module, plan.tax_with_trust));
    Put(console, 22, 10, bottom,
        " as compared to " + Money(module, plan.tax_without_trust) +
            " where no trust was utilized.");
    if (plan.tax_without_trust > plan.tax_with_trust) {
        Put(console, 23, 10, bottom,
            " Simply setting up a trust under Spouse #1's will results in");
        Put(console, 24, 10, bottom,
            " an estate tax savings of " +
                Money(module, plan.tax_without_trust - plan.tax_with_trust) + ".");
    }
    console.WaitKey();
}

CommandOutcome SpousesEstates(Module& module) {
    AskSpousesEstates(module);
    const YearsOfDeath years = AskYearsOfDeath(module);
    const EstatePlan plan = AskGrowthRateAndPlan(module, years);
    module.store.SetItem(kBothAtFirstDeath, plan.both_at_first_death);
    module.store.SetItem(kEstateWithoutTrust, plan.estate_without_trust);
    module.store.SetItem(kEstateWithTrust, plan.estate_with_trust);
    ShowNoTrustPage(module, plan, years);
    ShowTrustPage(module, plan, years);
    // The pages took the whole screen: the module screen is drawn anew.
    return CommandOutcome::kRedrawScreen;
}

}  // namespace

CommandOutcome EstatePlanner(Module& module) {
    DialogState& dialog = module.dialog;
    dialog.SignRule = AllowedSign::kNotNegative;
    dialog.SpouseTag = Spouse::kNone;
    if (module.estate_mode == EstatePlannerMode::kBothSpouses) return SpousesEstates(module);

    ClearNoteLineAndDialogArea(module);
    dialog.EntryHints = {"Do you want to do estate tax", "calculations for BOTH taxpayer",
                         "AND taxpayer's spouse?"};
    YesNoPrompt(module);
    const bool both = dialog.EditText == "Y";
    // Without a configuration, or without a state code in it, the state's
    // property law is unknown, and nothing is said of it.
    const std::string& state_code = module.config.StateCode;
    if (both && state_code != "XX" && !state_code.empty()) ShowCommunityPropertyNote(module);
    module.estate_mode = EstatePlannerMode::kSingleEstate;
    if (!both) return SingleEstate(module);

    module.estate_mode = EstatePlannerMode::kBothSpouses;
    module.store.SetItem(kGrowthRate, kPresetGrowthRate);
    ShowExplanationPages(module);
    return SpousesEstates(module);
}

}  // namespace taxplan
