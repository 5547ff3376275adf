// taxplan91 in a web page: the household tax planning module for tax year 1991.
#include <emscripten.h>

#include "editions/edition.h"
#include "web/web_main.h"

int main(int argc, char** argv) {
    return taxplan::RunInBrowser(taxplan::Edition1991(), argc, argv);
}

// The page asks this of a household file before it starts a module with it
// (see CheckPageHousehold); the text is the page's to free.
extern "C" EMSCRIPTEN_KEEPALIVE char* taxplan_check_household(const char* path, int row,
                                                              const char* entered) {
    return taxplan::CheckedForPage(taxplan::Edition1991(), path, row, entered);
}
