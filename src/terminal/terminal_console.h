#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "console/console.h"

namespace taxplan {

// Thrown out of WaitKey or Pause when SIGINT, SIGTERM or SIGHUP arrived, so
// the program unwinds to main and leaves the terminal as it found it.
struct TerminalSignalled {
    int signal;
};

// The console on a real terminal, through ncursesw. The Screen is drawn into
// memory; Present() hands it to ncurses, which sends only the changed cells.
// The terminal is restored by Restore() or the destructor, whichever comes first.
// While the terminal is smaller than the screen a one-line notice naming the
// program stands in for it, and the keys typed meanwhile are thrown away.
class TerminalConsole : public Console {
public:
    explicit TerminalConsole(std::string_view program);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    std::optional<Key> PollKey() override;
    Key WaitKey() override;
    void Beep(int frequency, int ticks) override;
    void Pause(int seconds) override;

    // Shows the Screen on the terminal now.
    void Present();
    // Leaves curses mode: cursor visible, normal screen, echo on. Idempotent.
    void Restore();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace taxplan
