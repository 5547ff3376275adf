#pragma once
#include <string>
#include <vector>

// For the batch program's own files, its tests and its benchmarks.

namespace taxplan {

// The column names every batch file may use: the id, the columns of the
// household's own in item code order, then the amount items by code.
std::vector<std::string> KnownColumns();

}  // namespace taxplan
