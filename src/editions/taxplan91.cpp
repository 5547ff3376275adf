// taxplan91: the household tax planning module for tax year 1991.
#include "editions/terminal_main.h"
#include "year/edition.h"

int main(int argc, char** argv) {
    return taxplan::RunInTerminal(taxplan::Edition1991(), argc, argv);
}
