#include "household/household_file.h"

#include <algorithm>
#include <utility>

#include "engine/item_codes.h"
#include "household/csv_reader.h"
#include "household/household_writer.h"

namespace taxplan {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where the record that ends at `after` (the byte after its line end, or
// the end of the text) stops, its line end left out.
std::size_t ContentEnd(const std::string& text, std::size_t begin, std::size_t after) {
    std::size_t end = after;
    if (end > begin && text[end - 1] == '\n') {
        --end;
        if (end > begin && text[end - 1] == '\r') --end;
    }
    return end;
}

// Where a record begins that the reader starts reading at `from`: after
// the blank lines it passes over, and after the byte order mark at the start.
std::size_t ContentBegin(const std::string& text, std::size_t from) {
    if (from == 0 && std::string_view(text).starts_with(kByteOrderMark))
        from = kByteOrderMark.size();
    while (from < text.size()) {
        if (text[from] == '\n') {
            ++from;
        } else if (text[from] == '\r' && from + 1 < text.size() && text[from + 1] == '\n') {
            from += 2;
        } else {
            break;
        }
    }
    return from;
}

std::string LineMessage(const std::string& name, std::size_t line, std::string_view column,
                        std::string_view rule) {
    std::string message = name + ": line " + std::to_string(line);
    if (!column.empty()) message += ", column " + Shown(column);
    return message + ": " + std::string(rule);
}

struct Records {
    std::vector<FileRecord> records;
    char separator = ',';
};

// Every record of the text with the bytes it lies on.
Outcome<Records, std::string> ReadRecords(const std::string& text, const std::string& name) {
    CsvReader csv(std::string_view(text), 0);
    Records read;
    try {
        for (;;) {
            const std::size_t before = csv.Offset();
            FileRecord record;
            std::optional<std::vector<std::string>> fields = csv.Next();
            if (!fields) break;
            record.fields = std::move(*fields);
            const std::size_t after = csv.Offset();
            record.begin = ContentBegin(text, before);
            record.end = ContentEnd(text, record.begin, after);
            record.line = csv.RecordLine();
            read.records.push_back(std::move(record));
        }
    } catch (const CsvError& error) {
        return Failed(LineMessage(name, error.line(), "", error.what()));
    }
    if (csv.Separator() != 0) read.separator = csv.Separator();
    return read;
}

// The line end the file's header is written with; a line feed where it has none.
std::string LineEndOf(const std::string& text, const FileRecord& header) {
    if (text.compare(header.end, 2, "\r\n") == 0) return "\r\n";
    return "\n";
}

// The index of the id column of a header, if it has one.
std::optional<std::size_t> IdColumn(const std::vector<std::string>& header) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::optional<Column> column = HouseholdReader::ColumnOf(header[i]);
        if (column && column->kind == ColumnKind::kId) return i;
    }
    return std::nullopt;
}

std::string IdOf(const FileRecord& record, std::optional<std::size_t> id_column) {
    if (!id_column || *id_column >= record.fields.size()) return "";
    return record.fields[*id_column];
}

// The record of the household `id` picks; none for a row to add.
Outcome<std::optional<std::size_t>, std::string> ChooseRow(const std::vector<FileRecord>& records,
                                                           const std::string& name,
                                                           const std::optional<std::string>& id) {
    const std::size_t rows = records.size() - 1;
    const std::optional<std::size_t> id_column = IdColumn(records.front().fields);
    if (!id) {
        if (rows == 0) return std::optional<std::size_t>{};
        if (rows == 1) return std::optional<std::size_t>{1};
        return Failed(name + " holds " + std::to_string(rows) +
                      " households: pick one with --id ID, ID being its id column");
    }
    std::vector<std::size_t> matches;
    for (std::size_t r = 1; r < records.size(); ++r) {
        if (IdOf(records[r], id_column) == *id) matches.push_back(r);
    }
    if (matches.size() > 1) {
        return Failed(name + " holds " + std::to_string(matches.size()) +
                      " households with the id " + Printable(*id) + ": give each its own id");
    }
    if (matches.empty()) return std::optional<std::size_t>{};
    return std::optional<std::size_t>{matches.front()};
}

// The cells of a household in the columns of a new file: what decides
// whether it changed.
std::vector<std::string> CellsOf(const Household& household) {
    std::vector<std::string> cells;
    for (const std::string& name : HouseholdFileHeader()) {
        cells.push_back(HouseholdCell(household, *HouseholdReader::ColumnOf(name)));
    }
    return cells;
}

// Whether a column the header lacks must be added for a cell: what an
// absent column reads as (no id, 0 for an amount, a question not asked)
// would not give the cell back.
bool CellNeeded(Column column, const std::string& cell) {
    if (cell.empty()) return false;
    if (column.kind != ColumnKind::kItem || cell != "0") return true;
    // A 0 written out answers a question: the other investment income the
    // computation asks for, the self-employment income ENTR asks for.
    return column.item == item::kOtherInvestmentIncome || column.item == item::kSelfEmployment;
}

}  // namespace

Outcome<HouseholdFile, std::string> OpenHouseholdFile(std::string text, const std::string& name,
                                                      const std::optional<std::string>& id,
                                                      const std::string& new_id,
                                                      const TaxYearParameters& law) {
    HouseholdFile file;
    file.household.id = id.value_or(new_id);
    Outcome<Records, std::string> read = ReadRecords(text, name);
    if (!read.has_value()) return Failed(read.error());
    Records records = std::move(read).value();
    file.text = std::move(text);
    file.records = std::move(records.records);
    // A file with nothing in it (made empty to be filled) is a new file.
    if (file.records.empty()) return file;
    file.separator = records.separator;
    const FileRecord& header = file.records.front();
    file.line_end = LineEndOf(file.text, header);
    try {
        const HouseholdReader reader(header.fields, law, HouseholdReader::Rows::kBegun);
        Outcome<std::optional<std::size_t>, std::string> row = ChooseRow(file.records, name, id);
        if (!row.has_value()) return Failed(row.error());
        file.row = row.value();
        if (!file.row) return file;
        const FileRecord& record = file.records[*file.row];
        Outcome<Household, RowError> household = reader.Read(record.fields);
        if (!household.has_value()) {
            const RowError& error = household.error();
            return Failed(LineMessage(name, record.line, error.column, error.rule));
        }
        file.household = std::move(household).value();
    } catch (const HeaderError& error) {
        std::string message;
        for (const HeaderProblem& problem : error.problems()) {
            if (!message.empty()) message += '\n';
            message += LineMessage(name, header.line, problem.column, problem.rule);
        }
        return Failed(message);
    }
    return file;
}

Outcome<std::vector<std::string>, std::string> HouseholdIds(const std::string& text,
                                                            const std::string& name) {
    Outcome<Records, std::string> read = ReadRecords(text, name);
    if (!read.has_value()) return Failed(read.error());
    const std::vector<FileRecord>& records = read.value().records;
    std::vector<std::string> ids;
    if (records.empty()) return ids;
    const std::optional<std::size_t> id_column = IdColumn(records.front().fields);
    for (std::size_t r = 1; r < records.size(); ++r) ids.push_back(IdOf(records[r], id_column));
    return ids;
}

bool HouseholdChanged(const HouseholdFile& file, const Household& household) {
    return file.household.id != household.id || CellsOf(file.household) != CellsOf(household);
}

std::string SavedHouseholdFile(const HouseholdFile& file, const Household& household) {
    if (file.records.empty()) return NewHouseholdFile(household);
    const FileRecord& header = file.records.front();
    // The household's cells in the file's own columns, then in the columns
    // it needs that the header lacks.
    std::vector<std::string> cells;
    std::vector<Column> present;
    for (const std::string& name : header.fields) {
        const std::optional<Column> column = HouseholdReader::ColumnOf(name);
        cells.push_back(column ? HouseholdCell(household, *column) : "");
        if (column) present.push_back(*column);
    }
    std::vector<std::string> added;
    std::vector<std::string> names = HouseholdFileHeader();
    for (const std::string& name : names) {
        const Column column = *HouseholdReader::ColumnOf(name);
        if (std::find(present.begin(), present.end(), column) != present.end()) continue;
        const std::string cell = HouseholdCell(household, column);
        if (!CellNeeded(column, cell)) continue;
        added.push_back(name);
        cells.push_back(cell);
    }
    const std::string row = CsvRecord(cells, file.separator);

    // The text rebuilt record by record: the bytes between records, and of
    // every record not rewritten, as they were.
    std::string text;
    std::size_t copied = 0;
    for (std::size_t r = 0; r < file.records.size(); ++r) {
        const FileRecord& record = file.records[r];
        text.append(file.text, copied, record.end - copied);
        copied = record.end;
        if (file.row && r == *file.row) {
            text.replace(text.size() - (record.end - record.begin), record.end - record.begin, row);
        } else if (r == 0 && !added.empty()) {
            text += file.separator + CsvRecord(added, file.separator);
        } else {
            // A row left short of the header's columns is filled out first,
            // so that its empty cell falls under the added column.
            const std::size_t missing = header.fields.size() > record.fields.size()
                                            ? header.fields.size() - record.fields.size()
                                            : 0;
            if (!added.empty()) text.append(missing + added.size(), file.separator);
        }
    }
    text.append(file.text, copied);
    if (!file.row) {
        if (!text.empty() && text.back() != '\n') text += file.line_end;
        text += row + file.line_end;
    }
    return text;
}

}  // namespace taxplan
