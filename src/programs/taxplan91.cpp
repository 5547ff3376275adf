// taxplan91: the household tax planning module for tax year 1991.
#include "editions/edition.h"
#include "programs/terminal_main.h"

int main(int argc, char** argv) {
    return taxplan::RunInTerminal(taxplan::Edition1991(), argc, argv);
}
