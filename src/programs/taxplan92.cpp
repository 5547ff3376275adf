// taxplan92: the household tax planning module for tax year 1992.
#include "editions/edition.h"
#include "programs/terminal_main.h"

int main(int argc, char** argv) {
    return taxplan::RunInTerminal(taxplan::Edition1992(), argc, argv);
}
