#pragma once
#include <csignal>
#include <ctime>

namespace taxplan {

// The signals that matter while the program owns the terminal: the ones that
// ask it to stop (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and the ones after which
// the screen must be drawn again (SIGWINCH, SIGCONT).
//
// The handlers only record what arrived. Outside Wait() these signals are
// blocked, so they can only land while the program is idle; Wait() lets them
// in atomically with going to sleep, so none can slip in between "nothing
// has happened yet" and "sleep" and leave the program asleep on it.
class TerminalSignals {
public:
    // Remembers the dispositions and signal mask found now, to put them back later.
    TerminalSignals();
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // Installs the handlers and blocks the signals. Done after curses has set
    // itself up, so that ours replace the ones curses installs for itself.
    void Install();
    // Puts back what the constructor found. Idempotent.
    void Uninstall();

    // Lets in any of our signals that are pending, so they are recorded.
    void DeliverPending() const;
    // The stop signal that arrived (SIGINT, SIGTERM, SIGHUP, SIGQUIT), or 0.
    static int StopSignal();
    // True once after the terminal was resized or the program was continued.
    static bool TakeRedrawRequest();

    enum class WaitResult { Ready, Hangup, Interrupted, TimedOut };
    // Sleeps until file descriptor fd has input (pass -1 for none), a signal
    // arrives or the timeout passes (nullptr: no timeout).
    WaitResult Wait(int fd, const timespec* timeout) const;

private:
    static constexpr int kCount = 6;
    struct sigaction saved_[kCount];
    sigset_t saved_mask_;
    sigset_t ours_;
    sigset_t waiting_mask_;
    bool installed_ = false;
};

}  // namespace taxplan
