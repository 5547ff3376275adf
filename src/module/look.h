#pragma once
#include <string>

namespace taxplan {

// A colour pair: foreground 0-31 (16-31 blinking) on background 0-7.
struct Colours {
    int foreground;
    int background;
};

// Every colour pair the module draws with, named for where it is used.
namespace Colour {
inline constexpr Colours kPlainBackground{0, 3};      // plain screen: cyan
inline constexpr Colours kTexturedBackground{11, 0};  // textured screen: light cyan on black
inline constexpr Colours kShadow{0, 3};
inline constexpr Colours kRightEdge{15, 0};
inline constexpr Colours kBoxInverse{0, 7};  // title box and text, black on white
inline constexpr Colours kBoxFrame{7, 0};    // title box, white on black
inline constexpr Colours kBoxTitle{15, 0};   // title text, bright white on black
inline constexpr Colours kKeyLine{7, 1};
inline constexpr Colours kKeyLineLetter{15, 1};
inline constexpr Colours kKeyLineBar{0, 7};
inline constexpr Colours kDialogText{0, 7};
inline constexpr Colours kHelpWindowTitle{14, 4};
inline constexpr Colours kWindowTitle{15, 1};
inline constexpr Colours kMenuFrame{14, 1};
inline constexpr Colours kMenuFirstLetter{15, 0};
inline constexpr Colours kMenuCode{7, 0};
inline constexpr Colours kMenuDescription{7, 1};
inline constexpr Colours kMenuBar{0, 7};
inline constexpr Colours kHintLine{1, 7};
inline constexpr Colours kF1Key{11, 4};
inline constexpr Colours kF1Label{14, 4};
inline constexpr Colours kEscNote{14, 1};
inline constexpr Colours kSelectNote{14, 0};
inline constexpr Colours kFieldPointer{16, 7};   // blinking black on white
inline constexpr Colours kEscNoteErased{15, 1};  // CTAX: the Esc note blanked before its question
// The estate planner's two scenario pages: the screen, the title, the two
// boxes and the bottom box of the page without and of the page with the trust.
inline constexpr Colours kNoTrustScreen{15, 1};
inline constexpr Colours kNoTrustTitle{15, 0};
inline constexpr Colours kNoTrustBoxes{0, 7};
inline constexpr Colours kNoTrustBottom{0, 3};
inline constexpr Colours kTrustScreen{15, 0};
inline constexpr Colours kTrustTitle{15, 4};
inline constexpr Colours kTrustBoxes{0, 3};
inline constexpr Colours kTrustBottom{7, 1};
// The scrolling text viewer: the report of ITAX on red, the help text on blue.
inline constexpr Colours kReportFrame{15, 4};
inline constexpr Colours kReportTitle{14, 0};
inline constexpr Colours kReportText{15, 4};
inline constexpr Colours kHelpFrame{15, 1};
inline constexpr Colours kHelpTitle{15, 4};
inline constexpr Colours kHelpText{14, 1};
}  // namespace Colour

// Code page 437 glyphs the module draws.
namespace Glyph {
inline constexpr char kPointer = '\x10';            // 16 ►
inline constexpr char kLeftPointer = '\x11';        // 17 ◄
inline constexpr char kUpArrow = '\x18';            // 24 ↑
inline constexpr char kDownArrow = '\x19';          // 25 ↓
inline constexpr char kLightShade = '\xB0';         // 176 ░
inline constexpr char kDarkShade = '\xB2';          // 178 ▓
inline constexpr char kFullBlock = '\xDB';          // 219 █
inline constexpr char kLine = '\xC4';               // 196 ─
inline constexpr char kVertical = '\xB3';           // 179 │
inline constexpr char kTopLeft = '\xDA';            // 218 ┌
inline constexpr char kTopRight = '\xBF';           // 191 ┐
inline constexpr char kBottomLeft = '\xC0';         // 192 └
inline constexpr char kBottomRight = '\xD9';        // 217 ┘
inline constexpr char kDoubleLine = '\xCD';         // 205 ═
inline constexpr char kDoubleVertical = '\xBA';     // 186 ║
inline constexpr char kDoubleTopLeft = '\xC9';      // 201 ╔
inline constexpr char kDoubleTopRight = '\xBB';     // 187 ╗
inline constexpr char kDoubleBottomLeft = '\xC8';   // 200 ╚
inline constexpr char kDoubleBottomRight = '\xBC';  // 188 ╝
inline constexpr char kWindowTopLeft = '\xD5';      // 213 ╒
inline constexpr char kWindowTopRight = '\xB8';     // 184 ╕
inline constexpr char kWindowBottomLeft = '\xD4';   // 212 ╘
inline constexpr char kWindowBottomRight = '\xBE';  // 190 ╛
inline constexpr char kDoubleTeeRight = '\xCC';     // 204 ╠ divides a double box
inline constexpr char kDoubleTeeLeft = '\xB9';      // 185 ╣
inline constexpr char kSideTopLeft = '\xD6';        // 214 ╓ double sides, single top and bottom
inline constexpr char kSideTopRight = '\xB7';       // 183 ╖
inline constexpr char kSideBottomLeft = '\xD3';     // 211 ╙
inline constexpr char kSideBottomRight = '\xBD';    // 189 ╜
}  // namespace Glyph

// A beep: frequency in Hz and duration in clock ticks of 1/18.2 second.
struct Tone {
    int frequency;
    int ticks;
};

namespace Beep {
inline constexpr Tone kDispatchFirst{200, 1};
inline constexpr Tone kDispatchSecond{425, 1};
inline constexpr Tone kListTop{450, 2};
inline constexpr Tone kListBottom{550, 3};
inline constexpr Tone kPositiveRefused{400, 3};  // a positive amount where it must not be
inline constexpr Tone kNegativeRefused{400, 5};  // a negative amount where it must not be
inline constexpr Tone kYesNoRefused{450, 2};
inline constexpr Tone kFilingStatusRefused{425, 3};
inline constexpr Tone kExemptionsRefused{450, 4};
inline constexpr Tone kIraLimit{450, 2};
inline constexpr Tone kExemptInterestTooLow{400, 3};  // after tax-exempt interest
inline constexpr Tone kBondInterestTooHigh{530, 3};   // after private-activity-bond interest
inline constexpr Tone kAmountOutOfRange{400, 5};   // a number, or two estates, no amount can hold
inline constexpr Tone kYearTooEarly{450, 4};       // a year of death before the earliest allowed
inline constexpr Tone kYearTooLate{500, 3};        // a year of death after 2015
inline constexpr Tone kGrowthRateRefused{500, 2};  // a growth rate out of range, or too much growth
}  // namespace Beep

}  // namespace taxplan
