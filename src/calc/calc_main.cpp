// taxplan-calc: the income tax of many households from a CSV file, with the
// figures the ITAX command shows for the same entries.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "calc/batch.h"
#include "year/edition.h"

int main(int argc, char** argv) {
    using namespace taxplan;
    CLI::App app{"Computes the federal individual income tax of many households from a CSV file.",
                 "taxplan-calc"};
    int edition = 1992;
    std::string format_name = "csv";
    std::string file = "-";
    app.add_option("--edition", edition, "tax year: 1992 or 1991")
        ->check(CLI::IsMember({1992, 1991}));
    app.add_option("--format", format_name, "output: csv, json or report")
        ->check(CLI::IsMember({"csv", "json", "report"}));
    app.add_option("file", file, "the households, one a row (- for standard input)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        return 2;  // a command line it cannot use, as the manual says
    }

    const Edition& year = edition == 1991 ? Edition1991() : Edition1992();
    const TaxYearParameters& law = year.parameters;
    const BatchTexts texts{year.texts.report_title, year.texts.report_basis};
    const BatchFormat format = format_name == "json"     ? BatchFormat::Json
                               : format_name == "report" ? BatchFormat::Report
                                                         : BatchFormat::Csv;
    std::ios::sync_with_stdio(false);
    int refused = 0;
    if (file == "-") {
        refused = RunBatch(std::cin, std::cout, std::cerr, law, texts, format);
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << "taxplan-calc: cannot read " << file << '\n';
            return 1;
        }
        refused = RunBatch(in, std::cout, std::cerr, law, texts, format);
    }
    if (!std::cout) {
        std::cerr << "taxplan-calc: cannot write the results\n";
        return 2;
    }
    return refused == 0 ? 0 : 1;
}
