#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace taxplan {
namespace {

FileError ErrorOf(int number) {
    return FileError{number, std::strerror(number)};
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting what close reports: a write the disk refused late.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// A name for the new file beside the old one, hidden and unlikely to be
// taken; O_EXCL makes sure an existing file of that name is never used.
std::string TemporaryBeside(const std::string& path, int attempt) {
    const std::size_t slash = path.rfind('/');
    const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    std::string name =
        path.substr(0, name_at) + "." + path.substr(name_at) + ".new-" + std::to_string(::getpid());
    if (attempt > 0) name += "-" + std::to_string(attempt);
    return name;
}

}  // namespace

Outcome<std::string, FileError> ReadWholeFile(const std::string& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return Failed(ErrorOf(errno));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return Failed(ErrorOf(errno));
    if (S_ISDIR(status.st_mode)) return Failed(ErrorOf(EISDIR));
    if (!S_ISREG(status.st_mode)) return Failed(FileError{EINVAL, "not a regular file"});
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failed(ErrorOf(errno));
        if (got == 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

Outcome<Done, FileError> ReplaceFile(const std::string& path, std::string_view contents) {
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryBeside(path, attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) return Failed(ErrorOf(errno));
    }
    if (fd < 0) return Failed(ErrorOf(EEXIST));
    Descriptor file(fd);
    auto abandon = [&](int number) {
        ::unlink(temporary.c_str());
        return Failed(ErrorOf(number));
    };
    if (existed) {
        // The owner first: changing it may clear the set-id bits the mode then restores.
        [[maybe_unused]] const int owned = ::fchown(file.get(), old.st_uid, old.st_gid);
        if (::fchmod(file.get(), old.st_mode & 07777) != 0) return abandon(errno);
    }
    if (!WriteAll(file.get(), contents)) return abandon(errno != 0 ? errno : EIO);
    if (::fsync(file.get()) != 0) return abandon(errno);
    if (file.Close() != 0) return abandon(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon(errno);
    // The rename itself reaches the disk with the folder.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());
    return Done{};
}

}  // namespace taxplan
