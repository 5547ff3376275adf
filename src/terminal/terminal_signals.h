#pragma once
#include <signal.h>
#include <termios.h>

#include <csignal>
#include <ctime>
#include <memory>
#include <string_view>

namespace taxplan {

// The signals that matter while the program owns the terminal: the ones that
// ask it to stop (SIGINT, SIGTERM, SIGHUP, SIGQUIT), the ones after which
// the screen must be drawn again (SIGWINCH, SIGCONT), and the crashes
// (SIGABRT, SIGSEGV, SIGBUS, SIGFPE).
//
// The handlers of the first two kinds only record what arrived. Outside
// Wait() these signals are blocked, so they can only land while the program
// is idle; Wait() lets them in atomically with going to sleep, so none can
// slip in between "nothing has happened yet" and "sleep" and leave the
// program asleep on it. A crash cannot wait: its handler puts the terminal
// back at once, with nothing but async-signal-safe calls, and then lets the
// signal end the program as it would have without the handler, so the exit
// status and any core dump tell the truth.
class TerminalSignals {
public:
    // Remembers the dispositions and signal mask found now, to put them back later.
    TerminalSignals();
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // What a crash does to the terminal on fd: writes `reset` (the terminal's
    // own strings for leaving full-screen mode, worked out beforehand) and
    // sets `modes` (the line modes found before the program took the
    // terminal). A reset longer than the room kept for it is cut short.
    void SetCrashRestore(int fd, const termios& modes, std::string_view reset);

    // Installs the handlers and blocks the signals that are recorded. Done
    // after curses has set itself up, so that ours replace the ones curses
    // installs for itself.
    void Install();
    // Puts back what the constructor found. Idempotent.
    void Uninstall();

    // Lets in any of our signals that are pending, so they are recorded.
    void DeliverPending() const;
    // The stop signal that arrived (SIGINT, SIGTERM, SIGHUP, SIGQUIT), or 0.
    static int StopSignal();
    // True once after the terminal was resized or the program was continued.
    static bool TakeRedrawRequest();

    enum class WaitResult { kReady, kHangup, kInterrupted, kTimedOut };
    // Sleeps until file descriptor fd has input (pass -1 for none), a signal
    // arrives or the timeout passes (nullptr: no timeout).
    WaitResult Wait(int fd, const timespec* timeout) const;

private:
    static constexpr int kCount = 6;
    static constexpr int kCrashCount = 4;
    struct sigaction saved_[kCount];
    struct sigaction saved_crash_[kCrashCount];
    sigset_t saved_mask_;
    sigset_t ours_;
    sigset_t waiting_mask_;
    // A stack of its own for the crash handler, so a stack overflow can still run it.
    std::unique_ptr<char[]> crash_stack_;
    stack_t saved_stack_{};
    bool installed_ = false;
};

// Ends the program by signal sig with the signal's default action, as if the
// program had never handled it: the shell then reports the signal. Called
// once the terminal is restored.
[[noreturn]] void EndBySignal(int sig);

}  // namespace taxplan
