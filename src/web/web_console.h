#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "console/console.h"

namespace taxplan {

// The console of the module compiled to WebAssembly and run in a web page.
// The page's script ("page" in the module's options) draws the screen, queues
// the keys typed while the page has focus and sounds the beeps; this side
// hands it the screen whenever the program waits, pauses, beeps or ends, and
// suspends the program (Asyncify) while no key is queued, so the page stays
// responsive and nothing runs until a key arrives.
//
// The page also puts requests in its key queue, between the keys, as values
// no key has: whatever the module is doing, they are answered at its next
// wait for a key, in the order they were given among the keys, and the
// module goes on waiting.
class WebConsole : public Console {
public:
    WebConsole();

    // Answers a request of the page; set by the program's start, which has
    // what the page asks about at hand. Requests without it go unanswered.
    std::function<void(int request)> on_request;
    // Called before each sleep until the page gives a key or a request.
    std::function<void()> on_wait;

    std::optional<Key> PollKey() override;
    Key WaitKey() override;
    void Beep(int frequency, int ticks) override;
    void Pause(int seconds) override;

    // Hands the screen to the page when it changed since it was last handed over.
    void Present();
    // Tells the page that the module has ended: failure number, or 0 after MAIN.
    void Ended(int failure);
    // After the end: answers the page's requests, and only them, for as long
    // as the page keeps the program; the keys are passed over.
    [[noreturn]] void AnswerRequests();

    // The answer to a request: whether it was done, and the bytes it gives
    // (the file, the report, or why not).
    void Answer(int request, bool done, std::string_view bytes);
    // Tells the page whether the household differs from the one last kept,
    // so that leaving the page asks first.
    void HouseholdChanged(bool changed);

private:
    std::uint64_t shown_version_ = 0;
    bool shown_ = false;
};

}  // namespace taxplan
