// taxplan-replay: runs a key script and prints the screens it showed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "programs/replay_script.h"
#include "support/screen_test_support.h"

namespace taxplan {
namespace {

using testing::TempDrives;

// What one run of the replay program produced. status stays -1 if the command could not be started
// or did not exit normally. lines holds standard output split at newlines.
struct Outcome {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::string errors;              // standard error
};

// Single quotes make the shell take spaces in a path as part of one word.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// Each test gets a fresh TempDrives folder. It holds the script file and the captured standard
// error, so tests do not share files.
class Replay : public ::testing::Test {
protected:
    // Runs the replay with these options on a script file holding `script`.
    Outcome Run(const std::string& options, const std::string& script) {
        // The script always has the name script.keys. The unknown-key test expects that name at
        // the start of its error line.
        const auto path = folder_.base() / "script.keys";
        TempDrives::WriteAt(path, script);
        // The script path goes last, after the options.
        return RunCommand(options + " " + Quoted(path.string()));
    }

    // Builds a shell command around the TAXPLAN_REPLAY path. popen reads only standard output, so
    // standard error is redirected into a file and read back once the process has ended.
    Outcome RunCommand(const std::string& arguments) {
        const auto errors = folder_.base() / "stderr.txt";
        const std::string command =
            Quoted(TAXPLAN_REPLAY) + " " + arguments + " 2>" + Quoted(errors.string());
        Outcome outcome;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "cannot run " << command;
            return outcome;
        }
        std::string out;
        char buffer[4096];
        // fread returns 0 at end of output, which ends the loop. Each chunk is appended with its
        // exact length, since the buffer is not terminated.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        const int status = pclose(pipe);
        // pclose gives a wait status. Only a normal exit yields an exit code, and a run ended by a
        // signal is recorded as -1.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(out);
        // getline drops each newline, so a row of 80 columns is compared without it.
        for (std::string line; std::getline(lines, line);) outcome.lines.push_back(line);
        std::ifstream in(errors);
        outcome.errors.assign(std::istreambuf_iterator<char>(in), {});
        return outcome;
    }

    TempDrives folder_;
};

// Counts UTF-8 characters by skipping continuation bytes, whose top bits are 10. A box-drawing
// sign of three bytes therefore counts as one screen column.
std::size_t CodePoints(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char byte : utf8) count += (byte & 0xC0) != 0x80;
    return count;
}

// One printed screen: its 25 text rows and, with --attrs, 25 rows of colours.
struct Printed {
    std::vector<std::string> rows;
    std::vector<std::string> attrs;
    // The colour byte of a cell as two hex digits.
    std::string Attr(int row, int column) const {
        // Rows and columns are 1-based. Each cell takes two hex digits, so column 7 starts at
        // offset 12. at() throws if the row was not printed.
        return attrs.at(static_cast<std::size_t>(row - 1))
            .substr(static_cast<std::size_t>(column - 1) * 2, 2);
    }
};

// Splits the output into screens, checking the frame of each: a header, 25
// rows of 80 characters, and with attrs 25 rows of 160 hex digits.
std::vector<Printed> Screens(const Outcome& outcome, bool attrs) {
    std::vector<Printed> screens;
    const auto& lines = outcome.lines;
    std::size_t i = 0;
    // Reads screens while lines start with "== screen ". It stops at the first other line, such as
    // the closing "== end: ..." line. Each header must carry the next number in order.
    while (i < lines.size() && lines[i].rfind("== screen ", 0) == 0) {
        EXPECT_EQ(lines[i], "== screen " + std::to_string(screens.size() + 1));
        ++i;
        Printed screen;
        // Stops early if the output runs out. The row count is checked once the loop ends.
        for (int row = 0; row < 25 && i < lines.size(); ++row, ++i) {
            EXPECT_EQ(CodePoints(lines[i]), 80u)
                << "screen " << screens.size() + 1 << " row " << row + 1 << ": " << lines[i];
            screen.rows.push_back(lines[i]);
        }
        // Colour rows follow the 25 text rows only when attrs was asked for.
        for (int row = 0; attrs && row < 25 && i < lines.size(); ++row, ++i) {
            EXPECT_EQ(lines[i].size(), 160u);
            EXPECT_EQ(lines[i].find_first_not_of("0123456789ABCDEF"), std::string::npos)
                << lines[i];
            screen.attrs.push_back(lines[i]);
        }
        EXPECT_EQ(screen.rows.size(), 25u);
        if (attrs) {
            EXPECT_EQ(screen.attrs.size(), 25u);
        }
        screens.push_back(screen);
    }
    return screens;
}

// Which item rows carry the bar (black on white at the item's first letter).
std::vector<int> BarItems(const Printed& screen) {
    std::vector<int> items;
    // The six menu items sit on rows 9 to 14, and column 7 holds each item's first letter.
    for (int item = 1; item <= 6; ++item) {
        if (screen.Attr(8 + item, 7) == "70") items.push_back(item);
    }
    return items;
}

TEST_F(Replay, PrintsEveryScreenTheProgramWaitedOn) {
    // --screens all prints the first display and one screen after each key. Two Down keys give
    // three screens, with the bar moving from item 1 to item 3.
    const Outcome outcome = Run("--screens all --attrs", "<Down> <Down>\n");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    const auto screens = Screens(outcome, true);
    // The first display, then one screen after each key.
    ASSERT_EQ(screens.size(), 3u);
    for (std::size_t n = 0; n < screens.size(); ++n) {
        EXPECT_NE(screens[n].rows[2].find("TAXES SUBMENU:  (Calculation of 1992"),
                  std::string::npos);
        EXPECT_EQ(BarItems(screens[n]), std::vector<int>{static_cast<int>(n) + 1});
        EXPECT_EQ(screens[n].Attr(24, 1), "71");  // the hint line, blue on white
        EXPECT_EQ(screens[n].Attr(25, 1), "4B");  // "  F1", light cyan on red
    }
    EXPECT_NE(screens[2].rows[23].find("Hit <Enter> key to do quick corporate"), std::string::npos);
    EXPECT_NE(screens[0].rows[24].find("Press ↑↓ keys or Letter to move Bar , then ◄─┘"),
              std::string::npos);
    ASSERT_FALSE(outcome.lines.empty());
    EXPECT_EQ(outcome.lines.back(), "== end: waiting");
    // Each screen prints 51 lines: a header, 25 text rows and 25 colour rows. Three screens plus
    // the end line make 154.
    EXPECT_EQ(outcome.lines.size(), 3u * 51u + 1u);
}

TEST_F(Replay, PrintsTheLastScreenAlone) {
    // Without --screens only the last screen is printed. That is 1 header + 25 rows + the end line
    // = 27 lines.
    const Outcome outcome = Run("", "w");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    const auto screens = Screens(outcome, false);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(screens[0].rows[23].find("estate tax planning"), std::string::npos);
    EXPECT_EQ(outcome.lines.size(), 27u);
    EXPECT_EQ(outcome.lines.back(), "== end: waiting");
}

TEST_F(Replay, EventsShowTheBeepsOfDispatchAndMainEndsTheRun) {
    // With --events the beeps print before the screen. "m" then Enter ends the program, so the run
    // closes with "exit" rather than "waiting".
    const Outcome outcome = Run("--events", "m <Enter>");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    ASSERT_GE(outcome.lines.size(), 3u);
    EXPECT_EQ(outcome.lines[0], "beep 200 1");
    EXPECT_EQ(outcome.lines[1], "beep 425 1");
    // Wraps the lines after the two beeps in an Outcome, so Screens can split them as it does any
    // other output.
    EXPECT_EQ(Screens({0, {outcome.lines.begin() + 2, outcome.lines.end()}, ""}, false).size(), 1u);
    EXPECT_EQ(outcome.lines.back(), "== end: exit");
}

TEST_F(Replay, CommentsAndKeyCodesInTheScript) {
    // <x72> is Up, <67> is the letter C; the <Enter> in the comment is never typed.
    const Outcome outcome =
        Run("--attrs", "# to MAIN, <Enter> would end the run\n<x72>\n<67> # CTAX\n");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    const auto screens = Screens(outcome, true);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(BarItems(screens[0]), std::vector<int>{3});
    EXPECT_EQ(outcome.lines.back(), "== end: waiting");
}

TEST_F(Replay, RefusesAKeyNameItDoesNotKnowWithItsLine) {
    const Outcome outcome = Run("", "<Enter>\n# a comment\nx <Entr>\n");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.lines.empty());
    EXPECT_TRUE(outcome.errors.ends_with(
        "script.keys: line 3: <Entr> names no key (a \"<\" is typed as <60>)\n"))
        << outcome.errors;
    EXPECT_EQ(outcome.errors.substr(0, 16), "taxplan-replay: ");
}

TEST_F(Replay, ScriptFromStandardInputAndTheOtherEdition) {
    const auto keys = folder_.base() / "typed.keys";
    TempDrives::WriteAt(keys, "i\n");
    // "-" makes the replay read its script from standard input, which the shell fills from the
    // file.
    const Outcome outcome = RunCommand("--edition 1991 - <" + Quoted(keys.string()));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    const auto screens = Screens(outcome, false);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_NE(screens[0].rows[2].find("(Calculation of 1991 Individual"), std::string::npos);
    EXPECT_NE(screens[0].rows[23].find("detailed output"), std::string::npos);
}

TEST_F(Replay, DrivesOptionGivesTheConfigurationFile) {
    TempDrives drives;
    // The configuration file sits at drive_c/VOK/CFIG.VOK under the drives root given by --drives.
    drives.Write("drive_c/VOK/CFIG.VOK", "Y,Ohio,OH,C:\\VOK\\,x,Y\r\n");
    const Outcome outcome = Run("--drives " + Quoted(drives.root().string()), "");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    const auto screens = Screens(outcome, false);
    ASSERT_EQ(screens.size(), 1u);
    // "░" is three bytes in UTF-8, so the first 6 bytes are two textured cells.
    EXPECT_EQ(screens[0].rows[0].substr(0, 6), "░░");  // textured background
}

TEST_F(Replay, RefusesBadOptionsAndUnreadableScripts) {
    const std::string missing = Quoted((folder_.base() / "no-such-script").string());
    // The list covers an unknown option, a bad --screens value, an edition other than 1992 or
    // 1991, --attrs with no script, a missing script and a folder given as the script. Each must
    // exit with 2, write a message and print no screen.
    for (const std::string& arguments :
         {std::string("--bogus ") + missing, "--screens some " + missing,
          "--edition 1993 " + missing, std::string("--attrs"), missing,
          Quoted(folder_.base().string())}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = RunCommand(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_FALSE(outcome.errors.empty());
        EXPECT_TRUE(outcome.lines.empty());
    }
}

TEST(KeyScript, ALessThanSignIsTypedByItsCodeOrWithNoClosingSign) {
    // <60> types "<", and "Enter>" without an opening sign is typed letter by letter. The "<" of
    // "<b" has no ">" before the next space, so it is typed as itself. Spaces between words are
    // not typed, and the lower-case <enter> names Enter.
    const std::vector<Key> keys = ParseKeyScript("<60>Enter> a<b <enter>");
    const std::vector<Key> expected = {Key::Char('<'), Key::Char('E'),           Key::Char('n'),
                                       Key::Char('t'), Key::Char('e'),           Key::Char('r'),
                                       Key::Char('>'), Key::Char('a'),           Key::Char('<'),
                                       Key::Char('b'), Key::Char(KeyCode::Enter)};
    EXPECT_EQ(keys, expected);
    // An unknown name, an empty "<>", a code above 255 and "<x>" with no digits are each refused
    // with KeyScriptError. F11 is refused even when other keys surround it.
    for (const char* script : {"<Entr>", "a<>", "<256>", "<x>", "x<F11>y"}) {
        EXPECT_THROW(ParseKeyScript(script), KeyScriptError) << script;
    }
}

}  // namespace
}  // namespace taxplan
