#pragma once
// The command line every taxplan program shares: --help prints the usage and
// the options and ends with 0, --version the name and version; anything it
// cannot use is named after the program's name, followed by the usage line,
// and ends with 2.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <utility>

#include "base/outcome.h"

namespace taxplan {

// The usage line the program writes itself, in place of the generic one.
class UsageFormatter : public CLI::Formatter {
public:
    explicit UsageFormatter(std::string usage) : usage_(std::move(usage)) {}
    std::string make_usage(const CLI::App*, std::string) const override { return usage_ + '\n'; }

private:
    std::string usage_;
};

// Names the first word of the command line that nothing took: an unknown
// option or an argument too many.
inline void SayExtra(const CLI::App& app) {
    const std::vector<std::string> extras = app.remaining();
    const std::string first = extras.empty() ? std::string() : extras.front();
    std::cerr << app.get_name() << ": "
              << (first.starts_with("-") ? "unknown option " : "unexpected argument ") << first
              << '\n';
}

// Parses the command line, with the shared options and the usage line
// `usage` ("usage: NAME ..."); the exit status instead when the program
// should end at once (help or version shown, or a command line it cannot use).
inline Outcome<Done, int> ParseCommandLine(CLI::App& app, const std::string& usage, int argc,
                                           char** argv) {
    app.formatter(std::make_shared<UsageFormatter>(usage));
    app.set_version_flag("--version", app.get_name() + " " TAXPLAN_VERSION);
    try {
        app.parse(argc, argv);
        return Done{};
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return Failed(0);
    } catch (const CLI::CallForVersion&) {
        std::cout << app.version() << '\n';
        return Failed(0);
    } catch (const CLI::ExtrasError&) {
        SayExtra(app);
    } catch (const CLI::RequiredError& error) {
        // "--bogus" in place of a required argument: the unknown option is
        // what went wrong, not the argument left out.
        if (app.remaining().empty()) {
            std::cerr << app.get_name() << ": " << error.what() << '\n';
        } else {
            SayExtra(app);
        }
    } catch (const CLI::ParseError& error) {
        std::cerr << app.get_name() << ": " << error.what() << '\n';
    }
    std::cerr << usage << '\n';
    return Failed(2);
}

}  // namespace taxplan
