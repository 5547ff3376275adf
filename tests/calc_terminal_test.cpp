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

#include <string>

namespace taxplan {
namespace {

// taxplan-calc on a pseudo-terminal that does not echo what is typed.
class CalcAtTerminal : public ::testing::Test {
protected:
    void SetUp() override {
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
            execl(TAXPLAN_CALC, TAXPLAN_CALC, static_cast<char*>(nullptr));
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
