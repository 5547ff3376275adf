// taxplan-calc: the income tax of many households from a CSV file, with the
// figures the ITAX command shows for the same entries.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "calc/batch.h"
#include "cli/command_line.h"
#include "editions/edition.h"

namespace {

const std::string kUsage =
    "usage: taxplan-calc [--edition 1992|1991|1991,1992|both] [--format csv|json|report] "
    "[--codes] [--marginal [COLUMN]] [--step DOLLARS] [--separator comma|semicolon|tab] "
    "[FILE|-]";

// The editions --edition names, in the order of the output's rows.
std::vector<taxplan::Edition> EditionsNamed(const std::string& names) {
    using taxplan::Edition1991;
    using taxplan::Edition1992;
    if (names == "both" || names == "1991,1992") return {Edition1991(), Edition1992()};
    if (names == "1992,1991") return {Edition1992(), Edition1991()};
    return {names == "1991" ? Edition1991() : Edition1992()};
}

int Refuse(const std::string& problem) {
    std::cerr << "taxplan-calc: " << problem << '\n' << kUsage << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace taxplan;
    CLI::App app{"Computes the federal individual income tax of many households from a CSV file.",
                 "taxplan-calc"};
    std::string edition_names = "1992";
    std::string format_name = "csv";
    std::string separator_name;
    std::string file = "-";
    BatchOptions options;
    app.add_option("--edition", edition_names,
                   "tax year: 1992 (the default), 1991, or both (1991,1992 or 1992,1991): one "
                   "row per household per edition, with an edition column")
        ->check(CLI::IsMember({"1992", "1991", "1991,1992", "1992,1991", "both"}));
    app.add_option("--format", format_name, "output: csv (the default), json or report")
        ->check(CLI::IsMember({"csv", "json", "report"}));
    app.add_flag("--codes", options.codes,
                 "head the columns with the report's item codes in place of their names");
    CLI::Option* marginal =
        app.add_option("--marginal", options.marginal,
                       "add the marginal rate of an amount column (wages_taxpayer when none is "
                       "named), in percent")
            ->expected(0, 1);
    app.add_option("--step", options.step,
                   "the dollars the --marginal column is raised by (100 when not given)");
    app.add_option("--separator", separator_name,
                   "the input's separator: comma, semicolon or tab (found in the header line "
                   "when not given)")
        ->check(CLI::IsMember({"comma", "semicolon", "tab"}));
    app.add_option("file", file, "the households, one a row (- or none for standard input)");
    if (const auto status = ParseCommandLine(app, kUsage, argc, argv)) return *status;

    if (marginal->count() > 0) {
        // "--marginal FILE" with no column: a word that names no amount
        // column and stands where the file would be is the file.
        if (options.marginal.empty()) {
            options.marginal = "wages_taxpayer";
        } else if (!HouseholdReader::AmountColumn(options.marginal)) {
            if (file != "-") {
                return Refuse("--marginal: " + options.marginal + " is not an amount column");
            }
            file = options.marginal;
            options.marginal = "wages_taxpayer";
        }
        if (options.step == 0) return Refuse("--step: the step must not be 0");
        // The report names the column as the output does: "008" for "8", lower case.
        options.marginal = HouseholdReader::OutputName(options.marginal);
    }
    options.format = format_name == "json"     ? BatchFormat::Json
                     : format_name == "report" ? BatchFormat::Report
                                               : BatchFormat::Csv;
    options.separator = separator_name == "comma"       ? ','
                        : separator_name == "semicolon" ? ';'
                        : separator_name == "tab"       ? '\t'
                                                        : '\0';
    const std::vector<Edition> editions = EditionsNamed(edition_names);
    options.editions = editions.size() > 1;
    // At a terminal each household is shown as soon as it is computed.
    options.flush_each = isatty(STDOUT_FILENO) != 0;

    std::ios::sync_with_stdio(false);
    int refused = 0;
    if (file == "-") {
        refused = RunBatch(std::cin, std::cout, std::cerr, editions, options);
    } else {
        std::ifstream in(file, std::ios::binary);
        const int error = errno;
        if (!in) {
            std::cerr << "taxplan-calc: " << file << ": " << std::strerror(error) << '\n';
            return 1;
        }
        std::error_code ignored;
        if (std::filesystem::is_directory(file, ignored)) {
            std::cerr << "taxplan-calc: " << file << ": " << std::strerror(EISDIR) << '\n';
            return 1;
        }
        refused = RunBatch(in, std::cout, std::cerr, editions, options);
    }
    if (!std::cout) {
        std::cerr << "taxplan-calc: cannot write the results\n";
        return 2;
    }
    return refused == 0 ? 0 : 1;
}
