#include "list/text_viewer.h"

#include <cstddef>
#include <string>

#include "base/repeat.h"
#include "document/text_document.h"
#include "list/list_view.h"
#include "module/frame.h"
#include "module/module.h"

namespace taxplan {
namespace {

constexpr int kFrameTop = 8;
constexpr int kFrameBottom = 22;
constexpr int kFrameLeft = 4;
constexpr int kFrameRight = 76;
// The border glyphs sit at columns 4 and 76, leaving 76 - 4 - 1 = 71 columns of text between them.
constexpr int kInnerWidth = kFrameRight - kFrameLeft - 1;  // 71
constexpr int kPageFirstRow = kFrameTop + 1;
constexpr int kTextColumn = kFrameLeft + 1;
constexpr int kTitleColumn = 25;
constexpr int kKeyNoteColumn = 33;

// What tells the report and the help text apart on the screen.
struct ViewerLook {
    Colours frame;
    Colours title_colours;
    const char* title;
    Colours text;
};

constexpr ViewerLook kReportLook{Colour::kReportFrame, Colour::kReportTitle,
                                 "  DETAILS OF TAX COMPUTATIONS  ", Colour::kReportText};
constexpr ViewerLook kHelpLook{Colour::kHelpFrame, Colour::kHelpTitle,
                               "  GENERAL HELP---TAX COMMANDS  ", Colour::kHelpText};

const ViewerLook& LookOf(const Module& module) {
    // Only HELP gets the help look; every other command gets the report look.
    return module.menu.CurrentCommand == Command::kHelp ? kHelpLook : kReportLook;
}

}  // namespace

void DrawTextViewerFrame(Module& module) {
    Console& console = module.console;
    const ViewerLook& look = LookOf(module);
    // The row above the box goes back to background, taking the dialog
    // window's title with it.
    PaintBackground(module, kFrameTop - 1, 2, 77);
    Put(console, kFrameTop, kFrameLeft, look.frame,
        Glyph::kWindowTopLeft + Repeat(Glyph::kDoubleLine, kInnerWidth) + Glyph::kWindowTopRight);
    // The title is written over the top border, starting at column 25.
    Put(console, kFrameTop, kTitleColumn, look.title_colours, look.title);
    // Rows 9 to 21 are the 13 inner rows, cleared to blanks between the side borders.
    for (int row = kFrameTop + 1; row < kFrameBottom; ++row) {
        Put(console, row, kFrameLeft, look.frame,
            Glyph::kVertical + Repeat(' ', kInnerWidth) + Glyph::kVertical);
    }
    Put(console, kFrameBottom, kFrameLeft, look.frame,
        Glyph::kWindowBottomLeft + Repeat(Glyph::kDoubleLine, kInnerWidth) +
            Glyph::kWindowBottomRight);
    DrawShadow(module, kFrameTop, kFrameLeft, kFrameBottom, kFrameRight);
    DrawKeyLine(module);
    // Follows DrawKeyLine on row 25 so that its note is not painted over.
    Put(console, 25, kKeyNoteColumn, Colour::kKeyLine, "to scan text or <Esc> for Menu  ");
}

void DrawTextPage(Module& module) {
    const ListBuffer& list = module.list;
    const Colours text = LookOf(module).text;
    module.console.SetColour(text.foreground, text.background);
    // Clamping first keeps the painted range in bounds: with a page of 12, the 13 lines ListTop to
    // ListPointer fill rows 9 to 21.
    ClampListWindow(module, kViewerPage);
    for (int n = list.ListTop; n <= list.ListPointer; ++n) {
        std::string shown = list.Line(n);
        // Padding or cutting to 71 characters makes each row overwrite the previous page's text
        // completely.
        shown.resize(kInnerWidth, ' ');
        Put(module.console, n + kPageFirstRow - list.ListTop, kTextColumn, text, shown);
    }
}

void LoadViewerText(Module& module, const TextDocument& document) {
    ListBuffer& list = module.list;
    for (int n = 1; n <= ListBuffer::kLines; ++n) {
        // Indexed directly by n from 1, so document.lines must hold at least ListBuffer::kLines +
        // 1 entries; entry 0 is not copied.
        list.Line(n) = document.lines[static_cast<std::size_t>(n)];
    }
    list.ListLast = document.last_line;
}

void ViewText(Module& module) {
    module.list.ListTop = 1;
    module.list.ListPointer = kViewerRows;
    ListWindow window;
    window.page = kViewerPage;
    window.home_top = 1;
    window.draw = [&module] { DrawTextPage(module); };
    // Enter moves nothing: the loop only draws the page again.
    RunListLoop(module, window);
}

}  // namespace taxplan
