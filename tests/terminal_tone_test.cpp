// How beeps are heard on a real terminal: tone durations, and the bell that
// stands in for tones without flooding the terminal.
#include "terminal/terminal_tone.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

namespace taxplan {
namespace {

TEST(TicksToMilliseconds, ClockTicksOfOneEighteenPointTwoSecond) {
    const struct {
        int ticks;
        int ms;
    } cases[] = {
        {1, 55},       {2, 110},      {3, 165},
        {4, 220},      {5, 275},                            // the beeps the module sounds
        {18, 989},     {182, 10000},                        // 18.2 ticks a second
        {0, 0},        {-3, 0},                             // no time
        {1192, 65495}, {1193, 65535}, {2147483647, 65535},  // the console's longest tone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TicksToMilliseconds(c.ticks), c.ms) << c.ticks << " ticks";
    }
}

TEST(BellBurst, RingsOnceBetweenTwoKeyWaits) {
    BellBurst bell;
    EXPECT_TRUE(bell.Ring());   // the command's first note
    EXPECT_FALSE(bell.Ring());  // its second
    EXPECT_FALSE(bell.Ring());  // a list clamp before the next key wait
    bell.End();
    EXPECT_TRUE(bell.Ring());  // the next key's beep is heard again
    bell.End();
    bell.End();
    EXPECT_TRUE(bell.Ring());
    EXPECT_FALSE(bell.Ring());
}

std::vector<BeepSound> TwoBurstsOfBeeps(TerminalTone& tone) {
    std::vector<BeepSound> heard;
    heard.push_back(tone.Beep(200, 1));
    heard.push_back(tone.Beep(425, 1));
    tone.KeyWaited();
    heard.push_back(tone.Beep(450, 2));
    heard.push_back(tone.Beep(550, 3));
    heard.push_back(tone.Beep(400, 5));
    return heard;
}

const std::vector<BeepSound> kBellOncePerBurst = {
    BeepSound::kBell, BeepSound::kNone, BeepSound::kBell, BeepSound::kNone, BeepSound::kNone};

TEST(TerminalTone, OtherTerminalsRingTheBellOncePerBurst) {
    for (const char* term : {"xterm-256color", "tmux-256color", "screen", "", "linuxish"}) {
        TerminalTone tone(STDOUT_FILENO, term);
        EXPECT_FALSE(tone.tones()) << term;
        EXPECT_EQ(TwoBurstsOfBeeps(tone), kBellOncePerBurst) << term;
    }
    TerminalTone unset(STDOUT_FILENO, nullptr);
    EXPECT_EQ(TwoBurstsOfBeeps(unset), kBellOncePerBurst) << "TERM unset";
}

TEST(TerminalTone, AConsoleThatRefusesTheToneFallsBackToTheBellForGood) {
    // TERM says Linux console, but the terminal is a pipe: the tone request
    // fails, and the program goes on with the bell.
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    for (const char* term : {"linux", "linux-16color"}) {
        TerminalTone tone(pipe_fds[1], term);
        EXPECT_TRUE(tone.tones()) << term;
        EXPECT_EQ(TwoBurstsOfBeeps(tone), kBellOncePerBurst) << term;
        EXPECT_FALSE(tone.tones()) << term;
    }
    close(pipe_fds[0]);
    close(pipe_fds[1]);
}

}  // namespace
}  // namespace taxplan
