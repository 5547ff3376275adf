// taxplan-calc and the ITAX command give the same figures for the same
// households: one engine, no second copy of any rule.
#include "calc/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "entry/entry_list.h"
#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::DirectModule;
using testing::ListKeysTo;
using testing::ModuleRun;

// The ENTR keys that pick the item `code`.
std::string Pick(ItemCode code) {
    DirectModule list;
    return ListKeysTo(FindLineByCode(list.module(), code)) + "<Enter>";
}

struct Batch {
    std::string out;
    std::string errors;
    int refused;
};

Batch RunCsv(const std::string& csv, BatchFormat format, const Edition& edition = Edition1992()) {
    std::istringstream in(csv);
    std::ostringstream out;
    std::ostringstream errors;
    const int refused = RunBatch(in, out, errors, edition.parameters,
                                 {edition.texts.report_title, edition.texts.report_basis}, format);
    return {out.str(), errors.str(), refused};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The report lines 1-90 that ITAX leaves in the list buffer, as UTF-8.
std::vector<std::string> ItaxReport(ModuleRun& run) {
    std::vector<std::string> lines;
    for (int n = 1; n <= 90; ++n) lines.push_back(Cp437ToUtf8(run.module().list.Line(n)));
    return lines;
}

struct Household {
    const char* name;
    const Edition& edition;
    std::string csv;   // header and one row
    std::string keys;  // the same entries typed into ENTR, then ITAX with its questions
};

TEST(Batch, ReportFormMatchesTheItaxReportLineForLine) {
    const std::string open = "<Enter>";
    const std::string itax = "<Esc>I<Enter>";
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
    for (const Household& household : households) {
        SCOPED_TRACE(household.name);
        ModuleRun run(household.edition);
        run.Run(household.keys);
        ASSERT_EQ(run.module().menu.CurrentCommand, Command::kItax);
        ASSERT_EQ(run.module().list.ListLast, 92);
        const Batch batch = RunCsv(household.csv, BatchFormat::Report, household.edition);
        EXPECT_EQ(batch.errors, "");
        EXPECT_EQ(Lines(batch.out), ItaxReport(run));
    }
}

TEST(Batch, CsvAndJsonCarryTheReportFigures) {
    const std::string csv =
        "id,filing_status,exemptions,age_blind,wages_taxpayer,026,119\n"
        "\"x, the first\",1,1,0,100000,30000,20000\n";
    const std::vector<std::string> rows = Lines(RunCsv(csv, BatchFormat::Csv).out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 28), "id,007,008,009,010,096,012,0");
    EXPECT_TRUE(rows[0].ends_with(",111,112,113,037,038,115,116,117,119,120,121")) << rows[0];
    EXPECT_EQ(rows[1].substr(0, 22), "\"x, the first\",100000,");
    // Taxable income 67,700, regular tax 16,642, minimum tax 158, liability 16,800,
    // 20,000 withheld: a refund of 3,200.
    EXPECT_TRUE(rows[1].ends_with(",67700,16642,0,0,0,158,0,16800,-20000,0,-3200")) << rows[1];

    const std::string json = RunCsv(csv, BatchFormat::Json).out;
    EXPECT_EQ(json.substr(0, 41), "{\"id\":\"x, the first\",\"007\":100000,\"008\":0");
    EXPECT_NE(json.find("\"117\":16800,\"119\":-20000,\"120\":0,\"121\":-3200}\n"),
              std::string::npos);
}

// One household as taxplan-calc reads it: a Single return with one
// exemption, no yes answers and wages of 50,000, with `changes` ("name=value"
// pairs, comma-separated) put over it; and the figures of its CSV line by code.
std::map<std::string, std::string> Figures(const std::string& changes) {
    std::vector<std::pair<std::string, std::string>> columns = {
        {"id", "x"},        {"filing_status", "single"}, {"exemptions", "1"},
        {"age_blind", "0"}, {"wages_taxpayer", "50000"},
    };
    std::istringstream pairs(changes);
    for (std::string pair; std::getline(pairs, pair, ',');) {
        const std::string name = pair.substr(0, pair.find('='));
        const std::string value = pair.substr(pair.find('=') + 1);
        auto at = std::find_if(columns.begin(), columns.end(),
                               [&](const auto& column) { return column.first == name; });
        if (at == columns.end()) {
            columns.emplace_back(name, value);
        } else {
            at->second = value;
        }
    }
    std::string header;
    std::string row;
    for (const auto& [name, value] : columns) {
        header += (header.empty() ? "" : ",") + name;
        row += (row.empty() ? "" : ",") + value;
    }
    const Batch batch = RunCsv(header + "\n" + row + "\n", BatchFormat::Csv);
    EXPECT_EQ(batch.errors, "");
    std::map<std::string, std::string> figures;
    const std::vector<std::string> lines = Lines(batch.out);
    if (lines.size() != 2) return figures;
    std::istringstream codes(lines[0]);
    std::istringstream values(lines[1]);
    for (std::string code, value;
         std::getline(codes, code, ',') && std::getline(values, value, ',');)
        figures[code] = value;
    return figures;
}

TEST(Batch, EachInputItemReachesItsFigures) {
    // Every input item that enters total income, adjustments, deductions,
    // credits, other taxes or payments, alone with an amount of its own:
    // dropped from its sum, or counted in place of another item, it changes
    // a figure here.
    struct Case {
        const char* name;
        const char* changes;
        // total income, adjustments, AGI, itemized deductions, taxable income,
        // credits, net tax liability, net tax due
        std::array<std::int64_t, 8> figures;
    };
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
    const char* const codes[] = {"101", "102", "103", "108", "111", "116", "117", "121"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, std::string> figures = Figures(c.changes);
        for (std::size_t i = 0; i < 8; ++i) {
            const auto at = figures.find(codes[i]);
            ASSERT_NE(at, figures.end()) << "no figure " << codes[i];
            EXPECT_EQ(at->second, std::to_string(c.figures[i])) << "figure " << codes[i];
        }
    }
}

TEST(Batch, ABadRowIsReportedAndLeftOutWhileTheOthersCompute) {
    const Batch batch = RunCsv(
        "id,filing_status,exemptions,age_blind,wages_taxpayer,008\n"
        "good,1,1,0,30000,0\n"
        "wrong sign,1,1,0,-5,0\n"
        "too large,1,1,0,2147483647,1\n"
        "\n"
        "also good,3,2,0,30000,0\n",
        BatchFormat::Csv);
    EXPECT_EQ(batch.refused, 2);
    EXPECT_EQ(batch.errors,
              "taxplan-calc: line 3, column wages_taxpayer: the amount must not be negative\n"
              "taxplan-calc: line 4: the amounts are too large to compute\n");
    const std::vector<std::string> rows = Lines(batch.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].substr(0, 11), "good,30000,");
    EXPECT_EQ(rows[2].substr(0, 16), "also good,30000,");
}

TEST(Batch, IncomeItemsAddUpExactlyWhateverTheirOrder) {
    // Two refunds and distributions of 2,000,000,000 each pass the largest
    // amount before the business loss brings them back: only the total must
    // fit, and one dollar more is too large.
    const Batch batch = RunCsv(
        "id,filing_status,exemptions,age_blind,010,013,016\n"
        "fits,1,1,0,2000000000,2000000000,-1852516353\n"
        "one more,1,1,0,2000000000,2000000000,-1852516352\n",
        BatchFormat::Csv);
    EXPECT_EQ(batch.refused, 1);
    EXPECT_EQ(batch.errors, "taxplan-calc: line 3: the amounts are too large to compute\n");
    const std::vector<std::string> rows = Lines(batch.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].substr(0, 93),
              "fits,0,0,0,2000000000,0,0,2000000000,0,0,-1852516353,0,2147483647,0,0,0,0,0,0,0,0,"
              "2147483647,");
}

TEST(Batch, AHeaderWithAnUnnamedColumnSaysSo) {
    const Batch batch =
        RunCsv("id,filing_status,exemptions,age_blind,\n1,1,1,0,\n", BatchFormat::Csv);
    EXPECT_EQ(batch.refused, 1);
    EXPECT_EQ(batch.errors, "taxplan-calc: line 1: a column of the header has no name\n");
}

TEST(Batch, AHeaderItCannotReadStopsTheRun) {
    const Batch batch =
        RunCsv("id,filing_status,exemptions,age_blind,wages\n1,1,1,0,5\n", BatchFormat::Csv);
    EXPECT_EQ(batch.refused, 1);
    EXPECT_EQ(batch.errors, "taxplan-calc: line 1, column wages: unknown column\n");
    EXPECT_EQ(batch.out, "");
}

TEST(Batch, AColumnNameIsReportedWithoutItsControlBytes) {
    const Batch batch =
        RunCsv("id,filing_status,exemptions,age_blind,\x1b[2J\x07x\n1,1,1,0,5\n", BatchFormat::Csv);
    EXPECT_EQ(batch.refused, 1);
    EXPECT_EQ(batch.errors, "taxplan-calc: line 1, column \\x1b[2J\\x07x: unknown column\n");
}

// A stream whose reads fail, as a file that is a folder does.
class FailingBuffer : public std::streambuf {
protected:
    int_type underflow() override { throw std::ios_base::failure("read failed"); }
};

TEST(Batch, AnInputThatCannotBeReadIsReportedNotThrown) {
    FailingBuffer buffer;
    std::istream in(&buffer);
    std::ostringstream out;
    std::ostringstream errors;
    const Edition& edition = Edition1992();
    const int refused =
        RunBatch(in, out, errors, edition.parameters,
                 {edition.texts.report_title, edition.texts.report_basis}, BatchFormat::Csv);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(errors.str(), "taxplan-calc: line 1: the input cannot be read\n");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace taxplan
