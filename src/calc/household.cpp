#include "calc/household.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/entry_rules.h"
#include "engine/input_items.h"
#include "engine/item_codes.h"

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

// The kind of a column name, or 0 for a name no batch file may use.
int KindOf(std::string_view name) {
    for (const NamedColumn& column : kNamedColumns) {
        if (column.name == name) return column.kind;
    }
    for (const InputItem& item : InputItems()) {
        if (!HasNamedColumn(item.code) && ItemCodeName(item.code) == name) return item.code;
    }
    return 0;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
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

// Reads one amount field; an empty field is 0.
std::optional<RowError> ReadAmount(std::string_view field, const std::string& column,
                                   AllowedSign sign, Amount& amount) {
    field = Trimmed(field);
    if (field.empty()) {
        amount = 0;
        return std::nullopt;
    }
    const std::optional<long double> number = ParseNumber(field);
    if (!number) return RowError{column, "an amount must be a number"};
    if (!SignAllowed(sign, *number)) {
        return RowError{column, sign == AllowedSign::NotPositive
                                    ? "the amount must not be positive"
                                    : "the amount must not be negative"};
    }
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
    for (const std::string& raw : header) {
        const std::string name(Trimmed(raw));
        if (name.empty()) throw HeaderError(name, "a column of the header has no name");
        const int kind = KindOf(name);
        if (kind == 0) throw HeaderError(name, "unknown column");
        if (std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end()) {
            throw HeaderError(name, "the column appears twice");
        }
        kinds_.push_back(kind);
        names_.push_back(name);
        signs_.push_back(kind < kId ? SignRuleOf(kind) : AllowedSign::NotNegative);
    }
    for (const int required : {kFilingStatus, kExemptions, kAgeBlind}) {
        if (std::find(kinds_.begin(), kinds_.end(), required) == kinds_.end()) {
            for (const NamedColumn& column : kNamedColumns) {
                if (column.kind == required) {
                    throw HeaderError(std::string(column.name), "the column is required");
                }
            }
        }
    }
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
                                              Household& household) const {
    if (fields.size() != kinds_.size()) {
        return RowError{"", "the row has " + std::to_string(fields.size()) +
                                " fields where the header names " + std::to_string(kinds_.size())};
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

    // The filing status comes first: every other rule depends on it.
    const std::string_view status = Trimmed(field_of(kFilingStatus));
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
        store.SetItem(code, amount);
    }
    if (!BondInterestWithinExemptInterest(store)) {
        return RowError{"043", "may not exceed the tax-exempt interest (046)"};
    }
    return std::nullopt;
}

}  // namespace taxplan
