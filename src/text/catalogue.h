#pragma once
#include <string>
#include <string_view>

namespace taxplan {

// The markers of the catalogue's item lines: an item's label is followed by
// its marker and its three-digit code.
inline constexpr char kInputMarker = '\\';
inline constexpr char kComputedMarker = '|';

// The first 28 characters of a line: an item's label.
std::string LineLabel(std::string_view line);
// The line's last three characters read as a number: an item's code.
int LineCode(std::string_view line);
// True for a line the user can pick: it holds the input marker.
bool IsInputLine(std::string_view line);
// True for a computed item or the end of the report: the other marker alone.
bool IsComputedLine(std::string_view line);

// The catalogue label of a filing status (1-3).
std::string FilingStatusLabel(int status);

}  // namespace taxplan
