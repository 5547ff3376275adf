#include "terminal/terminal_tone.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string_view>

namespace taxplan {
namespace {

// The rate of the PC's timer, whose divisor sets a tone's pitch.
constexpr long kTimerHertz = 1193182;
// The console's tone request carries the duration in 16 bits of milliseconds.
constexpr int kLongestToneMs = 65535;
// The pitches the timer's 16-bit divisor reaches, kept within hearing.
constexpr int kLowestHertz = 20;
constexpr int kHighestHertz = 20000;

bool IsLinuxConsole(const char* term) {
    // "linux", "linux-16color", "linux-m", ...: the virtual console's own descriptions.
    if (term == nullptr) return false;
    const std::string_view name = term;
    return name == "linux" || name.starts_with("linux-");
}

// Waits `milliseconds`; a signal cuts the wait short, as the tone then ends
// on its own and the signal is answered at the next wait for a key.
void Sleep(int milliseconds) {
    const timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    nanosleep(&wait, nullptr);
}

}  // namespace

int TicksToMilliseconds(int ticks) {
    if (ticks <= 0) return 0;
    // 1000 / 18.2 = 5000 / 91 ms a tick, rounded to the nearest (never a tie: 91 is odd).
    const std::int64_t ms = (static_cast<std::int64_t>(ticks) * 5000 + 45) / 91;
    return static_cast<int>(std::min<std::int64_t>(ms, kLongestToneMs));
}

bool BellBurst::Ring() {
    if (rung_) return false;
    rung_ = true;
    return true;
}

TerminalTone::TerminalTone(int fd, const char* term) : fd_(fd), tones_(IsLinuxConsole(term)) {}

BeepSound TerminalTone::Beep(int frequency, int ticks) {
    if (tones_) {
        const int ms = TicksToMilliseconds(ticks);
        if (PlayTone(frequency, ms)) {
            Sleep(ms);
            return BeepSound::kTone;
        }
        tones_ = false;
    }
    return bell_.Ring() ? BeepSound::kBell : BeepSound::kNone;
}

bool TerminalTone::PlayTone(int frequency, int milliseconds) const {
    if (milliseconds <= 0) return true;  // a tone of no length is heard as nothing
    const long hertz = std::clamp(frequency, kLowestHertz, kHighestHertz);
    const auto divisor = static_cast<unsigned long>(kTimerHertz / hertz);
    // Duration in the high 16 bits, the timer's divisor in the low ones; the
    // console sounds it and stops it by itself.
    const unsigned long request = (static_cast<unsigned long>(milliseconds) << 16) | divisor;
    int result;
    do {
        result = ioctl(fd_, KDMKTONE, request);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace taxplan
