#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"

namespace taxplan {

// Thrown by ScriptConsole::WaitKey when the script has no keys left: the run
// ends there with the screen as it stands. Deliberately not a std::exception,
// so that the program's failure handler never takes it for a failure.
struct ScriptExhausted {};

// A console whose keys come from a script, for tests and taxplan-replay.
// Keys arrive as a person types them: each becomes available only when the
// program waits for one, so nothing is ever "already waiting" unless a test
// pushes it as type-ahead. Beeps and pauses are recorded, never sounded.
class ScriptConsole : public Console {
public:
    struct Event {
        enum class Kind { kBeep, kPause } kind;
        int first;   // frequency, or seconds
        int second;  // ticks (beeps only)
        friend bool operator==(const Event&, const Event&) = default;
    };

    explicit ScriptConsole(std::vector<Key> keys = {});

    void AddKeys(const std::vector<Key>& keys);
    // Keys that are already waiting when the program next polls (type-ahead).
    void PushTypeAhead(const std::vector<Key>& keys);

    std::optional<Key> PollKey() override;
    Key WaitKey() override;
    void Beep(int frequency, int ticks) override;
    void Pause(int seconds) override;

    const std::vector<Event>& events() const { return events_; }
    std::size_t KeysLeft() const { return keys_.size(); }

    // Called each time the program waits for a key, before the key is taken.
    std::function<void(const Screen&)> on_wait;
    // Called for every beep or pause as it happens.
    std::function<void(const Event&)> on_event;

private:
    std::deque<Key> keys_;
    std::deque<Key> type_ahead_;
    std::vector<Event> events_;
};

}  // namespace taxplan
