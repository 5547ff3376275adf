#include "terminal/terminal_signals.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace taxplan {
namespace {

// Written only by the handlers below (and reset by the program while the
// signals are blocked): the one piece of state a signal handler can share.
volatile std::sig_atomic_t g_stop_signal = 0;
volatile std::sig_atomic_t g_redraw_requested = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT};
constexpr int kCrashSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE};

// What the crash handler needs, laid down before it is armed and only read
// by it: the one place a handler that cannot wait may find it.
struct CrashRestore {
    volatile std::sig_atomic_t armed = 0;
    bool ready = false;
    int fd = -1;
    termios modes{};
    char reset[512] = {};
    std::size_t reset_length = 0;
};
CrashRestore g_crash;

constexpr std::size_t kCrashStackSize = 64 * 1024;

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

// Only async-signal-safe calls from here to the end of the program.
extern "C" void RestoreAfterCrash(int sig) {
    if (g_crash.armed != 0) {
        g_crash.armed = 0;
        const char* rest = g_crash.reset;
        std::size_t left = g_crash.reset_length;
        while (left > 0) {
            const ssize_t written = write(g_crash.fd, rest, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) break;
            rest += written;
            left -= static_cast<std::size_t>(written);
        }
        tcsetattr(g_crash.fd, TCSANOW, &g_crash.modes);
    }
    EndBySignal(sig);
}

}  // namespace

void EndBySignal(int sig) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    // Only a signal whose default is to carry on gets here.
    _exit(128 + sig);
}

TerminalSignals::TerminalSignals() {
    static_assert(sizeof(kSignals) / sizeof(kSignals[0]) == kCount);
    static_assert(sizeof(kCrashSignals) / sizeof(kCrashSignals[0]) == kCrashCount);
    sigemptyset(&ours_);
    for (int i = 0; i < kCount; ++i) {
        sigaction(kSignals[i], nullptr, &saved_[i]);
        sigaddset(&ours_, kSignals[i]);
    }
    for (int i = 0; i < kCrashCount; ++i) sigaction(kCrashSignals[i], nullptr, &saved_crash_[i]);
    sigprocmask(SIG_SETMASK, nullptr, &saved_mask_);
    waiting_mask_ = saved_mask_;
    for (int sig : kSignals) sigdelset(&waiting_mask_, sig);
}

TerminalSignals::~TerminalSignals() {
    Uninstall();
}

void TerminalSignals::SetCrashRestore(int fd, const termios& modes, std::string_view reset) {
    g_crash.armed = 0;
    g_crash.fd = fd;
    g_crash.modes = modes;
    g_crash.reset_length = std::min(reset.size(), sizeof g_crash.reset);
    std::memcpy(g_crash.reset, reset.data(), g_crash.reset_length);
    g_crash.ready = true;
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
    if (g_crash.ready) {
        // Left unwritten: its pages cost memory only if a crash ever runs on it.
        crash_stack_ = std::make_unique_for_overwrite<char[]>(kCrashStackSize);
        stack_t stack{};
        stack.ss_sp = crash_stack_.get();
        stack.ss_size = kCrashStackSize;
        sigaltstack(&stack, &saved_stack_);
        struct sigaction crash {};
        crash.sa_handler = RestoreAfterCrash;
        // Nothing else is handled meanwhile; a second crash in the handler
        // meets the default action.
        sigfillset(&crash.sa_mask);
        crash.sa_flags = SA_ONSTACK | SA_RESETHAND;
        for (int sig : kCrashSignals) sigaction(sig, &crash, nullptr);
        g_crash.armed = 1;
    }
    installed_ = true;
}

void TerminalSignals::Uninstall() {
    if (!installed_) return;
    installed_ = false;
    if (crash_stack_) {
        g_crash.armed = 0;
        for (int i = 0; i < kCrashCount; ++i)
            sigaction(kCrashSignals[i], &saved_crash_[i], nullptr);
        sigaltstack(&saved_stack_, nullptr);
        crash_stack_.reset();
    }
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
    if (ready < 0) return errno == EINTR ? WaitResult::kInterrupted : WaitResult::kHangup;
    if (ready == 0) return WaitResult::kTimedOut;
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return WaitResult::kHangup;
    // A terminal in non-canonical mode is readable with nothing to read only
    // at end of file: a hung-up line that would otherwise wake us forever.
    int available = 0;
    if (ioctl(fd, FIONREAD, &available) == 0 && available == 0) return WaitResult::kHangup;
    return WaitResult::kReady;
}

}  // namespace taxplan
