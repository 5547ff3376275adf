#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace taxplan {

// The suite's configuration record: six text fields in the order of the file.
struct ConfigRecord {
    std::string TitleColourFlag;  // field 1: "N" draws the title box black on white
    std::string StateName;        // field 2
    std::string StateCode;        // field 3
    std::string SuiteDirectory;   // field 4: the folder searched; the file may replace it
    std::string Unused;           // field 5
    std::string BackgroundStyle;  // field 6: "Y" textured, anything else plain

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
// When `whole_file` is false the text is only the start of a longer file, and
// a field still open where the text stops is not taken.
ConfigFields ParseConfigFields(std::string_view text, bool whole_file = true);

}  // namespace taxplan
