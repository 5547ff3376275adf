#pragma once

namespace taxplan {

// The console's beeps on a real terminal. A Linux virtual console can sound
// a real tone at the frequency and for the duration a beep asks for; every
// other terminal only has its bell, which cannot tell one beep from another.

// A beep's duration, given in clock ticks of 1/18.2 second, in milliseconds,
// rounded to the nearest (1 tick is 55 ms, 5 ticks 275 ms). No ticks, or fewer,
// is no time; the longest is the longest tone the console can sound, 65,535 ms.
int TicksToMilliseconds(int ticks);

// The terminal bell stands in for tones where none can be sounded. One key
// may be answered with several beeps (a command's two notes, a refusal after
// a list clamp), and a bell for each would only flood the user's terminal
// with rings no one can tell apart: the beeps between two waits for a key
// ring the bell once.
class BellBurst {
public:
    // Whether this beep rings the bell: only the first of its burst does.
    bool Ring();
    // The program waits for a key: the next beep starts a new burst.
    void End() { rung_ = false; }

private:
    bool rung_ = false;
};

// How a beep is to be heard.
enum class BeepSound {
    kTone,  // sounded as a real tone, and over: the next beep follows it
    kBell,  // the caller rings the terminal bell
    kNone,  // the burst's bell has already rung
};

// Chooses between real tones and the bell, once and by itself; never fails.
// Tones are tried only where the terminal says it is a Linux virtual console
// (TERM "linux" or one of its variants) and only while the console's tone
// request succeeds: the first refusal (not a console, or not this user's)
// turns to the bell for good.
class TerminalTone {
public:
    // `fd` is the terminal; `term` the value of TERM, or null when unset.
    TerminalTone(int fd, const char* term);

    // Sounds a beep of `frequency` Hz for `ticks` clock ticks. A tone is
    // waited out before this returns, so two beeps in a row are heard one
    // after the other.
    BeepSound Beep(int frequency, int ticks);
    // The program waits for a key: a new burst of beeps begins.
    void KeyWaited() { bell_.End(); }

    // Whether beeps are still tried as tones.
    bool tones() const { return tones_; }

private:
    bool PlayTone(int frequency, int milliseconds) const;

    int fd_;
    bool tones_;
    BellBurst bell_;
};

}  // namespace taxplan
