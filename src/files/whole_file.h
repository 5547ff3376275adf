#pragma once
#include <string>
#include <string_view>

#include "base/outcome.h"

namespace taxplan {

// Why a file could not be read or written: the system's error number and
// its words ("Permission denied").
struct FileError {
    int number = 0;
    std::string words;
};

// The whole of a regular file. A folder, a device or a pipe in its place is
// refused rather than read, so that naming one can never hold the program up.
Outcome<std::string, FileError> ReadWholeFile(const std::string& path);

// Paths are plain strings: the programs need nothing of std::filesystem
// here, whose text conversions would bring the C++ library's locales and
// streams into every program.

// Puts `contents` in the place of the file at `path` at once: written to a
// new file in the same folder, flushed to the disk, then renamed over it, so
// that whatever happens on the way (a full disk, a crash, a pulled plug) the
// file is either as it was or as it is meant to be, never half written. An
// existing file keeps its permissions (and its owner, where the program may
// give it); a new one gets the permissions the user's umask leaves.
Outcome<Done, FileError> ReplaceFile(const std::string& path, std::string_view contents);

}  // namespace taxplan
