/*
 * Writes one household as a two-line comma-separated file: a header row of column names, then one
 * row of cells. NewHouseholdFile builds the header from the catalogue's input lines through
 * HouseholdFileHeader. It maps each name back to a Column with HouseholdReader::ColumnOf and asks
 * HouseholdCell for each cell, so the header and the row have the same length and order. Counts,
 * filing status and per-person amounts come from the household's EntryState and the other amounts
 * from its ItemStore. A question not yet asked gives an empty cell, and AppendCsvField quotes any
 * field holding the separator, a quote or a line break.
 */
#include "household/household_writer.h"

#include <algorithm>

#include "base/failure.h"
#include "engine/entry_rules.h"
#include "engine/item_codes.h"
#include "engine/items.h"
#include "text/catalogue.h"
#include "text/text_table.h"

namespace taxplan {
namespace {

// The input items in the order of the ENTR list: the catalogue's order.
std::vector<ItemCode> InputItemsInListOrder() {
    std::vector<ItemCode> codes;
    TextReader reader(TextEntry::kCatalogueFirst);
    for (std::size_t entry = TextEntry::kCatalogueFirst; entry <= TextEntry::kCatalogueLast;
         ++entry) {
        const std::string line = reader.Next();
        // Only catalogue lines that are input lines name a column; the others are read past so the
        // reader stays in step.
        if (!IsInputLine(line)) continue;
        const ItemCode code = LineCode(line);
        // A code on several catalogue lines is kept once, at its first place, so the header never
        // repeats a column.
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
    return codes;
}

// The name a written file gives the column of an item: its readable input
// name, or its three-digit code where it has none.
std::string ColumnNameOf(const ItemRow& row, Person person) {
    // Slot 1 holds the spouse's column name and slot 0 the taxpayer's, which is also the only name
    // of a single-column item.
    const std::string_view name = row.input_columns[person == Person::kSpouse ? 1 : 0];
    return name.empty() ? ItemCodeName(row.code) : std::string(name);
}

const ItemRow& RowOf(ItemCode code) {
    const ItemRow* row = FindItem(code);
    // Throws for a code missing from the item table, so callers can use the returned reference
    // without a null check.
    if (row == nullptr) throw Failure(FailureKind::kSubscriptOutOfRange, "item code");
    return *row;
}

std::string FilingStatusCell(const EntryState& entry) {
    switch (entry.FilingStatus) {
        case FilingStatusCode::kSingle:
            return "single";
        case FilingStatusCode::kHeadOfHousehold:
            return "head_of_household";
        case FilingStatusCode::kJoint:
            return "joint";
        // Any other status, including none chosen yet, gives an empty cell.
        default:
            return "";
    }
}

std::string PerPersonCell(const EntryState& entry, ItemCode code, Person person) {
    const bool spouse = person == Person::kSpouse;
    if (code == item::kWages)
        return std::to_string(spouse ? entry.SpouseWages : entry.TaxpayerWages);
    if (code == item::kIraContributions)
        return std::to_string(spouse ? entry.SpouseIra : entry.TaxpayerIra);
    if (code == item::kSelfEmployment) {
        // When the question was never asked, both persons' cells are empty whatever amounts are
        // stored.
        if (!entry.SelfEmploymentAsked) return "";
        return std::to_string(spouse ? entry.SpouseSelfEmployment : entry.TaxpayerSelfEmployment);
    }
    // Only wages, IRA contributions and self-employment have per-person cells; any other item
    // reaching here is a failure.
    throw Failure(FailureKind::kIllegalFunctionCall, "per-person item");
}

std::string ItemCell(const Household& household, Column column) {
    const EntryState& entry = household.entry;
    const Amount amount = household.store.Item(column.item);
    switch (RowOf(column.item).kind) {
        case ItemKind::kCount:
            // Zero exemptions is written empty; any other count item is the age-and-blindness
            // count, so an asked count of zero is written "0".
            if (column.item == item::kExemptions)
                return entry.ExemptionCount == 0 ? "" : std::to_string(entry.ExemptionCount);
            return entry.AgeBlindAsked ? std::to_string(entry.AgeBlindCount) : "";
        case ItemKind::kAnswer:
            if (amount == static_cast<Amount>(PensionAnswer::kYes)) return "Y";
            if (amount == static_cast<Amount>(PensionAnswer::kNo)) return "N";
            // Not answered, or made a participant by the Keogh deduction,
            // which the computation works out again.
            return "";
        case ItemKind::kPerPerson:
            return PerPersonCell(entry, column.item, column.person);
        case ItemKind::kAmount:
            // An unasked zero stays empty so that reading back leaves the question unasked, while
            // a zero entered after asking is written "0".
            if (column.item == item::kOtherInvestmentIncome && amount == 0 &&
                !entry.InvestmentIncomeAsked)
                return "";
            return std::to_string(amount);
        case ItemKind::kFilingStatus:
        // These kinds have no item cell and fall through to the failure below; the filing status
        // is written by HouseholdCell instead.
        case ItemKind::kComputed:
            break;
    }
    throw Failure(FailureKind::kIllegalFunctionCall, "household column");
}

}  // namespace

std::vector<std::string> HouseholdFileHeader() {
    std::vector<std::string> header{"id"};
    bool filing_status = false;
    for (const ItemCode code : InputItemsInListOrder()) {
        const ItemRow& row = RowOf(code);
        // All filing-status items share one column: only the first adds its name, taken from
        // input_columns[0] as it stands, with no code fallback.
        if (row.kind == ItemKind::kFilingStatus) {
            if (!filing_status) header.emplace_back(row.input_columns[0]);
            filing_status = true;
            continue;
        }
        header.push_back(ColumnNameOf(row, Person::kTaxpayer));
        // A per-person item adds the spouse's column right after the taxpayer's.
        if (row.kind == ItemKind::kPerPerson) header.push_back(ColumnNameOf(row, Person::kSpouse));
    }
    return header;
}

std::string HouseholdCell(const Household& household, Column column) {
    switch (column.kind) {
        case ColumnKind::kId:
            return household.id;
        case ColumnKind::kFilingStatus:
            return FilingStatusCell(household.entry);
        case ColumnKind::kItem:
            break;
    }
    return ItemCell(household, column);
}

void AppendCsvField(std::string& record, std::string_view field, char separator) {
    const char special[] = {separator, '"', '\r', '\n'};
    // A field with none of these characters is written as is; for example, smith stays smith.
    if (field.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
        record += field;
        return;
    }
    record.push_back('"');
    for (const char ch : field) {
        // Each quote inside is doubled: with ',' as separator, a"b becomes "a""b" and a,b becomes
        // "a,b".
        if (ch == '"') record.push_back('"');
        record.push_back(ch);
    }
    record.push_back('"');
}

std::string CsvRecord(const std::vector<std::string>& fields, char separator) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Only fields after the first get a leading separator, so an empty vector gives an empty
        // string.
        if (i > 0) record.push_back(separator);
        AppendCsvField(record, fields[i], separator);
    }
    return record;
}

std::string NewHouseholdFile(const Household& household) {
    const std::vector<std::string> header = HouseholdFileHeader();
    std::vector<std::string> cells;
    for (const std::string& name : header) {
        const std::optional<Column> column = HouseholdReader::ColumnOf(name);
        // Every header name must map back to a reader column; a name the reader does not know is
        // an internal error, because the file could not be read back.
        if (!column) throw Failure(FailureKind::kInternalError, "household file column");
        cells.push_back(HouseholdCell(household, *column));
    }
    return CsvRecord(header, ',') + "\n" + CsvRecord(cells, ',') + "\n";
}

}  // namespace taxplan
