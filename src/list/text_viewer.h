#pragma once

namespace taxplan {

struct Module;
struct TextDocument;

// TextViewer: the full-width, 13-line scrolling view of the list buffer that
// shows the detailed report of ITAX and the general help text of HELP. The
// running command chooses its title and colours: red for the report, blue for
// the help text.

// Lines of the buffer shown on one page, and the lines PgUp and PgDn move.
inline constexpr int kViewerRows = 13;
inline constexpr int kViewerPage = kViewerRows - 1;

// The frame over the module screen: the viewer's box with its title and
// shadow, and the key line telling how to scan the text and leave.
void DrawTextViewerFrame(Module& module);

// The page: buffer lines ListTop to ListPointer on rows 9-21, after keeping
// the window between the first line and the last page (with the beep of the
// end that was overrun).
void DrawTextPage(Module& module);

// Puts a document's lines into the list buffer for the viewer and sets
// ListLast to the last line the End key may reach.
void LoadViewerText(Module& module, const TextDocument& document);

// Opens the text on its first page and scans it with the keys of the list
// key loop until Esc. The frame is drawn and the buffer filled beforehand.
void ViewText(Module& module);

}  // namespace taxplan
