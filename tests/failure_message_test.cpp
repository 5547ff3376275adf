// The message of the central failure handler, wherever the cursor stood.
#include <gtest/gtest.h>

#include <string>

#include "base/failure.h"
#include "console/script_console.h"
#include "editions/edition.h"
#include "main/program.h"
#include "module/module.h"

namespace taxplan {
namespace {

// A console on which the program fails the first time it waits for a key,
// with the cursor standing at a chosen place.
class FailingConsole : public ScriptConsole {
public:
    FailingConsole(int row, int column, FailureKind kind)
        : row_(row), column_(column), kind_(kind) {}

    Key WaitKey() override {
        MoveCursor(row_, column_);
        throw Failure(kind_, "test failure");
    }

private:
    int row_;
    int column_;
    FailureKind kind_;
};

struct MessageCase {
    const char* name;
    int cursor_column;
    FailureKind kind;
    int shown_from;  // the column where the message starts
    const char* shown;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class FailureMessageShown : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FailureMessageShown, WholeOnTheCursorsRow) {
    const MessageCase& c = GetParam();
    FailingConsole console(17, c.cursor_column, c.kind);
    Module module(console, Edition1992(), DriveMap::None());
    const ProgramEnd end = RunProgram(module);
    ASSERT_FALSE(end.has_value());
    EXPECT_EQ(end.error(), static_cast<int>(c.kind));

    const std::string shown = c.shown;
    EXPECT_EQ(console.screen().Text(17, c.shown_from, static_cast<int>(shown.size())), shown)
        << console.screen().RowText(17);
    // The line is ended and the three seconds' pause follows.
    EXPECT_EQ(console.CursorRow(), 18);
    EXPECT_EQ(console.CursorColumn(), 1);
    ASSERT_FALSE(console.events().empty());
    EXPECT_EQ(console.events().back(),
              (ScriptConsole::Event{ScriptConsole::Event::Kind::kPause, 3, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Columns, FailureMessageShown,
    ::testing::Values(
        MessageCase{"AtTheLeftEdge", 1, FailureKind::kOverflow, 1, "UNRECOVERABLE ERROR -- #6"},
        MessageCase{"EndingInTheLastColumn", 56, FailureKind::kOverflow, 56,
                    "UNRECOVERABLE ERROR -- #6"},
        MessageCase{"OneColumnTooFarRight", 57, FailureKind::kOverflow, 56,
                    "UNRECOVERABLE ERROR -- #6"},
        MessageCase{"AtTheRightEdge", 80, FailureKind::kOverflow, 56, "UNRECOVERABLE ERROR -- #6"},
        MessageCase{"TwoDigitNumberAtTheRightEdge", 75, FailureKind::kInternalError, 55,
                    "UNRECOVERABLE ERROR -- #51"}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace taxplan
