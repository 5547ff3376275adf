#include "household/household.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>

#include "base/ascii.h"
#include "base/failure.h"
#include "engine/entry_rules.h"
#include "engine/item_codes.h"
#include "household/columns.h"
#include "household/household_internal.h"

namespace taxplan {
namespace {

// The one column that enters no item.
constexpr std::string_view kIdName = "id";

constexpr Column kFilingStatusColumn{ColumnKind::kFilingStatus};

// Where a header keeps an unknown column it passes over: a column of no item
// (no item has the code 0), so that no rule ever reads its field.
constexpr Column kPassedOverColumn{ColumnKind::kItem, 0};

constexpr Column ItemColumn(ItemCode code, Person person = Person::kTaxpayer) {
    return {ColumnKind::kItem, code, person};
}

// The registry's row of an item a column enters; the columns the reader
// knows enter only items the registry knows.
const ItemRow& RowOf(ItemCode code) {
    const ItemRow* row = FindItem(code);
    if (row == nullptr) throw Failure(FailureKind::kSubscriptOutOfRange, "item code");
    return *row;
}

// Whether a column name is an item code, with or without its leading zeros.
bool IsWrittenCode(std::string_view name) {
    return !name.empty() && name.size() <= 6 &&
           name.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The column a header name stands for, or nothing for a name no batch file
// may use. Case and surrounding blanks do not count; an amount item's code
// may have lost its leading zeros ("8" for "008"), as spreadsheets strip
// them, and an amount item may be named by its readable name.
std::optional<Column> ColumnNamed(std::string_view written) {
    const std::string name = AsciiLowered(Trimmed(written));
    if (name.empty()) return std::nullopt;
    if (name == kIdName) return Column{};
    if (IsWrittenCode(name)) {
        const ItemRow* row = FindItem(std::stoi(name));
        if (row == nullptr || row->kind != ItemKind::kAmount) return std::nullopt;
        return ItemColumn(row->code);
    }
    if (const std::optional<ItemCode> code = InputItemNamed(name)) return ItemColumn(*code);
    for (const ItemRow& row : Items()) {
        if (row.kind == ItemKind::kAmount) continue;
        if (row.input_columns[0] == name) {
            return row.kind == ItemKind::kFilingStatus ? kFilingStatusColumn : ItemColumn(row.code);
        }
        if (row.input_columns[1] == name) return ItemColumn(row.code, Person::kSpouse);
    }
    return std::nullopt;
}

// The name of one of the household's own columns (the id, the filing
// status, the counts, the per-person amounts, the answer), as a refusal
// names it; an amount item's refusal names the column as the header writes
// it, or by its code.
std::string_view NameOf(Column column) {
    switch (column.kind) {
        case ColumnKind::kId:
            return kIdName;
        case ColumnKind::kFilingStatus:
            return RowOf(FilingStatusNumber(FilingStatusCode::kSingle)).input_columns[0];
        case ColumnKind::kItem:
            break;
    }
    return RowOf(column.item).input_columns[column.person == Person::kSpouse ? 1 : 0];
}

// Whether a column holds an amount (not a count or an answer), which
// --marginal may raise.
bool IsAmountColumn(Column column) {
    if (column.kind != ColumnKind::kItem) return false;
    const ItemKind kind = RowOf(column.item).kind;
    return kind == ItemKind::kAmount || kind == ItemKind::kPerPerson;
}

// Whether a column enters an amount item, one read for the household as a whole.
bool IsAmountItemColumn(Column column) {
    return column.kind == ColumnKind::kItem && RowOf(column.item).kind == ItemKind::kAmount;
}

// A number as the amount field takes it: an optional sign, digits with at
// most one decimal point, and an optional exponent after "E" or "D".
// `whole` tells whether it is a whole number of up to 18 digits, which the
// value holds exactly.
std::optional<long double> ParseNumber(std::string_view text, bool* whole_number = nullptr) {
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            digits = true;
        } else if (ch == '.' && !point) {
            point = true;
        } else {
            break;
        }
        plain.push_back(ch);
    }
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
        bool exponent_digits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            plain.push_back(text[i]);
            exponent_digits = true;
        }
        if (!exponent_digits) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    // Whole numbers of up to 18 digits are exact as integers, and as reals:
    // the same value strtold gives, for the bulk of a file at a fraction of its cost.
    if (!point && plain.size() <= 19 && plain.find('e') == std::string::npos) {
        std::int64_t whole = 0;
        bool negative = false;
        std::size_t at = 0;
        if (plain[0] == '+' || plain[0] == '-') negative = plain[at++] == '-';
        if (plain.size() - at <= 18) {
            for (; at < plain.size(); ++at) whole = whole * 10 + (plain[at] - '0');
            if (whole_number != nullptr) *whole_number = true;
            return negative ? -static_cast<long double>(whole) : static_cast<long double>(whole);
        }
    }
    return std::strtold(plain.c_str(), nullptr);
}

// Whether a cell holds the mark a statistics program writes for a missing
// value: R's NA, Stata's ".", pandas' NaN.
bool IsMissingMark(std::string_view text) {
    return text == "." || SameIgnoringCase(text, "NA") || SameIgnoringCase(text, "NaN");
}

// A cell as the row's rules read it: without the blanks around it, and
// empty where the file marks the value missing, as an empty cell does.
std::string_view Cell(std::string_view field) {
    field = Trimmed(field);
    return field.size() <= 3 && IsMissingMark(field) ? std::string_view{} : field;
}

// A whole number without the zero fraction a program writing a column of
// whole numbers as decimals adds ("2.0" for 2); any other text as it is.
std::string_view WithoutZeroFraction(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point == 0) return text;
    if (text.find_first_not_of('0', point + 1) != std::string_view::npos) return text;
    return text.substr(0, point);
}

// The whole number nearest to a number ParseNumber took, ties to even,
// worked out on its decimal digits: a text of more digits than a long double
// holds would otherwise be rounded twice (1235.49999999999999999999 to
// 1235.5, then to 1236). Nothing when no amount can hold it.
std::optional<Amount> RoundedText(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) ++i;
    const std::size_t mantissa = i;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
    const std::string_view digits_and_point = text.substr(mantissa, i - mantissa);
    // The exponent, held within bounds far past any amount's digits.
    constexpr std::int64_t kExponentBound = 100000;
    std::int64_t exponent = 0;
    if (i < text.size()) {
        ++i;
        bool exponent_negative = false;
        if (text[i] == '+' || text[i] == '-') exponent_negative = text[i++] == '-';
        for (; i < text.size(); ++i) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentBound);
        }
        if (exponent_negative) exponent = -exponent;
    }
    // The digits alone, and where the point stands among them once the
    // exponent has moved it.
    const std::size_t point = digits_and_point.find('.');
    const auto whole_digits = static_cast<std::int64_t>(
        point == std::string_view::npos ? digits_and_point.size() : point);
    auto digit = [&](std::int64_t at) -> int {
        if (at < 0) return 0;
        auto index = static_cast<std::size_t>(at);
        if (point != std::string_view::npos && index >= point) ++index;
        return index < digits_and_point.size() ? digits_and_point[index] - '0' : 0;
    };
    const std::size_t digit_count =
        digits_and_point.size() - (point == std::string_view::npos ? 0 : 1);
    const std::int64_t ones = whole_digits + exponent;  // digits before the point
    std::int64_t first = 0;                             // the first digit that is not a zero
    while (first < static_cast<std::int64_t>(digit_count) && digit(first) == 0) ++first;
    if (first == static_cast<std::int64_t>(digit_count)) return 0;
    // Eleven digits before the point are more than any amount holds.
    if (ones - first > 11) return std::nullopt;
    std::int64_t whole = 0;
    for (std::int64_t at = std::max<std::int64_t>(first, 0); at < ones; ++at) {
        whole = whole * 10 + digit(at);
    }
    if (ones >= 0) {
        const int half = digit(ones);
        bool beyond = false;  // a digit that is not a zero after the one after the point
        for (std::int64_t at = std::max<std::int64_t>(ones + 1, first);
             at < static_cast<std::int64_t>(digit_count) && !beyond; ++at) {
            beyond = digit(at) != 0;
        }
        if (half > 5 || (half == 5 && (beyond || whole % 2 != 0))) ++whole;
    }
    return RoundedAmount(static_cast<long double>(negative ? -whole : whole));
}

// A row refused for a rule about one of its columns.
Failed<RowError> Refused(std::string_view column, std::string rule) {
    return Failed(RowError{std::string(column), std::move(rule)});
}

// A value as a refusal quotes it, so that the user sees what was read.
std::string QuotedValue(std::string_view field) {
    return '"' + Shown(field) + '"';
}

// An amount refused for its sign; `value`, when given, is the field that
// holds it, quoted ahead of the rule.
Failed<RowError> SignRefused(std::string_view column, AllowedSign sign,
                             std::string_view value = {}) {
    std::string rule = value.empty() ? std::string() : QuotedValue(value) + ": ";
    rule += sign == AllowedSign::kNotPositive ? "the amount must not be positive"
                                              : "the amount must not be negative";
    return Refused(column, std::move(rule));
}

// Whether an amount is written as German and others write thousands: a
// point before each group of three digits ("48.000" for 48,000). Only a file
// whose separator is a semicolon, as such spreadsheets write, is suspected.
bool PointGroupsThousands(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    if (point == 0 || point == std::string_view::npos) return false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool group_point = at >= point && (at - point) % 4 == 0;
        if (group_point ? text[at] != '.' : (text[at] < '0' || text[at] > '9')) return false;
    }
    return (text.size() - point) % 4 == 0;
}

// Whether an amount carries a currency sign, as a spreadsheet's money format
// writes it.
bool HasCurrencySign(std::string_view text) {
    for (const std::string_view sign : {"$", "\xE2\x82\xAC", "\xC2\xA3"}) {
        if (text.find(sign) != std::string_view::npos) return true;
    }
    return false;
}

// The thousands-separator rule, as a refusal states it.
std::string PlainNumberRule(std::string_view field) {
    return QuotedValue(field) +
           " is not a plain number: thousands separators and decimal commas are not read";
}

// One amount field; an empty field, or one marked missing, is 0. In a file
// separated by semicolons, a point before three last digits is taken for a
// thousands separator and refused.
Outcome<Amount, RowError> ReadAmount(std::string_view field, std::string_view column,
                                     AllowedSign sign, char separator) {
    field = Cell(field);
    if (field.empty()) return 0;
    if (separator == ';' && PointGroupsThousands(field)) {
        return Refused(column, PlainNumberRule(field));
    }
    bool whole_number = false;
    const std::optional<long double> number = ParseNumber(field, &whole_number);
    if (!number) {
        // "52,000" from a spreadsheet, or "52,5" where the comma is the
        // decimal point: neither is guessed at.
        if (field.find(',') != std::string_view::npos)
            return Refused(column, PlainNumberRule(field));
        if (HasCurrencySign(field)) {
            return Refused(
                column, QuotedValue(field) + " is not a plain number: a currency sign is not read");
        }
        return Refused(column, QuotedValue(field) + " is not a number");
    }
    if (!SignAllowed(sign, *number)) return SignRefused(column, sign, field);
    const std::optional<Amount> amount = whole_number ? RoundedAmount(*number) : RoundedText(field);
    if (!amount) return Refused(column, QuotedValue(field) + ": no amount can hold this number");
    return *amount;
}

// One count field (exemptions, yes answers): a whole number, written as one
// or as a decimal with a zero fraction.
Outcome<Amount, RowError> ReadCount(std::string_view field, std::string_view column) {
    field = WithoutZeroFraction(Cell(field));
    if (field.empty()) return Refused(column, "has no value");
    if (field.find_first_not_of("0123456789") != std::string_view::npos) {
        return Refused(column, QuotedValue(field) + " is not a whole number, 0 or more");
    }
    const std::optional<long double> number = ParseNumber(field);
    const std::optional<Amount> count = number ? RoundedAmount(*number) : std::nullopt;
    if (!count) return Refused(column, QuotedValue(field) + ": no amount can hold this number");
    return *count;
}

// One row as the steps of reading it see it.
struct RowFields {
    std::span<const HeaderColumn> columns;  // the header's named fields
    std::size_t width;                      // the header's fields, named or not
    const std::vector<std::string>& fields;
    const Raise* raise;  // the amount --marginal raises, if any
    const TaxYearParameters& law;
    HouseholdReader::Rows rows;
    char separator;  // the file's

    // Whether a required column's empty cell means "not entered yet".
    bool Unentered(Column column) const {
        return rows == HouseholdReader::Rows::kBegun && Cell(Field(column)).empty();
    }

    // The field of a column; empty where the header leaves the column out.
    std::string_view Field(Column column) const {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].column == column && !columns[i].passed_over) return fields[i];
        }
        return {};
    }

    // An amount as --marginal raises it when it is the raised column,
    // checked as the amount itself is.
    Outcome<Amount, RowError> Raised(Column column, std::string_view name, AllowedSign sign,
                                     Amount amount) const {
        if (raise == nullptr || raise->column != column) return amount;
        const std::optional<Amount> sum =
            RoundedAmount(static_cast<long double>(amount) + raise->step);
        if (!sum) return Refused(name, "no amount can hold this number");
        if (!SignAllowed(sign, *sum)) return SignRefused(name, sign);
        return *sum;
    }

    // An amount field read and raised.
    Outcome<Amount, RowError> RaisedAmount(std::string_view field, Column column,
                                           std::string_view name, AllowedSign sign) const {
        const Outcome<Amount, RowError> read = ReadAmount(field, name, sign, separator);
        if (!read.has_value()) return read;
        return Raised(column, name, sign, read.value());
    }
};

// The steps of reading a row, each one rule of the file or of the entry
// rules. Each leaves what it read in the household, or refuses the row.

// A row has a field for every named column and none with a value beyond them.
Outcome<Done, RowError> CheckRowWidth(const RowFields& row, Household&) {
    const std::size_t named = row.columns.size();
    if (row.fields.size() < named || row.fields.size() > row.width) {
        return Refused("", "the row has " + std::to_string(row.fields.size()) +
                               " fields where the header names " + std::to_string(named));
    }
    for (std::size_t i = named; i < row.fields.size(); ++i) {
        if (!Trimmed(row.fields[i]).empty()) {
            return Refused("", "field " + std::to_string(i + 1) +
                                   " holds a value under a column the header does not name");
        }
    }
    return Done{};
}

Outcome<Done, RowError> ReadId(const RowFields& row, Household& household) {
    household.id = std::string(row.Field(Column{}));
    return Done{};
}

// The filing status comes first: every other rule depends on it. It is read
// in any case, as people write it.
Outcome<Done, RowError> ReadFilingStatus(const RowFields& row, Household& household) {
    EntryState& entry = household.entry;
    if (row.Unentered(kFilingStatusColumn)) return Done{};
    const std::string status =
        AsciiLowered(WithoutZeroFraction(Cell(row.Field(kFilingStatusColumn))));
    if (status.empty()) return Refused(NameOf(kFilingStatusColumn), "has no value");
    if (status == "1" || status == "single") {
        entry.FilingStatus = FilingStatusCode::kSingle;
    } else if (status == "2" || status == "head_of_household") {
        entry.FilingStatus = FilingStatusCode::kHeadOfHousehold;
    } else if (status == "3" || status == "joint") {
        entry.FilingStatus = FilingStatusCode::kJoint;
    } else {
        constexpr std::string_view kChoices = "1 or single, 2 or head_of_household, 3 or joint";
        return Refused(NameOf(kFilingStatusColumn),
                       status.empty() ? "must be " + std::string(kChoices)
                                      : QuotedValue(Trimmed(row.Field(kFilingStatusColumn))) +
                                            " is not " + std::string(kChoices));
    }
    return Done{};
}

// The fewest exemptions of the filing status, and their dollars in the store.
Outcome<Done, RowError> ReadExemptions(const RowFields& row, Household& household) {
    const Column column = ItemColumn(item::kExemptions);
    if (row.Unentered(column)) return Done{};
    const std::string_view name = NameOf(column);
    const Outcome<Amount, RowError> count = ReadCount(row.Field(column), name);
    if (!count.has_value()) return Failed(count.error());
    const Outcome<Done, ExemptionsRefusal> taken =
        SetExemptions(row.law, count.value(), household.entry, household.store);
    if (taken.has_value()) return Done{};
    switch (taken.error()) {
        case ExemptionsRefusal::kTooFew:
            return Refused(name, household.entry.Joint()
                                     ? "a joint return needs at least 2 exemptions"
                                     : "at least 1 exemption is needed");
        case ExemptionsRefusal::kTooLarge:
            return Refused(name, "no amount can hold the exemptions in dollars");
    }
    return Done{};
}

// Two questions for each person of the return, as ENTR asks them.
Outcome<Done, RowError> ReadAgeBlind(const RowFields& row, Household& household) {
    EntryState& entry = household.entry;
    const Column column = ItemColumn(item::kAgeBlind);
    if (row.Unentered(column)) return Done{};
    const std::string_view name = NameOf(column);
    const Outcome<Amount, RowError> count = ReadCount(row.Field(column), name);
    if (!count.has_value()) return Failed(count.error());
    if (count.value() > (entry.Joint() ? 4 : 2)) {
        return Refused(name, entry.Joint() ? "at most 4 questions (taxpayer and spouse)"
                                           : "at most 2 questions outside a joint return");
    }
    entry.AgeBlindCount = count.value();
    entry.AgeBlindAsked = true;
    return Done{};
}

// The amounts entered per person, where they are kept, in the order they are
// checked: a row with several faults is always refused for the same one.
struct PersonAmount {
    Column column;
    Amount EntryState::*target;
};
constexpr PersonAmount kPersonAmounts[] = {
    {ItemColumn(item::kWages), &EntryState::TaxpayerWages},
    {ItemColumn(item::kWages, Person::kSpouse), &EntryState::SpouseWages},
    {ItemColumn(item::kSelfEmployment), &EntryState::TaxpayerSelfEmployment},
    {ItemColumn(item::kSelfEmployment, Person::kSpouse), &EntryState::SpouseSelfEmployment},
    {ItemColumn(item::kIraContributions), &EntryState::TaxpayerIra},
    {ItemColumn(item::kIraContributions, Person::kSpouse), &EntryState::SpouseIra},
};

// Wages, self-employment income and IRA contributions of each person: not
// negative, and a spouse's only in a joint return.
Outcome<Done, RowError> ReadPersonAmounts(const RowFields& row, Household& household) {
    EntryState& entry = household.entry;
    for (const PersonAmount& person : kPersonAmounts) {
        const std::string_view name = NameOf(person.column);
        const AllowedSign sign = SignRuleOf(person.column.item);
        const Outcome<Amount, RowError> amount =
            row.RaisedAmount(row.Field(person.column), person.column, name, sign);
        if (!amount.has_value()) return Failed(amount.error());
        entry.*person.target = amount.value();
        if (person.column.person == Person::kSpouse && !entry.Joint() && amount.value() != 0) {
            return Refused(name, "a spouse's amount belongs to a joint return");
        }
    }
    // The list and report show the last amount typed: the wife's in a joint return.
    household.store.SetItem(item::kSelfEmployment, entry.Joint() ? entry.SpouseSelfEmployment
                                                                 : entry.TaxpayerSelfEmployment);
    household.store.SetItem(item::kWages, entry.Joint() ? entry.SpouseWages : entry.TaxpayerWages);
    // ENTR asks for the self-employment income once; empty cells are the
    // question not asked yet, which ENTR then asks after a business amount.
    entry.SelfEmploymentAsked =
        !Cell(row.Field(ItemColumn(item::kSelfEmployment))).empty() ||
        !Cell(row.Field(ItemColumn(item::kSelfEmployment, Person::kSpouse))).empty();
    return Done{};
}

// The IRA limits of the entry rules, checked in the order ENTR asks.
Outcome<Done, RowError> CheckIraLimits(const RowFields& row, Household& household) {
    const EntryState& entry = household.entry;
    const std::string_view taxpayer = NameOf(ItemColumn(item::kIraContributions));
    const std::string_view spouse = NameOf(ItemColumn(item::kIraContributions, Person::kSpouse));
    const Amount taxpayer_limit = TaxpayerIraLimit(row.law, entry);
    if (entry.TaxpayerIra > taxpayer_limit) {
        return Refused(taxpayer, "may not exceed $" + std::to_string(taxpayer_limit));
    }
    if (entry.Joint()) {
        if (!SpouseIraAllowed(row.law, entry) && entry.SpouseIra != 0) {
            return Refused(spouse, "no spouse IRA once the taxpayer uses the spousal limit");
        }
        const Amount spouse_limit = SpouseIraLimit(row.law, entry);
        if (entry.SpouseIra > spouse_limit) {
            return Refused(spouse, "may not exceed $" + std::to_string(spouse_limit));
        }
    }
    household.store.SetItem(item::kIraContributions, IraItemShown(row.law, entry));
    return Done{};
}

// A yes as files write one: Y, yes, TRUE (R's logical) or 1, in any case.
bool IsYes(std::string_view text) {
    return SameIgnoringCase(text, "Y") || SameIgnoringCase(text, "yes") ||
           SameIgnoringCase(text, "TRUE") || text == "1";
}

// A no as files write one: N, no, FALSE or 0, in any case.
bool IsNo(std::string_view text) {
    return SameIgnoringCase(text, "N") || SameIgnoringCase(text, "no") ||
           SameIgnoringCase(text, "FALSE") || text == "0";
}

// Y or N, needed only where ENTR would have asked it.
Outcome<Done, RowError> ReadPensionAnswer(const RowFields& row, Household& household) {
    const Column column = ItemColumn(item::kPensionParticipant);
    const std::string_view pension = Cell(row.Field(column));
    if (IsYes(pension)) {
        SetPensionAnswer(household.store, true);
    } else if (IsNo(pension)) {
        SetPensionAnswer(household.store, false);
    } else if (!pension.empty()) {
        return Refused(NameOf(column), QuotedValue(pension) + " is not Y or N");
    } else if (PensionAnswerNeeded(household.entry)) {
        return Refused(NameOf(column), "required with an IRA contribution (Y or N)");
    }
    return Done{};
}

// The amount items the header names, each with its sign rule, refused under
// the name the header gives it.
Outcome<Done, RowError> ReadItemAmounts(const RowFields& row, Household& household) {
    for (std::size_t i = 0; i < row.columns.size(); ++i) {
        const HeaderColumn& column = row.columns[i];
        if (!column.amount_item) continue;
        const Outcome<Amount, RowError> amount =
            row.RaisedAmount(row.fields[i], column.column, column.name, column.sign);
        if (!amount.has_value()) return Failed(amount.error());
        household.store.SetItem(column.column.item, amount.value());
        // A 0 written out is the answer to the computation's question for
        // other investment income; an empty cell leaves the question open.
        if (column.column.item == item::kOtherInvestmentIncome) {
            household.entry.InvestmentIncomeAsked =
                amount.value() == 0 && !Cell(row.fields[i]).empty();
        }
    }
    return Done{};
}

// An amount item whose column the file leaves out is 0, raised to the step.
Outcome<Done, RowError> RaiseAbsentItem(const RowFields& row, Household& household) {
    if (row.raise == nullptr || !IsAmountItemColumn(row.raise->column)) return Done{};
    const Column column = row.raise->column;
    const bool named =
        std::any_of(row.columns.begin(), row.columns.end(),
                    [&](const HeaderColumn& named) { return named.column == column; });
    if (named) return Done{};
    const Outcome<Amount, RowError> amount =
        row.Raised(column, ItemCodeName(column.item), SignRuleOf(column.item), 0);
    if (!amount.has_value()) return Failed(amount.error());
    household.store.SetItem(column.item, amount.value());
    return Done{};
}

// ENTR never lets the private-activity-bond interest exceed the tax-exempt interest.
Outcome<Done, RowError> CheckBondInterest(const RowFields&, Household& household) {
    if (!BondInterestWithinExemptInterest(household.store)) {
        return Refused(ItemCodeName(item::kPrivateActivityBondInterest),
                       "may not exceed the tax-exempt interest (046)");
    }
    return Done{};
}

using Step = Outcome<Done, RowError> (*)(const RowFields&, Household&);

// The steps in order: the width before any field, then the questions as
// ENTR asks them, each depending on the answers before it.
constexpr Step kSteps[] = {
    CheckRowWidth,     ReadId,         ReadFilingStatus,  ReadExemptions,  ReadAgeBlind,
    ReadPersonAmounts, CheckIraLimits, ReadPensionAnswer, ReadItemAmounts, RaiseAbsentItem,
    CheckBondInterest,
};

}  // namespace

std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown.push_back(kHex[byte >> 4]);
            shown.push_back(kHex[byte & 0xF]);
        } else {
            shown.push_back(ch);
        }
    }
    return shown;
}

std::string Shown(std::string_view text) {
    constexpr std::size_t kLongest = 60;
    // Characters, not bytes: a UTF-8 character is cut whole.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts_character = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts_character && characters++ == kLongest) {
            return Printable(text.substr(0, i)) + "...";
        }
    }
    return Printable(text);
}

std::string ItemCodeName(ItemCode code) {
    std::string text = std::to_string(code);
    return std::string(3 - text.size(), '0') + text;
}

HouseholdReader::HouseholdReader(const std::vector<std::string>& header,
                                 const TaxYearParameters& law, Rows rows, const OtherColumns& other)
    : law_(law), rows_(rows) {
    // Spreadsheets often save empty columns after the last one in use; they
    // are passed over as long as their cells are empty too.
    std::size_t used = header.size();
    while (used > 0 && Trimmed(header[used - 1]).empty()) --used;
    std::vector<HeaderProblem> problems;
    auto named = [&](Column column) {
        return std::any_of(columns_.begin(), columns_.end(), [&](const HeaderColumn& known) {
            return known.column == column && !known.passed_over;
        });
    };
    // R's write.csv and pandas' to_csv write the row names or the index first,
    // under no name: the households' ids, unless the file has its own.
    const bool has_id = std::any_of(header.begin(), header.begin() + used, [](const auto& name) {
        const std::optional<Column> column = ColumnNamed(name);
        return column && column->kind == ColumnKind::kId;
    });
    for (std::size_t i = 0; i < used; ++i) {
        const std::string name(Trimmed(header[i]));
        const std::optional<Column> column = ColumnNamed(name);
        if (i == 0 && name.empty()) {
            columns_.push_back({Column{}, "", AllowedSign::kNotNegative, false, has_id});
        } else if (name.empty()) {
            problems.push_back(
                {"", "column " + std::to_string(i + 1) + " of the header has no name"});
        } else if (!column) {
            const bool kept = std::find(other.named.begin(), other.named.end(), OutputName(name)) !=
                              other.named.end();
            if (!kept && !other.all) problems.push_back({name, "unknown column"});
            if (!kept && other.all) passed_over_.push_back(name);
            columns_.push_back({kPassedOverColumn, name, AllowedSign::kNotNegative, false});
        } else if (named(*column)) {
            problems.push_back({name, "the column appears twice"});
        }
        if (column) {
            const bool item = column->kind == ColumnKind::kItem;
            columns_.push_back({*column, name,
                                item ? SignRuleOf(column->item) : AllowedSign::kNotNegative,
                                IsAmountItemColumn(*column)});
        }
    }
    width_ = header.size();
    for (const Column required :
         {kFilingStatusColumn, ItemColumn(item::kExemptions), ItemColumn(item::kAgeBlind)}) {
        if (!named(required))
            problems.push_back({std::string(NameOf(required)), "the column is required"});
    }
    if (!problems.empty()) throw HeaderError(std::move(problems));
}

Outcome<Household, RowError> HouseholdReader::Read(const std::vector<std::string>& fields,
                                                   const Raise* raise) const {
    const RowFields row{columns_, width_, fields, raise, law_, rows_, separator_};
    Household household;
    for (const Step step : kSteps) {
        const Outcome<Done, RowError> done = step(row, household);
        if (!done.has_value()) return Failed(done.error());
    }
    return household;
}

std::optional<Column> HouseholdReader::ColumnOf(std::string_view name) {
    return ColumnNamed(name);
}

std::optional<Column> HouseholdReader::AmountColumn(std::string_view name) {
    const std::optional<Column> column = ColumnNamed(name);
    if (!column || !IsAmountColumn(*column)) return std::nullopt;
    return column;
}

std::string HouseholdReader::OutputName(std::string_view written) {
    const std::string name = AsciiLowered(Trimmed(written));
    return IsWrittenCode(name) ? ItemCodeName(std::stoi(name)) : name;
}

std::vector<std::string> KnownColumns() {
    std::vector<std::string> names{std::string(kIdName)};
    for (const ItemRow& row : Items()) {
        if (row.kind == ItemKind::kAmount || row.kind == ItemKind::kComputed) continue;
        for (const std::string_view name : row.input_columns) {
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
                names.emplace_back(name);
            }
        }
    }
    for (const ItemRow& row : Items()) {
        if (row.kind == ItemKind::kAmount) names.push_back(ItemCodeName(row.code));
    }
    return names;
}

}  // namespace taxplan
