/*
 * Runs the key loop shared by scrolling windows over the module's list buffer. RunListLoop draws
 * through the window's callbacks and drops leftover keystrokes. It then reads one move with
 * ReadMove and shifts ListTop and ListPointer together. It does no clamping itself: a draw
 * callback such as the viewer's calls ClampListWindow at the start of the next pass. TranslateKey
 * maps keypad digits and their extended scan codes to moves through kKeyMoves.
 */
#include "list/list_view.h"

#include "module/frame.h"
#include "module/module.h"

namespace taxplan {
namespace {

// Up to this many keystrokes typed while a window was drawn are dropped.
constexpr int kTypeAheadDropped = 15;

struct KeyMove {
    int character;  // the keypad digit with NumLock on
    int scan_code;
    ListMove move;
};

constexpr KeyMove kKeyMoves[] = {
    {'9', ScanCode::PgUp, ListMove::kPageUp}, {'3', ScanCode::PgDn, ListMove::kPageDown},
    {'7', ScanCode::Home, ListMove::kTop},    {'1', ScanCode::End, ListMove::kBottom},
    {'8', ScanCode::Up, ListMove::kLineUp},   {'2', ScanCode::Down, ListMove::kLineDown},
};

void DropTypeAhead(Console& console) {
    // Discards at most 15 waiting keys and stops at the first empty poll.
    for (int i = 0; i < kTypeAheadDropped; ++i) {
        if (!console.PollKey()) break;
    }
}

// Waits for the keys of one move.
ListMove ReadMove(Module& module, const ListWindow& window) {
    ListMove move = ListMove::kNone;
    while (move == ListMove::kNone) {
        const Key key = module.console.WaitKey();
        // F3 acts only where the window has an on_f3, then redraws; F3 gives no move, so the wait
        // goes on.
        if (key.IsExtended(ScanCode::F3) && window.on_f3) {
            window.on_f3();
            window.draw();
        }
        if (key.IsChar(KeyCode::Esc)) move = ListMove::kLeave;
        // The checks run in order and a later match overwrites an earlier move; a key matching
        // none keeps the loop waiting.
        if (const ListMove asked = TranslateKey(key); asked != ListMove::kNone) move = asked;
        if (key.IsChar(' ') || key.IsChar('+')) move = ListMove::kLineDown;
        if (key.IsChar('-')) move = ListMove::kLineUp;
        if (key.IsChar(KeyCode::Enter)) move = ListMove::kSelect;
    }
    return move;
}

// The lines a move shifts the window by.
int LinesMoved(ListMove move, int page) {
    switch (move) {
        case ListMove::kLineUp:
            return -1;
        case ListMove::kLineDown:
            return 1;
        case ListMove::kPageUp:
            // With a page of 12, PgUp shifts both ListTop and ListPointer by -12.
            return -page;
        case ListMove::kPageDown:
            return page;
        // Home, End, Enter and Esc shift nothing here; the loop handles them itself.
        default:
            return 0;
    }
}

}  // namespace

ListMove TranslateKey(Key key) {
    for (const KeyMove& entry : kKeyMoves) {
        // Either the digit or the extended scan code matches, so the keypad works with NumLock on
        // or off.
        if (key.IsChar(entry.character) || key.IsExtended(entry.scan_code)) return entry.move;
    }
    return ListMove::kNone;
}

void ClampListWindow(Module& module, int page) {
    ListBuffer& list = module.list;
    if (list.ListTop < 1) {
        Sound(module.console, Beep::kListTop);
        list.ListTop = 1;
        list.ListPointer = page + 1;
    }
    // The pointer may pass ListLast by up to a page: with ListLast 40 and page 12, a pointer of 60
    // becomes 52 and the top 40, with the bottom beep.
    if (list.ListPointer > list.ListLast + page) {
        list.ListPointer = list.ListLast + page;
        list.ListTop = list.ListPointer - page;
        Sound(module.console, Beep::kListBottom);
    }
}

void RunListLoop(Module& module, const ListWindow& window) {
    ListBuffer& list = module.list;
    for (;;) {
        window.draw();
        DropTypeAhead(module.console);
        if (window.after_draw) window.after_draw();
        const ListMove move = ReadMove(module, window);
        if (move == ListMove::kLeave) return;
        if (move == ListMove::kSelect) {
            if (window.on_enter) window.on_enter();
            // Enter moves nothing; the loop draws again and waits.
            continue;
        }
        const int lines = LinesMoved(move, window.page);
        list.ListTop += lines;
        list.ListPointer += lines;
        // Home and End set the window outright: with ListLast 40 and page 12, End gives pointer 40
        // and top 28. When ListLast is under the page size, the top goes below 1 and the next
        // clamp lifts it, with a beep.
        if (move == ListMove::kTop) {
            list.ListTop = window.home_top;
            list.ListPointer = window.home_top + window.page;
        }
        if (move == ListMove::kBottom) {
            list.ListPointer = list.ListLast;
            list.ListTop = list.ListLast - window.page;
        }
    }
}

}  // namespace taxplan
