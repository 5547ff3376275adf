// The search of the drives for the suite's configuration file, seen through a
// whole start of the program.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
    EXPECT_EQ(run.module().glyphs.BgChar, ' ');
    EXPECT_EQ(run.module().glyphs.ShadowChar, '\xDB');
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
    EXPECT_EQ(run.module().glyphs.BgChar, textured ? '\xB0' : ' ');
    EXPECT_EQ(run.module().glyphs.ShadowChar, textured ? '\xB2' : '\xDB');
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

// Files in the way of the search: whatever stands at C:\VOK\CFIG.VOK, the
// start reaches the module screen and the search goes on to the next drive
// as if nothing were there.
class FaultyFileOnDriveC : public DriveSearch {
protected:
    std::filesystem::path OnC() const { return drives_.root() / "drive_c" / "VOK" / "CFIG.VOK"; }
    void MakeFolderForC() const { std::filesystem::create_directories(OnC().parent_path()); }

    // Starts with the fault on C, alone and then with a good file on E.
    void ExpectIgnored() {
        EXPECT_EQ(Seen(Start()), kDefaults);
        EXPECT_TEXT(*run_, 3, 11, "TAXES SUBMENU:");
        Write("drive_e/VOK/CFIG.VOK", kOhio);
        EXPECT_EQ(Seen(Start()), kOhioSeen);
        EXPECT_TEXT(*run_, 3, 11, "TAXES SUBMENU:");
    }
};

TEST_F(FaultyFileOnDriveC, AFolderOfThatName) {
    std::filesystem::create_directories(OnC());
    ExpectIgnored();
}

TEST_F(FaultyFileOnDriveC, APipeOfThatNameDoesNotHoldUpTheStart) {
    MakeFolderForC();
    // Nobody ever writes to it: opening it to read and waiting would never end.
    ASSERT_EQ(mkfifo(OnC().c_str(), 0644), 0);
    ExpectIgnored();
}

TEST_F(FaultyFileOnDriveC, ALinkThatLeadsNowhere) {
    MakeFolderForC();
    std::filesystem::create_symlink(drives_.root() / "missing", OnC());
    ExpectIgnored();
}

TEST_F(FaultyFileOnDriveC, AnEmptyFile) {
    Write("drive_c/VOK/CFIG.VOK", "");
    ExpectIgnored();
}

TEST_F(FaultyFileOnDriveC, AFileThatCannotBeRead) {
    Write("drive_c/VOK/CFIG.VOK", "Y,Utah,UT,C:\\VOK\\,x,Y");
    std::filesystem::permissions(OnC(), std::filesystem::perms::none);
    Write("drive_e/VOK/CFIG.VOK", kOhio);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drives_.base())) {
        if (entry.is_directory())
            std::filesystem::permissions(entry.path(), std::filesystem::perms::all);
    }
    std::filesystem::permissions(drives_.base(), std::filesystem::perms::all);
    std::filesystem::permissions(drives_.root() / "drive_e" / "VOK" / "CFIG.VOK",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    if (geteuid() != 0) {
        EXPECT_EQ(Seen(Start()), kOhioSeen);
        return;
    }
    // The superuser reads past permissions; the start runs in a child that
    // gives them up first, and reports what it saw by its exit status. The
    // child moves into the test folder while it still may, and names the
    // drives from there: the folders above it (a temporary folder under a
    // closed home, a closed root) stay out of the way once rights are gone.
    enum ChildStatus {
        kOhioRead = 0,
        kUnreadableFileRead = 1,
        kNeitherFileRead = 2,
        kRightsKept = 3,
        kProgramEnded = 4,
        kSomethingElse = 5,
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = kRightsKept;
        if (chdir(drives_.base().c_str()) == 0 && setgroups(0, nullptr) == 0 &&
            setgid(65534) == 0 && setuid(65534) == 0 && geteuid() != 0) {
            ModuleRun run(Edition1992(), DriveMap(std::filesystem::path("drives")));
            if (run.Run("")) {
                status = kProgramEnded;
            } else if (Seen(run) == kOhioSeen) {
                status = kOhioRead;
            } else if (Seen(run)[1] == "Utah") {
                status = kUnreadableFileRead;
            } else if (Seen(run) == kDefaults) {
                status = kNeitherFileRead;
            } else {
                status = kSomethingElse;
            }
        }
        _exit(status);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kOhioRead)
        << "1: the unreadable file was read; 2: the readable one was not read either; "
           "3: rights could not be dropped (or the test folder not entered); 4: the program ended; "
           "5: some other configuration";
}

TEST_F(FaultyFileOnDriveC, BinaryGarbage) {
    std::string garbage;
    std::uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        garbage.push_back(static_cast<char>(state >> 24));
    }
    // Whatever fields it yields are kept; the start reaches the menu.
    Write("drive_c/VOK/CFIG.VOK", garbage);
    Start();
    EXPECT_TEXT(*run_, 3, 11, "TAXES SUBMENU:");
    EXPECT_EQ(run_->module().config.BackgroundStyle, "N");
}

// A file of gigabytes: only its start is read, so the start stays quick and
// memory small. The holes of a sparse file read as zero bytes.
void MakeSparse(const std::filesystem::path& path, const std::string& start, std::uintmax_t size) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << start;
    std::filesystem::resize_file(path, size);
}

constexpr std::uintmax_t kFourGigabytes = 4ull << 30;

TEST_F(FaultyFileOnDriveC, GigabytesOfZeroBytesGiveNoField) {
    // Its first field never ends within what is read, so it is not taken.
    MakeSparse(OnC(), "", kFourGigabytes);
    ExpectIgnored();
}

TEST_F(FaultyFileOnDriveC, GigabytesAfterSixGoodFields) {
    MakeSparse(OnC(), "Y,Ohio,OH,C:\\VOK\\,x,Y\r\n", kFourGigabytes);
    EXPECT_EQ(Seen(Start()), kOhioSeen);
}

TEST_F(FaultyFileOnDriveC, GigabytesAfterThreeFieldsKeepThem) {
    MakeSparse(OnC(), "Y,Utah,UT,", kFourGigabytes);
    EXPECT_EQ(Seen(Start()), (std::vector<std::string>{"Y", "Utah", "UT", "N"}));
}

TEST_F(DriveSearch, FourthFieldNamingAFolderOfThisMachineStaysOnTheDrives) {
    // A folder of this machine named in field 4 is a folder on a drive: the
    // search goes on from it on drive D, inside D's folder.
    const std::filesystem::path outside = drives_.base() / "outside";
    testing::TempDrives::WriteAt(outside / "CFIG.VOK", kIowa);
    Write("drive_c/VOK/CFIG.VOK", "N,Utah,UT,C:" + outside.string() + "/\r\n");
    EXPECT_EQ(Seen(Start()), (std::vector<std::string>{"N", "Utah", "UT", "N"}));
    Write("drive_d" + outside.string() + "/CFIG.VOK", kOhio);
    EXPECT_EQ(Seen(Start()), kOhioSeen);
}

TEST_F(DriveSearch, ControlBytesInTheStateNameAreShownAsGlyphs) {
    // An escape sequence, a bell, a backspace, DEL and the eight-bit CSI.
    Write("drive_c/VOK/CFIG.VOK", "Y,\"\x1B[2J\x07\x08\x7F\x9B\x01\",TX,C:\\VOK\\,x,N\r\n");
    run_ = std::make_unique<ModuleRun>(Edition1992(), drives_.Map());
    ASSERT_FALSE(run_->Run("w <Enter> y <Enter>"));
    EXPECT_TEXT(*run_, 13, 39, "\x1B[2J\x07\x08\x7F\x9B\x01 is a ");
    // The screen row as the terminal shows it: every byte a glyph.
    EXPECT_NE(run_->Row(13).find("\u2190[2J\u2022\u25D8\u2302\u00A2\u263A is a "),
              std::string::npos)
        << run_->Row(13);
}

}  // namespace
}  // namespace taxplan
