// taxplan-calc: the income tax of many households from a CSV file, with the
// figures the ITAX command shows for the same entries.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "base/outcome.h"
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

// A command line it cannot use: the problem and the usage, and the status
// of the refusals the command line reader makes itself.
int Refuse(const std::string& problem) {
    std::cerr << "taxplan-calc: " << problem << '\n' << kUsage << '\n';
    return 2;
}

// What the command line asks for, as it is read.
struct Request {
    std::string edition_names = "1992";
    std::string format_name = "csv";
    std::string separator_name;
    std::string file = "-";
    taxplan::BatchOptions options;
};

// The options taxplan-calc takes, read into `request`; the --marginal
// option, whose column may be left out.
CLI::Option* DeclareOptions(CLI::App& app, Request& request) {
    taxplan::BatchOptions& options = request.options;
    app.add_option("--edition", request.edition_names,
                   "tax year: 1992 (the default), 1991, or both (1991,1992 or 1992,1991): one "
                   "row per household per edition, with an edition column")
        // The set as a sentence: "1991,1992" among commas would read as two.
        ->check(CLI::IsMember({"1992", "1991", "1991,1992", "1992,1991", "both"})
                    .description("1992, 1991, 1991,1992, 1992,1991 or both"));
    app.add_option("--format", request.format_name, "output: csv (the default), json or report")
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
    app.add_option("--separator", request.separator_name,
                   "the input's separator: comma, semicolon or tab (found in the header line "
                   "when not given)")
        ->check(CLI::IsMember({"comma", "semicolon", "tab"}));
    app.add_option("file", request.file,
                   "the households, one a row (- or none for standard input)");
    return marginal;
}

// The column --marginal raises, as the output names it; the exit status
// instead when it cannot be used.
taxplan::Outcome<taxplan::Done, int> SettleMarginal(Request& request) {
    std::string& column = request.options.marginal;
    // "--marginal FILE" with no column: a word that names no amount column
    // and stands where the file would be is the file.
    if (column.empty()) {
        column = "wages_taxpayer";
    } else if (!taxplan::HouseholdReader::AmountColumn(column)) {
        if (request.file != "-")
            return taxplan::Failed(
                Refuse("--marginal: " + taxplan::Shown(column) + " is not an amount column"));
        request.file = column;
        column = "wages_taxpayer";
    }
    if (request.options.step == 0) return taxplan::Failed(Refuse("--step: the step must not be 0"));
    // The report names the column as the output does: "008" for "8", lower case.
    column = taxplan::HouseholdReader::OutputName(column);
    return taxplan::Done{};
}

taxplan::BatchFormat FormatNamed(const std::string& name) {
    using taxplan::BatchFormat;
    return name == "json"     ? BatchFormat::kJson
           : name == "report" ? BatchFormat::kReport
                              : BatchFormat::kCsv;
}

// The separator --separator names; 0 to find it in the header.
char SeparatorNamed(const std::string& name) {
    return name == "comma" ? ',' : name == "semicolon" ? ';' : name == "tab" ? '\t' : '\0';
}

// The exit status of a run: 1 when a row was refused or the results could
// not all be written (2 is kept for the command line), with the system's
// reason for the latter.
int ExitStatus(int refused) {
    if (!std::cout) {
        const int error = errno;
        std::cerr << "taxplan-calc: cannot write the results";
        if (error != 0) std::cerr << ": " << std::strerror(error);
        std::cerr << '\n';
        return 1;
    }
    return refused == 0 ? 0 : 1;
}

// A file it cannot open, named with the system's reason.
int CannotRead(const std::string& file, int error) {
    std::cerr << "taxplan-calc: " << file << ": " << std::strerror(error) << '\n';
    return 1;
}

// The batch run over the file named, "-" for standard input; its exit status.
int RunOn(const std::string& file, std::span<const taxplan::Edition> editions,
          const taxplan::BatchOptions& options) {
    if (file.empty()) return Refuse("no file name");
    if (file == "-") return ExitStatus(RunBatch(std::cin, std::cout, std::cerr, editions, options));
    std::ifstream in(file, std::ios::binary);
    const int error = errno;
    if (!in) return CannotRead(file, error);
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) return CannotRead(file, EISDIR);
    return ExitStatus(RunBatch(in, std::cout, std::cerr, editions, options));
}

}  // namespace

int main(int argc, char** argv) {
    using namespace taxplan;
    CLI::App app{"Computes the federal individual income tax of many households from a CSV file.",
                 "taxplan-calc"};
    Request request;
    const CLI::Option* marginal = DeclareOptions(app, request);
    if (const auto parsed = ParseCommandLine(app, kUsage, argc, argv); !parsed.has_value())
        return parsed.error();
    if (marginal->count() > 0) {
        if (const auto settled = SettleMarginal(request); !settled.has_value())
            return settled.error();
    }
    BatchOptions& options = request.options;
    options.format = FormatNamed(request.format_name);
    options.separator = SeparatorNamed(request.separator_name);
    const std::vector<Edition> editions = EditionsNamed(request.edition_names);
    options.editions = editions.size() > 1;
    // At a terminal each household is shown as soon as it is computed.
    options.terminal = isatty(STDOUT_FILENO) != 0;
    options.flush_each = options.terminal;
    std::ios::sync_with_stdio(false);
    return RunOn(request.file, editions, options);
}
