#include "web/web_console.h"

#include <emscripten.h>

#include <array>

#include "base/cp437.h"
#include "console/key_map.h"

// The page's side of the console. `Module.page` is the object the page gave
// the module when it created it; the key queue, the drawing and the audio
// live there.
// clang-format off
EM_JS(void, taxplan_page_glyphs, (const std::uint32_t* table, int count), {
    Module.page.glyphs(HEAPU32.slice(table >> 2, (table >> 2) + count));
});
EM_JS(void, taxplan_page_present, (const std::uint8_t* cells, int count), {
    Module.page.present(HEAPU8.slice(cells, cells + count));
});
EM_JS(int, taxplan_page_take_key, (), {
    return Module.page.takeKey();
});
EM_ASYNC_JS(void, taxplan_page_key_typed, (), {
    await Module.page.keyTyped();
});
EM_ASYNC_JS(void, taxplan_page_beep, (int frequency, int ticks), {
    await Module.page.beep(frequency, ticks);
});
EM_JS(void, taxplan_page_pause, (int seconds), {
    Module.page.pause(seconds);
});
EM_JS(void, taxplan_page_ended, (int failure), {
    Module.page.moduleEnded(failure);
});
EM_ASYNC_JS(void, taxplan_page_request_given, (), {
    await Module.page.requestGiven();
});
EM_JS(void, taxplan_page_answer, (int request, int done, const char* bytes, int count), {
    Module.page.answer(request, done !== 0, HEAPU8.slice(bytes, bytes + count));
});
EM_JS(void, taxplan_page_household_changed, (int changed), {
    Module.page.householdChanged(changed !== 0);
});
// clang-format on

namespace taxplan {
namespace {

// How the page encodes a queued key: the kind in the bits above 16, the
// character (Unicode) or scan code below.
constexpr int kKindShift = 16;
constexpr int kTyped = 0;     // a character as typed
constexpr int kExtended = 1;  // an extended key by its scan code
constexpr int kAlt = 2;       // Alt with a printable key
constexpr int kRequest = 3;   // a request of the page, by its number

std::optional<Key> DecodePageKey(int encoded) {
    const int kind = encoded >> kKindShift;
    const auto value = static_cast<char32_t>(encoded & 0xFFFF);
    switch (kind) {
        case kTyped:
            return KeyForCharacter(value);
        case kExtended:
            return Key::Extended(static_cast<int>(value));
        case kAlt:
            return AltKeyFor(value);
        default:
            return std::nullopt;
    }
}

}  // namespace

WebConsole::WebConsole() {
    // The page draws each code page 437 character as the Unicode character
    // the terminal shows for it.
    std::array<std::uint32_t, 256> glyphs{};
    for (int code = 0; code < 256; ++code) {
        glyphs[code] = static_cast<std::uint32_t>(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    }
    taxplan_page_glyphs(glyphs.data(), static_cast<int>(glyphs.size()));
}

void WebConsole::Present() {
    if (shown_ && screen().Version() == shown_version_) return;
    const Cell* cells = &screen().At(1, 1);
    static_assert(sizeof(Cell) == 2, "the page reads two bytes a cell");
    taxplan_page_present(reinterpret_cast<const std::uint8_t*>(cells),
                         Screen::kRows * Screen::kColumns * 2);
    shown_version_ = screen().Version();
    shown_ = true;
}

std::optional<Key> WebConsole::PollKey() {
    for (;;) {
        const int encoded = taxplan_page_take_key();
        if (encoded < 0) return std::nullopt;
        // A request is answered where it stands among the keys, and is no key:
        // even the type-ahead a command throws away keeps it.
        if (encoded >> kKindShift == kRequest) {
            if (on_request) on_request(encoded & 0xFFFF);
            continue;
        }
        // A key the PC keyboard could not type is passed over, as the terminal does.
        if (auto key = DecodePageKey(encoded)) return key;
    }
}

Key WebConsole::WaitKey() {
    Present();
    for (;;) {
        if (auto key = PollKey()) return *key;
        if (on_wait) on_wait();
        // Suspended here, the program costs nothing until the page queues a key.
        taxplan_page_key_typed();
    }
}

void WebConsole::AnswerRequests() {
    for (;;) {
        while (PollKey()) {
        }
        if (on_wait) on_wait();
        taxplan_page_request_given();
    }
}

void WebConsole::Answer(int request, bool done, std::string_view bytes) {
    taxplan_page_answer(request, done ? 1 : 0, bytes.data(), static_cast<int>(bytes.size()));
}

void WebConsole::HouseholdChanged(bool changed) {
    taxplan_page_household_changed(changed ? 1 : 0);
}

void WebConsole::Beep(int frequency, int ticks) {
    Present();
    // The page sounds the tone and answers when it is over, so two beeps in
    // a row are heard one after the other.
    taxplan_page_beep(frequency, ticks);
}

void WebConsole::Pause(int seconds) {
    Present();
    taxplan_page_pause(seconds);
    emscripten_sleep(static_cast<unsigned>(seconds) * 1000U);
}

void WebConsole::Ended(int failure) {
    Present();
    taxplan_page_ended(failure);
}

}  // namespace taxplan
