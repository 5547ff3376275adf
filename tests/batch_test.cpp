// taxplan-calc and the ITAX command give the same figures for the same
// households: one engine, no second copy of any rule.
#include "calc/batch.h"

#include <gtest/gtest.h>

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
