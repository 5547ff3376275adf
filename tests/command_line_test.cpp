// The command line the four programs share: --help and --version answered
// on standard output with status 0, anything else they cannot use named on
// standard error after the program's name, with the usage line, status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace taxplan {
namespace {

// Runs each of the four programs through the shell and checks their exit statuses, standard output
// and standard error, all compared literally. RunShell captures standard output through popen and
// standard error through a temporary file named after the test process, then returns all three in
// an Outcome. kPrograms pairs the name each program prints with the executable path supplied by
// the build, so one loop can run the same checks on every program. Cases that write temporary
// household files remove them at the end. Exit status 2 marks a command-line problem, while 1
// marks a problem with the terminal, a file or writing the results.
struct Outcome {
    int status = -1;
    std::string out;
    std::string errors;
};

Outcome RunShell(const std::string& command) {
    // One file a test process: the tests run side by side.
    const std::string errors_file =
        ::testing::TempDir() + "command_line_stderr." + std::to_string(getpid()) + ".txt";
    Outcome outcome;
    // Standard input comes from /dev/null, so no program ever has a terminal, which the test of
    // the terminal programs relies on. The error file name is quoted for the shell.
    FILE* pipe = popen((command + " 2>'" + errors_file + "' </dev/null").c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    // All output is read before pclose, which waits for the child. A child that filled the pipe
    // would otherwise block while the test waited for it.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        outcome.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    // A child that is ended by a signal, rather than exiting, is recorded as -1.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors_file);
    // If the error file cannot be opened, errors stays empty.
    outcome.errors.assign(std::istreambuf_iterator<char>(in), {});
    return outcome;
}

struct Program {
    const char* name;
    const char* path;
};

// The names are what each program prints before its messages. The paths are macros set by the
// build.
const Program kPrograms[] = {
    {"taxplan92", TAXPLAN_92},
    {"taxplan91", TAXPLAN_91},
    {"taxplan-replay", TAXPLAN_REPLAY},
    {"taxplan-calc", TAXPLAN_CALC},
};

TEST(CommandLine, HelpAndVersionAreAnsweredAlike) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const std::string usage = std::string("usage: ") + program.name + " [";
        const Outcome help = RunShell(std::string(program.path) + " --help");
        EXPECT_EQ(help.status, 0);
        // The leading "\n" requires the usage line to start a line of its own, after at least one
        // earlier line.
        EXPECT_NE(help.out.find("\n" + usage), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
        EXPECT_EQ(help.errors, "");

        const Outcome version = RunShell(std::string(program.path) + " --version");
        EXPECT_EQ(version.status, 0);
        // The version macro is a string literal, joined at compile time with the space before it.
        EXPECT_EQ(version.out, std::string(program.name) + " " TAXPLAN_VERSION "\n");
        EXPECT_EQ(version.errors, "");
    }
}

TEST(CommandLine, WhatAProgramCannotUseIsNamedWithTheUsageLine) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const std::string name = program.name;
        for (const char* argument : {"--bogus", "-x"}) {
            // The trailing " x" shows that the bad option is reported even when an ordinary
            // argument follows it.
            const Outcome outcome = RunShell(std::string(program.path) + " " + argument + " x");
            EXPECT_EQ(outcome.status, 2);
            EXPECT_EQ(outcome.out, "");
            const std::string first = name + ": unknown option " + argument + "\n";
            EXPECT_EQ(outcome.errors.substr(0, first.size()), first);
            // This takes the second line's opening: 7 characters for "usage: ", then the name,
            // then 2 for " [".
            EXPECT_EQ(outcome.errors.substr(first.size(), 7 + name.size() + 2),
                      "usage: " + name + " [");
            // The replay usage ends in "SCRIPT|-", so its line ends "|-"; the other usage lines
            // end with a bracket.
            EXPECT_TRUE(outcome.errors.ends_with("]\n") || outcome.errors.ends_with("|-\n"))
                << outcome.errors;
        }
    }
    // The terminal programs take one household file and nothing more.
    const Outcome extra = RunShell(std::string(TAXPLAN_92) + " smith.csv 1992");
    // A second positional argument is refused, even though the first names a file.
    EXPECT_EQ(extra.status, 2);
    EXPECT_EQ(extra.errors,
              "taxplan92: unexpected argument 1992\nusage: taxplan92 [--help] "
              "[--version] [--id ID] [FILE]\n");
    const Outcome id_alone = RunShell(std::string(TAXPLAN_91) + " --id smith");
    // --id without a FILE is refused with its own message.
    EXPECT_EQ(id_alone.status, 2);
    EXPECT_EQ(id_alone.errors,
              "taxplan91: --id names a household of a FILE\nusage: taxplan91 "
              "[--help] [--version] [--id ID] [FILE]\n");
    // The parser's own messages carry the program's name too.
    const Outcome value = RunShell(std::string(TAXPLAN_CALC) + " --edition 1993");
    EXPECT_EQ(value.status, 2);
    // Only the opening is fixed. "taxplan-calc: --edition" is 12 + 2 + 9 = 23 characters, so the
    // rest of the parser's wording may change.
    EXPECT_EQ(value.errors.substr(0, 23), "taxplan-calc: --edition");
}

TEST(CommandLine, TheTerminalProgramsStillStartTheModuleWithoutOptions) {
    // Started without a terminal, the module itself says what it needs.
    for (const Program& program : {kPrograms[0], kPrograms[1]}) {
        const Outcome outcome = RunShell(program.path);
        // Status 1, not 2: the options were fine, and it is the module that refuses to run without
        // a terminal.
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.errors, std::string(program.name) +
                                      ": needs a terminal: standard input and output must be a "
                                      "terminal\n");
    }
}

TEST(CommandLine, CalcNamesAFileItCannotReadWithTheSystemsReason) {
    const Outcome missing = RunShell(std::string(TAXPLAN_CALC) + " /nonexistent/nosuch.csv");
    EXPECT_EQ(missing.status, 1);
    // The text after the file name is the system's own reason for the failure.
    EXPECT_EQ(missing.errors, "taxplan-calc: /nonexistent/nosuch.csv: No such file or directory\n");
    const Outcome folder = RunShell(std::string(TAXPLAN_CALC) + " /");
    EXPECT_EQ(folder.status, 1);
    // A directory is refused with the same exit status as a missing file.
    EXPECT_EQ(folder.errors, "taxplan-calc: /: Is a directory\n");
}

TEST(CommandLine, CalcTakesTheMarginalColumnAndItsStep) {
    const std::string file =
        ::testing::TempDir() + "marginal_households." + std::to_string(getpid()) + ".csv";
    // The column header "8" names item 008 by its code. Its 100 lifts total income to 30,100 and
    // taxable income to 24,200 in the expected CSV row.
    std::ofstream(file) << "id,filing_status,exemptions,age_blind,wages_taxpayer,8\n"
                           "a,single,1,0,30000,100\n";
    const std::string usage =
        "usage: taxplan-calc [--edition 1992|1991|1991,1992|both] [--format csv|json|report] "
        "[--codes] [--marginal [COLUMN[,COLUMN...]]] [--step DOLLARS] "
        "[--separator comma|semicolon|tab] [--keep NAME[,NAME...]] [--ignore-unknown] "
        "[--columns NAME[,NAME...]] [FILE|-]\n";
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        std::string errors;
        std::string shown;  // a line of the output, "" when there is none
    };
    // 1992, single: 30,000 - 3,600 - 2,300 = 24,100 taxable, in the 28% bracket.
    const Case cases[] = {
        {"no column: the wages, and the word after it is the file", "--marginal " + file, 0, "",
         "a,30000,100,0,0,0,0,0,0,0,0,0,30100,0,0,0,0,0,0,0,0,30100,0,0,0,-2258,0,0,0,0,0,0,0,0,"
         "0,0,-602,0,0,0,0,0,-3600,-2300,0,-2300,24200,3988,0,0,0,0,0,3988,0,0,3988,28.00"},
        {"a code, named as the report names it", "--format report --marginal 8 " + file, 0, "",
         "marginal rate of 008 (+100): 28.00%"},
        {"a column that is not an amount, before the file", "--marginal exemptions " + file, 2,
         "taxplan-calc: --marginal: exemptions is not an amount column\n" + usage, ""},
        {"a step of 0", "--marginal --step 0 " + file, 2,
         "taxplan-calc: --step: the step must not be 0\n" + usage, ""},
        {"a step without --marginal", "--format report --step 50 " + file, 2,
         "taxplan-calc: --step: only with --marginal\n" + usage, ""},
        {"a step of 0 without --marginal", "--step 0 " + file, 2,
         "taxplan-calc: --step: only with --marginal\n" + usage, ""},
        {"several columns: the first", "--format report --marginal wages_taxpayer,8 " + file, 0, "",
         "marginal rate of wages_taxpayer (+100): 28.00%"},
        {"several columns: the second, named as the report names it",
         "--format report --marginal wages_taxpayer,8 " + file, 0, "",
         "marginal rate of 008 (+100): 28.00%"},
        {"several columns in CSV: one rate column each",
         "--marginal 'wages_taxpayer, 8' --columns "
         "net_tax_liability,marginal_rate_wages_taxpayer,marginal_rate_008 " +
             file,
         0, "", "a,3988,28.00,28.00"},
        {"several columns, one not an amount", "--marginal wages_taxpayer,exemptions " + file, 2,
         "taxplan-calc: --marginal: exemptions is not an amount column\n" + usage, ""},
        {"a list is never taken for the file", "--marginal nosuch,8 " + file, 2,
         "taxplan-calc: --marginal: nosuch is not an amount column\n" + usage, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunShell(std::string(TAXPLAN_CALC) + " " + c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.errors, c.errors);
        if (c.shown.empty()) {
            EXPECT_EQ(outcome.out, "");
        } else {
            // With "\n" added on both sides, the shown text must be a whole line, and it may also
            // be the first line of the output.
            EXPECT_NE(("\n" + outcome.out).find("\n" + c.shown + "\n"), std::string::npos)
                << outcome.out;
        }
    }
    std::remove(file.c_str());
}

// What goes wrong around the households themselves: each case a command
// line, its exit status and its messages, literally.
TEST(CommandLine, EachProblemIsNamedWithItsExitStatus) {
    const std::string file =
        ::testing::TempDir() + "problem_households." + std::to_string(getpid()) + ".csv";
    // The same household is used by every case; only the command line differs.
    std::ofstream(file) << "id,filing_status,exemptions,age_blind,wages_taxpayer\n"
                           "a,single,1,0,30000\n";
    const std::string calc_usage =
        "usage: taxplan-calc [--edition 1992|1991|1991,1992|both] [--format csv|json|report] "
        "[--codes] [--marginal [COLUMN[,COLUMN...]]] [--step DOLLARS] "
        "[--separator comma|semicolon|tab] [--keep NAME[,NAME...]] [--ignore-unknown] "
        "[--columns NAME[,NAME...]] [FILE|-]\n";
    struct Case {
        const char* name;
        std::string command;
        int status;
        std::string errors;
    };
    // Redirecting to /dev/full makes every write of the results fail. An empty name, an unknown
    // option and a missing script are command-line problems, exit status 2. A 70-character column
    // name is shown as its first 60 characters followed by "...".
    const Case cases[] = {
        // 2 is kept for the command line: a full disk is not the user's typing.
        {"results that cannot be written", std::string(TAXPLAN_CALC) + " " + file + " >/dev/full",
         1, "taxplan-calc: cannot write the results: No space left on device\n"},
        {"a report that cannot be written",
         std::string(TAXPLAN_CALC) + " --format report " + file + " >/dev/full", 1,
         "taxplan-calc: cannot write the results: No space left on device\n"},
        {"an empty file name", std::string(TAXPLAN_CALC) + " ''", 2,
         "taxplan-calc: no file name\n" + calc_usage},
        {"an unknown option where the script should be", std::string(TAXPLAN_REPLAY) + " --bogus",
         2,
         "taxplan-replay: unknown option --bogus\nusage: taxplan-replay [--edition 1992|1991] "
         "[--drives DIR] [--screens last|all] [--attrs] [--events] [--household FILE [--id ID]] "
         "SCRIPT|-\n"},
        {"no script at all", std::string(TAXPLAN_REPLAY), 2,
         "taxplan-replay: script is required\nusage: taxplan-replay [--edition 1992|1991] "
         "[--drives DIR] [--screens last|all] [--attrs] [--events] [--household FILE [--id ID]] "
         "SCRIPT|-\n"},
        {"a column name too long to show whole",
         std::string(TAXPLAN_CALC) + " --marginal " + std::string(70, 'w') + " " + file, 2,
         "taxplan-calc: --marginal: " + std::string(60, 'w') + "... is not an amount column\n" +
             calc_usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunShell(c.command);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.errors, c.errors);
        // Standard output is empty in every case. In the /dev/full cases that is because the
        // program's output goes to /dev/full, not to the pipe.
        EXPECT_EQ(outcome.out, "");
    }
    std::remove(file.c_str());
}

TEST(CommandLine, CalcHelpListsTheEditionsReadably) {
    const Outcome help = RunShell(std::string(TAXPLAN_CALC) + " --help");
    // The help text spells out every accepted edition, 1992,1991 included, although the usage line
    // shows fewer.
    EXPECT_NE(help.out.find("  --edition TEXT:1992, 1991, 1991,1992, 1992,1991 or both\n"),
              std::string::npos)
        << help.out;
}

TEST(CommandLine, CalcKeepsTheStudysColumnsAndWritesOnlyTheColumnsAsked) {
    const std::string file = TAXPLAN_TEST_FILES "/stata_study.csv";
    const std::string usage =
        "usage: taxplan-calc [--edition 1992|1991|1991,1992|both] [--format csv|json|report] "
        "[--codes] [--marginal [COLUMN[,COLUMN...]]] [--step DOLLARS] "
        "[--separator comma|semicolon|tab] [--keep NAME[,NAME...]] [--ignore-unknown] "
        "[--columns NAME[,NAME...]] [FILE|-]\n";
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        std::string errors;
        std::string out;
    };
    // Kept column names are trimmed and matched regardless of case, then written in lower case
    // after the id. Passed-over columns are named on standard error with status 0. --columns keeps
    // the output's own order, so asking for 121,111 writes 111 first. Refused unknown columns give
    // one message each and status 1, while a --columns value naming nothing, or --columns with the
    // report, gives status 2.
    const Case cases[] = {
        {"kept, named in any case, the rest passed over",
         "--keep ' Weight,COUNTY' --ignore-unknown --columns taxable_income", 0,
         "taxplan-calc: unknown columns passed over: stratum\n",
         "id,weight,county,taxable_income\n1,1.25,Cook,24100\n2,.75,\"Lake, IL\",39400\n"},
        {"columns by code, in the output's order", "--ignore-unknown --columns 121,111 --codes", 0,
         "taxplan-calc: unknown columns passed over: county, weight, stratum\n",
         "id,111,121\n1,24100,3960\n2,39400,6378\n"},
        {"columns by name under --codes", "--ignore-unknown --codes --columns Taxable_Income", 0,
         "taxplan-calc: unknown columns passed over: county, weight, stratum\n",
         "id,111\n1,24100\n2,39400\n"},
        {"unknown columns refused by default", "--columns taxable_income", 1,
         "taxplan-calc: line 1, column county: unknown column\n"
         "taxplan-calc: line 1, column weight: unknown column\n"
         "taxplan-calc: line 1, column stratum: unknown column\n",
         ""},
        {"no column named", "--ignore-unknown --columns ,", 2,
         "taxplan-calc: --columns: no column named\n" + usage, ""},
        {"the report has no columns", "--format report --columns taxable_income", 2,
         "taxplan-calc: --columns: the report shows every line; use csv or json\n" + usage, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome =
            RunShell(std::string(TAXPLAN_CALC) + " " + c.arguments + " " + file);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.errors, c.errors);
        EXPECT_EQ(outcome.out, c.out);
    }
    // A name the output does not have is refused with every name it has.
    const Outcome wrong = RunShell(std::string(TAXPLAN_CALC) +
                                   " --marginal --columns taxable_income,taxable " + file);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    // Only the start and end of the list are pinned, so columns in between can change without
    // breaking this test.
    EXPECT_TRUE(wrong.errors.starts_with(
        "taxplan-calc: --columns: taxable is not an output column; they are: wages, "
        "taxable_interest_income, dividend_income, "))
        << wrong.errors;
    EXPECT_TRUE(wrong.errors.ends_with(
        ", net_tax_liability, income_tax_withheld, estimated_tax_payments, net_tax_due, "
        "marginal_rate\n" +
        usage))
        << wrong.errors;
}

TEST(CommandLine, CalcReadsTheSpreadsheetExampleAsTheCommaSeparatedOne) {
    const Outcome plain =
        RunShell(std::string(TAXPLAN_CALC) + " " TAXPLAN_EXAMPLES "/households.csv");
    const Outcome saved =
        RunShell(std::string(TAXPLAN_CALC) + " " TAXPLAN_EXAMPLES "/households-spreadsheet.csv");
    EXPECT_EQ(saved.status, 0) << saved.errors;
    // Only the saved version's status is checked; the plain run is checked through the equal
    // output.
    EXPECT_EQ(saved.out, plain.out);
    // The first 16 characters show that the header was read as comma-separated columns.
    EXPECT_EQ(saved.out.substr(0, 16), "id,wages,taxable");
}

}  // namespace
}  // namespace taxplan
