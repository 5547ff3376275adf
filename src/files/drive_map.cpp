/*
 * Maps drive-letter paths onto files under one root folder and reads them. FromHome picks the root
 * from HOME, or from the password database when HOME is empty. FindFile resolves "." and ".."
 * inside the drive, then walks from the drive's folder, matching one component at a time. ReadFile
 * uses FindFile and then reads at most a given number of bytes.
 */
#include "files/drive_map.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "base/ascii.h"

namespace taxplan {
namespace fs = std::filesystem;

DriveMap DriveMap::FromHome() {
    const char* home = std::getenv("HOME");
    // An unset HOME and an empty one are treated alike, so both fall back to the password
    // database.
    std::string home_dir = home != nullptr ? home : "";
    if (home_dir.empty()) {
        if (const passwd* entry = getpwuid(getuid());
            entry != nullptr && entry->pw_dir != nullptr) {
            home_dir = entry->pw_dir;
        }
    }
    if (home_dir.empty()) return None();
    return DriveMap(fs::path(home_dir) / ".dosemu");
}

namespace {

// The entry of `dir` named `name`, the exact spelling first, then any spelling.
std::optional<fs::path> MatchEntry(const fs::path& dir, const std::string& name) {
    std::error_code error;
    // The exact spelling is tried first, so a scan is only needed when it is missing; an error
    // while scanning counts as no match.
    if (fs::exists(dir / name, error)) return dir / name;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (SameIgnoringCase(it->path().filename().string(), name)) return it->path();
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> DriveMap::FindFile(std::string_view dos_path) const {
    if (root_.empty()) return std::nullopt;
    char drive = 'c';
    // For example, "D:\TAX\..\VOK\CFIG.VOK" gives drive 'd' and the parts {VOK, CFIG.VOK}; a path
    // with no letter is on drive c.
    if (dos_path.size() >= 2 && dos_path[1] == ':') {
        if (!std::isalpha(static_cast<unsigned char>(dos_path[0]))) return std::nullopt;
        drive = AsciiLower(dos_path[0]);
        dos_path.remove_prefix(2);
    }
    // Split into components, resolving "." and ".." inside the drive.
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        // A ".." at the top of the drive is dropped rather than climbing out, so "C:..\X" gives
        // just {X}.
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char ch : dos_path) {
        if (ch == '\\' || ch == '/') {
            flush();
        } else if (ch == '\0') {
            return std::nullopt;
        } else {
            part.push_back(ch);
        }
    }
    flush();
    // A path naming only a drive or its root names no file.
    if (parts.empty()) return std::nullopt;

    // The drive folder is matched in the same way, so "DRIVE_C" is found too.
    std::optional<fs::path> current = MatchEntry(root_, std::string("drive_") + drive);
    for (const std::string& name : parts) {
        if (!current) return std::nullopt;
        current = MatchEntry(*current, name);
    }
    std::error_code error;
    if (!current || !fs::is_regular_file(*current, error)) return std::nullopt;
    return current;
}

std::optional<std::string> DriveMap::ReadFile(std::string_view dos_path,
                                              std::size_t most_bytes) const {
    const auto path = FindFile(dos_path);
    if (!path) return std::nullopt;
    // Opened without waiting, so that a pipe put in the file's place between
    // the look and the open cannot hold up the start; only a regular file is
    // read, and only its first `most_bytes` bytes.
    const int file = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    struct stat status {};
    // The type is checked on the descriptor, so it is the object actually opened that must be a
    // regular file.
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        return std::nullopt;
    }
    std::string text;
    char chunk[4096];
    bool failed = false;
    while (text.size() < most_bytes) {
        // Each read asks only for the room left: a limit of 5000 reads 4096 bytes, then 904. A
        // limit of zero gives an empty string.
        const ssize_t got = ::read(file, chunk, std::min(sizeof chunk, most_bytes - text.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed = true;
        if (got <= 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(file);
    // A read error discards any text already read.
    if (failed) return std::nullopt;
    return text;
}

}  // namespace taxplan
