// taxplan-calc and the ITAX command give the same figures for the same
// households: one engine, no second copy of any rule.
#include "calc/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "entr/entry_list.h"
#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::DirectModule;
using testing::ListKeysTo;
using testing::ModuleRun;

// The ENTR keys that pick the item `code`.
std::string Pick(ItemCode code) {
    // A module is built on each call only to look up the list line that carries `code`; the keys
    // returned are the moves to that line and Enter, and nothing here touches the run they are
    // later typed into.
    DirectModule list;
    return ListKeysTo(FindLineByCode(list.module(), code)) + "<Enter>";
}

// What one RunBatch call leaves behind: the text written to the output stream, the text written to
// the error stream, and the count it returns. The tests read that count as the rows refused: two
// bad rows give 2, and a refused header gives 1.
struct Batch {
    // A header line first in CSV, one object per line in JSON, one page per household in the
    // report format; the tests split it with Lines.
    std::string out;
    std::string errors;
    int refused;
};

// Runs `csv` through RunBatch from string streams, so no file is touched. The editions default to
// 1992 alone; with options.editions set and 1991 and 1992 passed, each household is written once
// per edition.
Batch RunWith(const std::string& csv, const BatchOptions& options,
              const std::vector<Edition>& editions = {Edition1992()}) {
    std::istringstream in(csv);
    std::ostringstream out;
    std::ostringstream errors;
    // The options go in as the caller gave them: format, codes, marginal columns, kept columns and
    // the rest are all chosen by the caller.
    const int refused = RunBatch(in, out, errors, editions, options);
    return {out.str(), errors.str(), refused};
}

// The common case: only the output format is chosen, every other option stays at its default, and
// one edition is used.
Batch RunCsv(const std::string& csv, BatchFormat format, const Edition& edition = Edition1992()) {
    BatchOptions options;
    options.format = format;
    return RunWith(csv, options, {edition});
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each '\n', and a text that ends in one gives no empty last element: "a\nb\n"
    // is two lines, "" is none. A form feed stays in its line, which is how a report's "\fid: 2"
    // is found further down.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The report lines 1-90 that ITAX leaves in the list buffer, as UTF-8
// without the blanks at their ends.
std::vector<std::string> ItaxReport(ModuleRun& run) {
    std::vector<std::string> lines;
    for (int n = 1; n <= 90; ++n) {
        std::string line = Cp437ToUtf8(run.module().list.Line(n));
        // find_last_not_of gives npos on a line of blanks alone, and npos + 1 wraps to 0, so such
        // a line is erased whole and compares equal to an empty batch line.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

// One household given two ways, as a CSV for RunBatch and as keystrokes for a module run, both
// under the same edition.
struct Household {
    const char* name;
    // The edition that both the module run and the batch run use, so that both compute under one
    // year's law.
    const Edition& edition;
    std::string csv;   // header and one row
    std::string keys;  // the same entries typed into ENTR, then ITAX with its questions
};

// Types each household into ENTR, runs ITAX, and checks that the batch report repeats the ITAX
// list line for line, with only the id line added above it.
TEST(Batch, ReportFormMatchesTheItaxReportLineForLine) {
    // Enter opens the entry list before the first pick.
    const std::string open = "<Enter>";
    const std::string itax = "<Esc>I<Enter>";
    // The CSV columns and the keys carry the same values in the same places: wages_taxpayer and
    // wages_spouse are the two amounts after Pick(7); the two IRAs and the two self-employment
    // incomes are the four after Pick(19); a code such as 026 is the amount after Pick(26). The
    // filing status is Pick(1), Pick(2) or Pick(3) and Space, matching single, 2 and joint in the
    // rows.
    const Household households[] = {
        {"single with the minimum tax", Edition1992(),
         "id,filing_status,exemptions,age_blind,wages_taxpayer,026\n"
         "a,single,1,0,100000,30000\n",
         open + Pick(1) + "<Space>" + Pick(4) + "1<Enter>" + Pick(7) + "100000<Enter>" + Pick(26) +
             "30000<Enter>" + itax + "n<Enter>n<Enter>"},
        {"joint with IRAs, self-employment and benefits", Edition1991(),
         "id,filing_status,exemptions,age_blind,wages_taxpayer,wages_spouse,ira_taxpayer,"
         "ira_spouse,self_employment_taxpayer,self_employment_spouse,pension_participant,014,"
         "046,043,119\n"
         "b,joint,3,1,41000,12000,2000,1500,8000,0,Y,9000,500,200,6000\n",
         open + Pick(3) + "<Space>" + Pick(4) + "3<Enter>" + Pick(7) + "41000<Enter>12000<Enter>" +
             Pick(19) + "2000<Enter>1500<Enter>8000<Enter>0<Enter>" + Pick(14) +
             "9000<Enter>500<Enter>200<Enter>" + Pick(119) + "6000<Enter>" + itax +
             "y<Enter>n<Enter>n<Enter>n<Enter>y<Enter>"},
        {"head of household with a gain and itemized deductions", Edition1992(),
         "id,filing_status,exemptions,age_blind,wages_taxpayer,011,095,027,030,025,120\n"
         "c,2,2,0,150000,40000,-2500,14000,60000,9000,3000\n",
         open + Pick(2) + "<Space>" + Pick(4) + "2<Enter>" + Pick(7) + "150000<Enter>" + Pick(11) +
             "40000<Enter>" + Pick(95) + "-2500<Enter>" + Pick(27) + "14000<Enter>" + Pick(30) +
             "60000<Enter>" + Pick(25) + "9000<Enter>" + Pick(120) + "3000<Enter>" + itax +
             "n<Enter>n<Enter>"},
    };
    // Each household runs in a ModuleRun of its own, so no entry carries over from one household
    // to the next.
    for (const Household& household : households) {
        SCOPED_TRACE(household.name);
        ModuleRun run(household.edition);
        run.Run(household.keys);
        // Both checks are ASSERTs: a run that stopped anywhere but ITAX, or a list of another
        // length, would make the line-by-line comparison below meaningless.
        ASSERT_EQ(run.module().menu.CurrentCommand, Command::kItax);
        ASSERT_EQ(run.module().list.ListLast, 92);
        // The batch side gets the household's CSV and the same edition, in report format.
        const Batch batch = RunCsv(household.csv, BatchFormat::kReport, household.edition);
        EXPECT_EQ(batch.errors, "");
        std::vector<std::string> report = ItaxReport(run);
        // Each report is headed by its household's id (one letter in these rows).
        report.insert(report.begin(),
                      "id: " + household.csv.substr(household.csv.find('\n') + 1, 1));
        // Any extra, missing or reordered line fails here, since the whole list of lines is
        // compared at once.
        EXPECT_EQ(Lines(batch.out), report);
    }
}

// One household written out several ways from the same figures: CSV with names, CSV with codes,
// and JSON with names or codes. Wages of 100,000, less 30,000 of state taxes itemized and one
// 2,300 exemption, give the 67,700 taxable.
TEST(Batch, CsvAndJsonCarryTheReportFiguresUnderNamesOrCodes) {
    const std::string csv =
        "id,filing_status,exemptions,age_blind,wages_taxpayer,026,119\n"
        "\"x, the first\",1,1,0,100000,30000,20000\n";
    // Exactly two lines: the header and the one household.
    const std::vector<std::string> rows = Lines(RunCsv(csv, BatchFormat::kCsv).out);
    ASSERT_EQ(rows.size(), 2u);
    // The header lists every output figure in a fixed order: the income lines and total income,
    // the adjustments and AGI, the itemized deductions, exemptions, taxable income, the taxes,
    // credits, payments and net tax due. Other tests count fields by this order.
    EXPECT_EQ(rows[0],
              "id,wages,taxable_interest_income,dividend_income,taxable_state_tax_refunds,"
              "net_capital_gain,net_ordinary_gain,taxable_ira_pension_distributions,"
              "taxable_social_security_benefits,allowed_rental_loss,other_business_income,"
              "other_taxable_income,total_income,reimbursed_employee_expenses,ira_contributions,"
              "allowed_self_employed_health_insurance,keogh_sep_deductions,"
              "early_withdrawal_penalty,alimony_paid,half_self_employment_tax,total_adjustments,"
              "adjusted_gross_income,medical_insurance,other_medical_expenses,"
              "less_self_employed_health_insurance,less_medical_floor,medical_expense_deduction,"
              "state_local_taxes,home_mortgage_interest,allowed_investment_interest,"
              "allowed_charitable_contributions,allowed_casualty_losses,moving_expenses,"
              "unreimbursed_employee_expenses,miscellaneous_investment_expenses,"
              "miscellaneous_other_deductions,less_miscellaneous_floor,"
              "net_miscellaneous_deductions,miscellaneous_deductions_without_floor,"
              "total_itemized_deductions,itemized_deduction_phaseout,net_itemized_deductions,"
              "standard_deduction,personal_exemptions,exemption_phaseout,"
              "net_personal_exemptions,taxable_income,regular_tax,self_employment_tax,"
              "retirement_plan_penalty_tax,tax_credits_recaptured,alternative_minimum_tax,"
              "allowable_credits,net_tax_liability,income_tax_withheld,estimated_tax_payments,"
              "net_tax_due");
    // The id holds a comma, so it is written back in quotes, as it was read.
    EXPECT_EQ(rows[1].substr(0, 22), "\"x, the first\",100000,");
    // Taxable income 67,700, regular tax 16,642, minimum tax 158, liability 16,800,
    // 20,000 withheld: a refund of 3,200.
    EXPECT_TRUE(rows[1].ends_with(",67700,16642,0,0,0,158,0,16800,-20000,0,-3200")) << rows[1];

    // With codes set, only the header changes: each figure is headed by its three-digit item code,
    // and the data row matches the named run byte for byte.
    BatchOptions codes;
    codes.codes = true;
    const std::vector<std::string> coded = Lines(RunWith(csv, codes).out);
    ASSERT_EQ(coded.size(), 2u);
    EXPECT_EQ(coded[0],
              "id,007,008,009,010,096,012,013,014,015,016,017,101,018,019,020,021,022,023,048,"
              "102,103,024,025,118,104,105,026,027,028,030,031,032,033,034,035,106,107,036,108,"
              "100,099,109,110,114,098,111,112,113,037,038,115,116,117,119,120,121");
    // Payments are figures too: the 20,000 withheld shows as -20,000, so net tax due is the
    // liability plus the negative payments, 16,800 - 20,000 = -3,200.
    EXPECT_EQ(coded[1], rows[1]);

    // In JSON each household is one object on one line; the id is a string and the figures are
    // bare numbers.
    const std::string json = RunCsv(csv, BatchFormat::kJson).out;
    EXPECT_EQ(json.substr(0, 64),
              "{\"id\":\"x, the first\",\"wages\":100000,\"taxable_interest_income\":0,");
    // The object closes with net_tax_due and a newline, the same last figure as in the CSV row.
    EXPECT_NE(json.find(",\"net_tax_liability\":16800,\"income_tax_withheld\":-20000,"
                        "\"estimated_tax_payments\":0,\"net_tax_due\":-3200}\n"),
              std::string::npos);
    // codes works in JSON as well: the keys become the code strings, "007" for wages.
    BatchOptions json_codes;
    json_codes.format = BatchFormat::kJson;
    json_codes.codes = true;
    EXPECT_EQ(RunWith(csv, json_codes).out.substr(0, 41),
              "{\"id\":\"x, the first\",\"007\":100000,\"008\":0");
}

TEST(Batch, JsonIdsAreEscapedAndAlwaysUtf8) {
    const std::string csv =
        "id,filing_status,exemptions,age_blind\n"
        "\"say \"\"hi\"\"\\ \tthere\",1,1,0\n"
        "caf\xC3\xA9 \xE2\x82\xAC,1,1,0\n"
        "bad \xFF\xC3 \xED\xA0\x80,1,1,0\n";
    const std::vector<std::string> lines = Lines(RunCsv(csv, BatchFormat::kJson).out);
    ASSERT_EQ(lines.size(), 3u);
    // The id is everything before the first figure, wages; this works as long as no id itself
    // contains `,"wages"`.
    auto id = [](const std::string& line) { return line.substr(0, line.find(",\"wages\"")); };
    EXPECT_EQ(id(lines[0]), "{\"id\":\"say \\\"hi\\\"\\\\ \\tthere\"");
    // Well-formed multibyte UTF-8 passes through unchanged.
    EXPECT_EQ(id(lines[1]), "{\"id\":\"caf\xC3\xA9 \xE2\x82\xAC\"");
    // Each malformed byte is replaced on its own by the same three-byte sequence: the two bytes
    // before the blank give two sequences, the three after it give three, five in all.
    EXPECT_EQ(id(lines[2]),
              "{\"id\":\"bad \xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

// One household as taxplan-calc reads it: a Single return with one
// exemption, no yes answers and wages of 50,000, with `changes` ("name=value"
// pairs, comma-separated) put over it; and the figures of its CSV line by code.
std::map<std::string, std::string> Figures(const std::string& changes) {
    // The base household. Changes overwrite a column by name or add a new one at the end, so the
    // header and the row always keep the same order.
    std::vector<std::pair<std::string, std::string>> columns = {
        {"id", "x"},        {"filing_status", "single"}, {"exemptions", "1"},
        {"age_blind", "0"}, {"wages_taxpayer", "50000"},
    };
    std::istringstream pairs(changes);
    // Pairs are split at commas, so a value cannot itself hold one. A pair without '=' makes both
    // name and value the whole pair: find gives npos, substr(0, npos) is everything, and npos + 1
    // wraps to 0.
    for (std::string pair; std::getline(pairs, pair, ',');) {
        const std::string name = pair.substr(0, pair.find('='));
        const std::string value = pair.substr(pair.find('=') + 1);
        auto at = std::find_if(columns.begin(), columns.end(),
                               [&](const auto& column) { return column.first == name; });
        // Only an exact, case-sensitive match replaces a column: "filing_status=joint" overrides
        // the base's single, while "008=1008" becomes a new column after wages_taxpayer.
        if (at == columns.end()) {
            columns.emplace_back(name, value);
        } else {
            at->second = value;
        }
    }
    std::string header;
    std::string row;
    // Header and row are built side by side, with a comma before each column after the first.
    for (const auto& [name, value] : columns) {
        header += (header.empty() ? "" : ",") + name;
        row += (row.empty() ? "" : ",") + value;
    }
    // Codes keep the map's keys short and match the codes the test below looks up.
    BatchOptions by_code;
    by_code.codes = true;
    const Batch batch = RunWith(header + "\n" + row + "\n", by_code);
    // An error here is reported but does not stop the helper; a refused row leaves fewer than two
    // output lines and so an empty map.
    EXPECT_EQ(batch.errors, "");
    std::map<std::string, std::string> figures;
    const std::vector<std::string> lines = Lines(batch.out);
    // Anything but a header and one row returns an empty map, which the caller reports as a
    // missing figure rather than reading a wrong line.
    if (lines.size() != 2) return figures;
    std::istringstream codes(lines[0]);
    std::istringstream values(lines[1]);
    // Code and value are read in step until either runs out; splitting on commas alone works
    // because the id "x" and every figure are plain.
    for (std::string code, value;
         std::getline(codes, code, ',') && std::getline(values, value, ',');)
        figures[code] = value;
    return figures;
}

// The base case worked through: 50,000 less the 3,600 standard deduction and the 2,300 exemption
// is 44,100 taxable. 15% of 21,450 is 3,217.50, and 28% of the 22,650 above it is 6,342, so
// 9,559.50 and a hair rounds to 9,560. The 1,008 of interest adds 28% of 1,008 to that and gives
// 9,842.
TEST(Batch, EachInputItemReachesItsFigures) {
    // Every input item that enters total income, adjustments, deductions,
    // credits, other taxes or payments, alone with an amount of its own:
    // dropped from its sum, or counted in place of another item, it changes
    // a figure here.
    struct Case {
        // Shown by SCOPED_TRACE, so a failing figure names its case.
        const char* name;
        // Pairs for Figures, put over the base household; empty for the base itself.
        const char* changes;
        // total income, adjustments, AGI, itemized deductions, taxable income,
        // credits, net tax liability, net tax due
        std::array<std::int64_t, 8> figures;
    };
    // Deductions and adjustments show as negative figures. The itemized total shows even when it
    // stays below the 3,600 standard deduction and leaves 44,100 taxable, as 1,026 of state taxes
    // does. Floors are taken first: 5,024 of medical insurance less 7.5% of 50,000 (3,750) is
    // 1,274; 2,033 of employee expenses less 2% (1,000) is 1,033; 6,031 of casualty losses less
    // 10% (5,000) is 1,031.
    const Case cases[] = {
        {"wages of the taxpayer", "", {50000, 0, 50000, 0, 44100, 0, 9560, 9560}},
        {"wages of the spouse",
         "filing_status=joint,exemptions=2,wages_spouse=21007",
         {71007, 0, 71007, 0, 60407, 0, 12260, 12260}},
        {"taxable interest", "008=1008", {51008, 0, 51008, 0, 45108, 0, 9842, 9842}},
        {"dividends", "009=1009", {51009, 0, 51009, 0, 45109, 0, 9842, 9842}},
        {"state tax refunds", "010=1010", {51010, 0, 51010, 0, 45110, 0, 9842, 9842}},
        {"long-term gain", "011=1011", {51011, 0, 51011, 0, 45111, 0, 9843, 9843}},
        {"short-term gain", "095=1095", {51095, 0, 51095, 0, 45195, 0, 9866, 9866}},
        {"ordinary gain", "012=1012", {51012, 0, 51012, 0, 45112, 0, 9843, 9843}},
        {"IRA and pension distributions", "013=1013", {51013, 0, 51013, 0, 45113, 0, 9843, 9843}},
        {"social security benefits", "014=14014", {57007, 0, 57007, 0, 51107, 0, 11521, 11521}},
        {"tax-exempt interest with benefits",
         "wages_taxpayer=20000,014=10000,046=5046",
         {22523, 0, 22523, 0, 16623, 0, 2493, 2493}},
        {"active rental loss", "015=-1015", {48985, 0, 48985, 0, 43085, 0, 9275, 9275}},
        {"other business income", "016=1016", {51016, 0, 51016, 0, 45116, 0, 9844, 9844}},
        {"other taxable income", "017=1017", {51017, 0, 51017, 0, 45117, 0, 9844, 9844}},
        {"reimbursed employee expenses",
         "018=1018",
         {50000, -1018, 48982, 0, 43082, 0, 9274, 9274}},
        {"self-employment income of the taxpayer",
         "self_employment_taxpayer=10006",
         {50000, -475, 49525, 0, 43625, 0, 10377, 10377}},
        {"self-employment income of the spouse",
         "filing_status=joint,exemptions=2,self_employment_spouse=10006",
         {50000, -707, 49293, 0, 38693, 0, 7594, 7594}},
        {"self-employed health insurance",
         "self_employment_taxpayer=10006,024=8024,020=1020",
         {50000, -1495, 48505, -3366, 42605, 0, 10091, 10091}},
        {"IRA of the taxpayer",
         "ira_taxpayer=1919,pension_participant=N",
         {50000, -1919, 48081, 0, 42181, 0, 9022, 9022}},
        // An active participant's IRA deduction is phased out: 1,919 of it
        // is 960 with 5,000 left below the end of the phase-out.
        {"IRA of a pension plan participant",
         "wages_taxpayer=30000,ira_taxpayer=1919,pension_participant=Y",
         {30000, -960, 29040, 0, 23140, 0, 3691, 3691}},
        {"IRA of the spouse",
         "filing_status=joint,exemptions=2,wages_spouse=10000,ira_spouse=1819,pension_participant="
         "N",
         {60000, -1819, 58181, 0, 47581, 0, 8669, 8669}},
        {"Keogh and SEP", "021=1021", {50000, -1021, 48979, 0, 43079, 0, 9274, 9274}},
        {"early withdrawal penalty", "022=1022", {50000, -1022, 48978, 0, 43078, 0, 9273, 9273}},
        {"alimony paid", "023=1023", {50000, -1023, 48977, 0, 43077, 0, 9273, 9273}},
        {"medical insurance", "024=5024", {50000, 0, 50000, -1274, 44100, 0, 9560, 9560}},
        {"other medical expenses", "025=5025", {50000, 0, 50000, -1275, 44100, 0, 9560, 9560}},
        {"state and local taxes", "026=1026", {50000, 0, 50000, -1026, 44100, 0, 9560, 9560}},
        {"home mortgage interest", "027=1027", {50000, 0, 50000, -1027, 44100, 0, 9560, 9560}},
        {"investment interest",
         "028=1028,008=5008",
         {55008, 0, 55008, -1028, 49108, 0, 10962, 10962}},
        {"investment interest against dividends",
         "028=1028,009=5009",
         {55009, 0, 55009, -1028, 49109, 0, 10962, 10962}},
        {"other net investment income",
         "028=9028,045=1045",
         {50000, 0, 50000, -1045, 44100, 0, 9560, 9560}},
        {"charitable contributions", "030=1030", {50000, 0, 50000, -1030, 44100, 0, 9560, 9560}},
        // The items whose report line shows what was allowed of them, each
        // also entered under its own readable name.
        {"social security benefits by name",
         "social_security_benefits=14014",
         {57007, 0, 57007, 0, 51107, 0, 11521, 11521}},
        {"active rental loss by name",
         "rental_loss=-1015",
         {48985, 0, 48985, 0, 43085, 0, 9275, 9275}},
        {"self-employed health insurance by name",
         "self_employment_taxpayer=10006,medical_insurance=8024,self_employed_health_insurance="
         "1020",
         {50000, -1495, 48505, -3366, 42605, 0, 10091, 10091}},
        {"investment interest by name",
         "investment_interest=1028,taxable_interest_income=5008",
         {55008, 0, 55008, -1028, 49108, 0, 10962, 10962}},
        {"charitable contributions by name",
         "charitable_contributions=1030",
         {50000, 0, 50000, -1030, 44100, 0, 9560, 9560}},
        {"casualty losses by name",
         "casualty_losses=6031",
         {50000, 0, 50000, -1031, 44100, 0, 9560, 9560}},
        {"casualty losses", "031=6031", {50000, 0, 50000, -1031, 44100, 0, 9560, 9560}},
        {"moving expenses", "032=1032", {50000, 0, 50000, -1032, 44100, 0, 9560, 9560}},
        {"unreimbursed employee expenses",
         "033=2033",
         {50000, 0, 50000, -1033, 44100, 0, 9560, 9560}},
        {"miscellaneous investment expenses",
         "034=2034",
         {50000, 0, 50000, -1034, 44100, 0, 9560, 9560}},
        {"other miscellaneous deductions",
         "035=2035",
         {50000, 0, 50000, -1035, 44100, 0, 9560, 9560}},
        {"deductions without the 2% floor",
         "036=1036",
         {50000, 0, 50000, -1036, 44100, 0, 9560, 9560}},
        {"exemptions", "exemptions=3", {50000, 0, 50000, 0, 39500, 0, 8272, 8272}},
        // The most yes answers a return may have: 2, and 4 on a joint return.
        {"age and blindness", "age_blind=2", {50000, 0, 50000, 0, 42300, 0, 9056, 9056}},
        {"age and blindness on a joint return",
         "filing_status=joint,exemptions=2,age_blind=4",
         {50000, 0, 50000, 0, 36600, 0, 5594, 5594}},
        {"IRA penalty tax", "037=1037", {50000, 0, 50000, 0, 44100, 0, 10597, 10597}},
        {"tax credits recaptured", "038=1038", {50000, 0, 50000, 0, 44100, 0, 10598, 10598}},
        {"general business credits", "039=1039", {50000, 0, 50000, 0, 44100, -1039, 8521, 8521}},
        {"miscellaneous tax credits", "040=1040", {50000, 0, 50000, 0, 44100, -1040, 8520, 8520}},
        {"credit for prior-year minimum tax",
         "041=1041",
         {50000, 0, 50000, 0, 44100, -1041, 8519, 8519}},
        {"minimum tax adjustments", "042=40042", {50000, 0, 50000, 0, 44100, 0, 14410, 14410}},
        {"private activity bond interest",
         "043=45043,046=45043",
         {50000, 0, 50000, 0, 44100, 0, 15610, 15610}},
        {"income tax withheld", "119=1119", {50000, 0, 50000, 0, 44100, 0, 9560, 8441}},
        {"estimated tax payments", "120=1120", {50000, 0, 50000, 0, 44100, 0, 9560, 8440}},
    };
    // The codes of the eight figures, in the order of Case::figures, as the coded header names
    // them: total income, total adjustments, AGI, total itemized deductions, taxable income,
    // allowable credits, net tax liability and net tax due.
    const char* const codes[] = {"101", "102", "103", "108", "111", "116", "117", "121"};
    // Each case runs a batch of its own. The exemption cases reach taxable income: three
    // exemptions give 50,000 - 3,600 - 6,900 = 39,500. Two yes answers add 900 each to the
    // standard deduction, for 42,300. A joint return's four add 700 each: 50,000 - 6,000 - 2,800 -
    // 4,600 = 36,600.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, std::string> figures = Figures(c.changes);
        for (std::size_t i = 0; i < 8; ++i) {
            const auto at = figures.find(codes[i]);
            // ASSERT_NE stops this case on a missing code, so the comparison never reads through
            // the map's end.
            ASSERT_NE(at, figures.end()) << "no figure " << codes[i];
            // Figures compare as text, so a sign or a digit out of place fails.
            EXPECT_EQ(at->second, std::to_string(c.figures[i])) << "figure " << codes[i];
        }
    }
}

// One file with two bad rows: each is reported with its line and left out, and the rows around
// them are still written. The blank line is neither reported nor counted.
TEST(Batch, ABadRowIsReportedAndLeftOutWhileTheOthersCompute) {
    const Batch batch = RunCsv(
        "id,filing_status,exemptions,age_blind,wages_taxpayer,008\n"
        "good,1,1,0,30000,0\n"
        "wrong sign,1,1,0,-5,0\n"
        "too large,1,1,0,2147483647,1\n"
        "\n"
        "also good,3,2,0,30000,0\n",
        BatchFormat::kCsv);
    // 2147483647 is the largest amount, so the wages alone fit, but 1 of interest on top of them
    // passes it. That row is refused as a whole with no column named, unlike the negative wages,
    // which are refused by their column.
    EXPECT_EQ(batch.refused, 2);
    EXPECT_EQ(batch.errors,
              "taxplan-calc: line 3, column wages_taxpayer: \"-5\": the amount must not be "
              "negative\n"
              "taxplan-calc: line 4: the amounts are too large to compute\n");
    const std::vector<std::string> rows = Lines(batch.out);
    // The header and the two good rows, in input order.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].substr(0, 11), "good,30000,");
    EXPECT_EQ(rows[2].substr(0, 16), "also good,30000,");
}

// The same id written two ways. To a file, the bytes go out as read, control bytes and all, in
// quotes because of the comma. With options.terminal set, each control byte, tab and DEL included,
// is spelled as \x and two hex digits.
TEST(Batch, AnIdIsWrittenExactlyToAFileAndEscapedAtATerminal) {
    const std::string csv =
        "id,filing_status,exemptions,age_blind,wages_taxpayer\n"
        "\"a\x1b[2J\tb\x7f, c\",1,1,0,30000\n";
    struct Case {
        const char* name;
        bool terminal;
        const char* row;  // the start of the household's row
    };
    const Case cases[] = {
        {"a file", false, "\"a\x1b[2J\tb\x7f, c\",30000,"},
        {"a terminal", true, "\"a\\x1b[2J\\x09b\\x7f, c\",30000,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchOptions options;
        options.terminal = c.terminal;
        const Batch batch = RunWith(csv, options);
        EXPECT_EQ(batch.errors, "");
        const std::vector<std::string> rows = Lines(batch.out);
        ASSERT_EQ(rows.size(), 2u);
        // Only the start of the row is compared: the id as written, then the wages of 30,000.
        EXPECT_EQ(rows[1].substr(0, std::string(c.row).size()), c.row);
    }
}

TEST(Batch, IncomeItemsAddUpExactlyWhateverTheirOrder) {
    // Two refunds and distributions of 2,000,000,000 each pass the largest
    // amount before the business loss brings them back: only the total must
    // fit, and one dollar more is too large.
    const Batch batch = RunCsv(
        "id,filing_status,exemptions,age_blind,010,013,016\n"
        "fits,1,1,0,2000000000,2000000000,-1852516353\n"
        "one more,1,1,0,2000000000,2000000000,-1852516352\n",
        BatchFormat::kCsv);
    EXPECT_EQ(batch.refused, 1);
    EXPECT_EQ(batch.errors, "taxplan-calc: line 3: the amounts are too large to compute\n");
    const std::vector<std::string> rows = Lines(batch.out);
    ASSERT_EQ(rows.size(), 2u);
    // The first 93 characters run from the id through the income lines and total income,
    // 2147483647, then the adjustments at 0, to AGI, again 2147483647.
    EXPECT_EQ(rows[1].substr(0, 93),
              "fits,0,0,0,2000000000,0,0,2000000000,0,0,-1852516353,0,2147483647,0,0,0,0,0,0,0,0,"
              "2147483647,");
}

// Files as spreadsheets and people write them: each case a header and one
// row, and what comes out: the total income the row makes, or the messages.
TEST(Batch, HeadersAndCellsAsSpreadsheetsWriteThem) {
    struct Case {
        const char* name;
        std::string csv;
        const char* total_income;  // "" when the run is refused
        std::string errors;
    };
    // Names match without regard to case or the blanks around them, codes with or without leading
    // zeros, and input items also by their output names; semicolons or tabs serve as separators,
    // and a byte order mark and CRs are passed over. A refused value or name is cut to 60
    // characters and "...", counted in characters rather than bytes: the 61-character name with
    // one two-byte character keeps its first 60.
    const Case cases[] = {
        {"names in any case, with blanks around them",
         "ID, Filing_Status ,EXEMPTIONS,Age_Blind,Wages_Taxpayer\na,1,1,0,50000\n", "50000", ""},
        {"codes without their leading zeros",
         "id,filing_status,exemptions,age_blind,8,0009,17\n"
         "a,1,1,0,100,200,400\n",
         "700", ""},
        {"input items by their output names",
         "id,filing_status,exemptions,age_blind,taxable_interest_income,Dividend_Income\n"
         "a,1,1,0,100,200\n",
         "300", ""},
        {"filing status in any case",
         "id,filing_status,exemptions,age_blind,wages_spouse\n"
         "a,JOINT,2,0,1000\n",
         "1000", ""},
        {"filing status by its number",
         "id,filing_status,exemptions,age_blind,008\n"
         "a,2,1,0,5\n",
         "5", ""},
        {"head of household in any case",
         "id,filing_status,exemptions,age_blind,008\n"
         "a,Head_Of_Household,1,0,5\n",
         "5", ""},
        {"empty columns at the end of the header and the rows",
         "id,filing_status,exemptions,age_blind,008,,,\na,Single,1,0,500,,,\n", "500", ""},
        {"empty columns at the end of the header, rows without them",
         "id,filing_status,exemptions,age_blind,008,,\na,Single,1,0,500\n", "500", ""},
        {"semicolons, a byte order mark and CRLF",
         "\xEF\xBB\xBFid;filing_status;exemptions;age_blind;008;009\r\na;single;1;0;40;2\r\n", "42",
         ""},
        {"tabs", "id\tfiling_status\texemptions\tage_blind\t008\na\tsingle\t1\t0\t7\n", "7", ""},
        {"a value under an unnamed column at the end",
         "id,filing_status,exemptions,age_blind,008,,\na,1,1,0,500,,x\n", "",
         "taxplan-calc: line 2: field 7 holds a value under a column the header does not name\n"},
        {"thousands separators",
         "id,filing_status,exemptions,age_blind,008\n"
         "a,1,1,0,\"52,000\"\n",
         "",
         "taxplan-calc: line 2, column 008: \"52,000\" is not a plain number: thousands "
         "separators and decimal commas are not read\n"},
        {"a decimal comma", "id;filing_status;exemptions;age_blind;008\na;1;1;0;12,50\n", "",
         "taxplan-calc: line 2, column 008: \"12,50\" is not a plain number: thousands "
         "separators and decimal commas are not read\n"},
        // A value refused is quoted as the row has it, escaped and cut short.
        {"a value that is not a number",
         "id,filing_status,exemptions,age_blind,wages_spouse\na,joint,2,0,NA1\n", "",
         "taxplan-calc: line 2, column wages_spouse: \"NA1\" is not a number\n"},
        {"a count that is not whole", "id,filing_status,exemptions,age_blind\na,1,1.5,0\n", "",
         "taxplan-calc: line 2, column exemptions: \"1.5\" is not a whole number, 0 or more\n"},
        {"a filing status it does not know",
         "id,filing_status,exemptions,age_blind\na, Married ,1,0\n", "",
         "taxplan-calc: line 2, column filing_status: \"Married\" is not 1 or single, 2 or "
         "head_of_household, 3 or joint\n"},
        {"a pension answer other than Y or N",
         "id,filing_status,exemptions,age_blind,ira_taxpayer,pension_participant\n"
         "a,1,1,0,1000,maybe\n",
         "", "taxplan-calc: line 2, column pension_participant: \"maybe\" is not Y or N\n"},
        {"a number no amount can hold", "id,filing_status,exemptions,age_blind,008\na,1,1,0,3E9\n",
         "", "taxplan-calc: line 2, column 008: \"3E9\": no amount can hold this number\n"},
        {"a value with control bytes",
         "id,filing_status,exemptions,age_blind,008\na,1,1,0,\"5\x1b[2J\"\n", "",
         "taxplan-calc: line 2, column 008: \"5\\x1b[2J\" is not a number\n"},
        {"a value of 61 characters",
         "id,filing_status,exemptions,age_blind,008\na,1,1,0,"
         "XabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghiY\n",
         "",
         "taxplan-calc: line 2, column 008: "
         "\"Xabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghi...\" is not a number\n"},
        {"a value of 60 characters",
         "id,filing_status,exemptions,age_blind,008\na,1,1,0,"
         "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij\n",
         "",
         "taxplan-calc: line 2, column 008: "
         "\"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij\" is not a number\n"},
        {"a column name of 61 characters, one of them two bytes",
         "id,filing_status,exemptions,age_blind,"
         "\xC3\xA9"
         "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij\na,1,1,0,5\n",
         "",
         "taxplan-calc: line 1, column "
         "\xC3\xA9"
         "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghi...: unknown "
         "column\n"},
        {"an output name that is no input item",
         "id,filing_status,exemptions,age_blind,total_income\na,1,1,0,5\n", "",
         "taxplan-calc: line 1, column total_income: unknown column\n"},
        {"an output name that shows something other than the entry",
         "id,filing_status,exemptions,age_blind,allowed_rental_loss\na,1,1,0,-5\n", "",
         "taxplan-calc: line 1, column allowed_rental_loss: unknown column\n"},
        {"every problem of a header at once",
         "id,filing_status,wages,8,008,,Wages_Spouse,WAGES_SPOUSE\na,1,1,1,1,1,1,1\n", "",
         "taxplan-calc: line 1, column wages: unknown column\n"
         "taxplan-calc: line 1, column 008: the column appears twice\n"
         "taxplan-calc: line 1: column 6 of the header has no name\n"
         "taxplan-calc: line 1, column WAGES_SPOUSE: the column appears twice\n"
         "taxplan-calc: line 1, column exemptions: the column is required\n"
         "taxplan-calc: line 1, column age_blind: the column is required\n"},
    };
    // Every case runs as CSV under 1992. A header with several faults lists all of them in the
    // order they occur, then each required column that is missing: "8" and "008" are one column,
    // as are Wages_Spouse and WAGES_SPOUSE, so the second of each appears twice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Batch batch = RunCsv(c.csv, BatchFormat::kCsv);
        EXPECT_EQ(batch.errors, c.errors);
        const std::vector<std::string> rows = Lines(batch.out);
        // A refused case is checked only for a nonzero count and at most a header line; its
        // messages were compared just above.
        if (*c.total_income == '\0') {
            EXPECT_NE(batch.refused, 0);
            EXPECT_LE(rows.size(), 1u);
            continue;
        }
        EXPECT_EQ(batch.refused, 0);
        ASSERT_EQ(rows.size(), 2u);
        // id, then 11 income lines before the total.
        std::istringstream fields(rows[1]);
        std::string field;
        // Thirteen reads leave the thirteenth field, total income: the id, then the eleven income
        // items before it.
        for (int i = 0; i <= 12; ++i) std::getline(fields, field, ',');
        EXPECT_EQ(field, c.total_income);
    }
}

// Files as R's write.csv, pandas' to_csv, Stata's export delimited and
// Excel save them: each row's id and total income, and the rows refused.
TEST(Batch, FilesAsStatisticsProgramsAndSpreadsheetsSaveThem) {
    // Each file sits under TAXPLAN_TEST_FILES. The id and total income of each written row are
    // gathered, and the messages account for the rows left out.
    struct Case {
        const char* file;
        std::vector<std::string> ids_and_total_incomes;
        int refused;
        std::string errors;
    };
    const Case cases[] = {
        {"r_write_csv.csv",  // row names as ids, NA, TRUE and FALSE
         {"1,50000", "2,60126"},
         1,
         "taxplan-calc: line 4, column exemptions: has no value\n"},
        {"pandas_to_csv.csv",  // an index beside the ids, counts as decimals, NaN
         {"p1,65000", "p2,30000"},
         1,
         "taxplan-calc: line 4, column exemptions: \"1.5\" is not a whole number, 0 or more\n"},
        {"stata_export.csv",
         {"h1,52000"},
         1,
         "taxplan-calc: line 3, column filing_status: has no value\n"},
        {"excel_macintosh.csv", {"m1,41000", "m2,62000"}, 0, ""},
        {"excel_unicode_text.txt", {"Zo\xC3\xAB,33000", "u2,44000"}, 0, ""},
        {"german_semicolon.csv",
         {"g2,48012"},
         3,
         "taxplan-calc: line 2, column wages_taxpayer: \"48.000\" is not a plain number: "
         "thousands separators and decimal commas are not read\n"
         "taxplan-calc: line 4, column wages_taxpayer: \"1.234.567\" is not a plain number: "
         "thousands separators and decimal commas are not read\n"
         "taxplan-calc: line 5, column wages_taxpayer: \"$52000\" is not a plain number: a "
         "currency sign is not read\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Opened in binary, so CR bytes, a byte order mark and the file's own encoding reach
        // RunBatch as the file has them.
        std::ifstream in(std::string(TAXPLAN_TEST_FILES) + "/" + c.file, std::ios::binary);
        ASSERT_TRUE(in.is_open());
        std::ostringstream out;
        std::ostringstream errors;
        // One edition, passed as a pointer and a count, and default options, which write CSV with
        // names.
        const int refused = RunBatch(in, out, errors, {&Edition1992(), 1}, BatchOptions{});
        EXPECT_EQ(errors.str(), c.errors);
        EXPECT_EQ(refused, c.refused);
        std::vector<std::string> ids_and_totals;
        const std::vector<std::string> rows = Lines(out.str());
        // Row 0 is the header; each later row is one household written.
        for (std::size_t i = 1; i < rows.size(); ++i) {
            std::istringstream fields(rows[i]);
            std::string id;
            std::string total;
            std::getline(fields, id, ',');
            // Twelve reads after the id land on total income.
            for (int k = 1; k <= 12; ++k) std::getline(fields, total, ',');
            ids_and_totals.push_back(id + "," + total);
        }
        EXPECT_EQ(ids_and_totals, c.ids_and_total_incomes);
    }
}

// The last field of each output row after the header.
std::vector<std::string> LastFields(const std::string& out) {
    // A row with no comma gives npos from rfind, and npos + 1 wraps to 0, so the whole row is
    // taken.
    std::vector<std::string> fields;
    const std::vector<std::string> rows = Lines(out);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        fields.push_back(rows[i].substr(rows[i].rfind(',') + 1));
    }
    return fields;
}

// Marginal rates worked by hand at the edges of the brackets. A single
// taxpayer of 1992 has 3,600 of standard deduction and 2,300 of exemption,
// so the taxable income is the wages less 5,900; a joint return of 1991 has
// 5,700 and 2 x 2,150, the wages less 10,000. The tax is rounded to the
// dollar, ties to even, and the rates are single-precision constants a hair
// above their decimal value (0.15 is 0.150000006, 0.28 is 0.280000001,
// 0.31 is 0.310000002), which settles the half dollars.
TEST(Batch, MarginalRatesAtTheEdgesOfTheBrackets) {
    // Each case raises one column by `step` and reads the rate in the last column: the change in
    // net tax liability over the step, as a percent with two decimals. 3,232 - 3,210 = 22 over 100
    // gives 22.00.
    struct Case {
        const char* name;
        const Edition& edition;
        const char* row;
        const char* column;
        Amount step;
        const char* rate;
    };
    const Case cases[] = {
        // 14,100 taxable: 2,115, and 2,130 on 14,200.
        {"inside the 15% bracket", Edition1992(), "single,1,0,20000", "wages_taxpayer", 100,
         "15.00"},
        // 21,400: 3,210; 21,500: 3,217.50 + 0.28 x 50 = 3,231.50 and a hair, to 3,232.
        {"across the top of 15%", Edition1992(), "single,1,0,27300", "wages_taxpayer", 100,
         "22.00"},
        // 21,450: 3,217.50 and a hair, to 3,218; 21,550: 3,245.50 and a hair, to 3,246.
        {"from the top of 15%", Edition1992(), "single,1,0,27350", "wages_taxpayer", 100, "28.00"},
        // 51,900: 11,743.50 to 11,744 (even); 52,000: 11,743.50 + 31 and a hair, to 11,775.
        {"from the top of 28%", Edition1992(), "single,1,0,57800", "wages_taxpayer", 100, "31.00"},
        // 21,100: 3,165; 22,100: 3,217.50 + 0.28 x 650 = 3,399.50 and a hair, to 3,400.
        {"a step of 1,000 across the edge", Edition1992(), "single,1,0,27000", "wages_taxpayer",
         1000, "23.50"},
        // The same through the interest, named by its code without zeros.
        {"another column", Edition1992(), "single,1,0,27000", "8", 1000, "23.50"},
        // 21,500 down to 21,400: 3,232 to 3,210.
        {"a step down", Edition1992(), "single,1,0,27400", "wages_taxpayer", -100, "22.00"},
        // 33,950: 5,092.50 and a hair, to 5,093; 34,050: 5,100 + 14 and a hair, to 5,114.
        {"joint, 1991, across the top of 15%", Edition1991(), "joint,2,0,43950", "wages_taxpayer",
         100, "21.00"},
        // 34,000: 5,100; 34,100: 5,128.
        {"joint, 1991, from the top of 15%", Edition1991(), "joint,2,0,44000", "wages_taxpayer",
         100, "28.00"},
        // The spouse's wages count as the taxpayer's do.
        {"joint, 1991, the spouse's wages", Edition1991(), "joint,2,0,44000", "wages_spouse", 100,
         "28.00"},
        // Payments change what is due, not the liability.
        {"estimated tax payments", Edition1992(), "single,1,0,27000", "120", 100, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchOptions options;
        // The column is named as the header would name it, by name or by code; "8" raises the
        // interest even though the row has no interest column, starting from 0.
        options.marginal = c.column;
        options.step = c.step;
        // The header is the same in every case; only the row and the edition change.
        const Batch batch = RunWith(
            std::string("id,filing_status,exemptions,age_blind,wages_taxpayer\na,") + c.row + "\n",
            options, {c.edition});
        EXPECT_EQ(batch.errors, "");
        // One household, so one rate; an output with no data row would give an empty list and fail
        // here.
        EXPECT_EQ(LastFields(batch.out), std::vector<std::string>{c.rate});
    }
}

// A rate is the change in the liability over the step, in hundredths of a
// percent rounded to nearest, ties to even: a step that does not divide
// 10,000 leaves a remainder on most quotients, and a deduction gives a
// negative rate whose digits must be those of the positive one.
TEST(Batch, MarginalRatesOfUnevenStepsAndOfDeductions) {
    struct Case {
        const char* name;
        const char* row;
        const char* column;
        Amount step;
        const char* rate;
    };
    // Worked through for the rounding: 6 dollars over 37 is 16.2162..., to 16.22; 5 over 37 is
    // 13.5135..., to 13.51. A step of -37 from 20,010 gives the same 16.22 as a step of +37 from
    // 20,000, so the sign of the step cancels in the quotient.
    const Case cases[] = {
        // 24,100 taxable: 3,960; 24,000: 3,932.
        {"a deduction in the 28% bracket", "single,1,0,30000,N", "ira_taxpayer", 100, "-28.00"},
        {"a deduction in the 15% bracket", "single,1,0,20000,N", "ira_taxpayer", 100, "-15.00"},
        // 0.15 x 37 is 5.55: the tax goes up by 6 dollars (16.216...%) or
        // by 5 (13.513...%: an odd last digit and less than half, no tie);
        // 10 dollars is 27.027...%, 11 dollars 29.729...%.
        {"a step of 37 in the 15% bracket, 6 dollars", "single,1,0,20000,N", "wages_taxpayer", 37,
         "16.22"},
        {"a step of 37 in the 15% bracket, 5 dollars", "single,1,0,20010,N", "wages_taxpayer", 37,
         "13.51"},
        {"a step of 37 in the 28% bracket", "single,1,0,30000,N", "wages_taxpayer", 37, "27.03"},
        {"a step of 37 in the 31% bracket", "single,1,0,70000,N", "wages_taxpayer", 37, "29.73"},
        {"a step of 37 down", "single,1,0,20010,N", "wages_taxpayer", -37, "16.22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchOptions options;
        options.marginal = c.column;
        options.step = c.step;
        // pension_participant is N in every row, so the IRA deduction is not phased out and 100
        // more of it is a full 100 off taxable income: -28.00 in the 28% bracket.
        const Batch batch = RunWith(
            std::string(
                "id,filing_status,exemptions,age_blind,wages_taxpayer,pension_participant\na,") +
                c.row + "\n",
            options);
        EXPECT_EQ(batch.errors, "");
        EXPECT_EQ(LastFields(batch.out), std::vector<std::string>{c.rate});
    }
}

// 2,147,483,547 + 100 is exactly the largest amount, 2,147,483,647; one more and the raised amount
// cannot be held, and only that row is refused. Payments move net tax due but not the liability,
// so both rates written are 0.00.
TEST(Batch, AMarginalRateThatCannotBeComputedRefusesThatRowAlone) {
    BatchOptions options;
    options.marginal = "120";
    const Batch batch = RunWith(
        "id,filing_status,exemptions,age_blind,120\n"
        "fits,1,1,0,2147483547\n"
        "no longer fits,1,1,0,2147483548\n"
        "fits too,1,1,0,5\n",
        options);
    EXPECT_EQ(batch.refused, 1);
    EXPECT_EQ(batch.errors,
              "taxplan-calc: line 3, column 120: raised by 100 for the marginal rate: no amount "
              "can hold this number\n");
    // With one marginal column, the header's last column is plain marginal_rate.
    EXPECT_TRUE(Lines(batch.out)[0].ends_with(",net_tax_due,marginal_rate"));
    EXPECT_EQ(LastFields(batch.out), (std::vector<std::string>{"0.00", "0.00"}));

    // A loss column raised above 0 breaks its sign rule.
    options.marginal = "015";
    // 015 is the rental loss, which must not be positive, so raising it from 0 by 100 breaks its
    // sign rule, and the row is refused with that rule's message.
    EXPECT_EQ(RunWith("id,filing_status,exemptions,age_blind\na,1,1,0\n", options).errors,
              "taxplan-calc: line 2, column 015: raised by 100 for the marginal rate: the amount "
              "must not be positive\n");
    // A count column is no amount column: the option itself is refused, and the message has no
    // line.
    options.marginal = "exemptions";
    EXPECT_EQ(RunWith("id,filing_status,exemptions,age_blind\na,1,1,0\n", options).errors,
              "taxplan-calc: --marginal: exemptions is not an amount column\n");
}

// With several marginal columns each rate gets its own column, marginal_rate_ followed by the name
// as given in options.marginal. --columns chooses which figures appear but not their order: the
// rates come after the other figures whatever order the list gives.
TEST(Batch, SeveralMarginalRatesEachInItsOwnColumn) {
    struct Case {
        const char* name;
        BatchFormat format;
        std::vector<std::string> columns;  // --columns; empty for all
        std::string out;
    };
    // 1992, joint: 50,000 + 1,000 - 6,000 - 4,600 = 40,400 taxable, in the
    // 28% bracket whoever earns the next 100 dollars; the interest, raised by
    // 100 from nothing, too.
    const Case cases[] = {
        {"CSV",
         BatchFormat::kCsv,
         {"taxable_income", "marginal_rate_wages_taxpayer", "marginal_rate_wages_spouse",
          "marginal_rate_008"},
         "id,taxable_income,marginal_rate_wages_taxpayer,marginal_rate_wages_spouse,"
         "marginal_rate_008\nj,40400,28.00,28.00,28.00\n"},
        {"CSV, one of the rates left out",
         BatchFormat::kCsv,
         {"marginal_rate_008", "net_tax_liability"},
         "id,net_tax_liability,marginal_rate_008\nj,6658,28.00\n"},
        {"JSON",
         BatchFormat::kJson,
         {"net_tax_liability", "marginal_rate_wages_spouse"},
         "{\"id\":\"j\",\"net_tax_liability\":6658,\"marginal_rate_wages_spouse\":28.00}\n"},
    };
    // The same joint household each time, wages of 30,000 and 21,000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchOptions options;
        options.format = c.format;
        // The three column names go in one comma-separated string.
        options.marginal = "wages_taxpayer,wages_spouse,008";
        options.columns = c.columns;
        const Batch batch = RunWith(
            "id,filing_status,exemptions,age_blind,wages_taxpayer,wages_spouse\n"
            "j,joint,2,0,30000,21000\n",
            options);
        EXPECT_EQ(batch.errors, "");
        EXPECT_EQ(batch.out, c.out);
    }
    // In the report each rate is a line of its own after the id, with the step in brackets and a
    // percent sign.
    BatchOptions report;
    report.format = BatchFormat::kReport;
    report.marginal = "wages_taxpayer,008";
    report.step = 1000;
    const std::vector<std::string> lines =
        Lines(RunWith("id,filing_status,exemptions,age_blind,wages_taxpayer\na,single,1,0,20000\n",
                      report)
                  .out);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[1], "marginal rate of wages_taxpayer (+1000): 15.00%");
    EXPECT_EQ(lines[2], "marginal rate of 008 (+1000): 15.00%");
}

// A study's file as Stata's "export delimited" writes it: CRLF line ends,
// decimals without their leading zero, a text with a comma quoted, and
// columns of the study's own beside the household's.
std::string StataStudy() {
    // Read whole in binary, so the CRs are kept; a file that does not open gives an empty string.
    std::ifstream in(TAXPLAN_TEST_FILES "/stata_study.csv", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Three study columns, stratum, county and weight, sit beside the household's. --keep copies the
// named ones after the id as written; the rest are refused unless ignore_unknown passes over them
// with one message. With editions set, the kept columns come before the edition, and each
// household gets one row per edition, in the order the editions are given.
TEST(Batch, KeptColumnsFollowTheIdAsWrittenAndOthersAreRefusedOrPassedOver) {
    struct Case {
        const char* name;
        BatchFormat format;
        std::vector<std::string> keep;
        bool ignore_unknown;
        bool editions;
        std::string out;
        std::string errors;
        int refused;
    };
    // 1992: single 30,000: 24,100 taxable, 3,960 tax; joint 50,000: 39,400
    // and 6,378. 1991: 24,450 and 40,000.
    const Case cases[] = {
        {"kept, the rest passed over",
         BatchFormat::kCsv,
         {"county", "weight"},
         true,
         false,
         "id,county,weight,taxable_income,net_tax_liability\n"
         "1,Cook,1.25,24100,3960\n"
         "2,\"Lake, IL\",.75,39400,6378\n",
         "taxplan-calc: unknown columns passed over: stratum\n",
         0},
        {"all kept, before the edition",
         BatchFormat::kCsv,
         {"stratum", "county", "weight"},
         false,
         true,
         "id,stratum,county,weight,edition,taxable_income,net_tax_liability\n"
         "1,3,Cook,1.25,1991,24450,4201\n"
         "1,3,Cook,1.25,1992,24100,3960\n"
         "2,1,\"Lake, IL\",.75,1991,40000,6780\n"
         "2,1,\"Lake, IL\",.75,1992,39400,6378\n",
         "",
         0},
        {"every one passed over",
         BatchFormat::kCsv,
         {},
         true,
         false,
         "id,taxable_income,net_tax_liability\n1,24100,3960\n2,39400,6378\n",
         "taxplan-calc: unknown columns passed over: county, weight, stratum\n",
         0},
        {"kept in JSON, as text",
         BatchFormat::kJson,
         {"weight"},
         true,
         false,
         "{\"id\":\"1\",\"weight\":\"1.25\",\"taxable_income\":24100,\"net_tax_liability\":3960}\n"
         "{\"id\":\"2\",\"weight\":\".75\",\"taxable_income\":39400,\"net_tax_liability\":6378}"
         "\n",
         "taxplan-calc: unknown columns passed over: county, stratum\n",
         0},
        {"refused by default",
         BatchFormat::kCsv,
         {},
         false,
         false,
         "",
         "taxplan-calc: line 1, column county: unknown column\n"
         "taxplan-calc: line 1, column weight: unknown column\n"
         "taxplan-calc: line 1, column stratum: unknown column\n",
         1},
        {"one kept, the others still refused",
         BatchFormat::kCsv,
         {"weight"},
         false,
         false,
         "",
         "taxplan-calc: line 1, column county: unknown column\n"
         "taxplan-calc: line 1, column stratum: unknown column\n",
         1},
        {"kept but not in the file",
         BatchFormat::kCsv,
         {"region"},
         true,
         false,
         "",
         "taxplan-calc: line 1, column region: --keep names a column the header does not have\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchOptions options;
        options.format = c.format;
        options.keep = c.keep;
        options.ignore_unknown = c.ignore_unknown;
        options.editions = c.editions;
        // Only two figures are asked for, so the rows are short enough to compare whole.
        options.columns = {"taxable_income", "net_tax_liability"};
        // Two editions are passed only when editions is set; otherwise 1992 alone.
        const Batch batch = RunWith(StataStudy(), options,
                                    c.editions ? std::vector<Edition>{Edition1991(), Edition1992()}
                                               : std::vector<Edition>{Edition1992()});
        EXPECT_EQ(batch.out, c.out);
        EXPECT_EQ(batch.errors, c.errors);
        EXPECT_EQ(batch.refused, c.refused);
    }
}

// In the report each kept column gets a line "name: value" after the id, with the value as
// written: "Lake, IL" without its quotes, ".75" without a leading zero.
TEST(Batch, KeptColumnsHeadEachReportAfterTheId) {
    BatchOptions options;
    options.format = BatchFormat::kReport;
    options.keep = {"county", "weight"};
    options.ignore_unknown = true;
    const std::vector<std::string> lines = Lines(RunWith(StataStudy(), options).out);
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[0], "id: 1");
    EXPECT_EQ(lines[1], "county: Cook");
    EXPECT_EQ(lines[2], "weight: 1.25");
    // Each report after the first starts with a form feed, so the second household is found by
    // "\fid: 2".
    const auto next = std::find(lines.begin(), lines.end(), "\fid: 2");
    ASSERT_NE(next, lines.end());
    EXPECT_EQ(*(next + 1), "county: Lake, IL");
    EXPECT_EQ(*(next + 2), "weight: .75");
}

// The households come out in input order, each edition's row next to the other's.
TEST(Batch, BothEditionsSideBySideInInputOrder) {
    BatchOptions options;
    options.editions = true;
    const Batch batch = RunWith(
        "id,filing_status,exemptions,age_blind,wages_taxpayer\n"
        "a,single,1,0,30000\n"
        "too many,single,1,3,30000\n"
        "b,joint,2,0,50000\n",
        options, {Edition1991(), Edition1992()});
    // Three yes answers on a single return pass the two allowed; both editions refuse the row, and
    // it still counts as one.
    EXPECT_EQ(batch.refused, 1);
    // The same refusal under both editions is told once.
    EXPECT_EQ(batch.errors,
              "taxplan-calc: line 3, column age_blind: at most 2 questions outside a joint "
              "return\n");
    const std::vector<std::string> rows = Lines(batch.out);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].substr(0, 19), "id,edition,wages,ta");
    // The id, the edition, the taxable income and the regular tax.
    auto figures = [](const std::string& row) {
        std::vector<std::string> fields;
        std::istringstream in(row);
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        // Fields 47 and 48 are taxable income and regular tax: the edition column after the id
        // moves each figure one place to the right of where it stands without editions.
        return fields[0] + " " + fields[1] + " " + fields[47] + " " + fields[48];
    };
    // 1991: 30,000 - 5,550 = 24,450: 3,052.50 + 0.28 x 4,100 = 4,200.50 and a hair.
    EXPECT_EQ(figures(rows[1]), "a 1991 24450 4201");
    // 1992: 30,000 - 5,900 = 24,100: 3,217.50 + 0.28 x 2,650 = 3,959.50 and a hair.
    EXPECT_EQ(figures(rows[2]), "a 1992 24100 3960");
    // 1991 joint: 50,000 - 10,000 = 40,000: 5,100 + 0.28 x 6,000 = 6,780.
    EXPECT_EQ(figures(rows[3]), "b 1991 40000 6780");
    // 1992 joint: 50,000 - 6,000 - 4,600 = 39,400: 5,370 + 0.28 x 3,600 = 6,378.
    EXPECT_EQ(figures(rows[4]), "b 1992 39400 6378");

    // 950,000 exemptions are 2,042,500,000 dollars in 1991, more than an
    // amount holds at 1992's 2,300: the row is refused under 1992 alone.
    const Batch one = RunWith("id,filing_status,exemptions,age_blind\nbig,1,950000,0\n", options,
                              {Edition1991(), Edition1992()});
    // Refused under 1992 alone: the 1991 row is written, the count is 1, and the message names the
    // edition.
    EXPECT_EQ(one.refused, 1);
    EXPECT_EQ(one.errors,
              "taxplan-calc: line 2, column exemptions: no amount can hold the exemptions in "
              "dollars (edition 1992)\n");
    ASSERT_EQ(Lines(one.out).size(), 2u);
    EXPECT_EQ(Lines(one.out)[1].substr(0, 9), "big,1991,");
}

// Each report starts with the id and any marginal rates, and its fourth line is the 1992 title. A
// refused row writes no report, so after "first" the next report begins "\fid: third".
TEST(Batch, EachReportIsHeadedByItsHouseholdWithoutTrailingBlanks) {
    BatchOptions options;
    options.format = BatchFormat::kReport;
    options.marginal = "wages_taxpayer";
    const Batch batch = RunWith(
        "id,filing_status,exemptions,age_blind,wages_taxpayer\n"
        "first,single,1,0,20000\n"
        "refused,single,0,0,1\n"
        "third,single,1,0,27350\n",
        options);
    EXPECT_EQ(batch.refused, 1);
    const std::vector<std::string> lines = Lines(batch.out);
    ASSERT_GT(lines.size(), 100u);
    EXPECT_EQ(lines[0], "id: first");
    EXPECT_EQ(lines[1], "marginal rate of wages_taxpayer (+100): 15.00%");
    EXPECT_EQ(lines[3], "                 1992 PERSONAL INCOME TAX CALCULATION");
    const auto next = std::find(lines.begin(), lines.end(), "\fid: third");
    ASSERT_NE(next, lines.end());
    EXPECT_EQ(*(next + 1), "marginal rate of wages_taxpayer (+100): 28.00%");
    // No output line ends in a blank, id lines and report lines alike.
    for (const std::string& line : lines) EXPECT_FALSE(line.ends_with(" ")) << line;
}

// A column name is quoted in a message with both its control bytes spelled out as \x and two hex
// digits.
TEST(Batch, AColumnNameIsReportedWithoutItsControlBytes) {
    const Batch batch = RunCsv("id,filing_status,exemptions,age_blind,\x1b[2J\x07x\n1,1,1,0,5\n",
                               BatchFormat::kCsv);
    EXPECT_EQ(batch.refused, 1);
    EXPECT_EQ(batch.errors, "taxplan-calc: line 1, column \\x1b[2J\\x07x: unknown column\n");
}

// A stream whose reads fail, as a file that is a folder does.
class FailingBuffer : public std::streambuf {
protected:
    // Every attempt to fill the buffer throws, so the first read fails before any byte arrives.
    int_type underflow() override { throw std::ios_base::failure("read failed"); }
};

TEST(Batch, AnInputThatCannotBeReadIsReportedNotThrown) {
    FailingBuffer buffer;
    std::istream in(&buffer);
    std::ostringstream out;
    std::ostringstream errors;
    const int refused = RunBatch(in, out, errors, {&Edition1992(), 1}, BatchOptions{});
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(errors.str(), "taxplan-calc: line 1: the input cannot be read\n");
    EXPECT_EQ(out.str(), "");
}

// The tax paid in counts against the liability from its first dollar.
TEST(Batch, TaxPaidInLowersTheNetTaxDueDollarForDollar) {
    struct Case {
        const char* column;
        const char* paid;
        const char* net_tax_due;
    };
    // 1992, single: 30,000 - 3,600 - 2,300 = 24,100 taxable: 3,960 of tax.
    const Case cases[] = {
        {"estimated_tax_payments", "0", "3960"}, {"estimated_tax_payments", "1", "3959"},
        {"estimated_tax_payments", "2", "3958"}, {"income_tax_withheld", "1", "3959"},
        {"income_tax_withheld", "2", "3958"},
    };
    // One dollar paid takes one dollar off net tax due, from the first dollar on: 3,960 less what
    // is paid, whether withheld or estimated.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.paid);
        const Batch batch =
            RunCsv(std::string("id,filing_status,exemptions,age_blind,wages_taxpayer,") + c.column +
                       "\na,single,1,0,30000," + c.paid + "\n",
                   BatchFormat::kCsv);
        EXPECT_EQ(batch.errors, "");
        EXPECT_EQ(LastFields(batch.out), std::vector<std::string>{c.net_tax_due});
    }
}

// The report heads each household with its id as written: blanks and
// punctuation as they are, only control bytes spelled out.
TEST(Batch, AReportShowsTheIdAsWrittenSaveItsControlBytes) {
    struct Case {
        const char* id;
        const char* heading;
    };
    // Quotes around an id are taken as CSV quotes and dropped, while the blanks inside stay: "
    // spaced " heads its report with two blanks after the colon.
    const Case cases[] = {
        {"two words", "id: two words"},
        {"\" spaced \"", "id:  spaced "},
        {"~!tab\there", "id: ~!tab\\x09here"},
        {"del\x7f", "id: del\\x7f"},
    };
    // A tab and DEL are spelled \x09 and \x7f; ~ and ! are written as they are.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const Batch batch =
            RunCsv(std::string("id,filing_status,exemptions,age_blind\n") + c.id + ",single,1,0\n",
                   BatchFormat::kReport);
        EXPECT_EQ(batch.errors, "");
        EXPECT_EQ(Lines(batch.out).at(0), c.heading);
    }
}

// A header that names no column at all, as a spreadsheet saves an empty
// first row, is one refusal naming what is missing; it counts as one.
TEST(Batch, AHeaderOfEmptyColumnsIsRefusedForWhatItLacks) {
    struct Case {
        const char* name;
        const char* csv;
        std::string errors;
    };
    // A header that names nothing gives exactly these three messages; id is not among them.
    const std::string missing =
        "taxplan-calc: line 1, column filing_status: the column is required\n"
        "taxplan-calc: line 1, column exemptions: the column is required\n"
        "taxplan-calc: line 1, column age_blind: the column is required\n";
    // Commas alone, blanks between commas, and one empty quoted field all count as a header of
    // empty columns.
    const Case cases[] = {
        {"commas only", ",,,\na,1,1,0\n", missing},
        {"blanks between the commas", " , , \na,1,1,0\n", missing},
        {"one empty column", "\"\"\na,1,1,0\n", missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Batch batch = RunCsv(c.csv, BatchFormat::kCsv);
        EXPECT_EQ(batch.errors, c.errors);
        // One refusal in all, and no output, not even a header line.
        EXPECT_EQ(batch.refused, 1);
        EXPECT_EQ(batch.out, "");
    }
}

// The figure under the output column `name` in the first row of a CSV run.
std::string FigureUnder(const std::string& out, const std::string& name) {
    const std::vector<std::string> rows = Lines(out);
    // A message string in place of a figure when the row or the column is missing, so a failing
    // comparison prints what was missing rather than stopping.
    if (rows.size() < 2) return "no row";
    auto fields = [](const std::string& row) {
        std::vector<std::string> split;
        std::istringstream in(row);
        for (std::string field; std::getline(in, field, ',');) split.push_back(field);
        return split;
    };
    const std::vector<std::string> names = fields(rows[0]);
    const std::vector<std::string> values = fields(rows[1]);
    const auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) return "no column " + name;
    // The name's place in the header picks the value; at() throws if the row has fewer fields than
    // the header.
    return values.at(static_cast<std::size_t>(at - names.begin()));
}

// The households the manual pages and the README give where the module's
// figures differ from the law as enacted: each figure is the module's, as the
// list states it, so that the list cannot drift from the computation.
TEST(Batch, WhereTheFiguresDifferFromTheLaw) {
    struct Case {
        const char* name;
        const Edition& edition;
        const char* csv;
        const char* column;
        const char* figure;
    };
    // The figures are the module's, worked out by hand. 1,000 of wages less 3,600 and 2,300 is
    // -4,900, which is written below zero, while the regular tax on it is 0. A pension of 29,000
    // beside 30,000 of benefits leaves none of the benefits taxable.
    const Case cases[] = {
        // The law counts the pension: (29,000 + 15,000 - 25,000) / 2 = 9,500.
        {"pensions left out of the income that taxes the benefits", Edition1992(),
         "id,filing_status,exemptions,age_blind,taxable_ira_pension_distributions,14\n"
         "a,single,1,0,29000,30000\n",
         "taxable_social_security_benefits", "0"},
        {"the same in 1991", Edition1991(),
         "id,filing_status,exemptions,age_blind,taxable_ira_pension_distributions,14\n"
         "a,single,1,0,29000,30000\n",
         "taxable_social_security_benefits", "0"},
        // 1,000 - 3,600 - 2,300; a return shows 0.
        {"taxable income below zero", Edition1992(),
         "id,filing_status,exemptions,age_blind,wages_taxpayer\na,single,1,0,1000\n",
         "taxable_income", "-4900"},
        {"taxable income below zero, its tax", Edition1992(),
         "id,filing_status,exemptions,age_blind,wages_taxpayer\na,single,1,0,1000\n", "regular_tax",
         "0"},
        // Half the contribution; the law's limit is half of 2,000, all of it.
        {"an IRA limit phased out as a share of the contribution", Edition1992(),
         "id,filing_status,exemptions,age_blind,wages_taxpayer,ira_taxpayer,pension_participant\n"
         "a,single,1,0,30000,1000,Y\n",
         "ira_contributions", "500"},
        // 40,582 of regular tax, 2,400 of tentative minimum tax: the module
        // keeps a quarter of 40,582 - 2,400 - 25,000, the law a quarter of
        // 40,582 - 25,000 and allows 36,686.50.
        {"the business credit limit on the tax above the tentative minimum tax", Edition1992(),
         "id,filing_status,exemptions,age_blind,wages_taxpayer,minimum_tax_adjustments,"
         "general_business_credits\n"
         "a,single,1,0,150000,-110000,100000\n",
         "allowable_credits", "-37286"},
        // 24,100 taxable by the rate schedule; the Tax Table's line for
        // 24,100 to 24,150 is figured at 24,125: 3,966.50.
        {"the rate schedule in place of the Tax Table", Edition1992(),
         "id,filing_status,exemptions,age_blind,wages_taxpayer\na,single,1,0,30000\n",
         "regular_tax", "3960"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case brings its own edition, the 1991 benefits case included.
        const Batch batch = RunCsv(c.csv, BatchFormat::kCsv, c.edition);
        EXPECT_EQ(batch.errors, "");
        // FigureUnder reads the named column of the first row, so a missing column fails with its
        // name.
        EXPECT_EQ(FigureUnder(batch.out, c.column), c.figure);
    }
}

}  // namespace
}  // namespace taxplan
