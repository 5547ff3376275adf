#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "base/outcome.h"
#include "editions/edition.h"
#include "household/kept_household.h"
#include "module/module.h"
#include "web/web_console.h"

namespace taxplan {

// The household of the web page. The page keeps it in a file of the
// browser's memory as the terminal programs keep theirs on the disk: a file
// the user opened, or one not there yet for a new household, named
// "household-1992.csv" by the page. The page has no disk to write to: it
// downloads the file instead, and asks the module for it through requests in
// its key queue.

// What the page asks of the household.
enum class HouseholdRequest {
    // The file as it is to be kept, which the page downloads; from then on
    // the household is compared with it.
    kSave = 1,
    // The report taxplan-calc --format report would write for it, or why there is none.
    kReport = 2,
    // The household as entered, in a file of its own, when it differs from
    // the file's (else nothing): what a new start of the module begins with.
    kEntered = 3,
};

// Opens the household file at `path` for the page: the household in the
// row'th row of households when a row is given (the page lets the user pick
// one of a file of several, by its place), else its only household, or a
// new one when there is no file or no row in it.
Outcome<KeptHousehold, std::string> OpenPageHousehold(const std::string& path,
                                                      std::optional<std::size_t> row,
                                                      const TaxYearParameters& law);

// What the page is told of a household file before it starts a module with
// it, so that a file that cannot be used changes nothing: "ok"; "pick" and,
// a line each, the ids of the households of a file of several when no row
// is given (each as a message may show it); or "refused" and the reader's
// message. `entered`, when not empty, is the file of the household as
// entered (HouseholdRequest::kEntered) and is checked as well.
std::string CheckPageHousehold(const std::string& path, std::optional<std::size_t> row,
                               const std::string& entered, const TaxYearParameters& law);

// Answers the page's requests about the household of a running module.
class PageHousehold {
public:
    PageHousehold(const Edition& edition, KeptHousehold kept, const Module& module)
        : edition_(edition), kept_(std::move(kept)), module_(module) {}

    const KeptHousehold& kept() const { return kept_; }

    // Answers one request (a HouseholdRequest by its number) on the console.
    void Answer(WebConsole& console, int request);
    // Tells the page whether the household differs from the file's.
    void TellChanged(WebConsole& console) const;

private:
    Household Current() const;

    const Edition& edition_;
    KeptHousehold kept_;
    const Module& module_;
};

}  // namespace taxplan
