/*
 * Feeds scripted keys to the program and records beeps and pauses instead of sounding them.
 * Type-ahead always goes first, to both PollKey and WaitKey; scripted keys come only through
 * WaitKey, after on_wait has seen the screen.
 */
#include "console/script_console.h"

namespace taxplan {

ScriptConsole::ScriptConsole(std::vector<Key> keys) : keys_(keys.begin(), keys.end()) {}

void ScriptConsole::AddKeys(const std::vector<Key>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void ScriptConsole::PushTypeAhead(const std::vector<Key>& keys) {
    type_ahead_.insert(type_ahead_.end(), keys.begin(), keys.end());
}

std::optional<Key> ScriptConsole::PollKey() {
    if (type_ahead_.empty()) return std::nullopt;
    Key key = type_ahead_.front();
    type_ahead_.pop_front();
    return key;
}

Key ScriptConsole::WaitKey() {
    if (!type_ahead_.empty()) {
        Key key = type_ahead_.front();
        type_ahead_.pop_front();
        return key;
    }
    // on_wait runs before the exhaustion check, so the final screen is still reported when the
    // script runs out.
    if (on_wait) on_wait(screen());
    if (keys_.empty()) throw ScriptExhausted{};
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void ScriptConsole::Beep(int frequency, int ticks) {
    events_.push_back(Event{Event::Kind::kBeep, frequency, ticks});
    if (on_event) on_event(events_.back());
}

void ScriptConsole::Pause(int seconds) {
    events_.push_back(Event{Event::Kind::kPause, seconds, 0});
    if (on_event) on_event(events_.back());
}

}  // namespace taxplan
