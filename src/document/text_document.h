#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/entry_state.h"
#include "engine/item_store.h"

namespace taxplan {

// Lines of text for the scrolling viewer, numbered from 1 as the shared list
// buffer numbers them: the detailed report or the general help text.
struct TextDocument {
    static constexpr int kLines = 200;
    std::vector<std::string> lines = std::vector<std::string>(kLines + 1);  // [0] unused
    int last_line = 0;  // the line after the one the end marker fell on
};

// The year texts at the head of the report.
struct ReportHeading {
    std::string title;  // line 2
    std::string basis;  // line 4
};

// The amount shown on the report line of an item.
using ReportLineAmount = std::function<std::int64_t(ItemCode)>;

// The detailed computation report: the heading, the filing status line and
// every line of the catalogue from the income items to the double rule, each
// label with the value column of its item. Lines are 71 characters.
TextDocument ReportDocument(const ReportHeading& heading, FilingStatusCode filing_status,
                            const ReportLineAmount& value);

// The codes of the items whose report lines carry a value, in report order.
std::vector<ItemCode> ReportItemCodes();

// The general help text, each entry whole, from line 7 on.
TextDocument GeneralHelpDocument();

// The 13-character value column of an amount, right-aligned; a wider figure
// keeps every character.
std::string ReportValueColumn(std::int64_t amount);

}  // namespace taxplan
