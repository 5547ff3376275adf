/*
 * Runs the keyboard loop of a scrolling list window. Each pass draws through the window's
 * callbacks and drops keys typed during the draw. It then reads one move and shifts ListTop and
 * ListPointer together by that move. Keypad digits and scan codes map to steps through a table.
 * F3, Enter and Esc go to the window's callbacks or leave the loop. ClampListWindow pulls a moved
 * window back into range.
 */
#include "entry/key_loop.h"

#include "shell/frame.h"
#include "shell/module.h"

namespace taxplan {
namespace {

// Up to this many keystrokes typed while a window was drawn are dropped.
constexpr int kTypeAheadDropped = 15;

struct KeyStep {
    int character;
    int scan_code;
    int step;
};

// Each move answers both to its keypad digit and to its extended scan code. The page, top and
// bottom entries are marker steps that are resolved later, in ReadStep or RunListLoop.
constexpr KeyStep kKeySteps[] = {
    {'9', ScanCode::PgUp, ListStep::kPageUp},
    {'3', ScanCode::PgDn, ListStep::kPageDown},
    {'7', ScanCode::Home, ListStep::kTop},
    {'1', ScanCode::End, ListStep::kBottom},
    {'8', ScanCode::Up, -1},
    {'2', ScanCode::Down, 1},
};

void DropTypeAhead(Console& console) {
    for (int i = 0; i < kTypeAheadDropped; ++i) {
        // Stops at the first empty poll, so at most kTypeAheadDropped buffered keys are thrown
        // away.
        if (!console.PollKey()) break;
    }
}

// Waits for the keys of one move.
int ReadStep(Module& module, const ListWindow& window) {
    int step = ListStep::kNone;
    while (step == ListStep::kNone) {
        const Key key = module.console.WaitKey();
        // F3 runs its callback and redraws, and the loop then waits for another key, because the
        // step is not changed.
        if (key.IsExtended(ScanCode::F3) && window.on_f3) {
            window.on_f3();
            window.draw();
        }
        if (key.IsChar(KeyCode::Esc)) step = ListStep::kLeave;
        // The current step is passed in as the fallback, so Esc's kLeave survives unless the key
        // is also in the table.
        step = TranslateKey(key, step);
        // Page markers become a move of one page of rows, up or down.
        if (step == ListStep::kPageUp) step = -window.page;
        if (step == ListStep::kPageDown) step = window.page;
        if (key.IsChar(' ') || key.IsChar('+')) step = 1;
        if (key.IsChar('-')) step = -1;
        if (key.IsChar(KeyCode::Enter)) step = ListStep::kSelect;
    }
    return step;
}

}  // namespace

int TranslateKey(Key key, int step) {
    for (const KeyStep& entry : kKeySteps) {
        if (key.IsChar(entry.character) || key.IsExtended(entry.scan_code)) return entry.step;
    }
    return step;
}

void ClampListWindow(Module& module, int page) {
    ListBuffer& list = module.list;
    if (list.ListTop < 1) {
        Sound(module.console, Beep::kListTop);
        list.ListTop = 1;
        list.ListPointer = page + 1;
    }
    // For example, with ListLast 109 and a page of 11, the pointer is capped at 120 and the top
    // becomes 109.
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
        int step = ReadStep(module, window);
        // Enter runs on_enter and is then consumed, so it neither leaves the loop nor reaches the
        // Top or Bottom cases.
        if (step == ListStep::kSelect) {
            step = ListStep::kNone;
            if (window.on_enter) window.on_enter();
        }
        if (step == ListStep::kLeave) return;
        // The step is added before the Top and Bottom checks; for those two markers the sums are
        // then overwritten.
        list.ListTop += step;
        list.ListPointer += step;
        if (step == ListStep::kTop) {
            // Home puts the top at window.home_top, with the pointer one page below it.
            list.ListTop = window.home_top;
            list.ListPointer = window.home_top + window.page;
        }
        if (step == ListStep::kBottom) {
            // End puts the pointer on ListLast, with the top one page above it.
            list.ListPointer = list.ListLast;
            list.ListTop = list.ListLast - window.page;
        }
    }
}

}  // namespace taxplan
