// The line a terminal too small for the screen shows instead of it.
#include "terminal/size_notice.h"

#include <gtest/gtest.h>

#include <string>

namespace taxplan {
namespace {

struct NoticeCase {
    const char* program;
    int columns;
    int rows;
    const char* shown;
};

TEST(TooSmallNotice, TheLongestFormThatFitsTheWidth) {
    const NoticeCase cases[] = {
        // One row short, the usual default: the whole sentence.
        {"taxplan92", 80, 24,
         "taxplan92 needs a window of at least 80x25; this one is 80x24. Ctrl-C quits."},
        {"taxplan91", 132, 10,
         "taxplan91 needs a window of at least 80x25; this one is 132x10. Ctrl-C quits."},
        // Exactly as wide as the sentence.
        {"taxplan92", 76, 30,
         "taxplan92 needs a window of at least 80x25; this one is 76x30. Ctrl-C quits."},
        {"taxplan92", 75, 30, "taxplan92 needs 80x25, not 75x30. Ctrl-C quits."},
        {"taxplan92", 70, 20, "taxplan92 needs 80x25, not 70x20. Ctrl-C quits."},
        {"taxplan92", 47, 20, "taxplan92 needs 80x25, not 47x20. Ctrl-C quits."},
        // The name goes before the way out.
        {"taxplan92", 46, 20, "needs 80x25, not 46x20. Ctrl-C quits."},
        {"taxplan92", 37, 100, "needs 80x25, not 37x100"},
        {"taxplan92", 22, 9, "needs 80x25, not 22x9"},
        {"taxplan92", 20, 9, "needs 80x25"},
        {"taxplan92", 10, 2, "80x25"},
        {"taxplan92", 3, 1, "80x"},
    };
    for (const NoticeCase& c : cases) {
        EXPECT_EQ(TooSmallNotice(c.program, c.columns, c.rows, c.columns), c.shown)
            << c.columns << "x" << c.rows;
    }
}

TEST(TooSmallNotice, NothingWithoutRoom) {
    EXPECT_EQ(TooSmallNotice("taxplan92", 0, 0, 0), "");
    EXPECT_EQ(TooSmallNotice("taxplan92", 0, 0, -1), "");
}

}  // namespace
}  // namespace taxplan
