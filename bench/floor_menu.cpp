// The floor: the least a colour ncursesw menu of six items can cost. A box,
// six items, a hint line; Up and Down move the highlight, Enter ends it. The
// terminal meter measures it beside taxplan, as what a program of this kind
// cannot do better than.
#include <clocale>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace {

constexpr const char* kItems[] = {
    "ENTR Enter individual tax data ", "ITAX Compute indiv. income tax ",
    "CTAX Corporate income tax calc.", "WILL Estate plan, estate taxes ",
    "HELP General help for tax calcs", "MAIN Exit back to MAIN MENU    ",
};
constexpr int kCount = 6;
constexpr short kNormal = 1;
constexpr short kBar = 2;

void DrawItem(int item, bool highlighted) {
    attrset(COLOR_PAIR(highlighted ? kBar : kNormal));
    mvaddstr(9 + item, 6, kItems[item]);
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    start_color();
    init_pair(kNormal, COLOR_WHITE, COLOR_BLUE);
    init_pair(kBar, COLOR_BLACK, COLOR_WHITE);
    attrset(COLOR_PAIR(kNormal));
    box(stdscr, 0, 0);
    for (int item = 0; item < kCount; ++item) DrawItem(item, item == 0);
    attrset(A_NORMAL);
    mvaddstr(23, 2, "Up/Down to move, Enter to quit");
    refresh();

    int chosen = 0;
    for (;;) {
        const int key = getch();
        int next = chosen;
        if (key == KEY_DOWN) next = (chosen + 1) % kCount;
        if (key == KEY_UP) next = (chosen + kCount - 1) % kCount;
        if (key == '\r' || key == '\n' || key == KEY_ENTER) break;
        if (next == chosen) continue;
        DrawItem(chosen, false);
        DrawItem(next, true);
        chosen = next;
        refresh();
    }
    endwin();
    return 0;
}
