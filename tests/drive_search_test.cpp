// The search of the drives for the suite's configuration file, seen through a
// whole start of the program.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::ModuleRun;

class DriveSearch : public ::testing::Test {
protected:
    void Write(const std::string& relative, const std::string& text) {
        drives_.Write(relative, text);
    }

    // Starts the program and lets it stop at the menu.
    ModuleRun& Start() {
        run_ = std::make_unique<ModuleRun>(Edition1992(), drives_.Map());
        EXPECT_FALSE(run_->Run(""));
        return *run_;
    }

    testing::TempDrives drives_;
    std::unique_ptr<ModuleRun> run_;
};

// The fields a user notices, as start-up left them: title flag, state name,
// state code and background style.
std::vector<std::string> Seen(ModuleRun& run) {
    const ConfigRecord& config = run.module().config;
    return {config.TitleColourFlag, config.StateName, config.StateCode, config.BackgroundStyle};
}

TEST_F(DriveSearch, NoFileAnywhereGivesTheDefaultsAndThePlainScreen) {
    ModuleRun& run = Start();
    EXPECT_EQ(Seen(run), (std::vector<std::string>{"N", "NOT FOUND", "XX", "N"}));
    EXPECT_EQ(run.module().BgChar, ' ');
    EXPECT_EQ(run.module().ShadowChar, '\xDB');
    // A plain cyan screen with the title box black on white.
    EXPECT_TEXT(run, 1, 1, " ");
    EXPECT_COLOURS(run, 1, 1, Colour::kPlainBackground);
    EXPECT_TEXT(run, 3, 11, "TAXES SUBMENU:");
    EXPECT_COLOURS(run, 3, 11, Colour::kBoxInverse);
    EXPECT_COLOURS(run, 2, 3, Colour::kBoxInverse);
}

TEST_F(DriveSearch, WithNoDrivesAtAllTheDefaultsApply) {
    ModuleRun run;  // no drive folder whatever
    EXPECT_FALSE(run.Run(""));
    EXPECT_EQ(Seen(run), (std::vector<std::string>{"N", "NOT FOUND", "XX", "N"}));
}

struct PlacedFile {
    std::string path;
    std::string text;
};

struct SearchCase {
    const char* name;
    std::vector<PlacedFile> files;
    std::vector<std::string> seen;  // title flag, state name, state code, background style
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class WhichFileIsRead : public DriveSearch, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(WhichFileIsRead, FirstWholeFileInSearchOrderWins) {
    for (const PlacedFile& file : GetParam().files) Write(file.path, file.text);
    EXPECT_EQ(Seen(Start()), GetParam().seen);
}

const char* kOhio = "Y,Ohio,OH,C:\\VOK\\,x,Y";
const char* kIowa = "Y,Iowa,IA,C:\\VOK\\,x,N";
const std::vector<std::string> kOhioSeen{"Y", "Ohio", "OH", "Y"};
const std::vector<std::string> kIowaSeen{"Y", "Iowa", "IA", "N"};
const std::vector<std::string> kDefaults{"N", "NOT FOUND", "XX", "N"};

INSTANTIATE_TEST_SUITE_P(
    Drives, WhichFileIsRead,
    ::testing::Values(
        SearchCase{"OnDriveC", {{"drive_c/VOK/CFIG.VOK", kOhio}}, kOhioSeen},
        SearchCase{"OnlyOnDriveE", {{"drive_e/VOK/CFIG.VOK", kOhio}}, kOhioSeen},
        SearchCase{"WrittenOnUnixOneFieldALine",
                   {{"drive_c/VOK/CFIG.VOK", "Y\nOhio\nOH\nC:\\VOK\\\nx\nY\n"}},
                   kOhioSeen},
        SearchCase{"LowerCaseNames", {{"drive_e/vok/cfig.vok", kOhio}}, kOhioSeen},
        SearchCase{"SearchStopsAtTheFirstFile",
                   {{"drive_e/VOK/CFIG.VOK", kOhio}, {"drive_f/VOK/CFIG.VOK", kIowa}},
                   kOhioSeen},
        SearchCase{"DriveDBeforeE",
                   {{"drive_d/VOK/CFIG.VOK", kIowa}, {"drive_e/VOK/CFIG.VOK", kOhio}},
                   kIowaSeen},
        SearchCase{"DriveZBeforeA",
                   {{"drive_z/VOK/CFIG.VOK", kIowa}, {"drive_a/CFIG.VOK", kOhio}},
                   kIowaSeen},
        SearchCase{"DriveAReadFromItsCurrentFolder", {{"drive_a/CFIG.VOK", kOhio}}, kOhioSeen},
        SearchCase{"DriveBReadFromItsCurrentFolder", {{"drive_b/CFIG.VOK", kOhio}}, kOhioSeen},
        SearchCase{
            "DriveABeforeB", {{"drive_b/CFIG.VOK", kIowa}, {"drive_a/CFIG.VOK", kOhio}}, kOhioSeen},
        SearchCase{"DriveANotSearchedInVok", {{"drive_a/VOK/CFIG.VOK", kOhio}}, kDefaults},
        SearchCase{"DriveCNotSearchedInItsRoot", {{"drive_c/CFIG.VOK", kOhio}}, kDefaults},
        SearchCase{"ShortFileMakesTheSearchGoOn",
                   {{"drive_c/VOK/CFIG.VOK", "N,Utah,UT\r\n"}, {"drive_e/VOK/CFIG.VOK", kOhio}},
                   kOhioSeen},
        SearchCase{"ShortFileAloneKeepsWhatItGave",
                   {{"drive_d/VOK/CFIG.VOK", "Y,Utah"}},
                   {"Y", "Utah", "", "N"}},
        SearchCase{"FourthFieldRedirectsTheSearch",
                   // The short file on C sends the search on from G:\TAX\ to
                   // H:\TAX\; \VOK\ on the drives between is never tried.
                   {{"drive_c/VOK/CFIG.VOK", "N,Utah,UT,G:\\TAX\\\r\n"},
                    {"drive_e/VOK/CFIG.VOK", kIowa},
                    {"drive_h/TAX/CFIG.VOK", kOhio}},
                   kOhioSeen},
        SearchCase{"ParentFoldersStopAtTheDriveRoot",
                   {{"drive_c/VOK/CFIG.VOK", "N,Utah,UT,C:\\..\\..\\outside\\\r\n"},
                    {"drive_d/outside/CFIG.VOK", kOhio}},
                   kOhioSeen}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(DriveSearch, EmptyFirstFieldGivesDefaultsForFieldsOneToThreeOnly) {
    Write("drive_c/VOK/CFIG.VOK", ",Utah,UT,C:\\TAX\\,five,Y\r\n");
    ModuleRun& run = Start();
    ConfigRecord& config = run.module().config;
    EXPECT_EQ(config.TitleColourFlag, "N");
    EXPECT_EQ(config.StateName, "NOT FOUND");
    EXPECT_EQ(config.StateCode, "XX");
    EXPECT_EQ(config.SuiteDirectory, "C:\\TAX\\");
    EXPECT_EQ(config.Unused, "five");
    EXPECT_EQ(config.BackgroundStyle, "Y");
    // Textured screen, and the title box black on white as field 1 is "N".
    EXPECT_TEXT(run, 1, 1, "\xB0");
    EXPECT_COLOURS(run, 2, 3, Colour::kBoxInverse);
}

TEST_F(DriveSearch, FourthFieldCannotLeadOutsideTheDrives) {
    Write("drive_c/VOK/CFIG.VOK", "N,Utah,UT,C:\\..\\..\\outside\\\r\n");
    // Where the search would land if ".." could climb out of the drive folders.
    testing::TempDrives::WriteAt(drives_.base() / "outside" / "CFIG.VOK", kOhio);
    testing::TempDrives::WriteAt(drives_.root() / "outside" / "CFIG.VOK", kOhio);
    ModuleRun& run = Start();
    EXPECT_EQ(Seen(run), (std::vector<std::string>{"N", "Utah", "UT", "N"}));
}

TEST_F(DriveSearch, FileThatSendsTheSearchBackToItselfEnds) {
    // D's short file sends the search to C:\VOK\, from where it comes back to D.
    Write("drive_d/VOK/CFIG.VOK", "Y,Utah,UT,C:\\VOK\\\r\n");
    ModuleRun& run = Start();
    EXPECT_EQ(Seen(run), (std::vector<std::string>{"Y", "Utah", "UT", "N"}));
    EXPECT_TEXT(run, 3, 11, "TAXES SUBMENU:");
}

struct StyleCase {
    const char* name;
    std::string sixth_field;
    bool textured;
};

void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << c.name;
}

class BackgroundStyle : public DriveSearch, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(BackgroundStyle, OnlyExactlyYGivesTheTexturedScreen) {
    Write("drive_c/VOK/CFIG.VOK", "Y,Ohio,OH,C:\\VOK\\,x," + GetParam().sixth_field);
    ModuleRun& run = Start();
    const bool textured = GetParam().textured;
    EXPECT_EQ(run.module().config.BackgroundStyle, textured ? "Y" : "N");
    EXPECT_EQ(run.module().BgChar, textured ? '\xB0' : ' ');
    EXPECT_EQ(run.module().ShadowChar, textured ? '\xB2' : '\xDB');
    const Colours background = textured ? Colour::kTexturedBackground : Colour::kPlainBackground;
    EXPECT_TEXT(run, 1, 1, textured ? "\xB0" : " ");
    EXPECT_COLOURS(run, 1, 1, background);
    EXPECT_TEXT(run, 6, 2, textured ? "\xB2" : "\xDB");
    EXPECT_COLOURS(run, 6, 2, Colour::kShadow);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, BackgroundStyle,
    ::testing::Values(StyleCase{"CapitalY", "Y", true}, StyleCase{"QuotedY", "\"Y\"", true},
                      StyleCase{"LeadingBlanksSkipped", "  Y\r\n", true},
                      StyleCase{"LineFeedAfterY", "Y\n", true}, StyleCase{"LowerCaseY", "y", false},
                      StyleCase{"TrailingBlank", "Y ", false},
                      StyleCase{"QuotedTrailingBlank", "\"Y \"", false},
                      StyleCase{"Yes", "Yes", false}, StyleCase{"N", "N", false},
                      StyleCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace taxplan
