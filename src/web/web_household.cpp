#include "web/web_household.h"

#include <vector>

#include "files/whole_file.h"
#include "household/household_file.h"
#include "household/household_report.h"
#include "household/household_writer.h"

namespace taxplan {

Outcome<KeptHousehold, std::string> OpenPageHousehold(const std::string& path,
                                                      std::optional<std::size_t> row,
                                                      const TaxYearParameters& law) {
    if (!row) return KeptHousehold::Open(path, std::nullopt, law);
    // The household picked by its place is opened by its id, as the
    // terminal programs open one with --id.
    Outcome<std::string, FileError> text = ReadWholeFile(path);
    if (!text.has_value()) return Failed(path + ": " + text.error().words);
    Outcome<std::vector<std::string>, std::string> ids = HouseholdIds(text.value(), path);
    if (!ids.has_value()) return Failed(ids.error());
    if (*row >= ids.value().size()) {
        return Failed(path + " holds " + std::to_string(ids.value().size()) + " households");
    }
    return KeptHousehold::Open(path, ids.value()[*row], law);
}

std::string CheckPageHousehold(const std::string& path, std::optional<std::size_t> row,
                               const std::string& entered, const TaxYearParameters& law) {
    // A file of several households: the user picks one first. A file that
    // cannot be read is left for the opening to refuse with its message.
    const Outcome<std::string, FileError> text = ReadWholeFile(path);
    if (!row && text.has_value()) {
        const Outcome<std::vector<std::string>, std::string> ids = HouseholdIds(text.value(), path);
        if (ids.has_value() && ids.value().size() > 1) {
            std::string pick = "pick";
            for (const std::string& id : ids.value()) pick += "\n" + Printable(id);
            return pick;
        }
    }
    Outcome<KeptHousehold, std::string> opened = OpenPageHousehold(path, row, law);
    if (!opened.has_value()) return "refused\n" + opened.error();
    if (!entered.empty()) {
        Outcome<KeptHousehold, std::string> typed = KeptHousehold::Open(entered, std::nullopt, law);
        if (!typed.has_value()) return "refused\n" + typed.error();
    }
    return "ok";
}

Household PageHousehold::Current() const {
    return Household{kept_.household().id, module_.store, module_.entry};
}

void PageHousehold::Answer(WebConsole& console, int request) {
    switch (static_cast<HouseholdRequest>(request)) {
        case HouseholdRequest::kSave: {
            const std::string text = kept_.KeptText(module_.store, module_.entry);
            // Should the text not read back, the household stays changed and
            // leaving the page still asks; the download is the user's all the same.
            (void)kept_.TakeKept(module_.store, module_.entry, edition_.parameters);
            console.Answer(request, true, text);
            return;
        }
        case HouseholdRequest::kReport: {
            const Outcome<std::string, RowError> report = HouseholdReport(edition_, Current());
            if (report.has_value()) {
                console.Answer(request, true, report.value());
                return;
            }
            const RowError& error = report.error();
            console.Answer(
                request, false,
                (error.column.empty() ? "" : "column " + Printable(error.column) + ": ") +
                    error.rule);
            return;
        }
        case HouseholdRequest::kEntered: {
            const bool changed = kept_.Changed(module_.store, module_.entry);
            console.Answer(request, true, changed ? NewHouseholdFile(Current()) : "");
            return;
        }
    }
    console.Answer(request, false, "");
}

void PageHousehold::TellChanged(WebConsole& console) const {
    console.HouseholdChanged(kept_.Changed(module_.store, module_.entry));
}

}  // namespace taxplan
