// The household file as the programs keep it: taxplan-replay --household and
// taxplan92 FILE load it at the start and write it back when MAIN ends the
// module, and never harm a file they cannot use.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace taxplan {
namespace {

namespace fs = std::filesystem;

// status stays -1 when the pipe cannot be opened or the shell does not exit normally; out is
// standard output and errors is standard error.
struct Ran {
    int status = -1;
    std::string out;
    std::string errors;
};

class KeptHouseholdFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own directory named by process id and test name, removed and created
        // again, so leftovers from an earlier run cannot affect it.
        dir_ = fs::path(::testing::TempDir()) /
               ("kept_household_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Group and others get read and execute so that a run dropped to another user, as in the
        // last test, can enter the directory and run the program copied into it.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        std::error_code error;
        // Owner permissions are restored first, because a test removes write permission and
        // remove_all could not delete the entries otherwise; the error_code overloads keep
        // TearDown from throwing.
        fs::permissions(dir_, fs::perms::owner_all, error);
        fs::remove_all(dir_, error);
    }

    fs::path Path(const std::string& name) const { return dir_ / name; }
    void Write(const std::string& name, const std::string& text) const {
        // Binary mode writes the text as given, so CR LF line endings and a byte order mark reach
        // the file unchanged.
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    Ran Shell(const std::string& command) const {
        const std::string errors = (dir_ / "stderr.txt").string();
        Ran run;
        FILE* pipe = popen(
            ("cd '" + dir_.string() + "' && " + command + " 2>'" + errors + "'").c_str(), "r");
        if (pipe == nullptr) return run;
        char buffer[4096];
        // fread returns 0 at end of output, which ends the loop.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            run.out.append(buffer, n);
        const int status = pclose(pipe);
        // Only a normal exit gives a status; a run ended by a signal is reported as -1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.errors = Read("stderr.txt");
        return run;
    }

    // taxplan-replay on the household file with these keys, "<Esc> m <Enter>" ending it.
    Ran Replay(const std::string& file, const std::string& keys,
               const std::string& options = "") const {
        Write("keys.txt", keys);
        // Extra options go before --household, and the keys file is always the last argument.
        return Shell(std::string("'") + TAXPLAN_REPLAY + "' " + options + " --household '" + file +
                     "' keys.txt");
    }

    fs::path dir_;
};

// The keys of a single filer with one exemption and wages of 45,000; then MAIN.
const std::string kSingleWithWages =
    "<Enter><PgDn><Enter><Space><Down><Down><Down><Down><Enter>1<Enter><Down><Enter>n<Enter>"
    "n<Enter><Down><Down><Down><Down><Down><Down><Enter>45000<Enter><Esc>m<Enter>";
const std::string kMain = "m<Enter>";

TEST_F(KeptHouseholdFile, ANewFileIsWrittenWhenMainEndsTheModuleAndOnlyThen) {
    // Nothing entered: no file.
    EXPECT_EQ(Replay("smith.csv", kMain).status, 0);
    // Ending at once with nothing entered must not create the file.
    EXPECT_FALSE(fs::exists(Path("smith.csv")));
    // A run the script leaves waiting writes nothing either.
    EXPECT_EQ(Replay("smith.csv", "<Enter><PgDn><Enter><Space>").status, 0);
    EXPECT_FALSE(fs::exists(Path("smith.csv")));

    const Ran typed = Replay("smith.csv", kSingleWithWages);
    EXPECT_EQ(typed.status, 0) << typed.errors;
    const std::string text = Read("smith.csv");
    // The 47 characters are the start of the full readable header a new file gets.
    EXPECT_EQ(text.substr(0, 47), "id,filing_status,exemptions,age_blind,self_empl");
    // The row gives smith as the id, matching the file's name, then single, 1 exemption, 0 for
    // age_blind, empty self-employment cells and 45000 as wages_taxpayer.
    EXPECT_EQ(text.substr(text.find('\n') + 1, 30), "smith,single,1,0,,,45000,0,0,0");

    // taxplan-calc computes the household the file keeps.
    const Ran calc = Shell(std::string("'") + TAXPLAN_CALC + "' --format report smith.csv");
    EXPECT_EQ(calc.status, 0) << calc.errors;
    EXPECT_NE(calc.out.find("Wages or Salary Income             45,000"), std::string::npos)
        << calc.out;

    // Loaded again and left as it was, the file keeps its bytes and its time.
    const auto written = fs::last_write_time(Path("smith.csv"));
    const Ran again = Replay("smith.csv", "<Enter><Esc>" + kMain);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(Read("smith.csv"), text);
    EXPECT_EQ(fs::last_write_time(Path("smith.csv")), written);
}

TEST_F(KeptHouseholdFile, AFileItCannotUseIsNeverTouched) {
    // married is none of the accepted filing statuses, so the file cannot be used.
    const std::string broken = "id,filing_status,exemptions,age_blind\nsmith,married,1,0\n";
    Write("smith.csv", broken);
    const Ran replay = Replay("smith.csv", kSingleWithWages);
    // Status 1 with nothing on standard output: the keys are never replayed.
    EXPECT_EQ(replay.status, 1);
    EXPECT_EQ(replay.out, "");
    EXPECT_EQ(replay.errors,
              "taxplan-replay: smith.csv: line 2, column filing_status: \"married\" is not 1 or "
              "single, 2 "
              "or head_of_household, 3 or joint\n");
    // The terminal program says so before it looks for a terminal.
    const Ran program = Shell(std::string("'") + TAXPLAN_92 + "' smith.csv </dev/null");
    EXPECT_EQ(program.status, 1);
    EXPECT_EQ(
        program.errors,
        "taxplan92: smith.csv: line 2, column filing_status: \"married\" is not 1 or single, 2 or "
        "head_of_household, 3 or joint\n");
    const Ran several = Shell(std::string("'") + TAXPLAN_91 + "' families.csv </dev/null");
    Write("families.csv", "id,filing_status,exemptions,age_blind\na,1,1,0\nb,1,1,0\n");
    // Two households and no --id: the program cannot choose one and says how to.
    const Ran picked = Shell(std::string("'") + TAXPLAN_91 + "' families.csv </dev/null");
    EXPECT_EQ(picked.status, 1);
    EXPECT_EQ(picked.errors,
              "taxplan91: families.csv holds 2 households: pick one with --id ID, ID being its id "
              "column\n");
    // A directory given as the file is refused with the system's message.
    const Ran folder = Shell(std::string("'") + TAXPLAN_92 + "' . </dev/null");
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.errors, "taxplan92: .: Is a directory\n");
    // After every refused run the unusable file keeps its exact bytes.
    EXPECT_EQ(Read("smith.csv"), broken);
}

TEST_F(KeptHouseholdFile, OneHouseholdOfManyIsWrittenBackInTheFilesOwnLayout) {
    const std::string families =
        "ID;Filing_Status;exemptions;age_blind;8\r\njones;joint;2;0;500\r\nsmith;1;1;0;1250\r\n";
    Write("families.csv", families);
    const Ran run = Replay("families.csv", kSingleWithWages, "--id smith");
    EXPECT_EQ(run.status, 0) << run.errors;
    // The file keeps its semicolons, CR LF endings and header names; wages_taxpayer is added as a
    // last column, left empty for jones and 45000 for smith, whose status 1 is written back as
    // single.
    EXPECT_EQ(Read("families.csv"),
              "ID;Filing_Status;exemptions;age_blind;8;wages_taxpayer\r\njones;joint;2;0;500;\r\n"
              "smith;single;1;0;1250;45000\r\n");
}

TEST_F(KeptHouseholdFile, AFileThatCannotBeWrittenIsLeftAndTheHouseholdPrinted) {
    const std::string kept = "id,filing_status,exemptions,age_blind\nsmith,single,1,0\n";
    Write("smith.csv", kept);
    // The keys type 2000 into the entry that the expected output below shows as
    // taxable_interest_income, then leave through MAIN so a save is attempted.
    Write("keys.txt",
          "<Enter><Home><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
          "<Down><Down><Down><Down><Down><Enter>2000<Enter><Esc>m<Enter>");
    Write("stderr.txt", "");
    // stderr.txt is opened for writing by the shell redirect, so a run under another user must be
    // allowed to write it.
    fs::permissions(Path("stderr.txt"), fs::perms::all);
    // The copy inside the test directory lets the dropped user reach the program.
    fs::copy_file(TAXPLAN_REPLAY, Path("replay"));
    // Root may write anywhere: the run drops to an ordinary user, with a copy
    // of the program it can reach.
    const std::string prefix =
        geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // With the directory's write permission removed, nothing new can be created in it while the
    // run tries to save.
    fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
    const Ran run = Shell(prefix + "./replay --household smith.csv keys.txt");
    // Write permission comes back as soon as the run ends, before any check.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors.substr(0, 51), "taxplan-replay: cannot write smith.csv: Permission ");
    EXPECT_NE(run.errors.find("the household follows the screens on standard output"),
              std::string::npos);
    // The unsaved household follows the 13-character marker "== end: exit\n" on standard output.
    const std::string unsaved = run.out.substr(run.out.find("== end: exit\n") + 13);
    // The printed household keeps the file's own four columns and adds taxable_interest_income for
    // the 2000 typed.
    EXPECT_EQ(unsaved,
              "id,filing_status,exemptions,age_blind,taxable_interest_income\n"
              "smith,single,1,0,2000\n");
    // The file that could not be written keeps its bytes.
    EXPECT_EQ(Read("smith.csv"), kept);
}

}  // namespace
}  // namespace taxplan
