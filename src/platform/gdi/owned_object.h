// One owner for a pen, brush, font or bitmap: the object is deleted when its owner goes out
// of scope or is given another one. An owner that lives longer than the drawing context's
// saved state it was selected in is deleted after that state is restored, so declare the
// owners before the saved state.
#pragma once

#include <utility>

#include "platform/gdi/gdi.h"

namespace ce {

template <typename Handle>
class OwnedObject {
public:
    OwnedObject() = default;
    explicit OwnedObject(Handle handle) : handle_(handle) {}
    ~OwnedObject() { reset(); }

    OwnedObject(OwnedObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    OwnedObject& operator=(OwnedObject&& other) noexcept {
        if (this != &other) reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    // Deletes the object held, if any, and holds handle instead.
    void reset(Handle handle = nullptr) {
        if (handle_) DeleteObject(handle_);
        handle_ = handle;
    }
    // Gives the object up without deleting it.
    Handle release() { return std::exchange(handle_, nullptr); }

private:
    Handle handle_ = nullptr;
};

}  // namespace ce
