// taxplan-calc with a terminal for its input and output, as someone typing
// households by hand has it: one Ctrl-D at the start of a line ends the
// input, and each household's figures are shown as soon as its line is typed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace taxplan {
namespace {

// taxplan-calc on a pseudo-terminal that does not echo what is typed.
class CalcAtTerminal : public ::testing::Test {
protected:
    void SetUp() override { Start({}, false); }

    // taxplan-calc started with `arguments`; with `output_to_null`, its
    // standard output goes to /dev/null and the terminal has standard error
    // alone.
    void Start(const std::vector<std::string>& arguments, bool output_to_null) {
        termios settings{};
        cfmakeraw(&settings);
        settings.c_iflag |= ICRNL;
        settings.c_oflag |= OPOST | ONLCR;
        settings.c_lflag |= ICANON | ISIG;  // lines and Ctrl-D as a terminal has them, no echo
        settings.c_cc[VEOF] = 4;
        settings.c_cc[VMIN] = 1;
        child_ = forkpty(&master_, nullptr, &settings, nullptr);
        ASSERT_GE(child_, 0) << "no pseudo-terminal";
        if (child_ == 0) {
            if (output_to_null) {
                const int null = open("/dev/null", O_WRONLY);
                if (null < 0 || dup2(null, STDOUT_FILENO) < 0) _exit(127);
            }
            std::vector<char*> argv{const_cast<char*>(TAXPLAN_CALC)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(TAXPLAN_CALC, argv.data());
            _exit(127);
        }
    }

    void TearDown() override {
        if (child_ > 0 && !ended_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    void Type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads what the program shows until `text` is among it or the program
    // has closed the terminal. The time limit only keeps a program that
    // waits forever from stopping the test run; no result depends on it.
    bool ReadUntil(const std::string& text) {
        while (text.empty() || shown_.find(text) == std::string::npos) {
            pollfd ready{master_, POLLIN, 0};
            if (poll(&ready, 1, 20'000) <= 0) return false;
            char buffer[4096];
            const ssize_t got = read(master_, buffer, sizeof buffer);
            if (got <= 0) return text.empty();  // the program has closed the terminal
            shown_.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }

    // The exit status once the program has closed the terminal.
    int ExitStatus() {
        if (!ReadUntil("")) return -1;
        int status = 0;
        waitpid(child_, &status, 0);
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int master_ = -1;
    pid_t child_ = -1;
    bool ended_ = false;
    std::string shown_;
};

TEST_F(CalcAtTerminal, OneCtrlDEndsAnEmptyInput) {
    Type("\x04");
    EXPECT_EQ(ExitStatus(), 1) << shown_;
    EXPECT_NE(shown_.find("taxplan-calc: line 1: the file is empty: a header row is needed"),
              std::string::npos)
        << shown_;
}

TEST_F(CalcAtTerminal, EachHouseholdIsShownAsItIsTypedAndOneCtrlDEnds) {
    Type("id,filing_status,exemptions,age_blind,wages_taxpayer\n");
    ASSERT_TRUE(ReadUntil("net_tax_due\r\n")) << shown_;
    Type("first,single,1,0,20000\n");
    // Typed, not yet ended: its figures are on the screen already.
    ASSERT_TRUE(ReadUntil("first,20000,")) << shown_;
    Type("\x04");
    EXPECT_EQ(ExitStatus(), 0) << shown_;
    // Typed households have no size to measure progress against.
    EXPECT_EQ(shown_.find(" households, "), std::string::npos) << shown_;
}

// taxplan-calc over a file, with the terminal for its standard error alone.
class CalcOnAFileAtTerminal : public CalcAtTerminal {
protected:
    void SetUp() override {}

    // A file of enough households to take longer than a tenth of a second,
    // the most often the progress line is redrawn, ending with `last`.
    std::string HouseholdsFile(const std::string& last, int households = 400'000) {
        const std::string file =
            ::testing::TempDir() + "progress_households." + std::to_string(getpid()) + ".csv";
        std::ofstream out(file);
        out << "id,filing_status,exemptions,age_blind,wages_taxpayer\n";
        for (int i = 0; i < households; ++i) out << i << ",single,1,0," << 20000 + i % 1000 << '\n';
        out << last;
        return file;
    }

    // Whether a progress line was shown.
    bool ProgressShown() const {
        static const std::regex line(
            "\rtaxplan-calc: [0-9]+ households, [0-9]+/s, [0-9]+%(, [0-9]+:[0-5][0-9] left)? *");
        return std::regex_search(shown_, line);
    }
};

TEST_F(CalcOnAFileAtTerminal, AProgressLineIsShownAndErasedAtTheEnd) {
    const std::string file = HouseholdsFile("last,joint,2,0,1\n");
    Start({"--format", "json", file}, true);
    EXPECT_EQ(ExitStatus(), 0) << shown_;
    std::remove(file.c_str());
    EXPECT_TRUE(ProgressShown()) << shown_.substr(0, 300);
    EXPECT_TRUE(std::regex_match(shown_.substr(shown_.rfind("\r", shown_.size() - 2)),
                                 std::regex("\r +\r")))
        << shown_.substr(shown_.size() - 200);
}

TEST_F(CalcOnAFileAtTerminal, AMessageStandsClearOfTheProgressLine) {
    const std::string file = HouseholdsFile("last,widowed,1,0,1\n");
    Start({file}, true);
    EXPECT_EQ(ExitStatus(), 1) << shown_;
    std::remove(file.c_str());
    EXPECT_TRUE(ProgressShown()) << shown_.substr(0, 300);
    // The refusal on a line of its own, the progress line erased before it
    // and nothing left of it at the end.
    const std::string refusal =
        "taxplan-calc: line 400002, column filing_status: \"widowed\" is not 1 or single, 2 "
        "or head_of_household, 3 or joint\r\n";
    ASSERT_TRUE(shown_.ends_with(refusal)) << shown_.substr(shown_.size() - 300);
    const std::string before = shown_.substr(0, shown_.size() - refusal.size());
    EXPECT_TRUE(std::regex_match(before.substr(before.rfind("\r", before.size() - 2)),
                                 std::regex("\r +\r")))
        << before.substr(before.size() - 200);
}

TEST_F(CalcOnAFileAtTerminal, NoProgressLineAmongFiguresShownOnTheSameTerminal) {
    const std::string file = HouseholdsFile("last,joint,2,0,1\n", 100'000);
    Start({"--columns", "net_tax_due", file}, false);
    EXPECT_EQ(ExitStatus(), 0) << shown_.substr(0, 300);
    std::remove(file.c_str());
    EXPECT_TRUE(shown_.ends_with("\r\nlast,0\r\n")) << shown_.substr(shown_.size() - 300);
    EXPECT_FALSE(ProgressShown());
}

TEST_F(CalcAtTerminal, AnIdSendsTheTerminalNoControlByte) {
    Type("id,filing_status,exemptions,age_blind,wages_taxpayer\n");
    ASSERT_TRUE(ReadUntil("net_tax_due\r\n")) << shown_;
    Type("\"a\x1b[2Jb\",single,1,0,20000\n");
    ASSERT_TRUE(ReadUntil("a\\x1b[2Jb,20000,")) << shown_;
    Type("\x04");
    EXPECT_EQ(ExitStatus(), 0) << shown_;
    EXPECT_EQ(shown_.find('\x1b'), std::string::npos) << shown_;
}

}  // namespace
}  // namespace taxplan
