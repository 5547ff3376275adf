#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/entry_state.h"
#include "engine/input_items.h"
#include "engine/item_store.h"
#include "engine/parameters.h"

namespace taxplan {

// An item code as batch files name its column: three digits ("008").
std::string ItemCodeName(ItemCode code);

// One household of a batch file, set up as the ENTR command would have left
// it after the same answers.
struct Household {
    std::string id;
    ItemStore store;
    EntryState entry;
};

// A header that cannot be read: an unknown or repeated column, or a required
// one missing.
class HeaderError : public std::runtime_error {
public:
    HeaderError(std::string column, const std::string& rule)
        : std::runtime_error(rule), column_(std::move(column)) {}
    const std::string& column() const { return column_; }

private:
    std::string column_;
};

// Why a row was refused: the column and the rule it breaks.
struct RowError {
    std::string column;
    std::string rule;
};

// Reads households from the rows of a batch file whose columns the header
// names. Refuses what the ENTR command would refuse (a wrong sign, IRA
// contributions above their limits, too few exemptions, a filing status that
// is none of the three, a number no amount can hold) and what ENTR could
// never produce (text in an amount, a spouse's amount outside a joint
// return, private-activity-bond interest above the tax-exempt interest).
class HouseholdReader {
public:
    HouseholdReader(const std::vector<std::string>& header, const TaxYearParameters& law);

    // The household of one row, or the reason it is refused.
    std::optional<RowError> Read(const std::vector<std::string>& fields,
                                 Household& household) const;

    // The column names every batch file may use, in the order the manual lists them.
    static std::vector<std::string> KnownColumns();

private:
    std::vector<int> kinds_;  // for each field, what its column holds
    std::vector<std::string> names_;
    std::vector<AllowedSign> signs_;  // for each field, the sign rule of its item
    const TaxYearParameters& law_;
};

}  // namespace taxplan
