#pragma once
#include <stdexcept>
#include <string>

namespace taxplan {

// The kinds of failure that end the program, each with the stable number the
// "UNRECOVERABLE ERROR -- #" message shows. The numbers follow the classic PC
// run-time error numbers, so a user who reports one is understood.
enum class FailureKind : int {
    kIllegalFunctionCall = 5,  // an internal argument outside its range
    kOverflow = 6,             // an amount does not fit in 32 bits
    kOutOfMemory = 7,
    kSubscriptOutOfRange = 9,  // an item code or list line outside the store
    kDivisionByZero = 11,
    kInternalError = 51,  // any other unexpected failure
    kFileNotFound = 53,
    kDeviceIoError = 57,
    kInputPastEnd = 62,
    kPathNotFound = 76,
};

// A failure that the central handler turns into the fatal message.
class Failure : public std::runtime_error {
public:
    explicit Failure(FailureKind kind, const std::string& what = "")
        : std::runtime_error(what.empty() ? "failure" : what), kind_(kind) {}
    FailureKind kind() const { return kind_; }
    int number() const { return static_cast<int>(kind_); }

private:
    FailureKind kind_;
};

// Thrown by the MAIN command: ends the program at once. Not a std::exception,
// so no failure handler can mistake it for a failure.
struct EndProgram {};

}  // namespace taxplan
