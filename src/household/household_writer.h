#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "household/household.h"

namespace taxplan {

// Writing a household as the batch file it is read from: the exact inverse
// of HouseholdReader, so that a household written and read back is the
// household that was written, down to the questions not yet asked.

// The header of a household file written afresh: the id, then every input
// column in the order the ENTR list shows the items (the filing status, the
// counts, each spouse's amounts, every amount item), zeros included, so that
// the files of different households line up in a spreadsheet.
std::vector<std::string> HouseholdFileHeader();

// The cell of one column for a household, as the reader takes it back: an
// empty cell for a question not yet asked, "single"/"head_of_household"/
// "joint" for the filing status, Y or N for the pension answer, whole dollars
// for an amount.
std::string HouseholdCell(const Household& household, Column column);

// Appends one field to a record, quoted (with "" for a quote inside) when
// it holds the separator, a quote or a line break.
void AppendCsvField(std::string& record, std::string_view field, char separator);

// One record: the fields joined by the separator, a field quoted (with ""
// for a quote inside) when it holds the separator, a quote or a line break.
std::string CsvRecord(const std::vector<std::string>& fields, char separator);

// A whole household file of one household: the header and its row, comma
// separated, each line ended by a line feed.
std::string NewHouseholdFile(const Household& household);

}  // namespace taxplan
