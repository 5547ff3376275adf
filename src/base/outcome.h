#pragma once
#include <utility>
#include <variant>

#include "base/failure.h"

namespace taxplan {

// A value, or the reason there is none.
//
// A function that may have no value to give returns std::optional<T> when
// the caller needs no reason, and Outcome<T, E> when it does: the value, or
// the reason E it could not be had (`return Failed(reason);`). A step that
// yields nothing but may be refused returns Outcome<Done, E>, never an
// optional reason, so that the presence of something always means success.

// The value of a step that yields nothing.
struct Done {};

// The reason an Outcome is to hold instead of its value.
template <class E>
class Failed {
public:
    explicit Failed(E reason) : reason_(std::move(reason)) {}
    E&& reason() && { return std::move(reason_); }

private:
    E reason_;
};

template <class T, class E>
class [[nodiscard]] Outcome {
public:
    Outcome(const T& value) : held_(std::in_place_index<0>, value) {}
    Outcome(T&& value) : held_(std::in_place_index<0>, std::move(value)) {}
    Outcome(Failed<E> failed) : held_(std::in_place_index<1>, std::move(failed).reason()) {}

    bool has_value() const { return held_.index() == 0; }

    // The value; asking for it where there is none is a fault of the program.
    const T& value() const& { return *Checked(std::get_if<0>(&held_)); }
    T&& value() && { return std::move(*Checked(std::get_if<0>(&held_))); }

    // The reason; asking for it where there is a value is a fault of the program.
    const E& error() const { return *Checked(std::get_if<1>(&held_)); }

private:
    template <class P>
    static P* Checked(P* held) {
        if (held == nullptr) throw Failure(FailureKind::kInternalError, "outcome misread");
        return held;
    }

    std::variant<T, E> held_;
};

}  // namespace taxplan
