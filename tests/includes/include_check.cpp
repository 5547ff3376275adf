// include_check SRC ARCHITECTURE: checks every include of every file under
// SRC against the include table of ARCHITECTURE (docs/architecture.md).
// Prints one line per broken rule, naming the file, the line and the rule,
// and exits with status 1 when there is any.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "includes/include_map.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using taxplan::includes::IncludeMap;
    if (argc != 3) {
        std::cerr << "usage: include_check SRC ARCHITECTURE\n";
        return 2;
    }
    const fs::path root = argv[1];
    IncludeMap map;
    try {
        std::ifstream document(argv[2]);
        if (!document) throw std::runtime_error("cannot be read");
        map = IncludeMap::Read(document);
    } catch (const std::exception& error) {
        std::cerr << argv[2] << ": " << error.what() << '\n';
        return 2;
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    int broken = 0;
    for (const fs::path& file : files) {
        const std::string path = file.lexically_relative(root).generic_string();
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::optional<std::string> rule = map.Check(path, line);
            const auto inclusion = taxplan::includes::IncludedBy(line);
            if (!rule && inclusion && !inclusion->angled && !fs::exists(root / inclusion->path)) {
                rule = "includes \"" + inclusion->path + "\", which is no file under src/";
            }
            if (rule) {
                std::cout << "src/" << path << ":" << number << ": " << *rule << '\n';
                ++broken;
            }
        }
    }
    if (broken > 0) {
        std::cout << broken << " include(s) break the include table of " << argv[2] << '\n';
        return 1;
    }
    std::cout << files.size() << " files of src/ keep the include table\n";
    return 0;
}
