// How a failure is reported, layer by layer. Each layer has one shape, and a caller turns
// the shape below into its own at the boundary:
//   - the device's own calls (files, registry, windows, drawing) answer as the device does:
//     a BOOL, a null handle or INVALID_HANDLE_VALUE, and the reason in GetLastError;
//   - the host, the backends and the plot answer with a Result<T> or a Status from this
//     header: the value, or one line for a person saying why there is none. Nothing is
//     thrown across them, and a result cannot be dropped unread;
//   - the desktop tools stop by throwing host_logbook::Refusal, which their main() prints.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace ce {

// Why a step failed: one line for a person, to stand in a message of its own or after
// "<program>: ". A Result or a Status is made from it by returning it.
struct Failure {
    std::string reason;
};

// A value, or the reason why there is none. Reading the value of a failed result is a
// fault of the caller, as with std::optional.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : reason_(std::move(failure.reason)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    // Empty when the result holds a value.
    const std::string& error() const { return reason_; }

private:
    std::optional<T> value_;
    std::string reason_;
};

// A step that gives nothing back: done, or the reason why not. Made done by `return {};`.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Failure failure) : failed_(true), reason_(std::move(failure.reason)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Empty when the step was done.
    const std::string& error() const { return reason_; }

private:
    bool failed_ = false;
    std::string reason_;
};

}  // namespace ce
