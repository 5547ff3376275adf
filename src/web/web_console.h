#pragma once
#include <cstdint>
#include <optional>

#include "console/console.h"

namespace taxplan {

// The console of the module compiled to WebAssembly and run in a web page.
// The page's script ("page" in the module's options) draws the screen, queues
// the keys typed while the page has focus and sounds the beeps; this side
// hands it the screen whenever the program waits, pauses, beeps or ends, and
// suspends the program (Asyncify) while no key is queued, so the page stays
// responsive and nothing runs until a key arrives.
class WebConsole : public Console {
public:
    WebConsole();

    std::optional<Key> PollKey() override;
    Key WaitKey() override;
    void Beep(int frequency, int ticks) override;
    void Pause(int seconds) override;

    // Hands the screen to the page when it changed since it was last handed over.
    void Present();
    // Tells the page that the module has ended: failure number, or 0 after MAIN.
    void Ended(int failure);

private:
    std::uint64_t shown_version_ = 0;
    bool shown_ = false;
};

}  // namespace taxplan
