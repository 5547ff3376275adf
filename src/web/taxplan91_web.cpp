// taxplan91 in a web page: the household tax planning module for tax year 1991.
#include "editions/edition.h"
#include "web/web_main.h"

int main(int argc, char** argv) {
    return taxplan::RunInBrowser(taxplan::Edition1991(), argc, argv);
}
