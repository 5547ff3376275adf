#pragma once

namespace taxplan {

struct Edition;

// Runs an edition on the web page's console. The page may pass the settings a
// configuration file would give, as four arguments: the title colour flag,
// the state name, the state code and the background style; the module then
// finds them in its configuration file on drive C. Without them there is no
// drive at all, as on a machine with no configuration file.
//
// After them, the household (see web_household.h): `--household FILE` the
// household file in the browser's memory (without it a new household,
// "household-1992.csv" in the 1992 edition), `--row N` the household picked
// from a file of several by its place, `--entered FILE` the household as it
// was entered before this start, when it differs from the file's. The module
// starts with the household entered; after it has ended the page may still
// ask for the household, so this never returns.
int RunInBrowser(const Edition& edition, int argc, char** argv);

// CheckPageHousehold for the page, its arguments as the page gives them (a
// row below 0 for none, "" for no entered household), in text the page
// frees with free().
char* CheckedForPage(const Edition& edition, const char* path, int row, const char* entered);

}  // namespace taxplan
