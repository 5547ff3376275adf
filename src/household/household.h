#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/outcome.h"
#include "engine/entry_state.h"
#include "engine/item_store.h"
#include "engine/items.h"
#include "engine/parameters.h"

namespace taxplan {

// An item code as batch files name its column: three digits ("008").
// Headers may also name it without the leading zeros, or by its readable
// name (household/columns.h).
std::string ItemCodeName(ItemCode code);

// A text from a file as a message may show it: a control byte is written
// as \xHH, so that a file can never send the terminal a command.
std::string Printable(std::string_view text);

// A name or value from a file or a command line as a message quotes it:
// printable, and cut to its first 60 characters (with "..." after), so that
// one long cell cannot bury the message.
std::string Shown(std::string_view text);

// One household of a batch file, set up as the ENTR command would have left
// it after the same answers.
struct Household {
    std::string id;
    ItemStore store;
    EntryState entry;
};

// What is wrong with one column of a header: the column as written (empty
// for a column with no name) and the rule.
struct HeaderProblem {
    std::string column;
    std::string rule;
};

// A header that cannot be read, with every problem it has: unknown or
// repeated columns, unnamed ones, required ones missing.
class HeaderError : public std::runtime_error {
public:
    explicit HeaderError(std::vector<HeaderProblem> problems)
        : std::runtime_error("the header cannot be read"), problems_(std::move(problems)) {}
    const std::vector<HeaderProblem>& problems() const { return problems_; }

private:
    std::vector<HeaderProblem> problems_;
};

// Whose amount a column holds, for an item entered per person.
enum class Person { kTaxpayer, kSpouse };

// What a column of a batch file holds.
enum class ColumnKind {
    kId,            // the household's id, echoed back
    kFilingStatus,  // the filing status, which chooses one of the items 001-003
    kItem,          // the entry of one item: a count, an answer or an amount
};

// A column of a batch file.
struct Column {
    ColumnKind kind = ColumnKind::kId;
    ItemCode item = 0;                  // the item of a kItem column
    Person person = Person::kTaxpayer;  // whose amount, for an item entered per person

    friend bool operator==(const Column&, const Column&) = default;
};

// An amount column raised by a step, for a marginal rate: the column as
// HouseholdReader::AmountColumn gives it, and the dollars added.
struct Raise {
    Column column;
    Amount step;
};

// Why a row was refused: the column and the rule it breaks.
struct RowError {
    std::string column;
    std::string rule;
};

// A column of a header as the reader keeps it: what it holds, the name the
// header writes it under, the sign an amount in it may have, and whether it
// enters an amount item (read for the household as a whole, by code or name),
// and whether it is passed over (the row names of R or the index of pandas,
// in a file that has an id column of its own).
struct HeaderColumn {
    Column column;
    std::string name;
    AllowedSign sign = AllowedSign::kNotNegative;
    bool amount_item = false;
    bool passed_over = false;
};

// Columns the reader does not know that a header may still hold, passed
// over instead of refusing the file: those named (as
// HouseholdReader::OutputName writes them), and every other one when `all`
// is set.
struct OtherColumns {
    std::vector<std::string> named;
    bool all = false;
};

// Reads households from the rows of a batch file whose columns the header
// names. Refuses what the ENTR command would refuse (a wrong sign, IRA
// contributions above their limits, too few exemptions, a filing status that
// is none of the three, a number no amount can hold) and what ENTR could
// never produce (text in an amount, a spouse's amount outside a joint
// return, private-activity-bond interest above the tax-exempt interest).
class HouseholdReader {
public:
    // Whether a row must hold a household the computation can start from, or
    // may hold one ENTR has only begun: a household file the module keeps
    // between sessions may lack the filing status, the exemptions or the age
    // and blindness answers (their cells empty), as a household does before
    // they are entered.
    enum class Rows { kComplete, kBegun };

    HouseholdReader(const std::vector<std::string>& header, const TaxYearParameters& law,
                    Rows rows = Rows::kComplete, const OtherColumns& other = {});

    // The household of one row, or the reason it is refused; with `raise`,
    // the household with that column's amount raised by the step.
    Outcome<Household, RowError> Read(const std::vector<std::string>& fields,
                                      const Raise* raise = nullptr) const;

    // The column a header name stands for, or nothing for a name no batch
    // file may use.
    static std::optional<Column> ColumnOf(std::string_view name);
    // The amount column a header may name so (the per-person amounts and the
    // amount items), or nothing for any other name.
    static std::optional<Column> AmountColumn(std::string_view name);
    // A column's name as the output writes it: in lower case without the
    // blanks around it, an item code with its three digits ("008" for "8").
    static std::string OutputName(std::string_view name);

    // The unknown columns passed over because every one may be, as the
    // header writes them; the columns named in OtherColumns are not among them.
    const std::vector<std::string>& PassedOver() const { return passed_over_; }
    // The separator of the file the rows come from: in a file separated by
    // semicolons, "48.000" is German for 48,000 and is refused, not read as 48.
    void SetSeparator(char separator) { separator_ = separator; }

private:
    std::vector<HeaderColumn> columns_;  // the header's named fields, in order
    std::vector<std::string> passed_over_;
    std::size_t width_ = 0;  // the header's fields, with unnamed ones at its end
    const TaxYearParameters& law_;
    Rows rows_;
    char separator_ = ',';
};

}  // namespace taxplan
