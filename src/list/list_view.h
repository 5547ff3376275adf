#pragma once
#include <functional>

#include "console/key.h"

namespace taxplan {

struct Module;

// The moves a key asks of a scrolling list window.
enum class ListMove {
    kNone,
    kLineUp,
    kLineDown,
    kPageUp,
    kPageDown,
    kTop,     // Home
    kBottom,  // End
    kSelect,  // Enter
    kLeave,   // Esc
};

// The move a key asks for: the paging and cursor keys and the digits where
// the numeric keypad has them. Other keys ask for none.
ListMove TranslateKey(Key key);

// How one scrolling window over the list buffer behaves: the item list of
// ENTR and the text viewer of ITAX and HELP differ only in these.
struct ListWindow {
    int page = 11;               // lines moved by PgUp and PgDn; the window shows page + 1 lines
    int home_top = 11;           // the first line shown after Home
    std::function<void()> draw;  // draws the window (after ClampListWindow)
    std::function<void()> on_enter;    // Enter: acts on the line under the pointer, if anything
    std::function<void()> on_f3;       // F3, where it computes the tax; empty elsewhere
    std::function<void()> after_draw;  // shown after each redraw, such as the F3 hint
};

// Keeps the window within the lines that may be shown, with the beep of the
// end that was overrun.
void ClampListWindow(Module& module, int page);

// The key loop of a list window: draws, drops the type-ahead, and moves the
// window until Esc.
void RunListLoop(Module& module, const ListWindow& window);

}  // namespace taxplan
