/*
 * Scans list lines from kFirstItemLine up to the last line, returning the first input line whose
 * code matches.
 */
#include "module/item_lines.h"

#include "module/module.h"
#include "text/catalogue.h"

namespace taxplan {

int FindLineByCode(const Module& module, ItemCode code) {
    for (int n = kFirstItemLine; n <= ListBuffer::kLines; ++n) {
        const std::string& line = module.list.Line(n);
        if (IsInputLine(line) && LineCode(line) == code) return n;
    }
    return 0;
}

}  // namespace taxplan
