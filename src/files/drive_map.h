#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace taxplan {

// Maps the suite's drive-letter paths ("C:\VOK\CFIG.VOK") onto directories of
// this machine: drive X is the folder "drive_x" under one root, the layout DOS
// emulators use. Components match without regard to case, and ".." never
// climbs above a drive's folder, so no path in a configuration file can reach
// outside the drives.
class DriveMap {
public:
    // Drives under $HOME/.dosemu (home from the password database when HOME is unset).
    static DriveMap FromHome();
    // Drives under the given folder.
    explicit DriveMap(std::filesystem::path root) : root_(std::move(root)) {}
    // No drives at all: every path is missing.
    static DriveMap None() { return DriveMap(std::filesystem::path()); }

    // The machine path of an existing regular file, or nothing.
    std::optional<std::filesystem::path> FindFile(std::string_view dos_path) const;
    // The first `most_bytes` bytes of a regular file (all of a shorter one);
    // nothing when it is missing, unreadable or not a regular file.
    std::optional<std::string> ReadFile(std::string_view dos_path, std::size_t most_bytes) const;

private:
    std::filesystem::path root_;
};

}  // namespace taxplan
