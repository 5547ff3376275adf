// taxplan92: the household tax planning module for tax year 1992.
#include "editions/terminal_main.h"
#include "year/edition.h"

int main() {
    return taxplan::RunInTerminal(taxplan::Edition1992());
}
