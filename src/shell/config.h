#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace taxplan {

// The suite's configuration record: six text fields in the order of the file.
struct ConfigRecord {
    std::string title_colour_flag;  // field 1: "N" draws the title box black on white
    std::string state_name;         // field 2
    std::string state_code;         // field 3
    std::string suite_directory;    // field 4
    std::string unused;             // field 5
    std::string background_style;   // field 6: "Y" textured, anything else plain

    std::string& Field(int number);  // 1-6
};

// The fields a configuration file yields, in order. `complete` is false when
// the file ended before the sixth field, which counts as a failed read.
struct ConfigFields {
    std::vector<std::string> fields;
    bool complete = false;
};

// Reads up to six fields from the text of a configuration file. A field ends
// at a comma or a carriage return (a line feed right after it belongs to the
// line end); blanks before a field are skipped; a field that starts with a
// double quote runs to the next double quote; in an unquoted field line feeds
// and tabs are dropped while other blanks stay; character 26 ends the file.
ConfigFields ParseConfigFields(std::string_view text);

}  // namespace taxplan
