/*
 * Turns a key script's text into the list of keys it types. ParseKeyScript walks the text,
 * counting lines, and skips whitespace and "#" comments. It hands each token to TypeToken, which
 * types plain characters one at a time and sends each "<...>" body to KeyNamed. KeyNamed tries the
 * name table (ignoring case), then "x" followed by a scan code, then a bare character code; a body
 * that matches none of these throws KeyScriptError with the token's line.
 */
#include "programs/replay_script.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "base/ascii.h"

namespace taxplan {
namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// Searched in order with case ignored, so "<enter>" and "<ENTER>" both give Enter.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", Key::Char(KeyCode::Enter)},
    {"Esc", Key::Char(KeyCode::Esc)},
    {"Backspace", Key::Char(KeyCode::Backspace)},
    {"Tab", Key::Char(KeyCode::Tab)},
    {"Space", Key::Char(KeyCode::Space)},
    {"F1", Key::Extended(59)},
    {"F2", Key::Extended(60)},
    {"F3", Key::Extended(61)},
    {"F4", Key::Extended(62)},
    {"F5", Key::Extended(63)},
    {"F6", Key::Extended(64)},
    {"F7", Key::Extended(65)},
    {"F8", Key::Extended(66)},
    {"F9", Key::Extended(67)},
    {"F10", Key::Extended(68)},
    {"Up", Key::Extended(ScanCode::Up)},
    {"Down", Key::Extended(ScanCode::Down)},
    {"Left", Key::Extended(ScanCode::Left)},
    {"Right", Key::Extended(ScanCode::Right)},
    {"PgUp", Key::Extended(ScanCode::PgUp)},
    {"PgDn", Key::Extended(ScanCode::PgDn)},
    {"Home", Key::Extended(ScanCode::Home)},
    {"End", Key::Extended(ScanCode::End)},
    {"Ins", Key::Extended(ScanCode::Ins)},
    {"Del", Key::Extended(ScanCode::Del)},
};

// Accepts one to three digits whose value is at most 255. For example, "60" gives 60, "300" is
// refused by the 255 limit, "0060" is refused by the length limit, and "6a" is refused because
// parsing must reach the last character.
std::optional<int> Code(std::string_view digits) {
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value > 255)
        return std::nullopt;
    return value;
}

// The key a "<...>" body names, if any.
std::optional<Key> KeyNamed(std::string_view body) {
    for (const NamedKey& named : kNamedKeys) {
        if (SameIgnoringCase(named.name, body)) return named.key;
    }
    // A body such as "x72" gives extended key 72, while a bare "x" gives an empty code and falls
    // through to the checks below.
    if (!body.empty() && (body[0] == 'x' || body[0] == 'X')) {
        if (auto scan = Code(body.substr(1))) return Key::Extended(*scan);
    }
    if (auto code = Code(body)) return Key::Char(*code);
    return std::nullopt;
}

void TypeToken(std::string_view token, std::size_t line, std::vector<Key>& keys) {
    std::size_t i = 0;
    while (i < token.size()) {
        if (token[i] == '<') {
            // The ">" is searched for only within this token. Because tokens end at whitespace and
            // "#", "<Page Down>" splits into "<Page" and "Down>", and both are typed as text.
            const std::size_t close = token.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view body = token.substr(i + 1, close - i - 1);
                const std::optional<Key> key = KeyNamed(body);
                // A misspelt key name typed as text would go on with keys
                // the script never meant; a "<" typed as itself is "<60>".
                if (!key) throw KeyScriptError(line, "<" + std::string(body) + "> names no key");
                keys.push_back(*key);
                i = close + 1;
                continue;
            }
        }
        // Going through unsigned char makes bytes above 127 give codes 128 to 255 rather than
        // negative codes.
        keys.push_back(Key::Char(static_cast<unsigned char>(token[i])));
        ++i;
    }
}

}  // namespace

std::vector<Key> ParseKeyScript(std::string_view script) {
    std::vector<Key> keys;
    std::size_t i = 0;
    std::size_t line = 1;
    while (i < script.size()) {
        const char ch = script[i];
        if (ch == '\n') {
            ++line;
            ++i;
        } else if (ch == '#') {
            while (i < script.size() && script[i] != '\n') ++i;
        } else if (std::isspace(static_cast<unsigned char>(ch))) {
            ++i;
        } else {
            const std::size_t start = i;
            // A "#" ends the token even without whitespace before it, so "ab#c" types "ab" and the
            // rest of the line is a comment.
            while (i < script.size() && script[i] != '#' &&
                   !std::isspace(static_cast<unsigned char>(script[i]))) {
                ++i;
            }
            TypeToken(script.substr(start, i - start), line, keys);
        }
    }
    return keys;
}

}  // namespace taxplan
