#pragma once
#include <string_view>

#include "module/look.h"
#include "module/module.h"

namespace taxplan {

// Writes text at a position in the given colours.
void Put(Console& console, int row, int column, Colours colours, std::string_view text);
// Sounds one of the module's named beeps.
void Sound(Console& console, Tone tone);
// Repaints `count` cells of a row from `column` with the background glyph and colours.
void PaintBackground(Module& module, int row, int column, int count);
Colours BackgroundColours(const Module& module);
// The shadow of a window with the given corners: one column to its left from
// the row below its top, and the row below it, one cell shorter than the window.
void DrawShadow(Module& module, int top, int left, int bottom, int right);

// The full-screen background and the title box; the command loop draws the rest.
void DrawModuleScreen(Module& module);
// Lines 1-10 become 71 blanks each, lines 11-200 empty.
void ResetListLines(Module& module);
void DrawTitleBox(Module& module);
void DrawKeyLine(Module& module);
void DrawDialogWindow(Module& module);
void EraseDialogWindow(Module& module);
void ClearDialogArea(Module& module);
void ClearNoteLineAndDialogArea(Module& module);
// Lines 1 to count (1-12) of the list buffer in the dialog area.
void ShowTextLines(Module& module, int count);

}  // namespace taxplan
