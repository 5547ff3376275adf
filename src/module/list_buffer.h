#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "base/failure.h"

namespace taxplan {

// The shared 200-line text buffer and the window over it that the item list,
// the report viewer and the help text use in turn.
struct ListBuffer {
    static constexpr int kLines = 200;
    std::array<std::string, kLines + 1> ListLines;  // lines 1 to 200; [0] unused
    int ListTop = 0;                                // the first line shown
    int ListPointer = 0;  // the line under the pointer, the last one shown
    int ListLast = 0;     // the last real line of the content

    std::string& Line(int n) { return ListLines.at(Checked(n)); }
    const std::string& Line(int n) const { return ListLines.at(Checked(n)); }

private:
    static std::size_t Checked(int n) {
        if (n < 1 || n > kLines) throw Failure(FailureKind::kSubscriptOutOfRange, "list line");
        return static_cast<std::size_t>(n);
    }
};

}  // namespace taxplan
