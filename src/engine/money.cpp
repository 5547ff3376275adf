/*
 * Turns whole-dollar amounts into text: GroupedDigits builds the digits with commas, and MoneyText
 * and SummaryField add a dollar sign or left padding to its result.
 */
#include "engine/money.h"

#include <cstdint>

namespace taxplan {

std::string GroupedDigits(std::int64_t amount) {
    // Unsigned, so that even the most negative value has a magnitude.
    std::uint64_t magnitude =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string reversed;
    int digits = 0;
    // Digits are built last first, with a comma before the fourth, seventh and later digits, and
    // the do loop gives zero its single "0": 1234567 builds "765,432,1", which is reversed to
    // "1,234,567".
    do {
        if (digits > 0 && digits % 3 == 0) reversed.push_back(',');
        reversed.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (amount < 0) reversed.push_back('-');
    return std::string(reversed.rbegin(), reversed.rend());
}

std::string MoneyText(Amount amount, bool dollar_sign) {
    std::string text = GroupedDigits(amount);
    if (dollar_sign) text.insert(0, 1, '$');
    return text;
}

std::string SummaryField(std::int64_t amount) {
    constexpr std::size_t kWidth = 13;
    std::string text = GroupedDigits(amount);
    text.insert(0,
                text.size() > kWidth ? std::string("%") : std::string(kWidth - text.size(), ' '));
    return text;
}

}  // namespace taxplan
