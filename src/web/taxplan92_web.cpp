// taxplan92 in a web page: the household tax planning module for tax year 1992.
#include "editions/edition.h"
#include "web/web_main.h"

int main(int argc, char** argv) {
    return taxplan::RunInBrowser(taxplan::Edition1992(), argc, argv);
}
