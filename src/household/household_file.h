#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/outcome.h"
#include "engine/parameters.h"
#include "household/household.h"

namespace taxplan {

// One record of a household file and where it lies: its fields and the
// bytes of its text, line end excluded.
struct FileRecord {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t line = 0;
};

// A household file opened for one of its households. The module keeps one
// household in a taxplan-calc input file: it starts with the household of
// one row entered and, when it ends, writes that row back in the file's own
// columns, order, separator and line ends, leaving every other byte as it
// was. A file that is not there yet gets the full layout of a new file.
struct HouseholdFile {
    std::string text;  // the file as read; empty for a new file
    char separator = ',';
    std::string line_end = "\n";
    std::vector<FileRecord> records;  // the header first, then the rows
    std::optional<std::size_t> row;   // the household's record; none for a row still to add
    Household household;              // as the file holds it (the id alone for a new row)
};

// Opens the household `id` picks in the text of a household file (`name`
// is how messages name the file): its only row when no id is given, or a
// new row at the end when the id is given and no row has it (or the file
// has no rows). An empty text is a new file; a new household's id is `id`,
// else `new_id`. A file that cannot be read as a taxplan-calc input file, or
// whose row is refused, gives taxplan-calc's message, with the file, line
// and column.
Outcome<HouseholdFile, std::string> OpenHouseholdFile(std::string text, const std::string& name,
                                                      const std::optional<std::string>& id,
                                                      const std::string& new_id,
                                                      const TaxYearParameters& law);

// The ids of the households a file holds, in file order; a file that cannot
// be read gives its message.
Outcome<std::vector<std::string>, std::string> HouseholdIds(const std::string& text,
                                                            const std::string& name);

// Whether the household differs from the one the file holds, as the file
// would hold it: an untouched household leaves the file alone.
bool HouseholdChanged(const HouseholdFile& file, const Household& household);

// The file's text with `household` written into its row (or a row added
// at the end); a column the household needs and the header lacks is added
// at the end of the header, with an empty cell in every other row.
std::string SavedHouseholdFile(const HouseholdFile& file, const Household& household);

}  // namespace taxplan
