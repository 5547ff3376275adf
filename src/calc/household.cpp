#include "calc/household.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/ascii.h"
#include "calc/columns.h"
#include "engine/entry_rules.h"
#include "engine/item_codes.h"
#include "engine/items.h"

namespace taxplan {
namespace {

// What a column holds. Item codes stand for themselves; the named columns
// come below them.
enum Kind : int {
    kId = 1000,
    kFilingStatus,
    kExemptions,
    kAgeBlind,
    kWagesTaxpayer,
    kWagesSpouse,
    kSelfEmploymentTaxpayer,
    kSelfEmploymentSpouse,
    kIraTaxpayer,
    kIraSpouse,
    kPensionParticipant,
};

struct NamedColumn {
    std::string_view name;
    int kind;
};

constexpr std::array<NamedColumn, 11> kNamedColumns{{
    {"id", kId},
    {"filing_status", kFilingStatus},
    {"exemptions", kExemptions},
    {"age_blind", kAgeBlind},
    {"wages_taxpayer", kWagesTaxpayer},
    {"wages_spouse", kWagesSpouse},
    {"self_employment_taxpayer", kSelfEmploymentTaxpayer},
    {"self_employment_spouse", kSelfEmploymentSpouse},
    {"ira_taxpayer", kIraTaxpayer},
    {"ira_spouse", kIraSpouse},
    {"pension_participant", kPensionParticipant},
}};

// The input items entered through a named column rather than their code.
bool HasNamedColumn(ItemCode code) {
    return code <= 7 || code == item::kIraContributions || code == item::kPensionParticipant;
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

// The kind of a column name as the header writes it, or 0 for a name no
// batch file may use. Case and surrounding blanks do not count; an item's
// code may have lost its leading zeros ("8" for "008"), as spreadsheets
// strip them, and an input item may be named by its output column.
int KindOf(std::string_view written) {
    const std::string name = AsciiLowered(Trimmed(written));
    for (const NamedColumn& column : kNamedColumns) {
        if (column.name == name) return column.kind;
    }
    if (IsWrittenCode(name)) {
        const int code = std::stoi(name);
        for (const InputItem& item : InputItems()) {
            if (item.code == code && !HasNamedColumn(item.code)) return code;
        }
        return 0;
    }
    if (const std::optional<ItemCode> code = InputItemNamed(name)) {
        if (!HasNamedColumn(*code)) return *code;
    }
    return 0;
}

bool IsAmountKind(int kind) {
    return kind < kId || (kind >= kWagesTaxpayer && kind <= kIraSpouse);
}

// A number as the amount field takes it: an optional sign, digits with at
// most one decimal point, and an optional exponent after "E" or "D".
std::optional<long double> ParseNumber(std::string_view text) {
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
            return negative ? -static_cast<long double>(whole) : static_cast<long double>(whole);
        }
    }
    return std::strtold(plain.c_str(), nullptr);
}

// An amount refused for its sign.
RowError SignRefusal(const std::string& column, AllowedSign sign) {
    return RowError{column, sign == AllowedSign::NotPositive ? "the amount must not be positive"
                                                             : "the amount must not be negative"};
}

// Reads one amount field; an empty field is 0.
std::optional<RowError> ReadAmount(std::string_view field, const std::string& column,
                                   AllowedSign sign, Amount& amount) {
    field = Trimmed(field);
    if (field.empty()) {
        amount = 0;
        return std::nullopt;
    }
    const std::optional<long double> number = ParseNumber(field);
    if (!number) {
        // "52,000" from a spreadsheet, or "52,5" where the comma is the
        // decimal point: neither is guessed at.
        if (field.find(',') != std::string_view::npos) {
            return RowError{column,
                            "an amount must be a plain number: thousands separators and "
                            "decimal commas are not read"};
        }
        return RowError{column, "an amount must be a number"};
    }
    if (!SignAllowed(sign, *number)) return SignRefusal(column, sign);
    if (!TryRoundHalfEven(*number, amount))
        return RowError{column, "no amount can hold this number"};
    return std::nullopt;
}

// Reads a count field (exemptions, yes answers): a whole number.
std::optional<RowError> ReadCount(std::string_view field, const std::string& column,
                                  Amount& count) {
    field = Trimmed(field);
    if (field.empty()) return RowError{column, "the column is required"};
    if (field.find_first_not_of("0123456789") != std::string_view::npos) {
        return RowError{column, "a count must be a whole number, 0 or more"};
    }
    const std::optional<long double> number = ParseNumber(field);
    if (!number || !TryRoundHalfEven(*number, count)) {
        return RowError{column, "no amount can hold this number"};
    }
    return std::nullopt;
}

}  // namespace

std::string ItemCodeName(ItemCode code) {
    std::string text = std::to_string(code);
    return std::string(3 - text.size(), '0') + text;
}

HouseholdReader::HouseholdReader(const std::vector<std::string>& header,
                                 const TaxYearParameters& law)
    : law_(law) {
    // Spreadsheets often save empty columns after the last one in use; they
    // are passed over as long as their cells are empty too.
    std::size_t used = header.size();
    while (used > 0 && Trimmed(header[used - 1]).empty()) --used;
    std::vector<HeaderProblem> problems;
    for (std::size_t i = 0; i < used; ++i) {
        const std::string name(Trimmed(header[i]));
        int kind = 0;
        if (name.empty()) {
            problems.push_back(
                {"", "column " + std::to_string(i + 1) + " of the header has no name"});
        } else if ((kind = KindOf(name)) == 0) {
            problems.push_back({name, "unknown column"});
        } else if (std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end()) {
            problems.push_back({name, "the column appears twice"});
        }
        kinds_.push_back(kind);
        names_.push_back(name);
        signs_.push_back(kind != 0 && kind < kId ? SignRuleOf(kind) : AllowedSign::NotNegative);
    }
    width_ = header.size();
    for (const int required : {kFilingStatus, kExemptions, kAgeBlind}) {
        if (std::find(kinds_.begin(), kinds_.end(), required) == kinds_.end()) {
            for (const NamedColumn& column : kNamedColumns) {
                if (column.kind == required) {
                    problems.push_back({std::string(column.name), "the column is required"});
                }
            }
        }
    }
    if (!problems.empty()) throw HeaderError(std::move(problems));
}

std::optional<int> HouseholdReader::AmountColumn(std::string_view name) {
    const int kind = KindOf(name);
    if (kind == 0 || !IsAmountKind(kind)) return std::nullopt;
    return kind;
}

std::string HouseholdReader::OutputName(std::string_view written) {
    const std::string name = AsciiLowered(Trimmed(written));
    return IsWrittenCode(name) ? ItemCodeName(std::stoi(name)) : name;
}

std::vector<std::string> HouseholdReader::KnownColumns() {
    std::vector<std::string> names;
    for (const NamedColumn& column : kNamedColumns) names.emplace_back(column.name);
    for (const InputItem& item : InputItems()) {
        if (!HasNamedColumn(item.code)) names.push_back(ItemCodeName(item.code));
    }
    return names;
}

std::optional<RowError> HouseholdReader::Read(const std::vector<std::string>& fields,
                                              Household& household, const Raise* raise) const {
    if (fields.size() < kinds_.size() || fields.size() > width_) {
        return RowError{"", "the row has " + std::to_string(fields.size()) +
                                " fields where the header names " + std::to_string(kinds_.size())};
    }
    for (std::size_t i = kinds_.size(); i < fields.size(); ++i) {
        if (!Trimmed(fields[i]).empty()) {
            return RowError{"", "field " + std::to_string(i + 1) +
                                    " holds a value under a column the header does not name"};
        }
    }
    household = Household{};
    EntryState& entry = household.entry;
    ItemStore& store = household.store;
    auto field_of = [&](int kind) -> std::string_view {
        for (std::size_t i = 0; i < kinds_.size(); ++i) {
            if (kinds_[i] == kind) return fields[i];
        }
        return {};
    };
    auto name_of = [&](int kind) -> std::string {
        for (const NamedColumn& column : kNamedColumns) {
            if (column.kind == kind) return std::string(column.name);
        }
        return ItemCodeName(kind);
    };

    household.id = std::string(field_of(kId));

    // The raised amount of --marginal's column, checked as the amount itself is.
    auto raised = [&](int kind, const std::string& column, AllowedSign sign,
                      Amount& amount) -> std::optional<RowError> {
        if (raise == nullptr || raise->kind != kind) return std::nullopt;
        Amount sum = 0;
        if (!TryRoundHalfEven(static_cast<long double>(amount) + raise->step, sum)) {
            return RowError{column, "no amount can hold this number"};
        }
        if (!SignAllowed(sign, sum)) return SignRefusal(column, sign);
        amount = sum;
        return std::nullopt;
    };

    // The filing status comes first: every other rule depends on it. It is
    // read in any case, as people write it.
    const std::string status = AsciiLowered(Trimmed(field_of(kFilingStatus)));
    if (status == "1" || status == "single") {
        entry.FilingStatus = FilingStatusCode::kSingle;
    } else if (status == "2" || status == "head_of_household") {
        entry.FilingStatus = FilingStatusCode::kHeadOfHousehold;
    } else if (status == "3" || status == "joint") {
        entry.FilingStatus = FilingStatusCode::kJoint;
    } else {
        return RowError{"filing_status", "must be 1 or single, 2 or head_of_household, 3 or joint"};
    }
    const bool joint = entry.Joint();

    Amount count = 0;
    if (auto error = ReadCount(field_of(kExemptions), "exemptions", count)) return error;
    switch (SetExemptions(law_, count, entry, store)) {
        case ExemptionsRefusal::kNone:
            break;
        case ExemptionsRefusal::kTooFew:
            return RowError{"exemptions", joint ? "a joint return needs at least 2 exemptions"
                                                : "at least 1 exemption is needed"};
        case ExemptionsRefusal::kTooLarge:
            return RowError{"exemptions", "no amount can hold the exemptions in dollars"};
    }

    if (auto error = ReadCount(field_of(kAgeBlind), "age_blind", count)) return error;
    if (count > (joint ? 4 : 2)) {
        return RowError{"age_blind", joint ? "at most 4 questions (taxpayer and spouse)"
                                           : "at most 2 questions outside a joint return"};
    }
    entry.AgeBlindCount = count;
    entry.AgeBlindAsked = true;

    // The per-person amounts: wages and self-employment income must not be negative.
    struct PersonAmount {
        int kind;
        bool spouse;
        Amount* target;
    };
    const PersonAmount people[] = {
        {kWagesTaxpayer, false, &entry.TaxpayerWages},
        {kWagesSpouse, true, &entry.SpouseWages},
        {kSelfEmploymentTaxpayer, false, &entry.TaxpayerSelfEmployment},
        {kSelfEmploymentSpouse, true, &entry.SpouseSelfEmployment},
        {kIraTaxpayer, false, &entry.TaxpayerIra},
        {kIraSpouse, true, &entry.SpouseIra},
    };
    for (const PersonAmount& person : people) {
        if (auto error = ReadAmount(field_of(person.kind), name_of(person.kind),
                                    AllowedSign::NotNegative, *person.target)) {
            return error;
        }
        if (auto error = raised(person.kind, name_of(person.kind), AllowedSign::NotNegative,
                                *person.target)) {
            return error;
        }
        if (person.spouse && !joint && *person.target != 0) {
            return RowError{name_of(person.kind), "a spouse's amount belongs to a joint return"};
        }
    }
    // The list and report show the last amount typed: the wife's in a joint return.
    store.SetItem(item::kSelfEmployment,
                  joint ? entry.SpouseSelfEmployment : entry.TaxpayerSelfEmployment);
    store.SetItem(item::kWages, joint ? entry.SpouseWages : entry.TaxpayerWages);
    entry.SelfEmploymentAsked = true;

    // The IRA limits of the entry rules, checked in the order ENTR asks.
    const Amount taxpayer_limit = TaxpayerIraLimit(law_, entry);
    if (entry.TaxpayerIra > taxpayer_limit) {
        return RowError{"ira_taxpayer", "may not exceed $" + std::to_string(taxpayer_limit)};
    }
    if (joint) {
        if (!SpouseIraAllowed(law_, entry) && entry.SpouseIra != 0) {
            return RowError{"ira_spouse", "no spouse IRA once the taxpayer uses the spousal limit"};
        }
        const Amount spouse_limit = SpouseIraLimit(law_, entry);
        if (entry.SpouseIra > spouse_limit) {
            return RowError{"ira_spouse", "may not exceed $" + std::to_string(spouse_limit)};
        }
    }
    store.SetItem(item::kIraContributions, IraItemShown(law_, entry));

    const std::string_view pension = Trimmed(field_of(kPensionParticipant));
    if (pension == "Y" || pension == "y") {
        SetPensionAnswer(store, true);
    } else if (pension == "N" || pension == "n") {
        SetPensionAnswer(store, false);
    } else if (!pension.empty()) {
        return RowError{"pension_participant", "must be Y or N"};
    } else if (PensionAnswerNeeded(entry)) {
        return RowError{"pension_participant", "required with an IRA contribution (Y or N)"};
    }

    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        const int code = kinds_[i];
        if (code >= kId) continue;
        Amount amount = 0;
        if (auto error = ReadAmount(fields[i], names_[i], signs_[i], amount)) return error;
        if (auto error = raised(code, names_[i], signs_[i], amount)) return error;
        store.SetItem(code, amount);
    }
    // An item whose column the file leaves out is 0, raised to the step.
    if (raise != nullptr && raise->kind < kId &&
        std::find(kinds_.begin(), kinds_.end(), raise->kind) == kinds_.end()) {
        Amount amount = 0;
        if (auto error =
                raised(raise->kind, name_of(raise->kind), SignRuleOf(raise->kind), amount)) {
            return error;
        }
        store.SetItem(raise->kind, amount);
    }
    if (!BondInterestWithinExemptInterest(store)) {
        return RowError{"043", "may not exceed the tax-exempt interest (046)"};
    }
    return std::nullopt;
}

}  // namespace taxplan
