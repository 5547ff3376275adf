#include "console/terminal_signals.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>

namespace taxplan {
namespace {

// Written only by the handlers below (and reset by the program while the
// signals are blocked): the one piece of state a signal handler can share.
volatile std::sig_atomic_t g_stop_signal = 0;
volatile std::sig_atomic_t g_redraw_requested = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT};

bool IsStopSignal(int sig) {
    return sig == SIGINT || sig == SIGTERM || sig == SIGHUP || sig == SIGQUIT;
}

extern "C" void RecordSignal(int sig) {
    if (IsStopSignal(sig)) {
        if (g_stop_signal == 0) g_stop_signal = sig;
    } else {
        g_redraw_requested = 1;
    }
}

}  // namespace

TerminalSignals::TerminalSignals() {
    static_assert(sizeof(kSignals) / sizeof(kSignals[0]) == kCount);
    sigemptyset(&ours_);
    for (int i = 0; i < kCount; ++i) {
        sigaction(kSignals[i], nullptr, &saved_[i]);
        sigaddset(&ours_, kSignals[i]);
    }
    sigprocmask(SIG_SETMASK, nullptr, &saved_mask_);
    waiting_mask_ = saved_mask_;
    for (int sig : kSignals) sigdelset(&waiting_mask_, sig);
}

TerminalSignals::~TerminalSignals() {
    Uninstall();
}

void TerminalSignals::Install() {
    if (installed_) return;
    g_stop_signal = 0;
    g_redraw_requested = 0;
    struct sigaction action {};
    action.sa_handler = RecordSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a stop signal must end whatever wait it lands in.
    action.sa_flags = 0;
    sigprocmask(SIG_BLOCK, &ours_, nullptr);
    for (int i = 0; i < kCount; ++i) {
        // A stop signal ignored from the start (nohup, a background job) stays ignored.
        if (IsStopSignal(kSignals[i]) && saved_[i].sa_handler == SIG_IGN) continue;
        sigaction(kSignals[i], &action, nullptr);
    }
    installed_ = true;
}

void TerminalSignals::Uninstall() {
    if (!installed_) return;
    installed_ = false;
    for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &saved_[i], nullptr);
    sigprocmask(SIG_SETMASK, &saved_mask_, nullptr);
}

void TerminalSignals::DeliverPending() const {
    if (!installed_) return;
    sigset_t pending;
    sigpending(&pending);
    bool any = false;
    for (int sig : kSignals) any = any || sigismember(&pending, sig) == 1;
    if (!any) return;
    // Unblocking delivers them before sigprocmask returns.
    sigset_t blocked;
    sigprocmask(SIG_SETMASK, &waiting_mask_, &blocked);
    sigprocmask(SIG_SETMASK, &blocked, nullptr);
}

int TerminalSignals::StopSignal() {
    return g_stop_signal;
}

bool TerminalSignals::TakeRedrawRequest() {
    if (g_redraw_requested == 0) return false;
    g_redraw_requested = 0;
    return true;
}

TerminalSignals::WaitResult TerminalSignals::Wait(int fd, const timespec* timeout) const {
    pollfd input{fd, POLLIN, 0};
    const nfds_t count = fd >= 0 ? 1 : 0;
    const int ready = ppoll(&input, count, timeout, installed_ ? &waiting_mask_ : nullptr);
    if (ready < 0) return errno == EINTR ? WaitResult::Interrupted : WaitResult::Hangup;
    if (ready == 0) return WaitResult::TimedOut;
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return WaitResult::Hangup;
    // A terminal in non-canonical mode is readable with nothing to read only
    // at end of file: a hung-up line that would otherwise wake us forever.
    int available = 0;
    if (ioctl(fd, FIONREAD, &available) == 0 && available == 0) return WaitResult::Hangup;
    return WaitResult::Ready;
}

}  // namespace taxplan
