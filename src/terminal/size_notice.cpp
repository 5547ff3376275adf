/*
 * Builds the single-line notice for a terminal smaller than the screen by trying five wordings,
 * longest first, and returning the first that fits in the given width; if none fits, it returns
 * only the needed size, cut to the width.
 */
#include "terminal/size_notice.h"

#include <algorithm>

#include "console/screen.h"

namespace taxplan {

std::string TooSmallNotice(std::string_view program, int columns, int rows, int width) {
    const std::string needed =
        std::to_string(Screen::kColumns) + "x" + std::to_string(Screen::kRows);
    const std::string has = std::to_string(columns) + "x" + std::to_string(rows);
    const std::string name(program);
    // From the most helpful to the shortest.
    const std::string forms[] = {
        name + " needs a window of at least " + needed + "; this one is " + has + ". Ctrl-C quits.",
        name + " needs " + needed + ", not " + has + ". Ctrl-C quits.",
        "needs " + needed + ", not " + has + ". Ctrl-C quits.",
        "needs " + needed + ", not " + has,
        "needs " + needed,
    };
    // A negative width counts as no room at all.
    const auto room = static_cast<std::size_t>(std::max(width, 0));
    for (const std::string& form : forms) {
        if (form.size() <= room) return form;
    }
    // Even the shortest wording is too wide, so the bare size is cut to the room; zero room yields
    // an empty text.
    return needed.substr(0, room);
}

}  // namespace taxplan
