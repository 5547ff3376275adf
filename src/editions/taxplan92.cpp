// taxplan92: the household tax planning module for tax year 1992.
#include "editions/terminal_main.h"
#include "year/edition.h"

int main(int argc, char** argv) {
    return taxplan::RunInTerminal(taxplan::Edition1992(), argc, argv);
}
