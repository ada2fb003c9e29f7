// A host file descriptor, closed when it goes out of scope: for the host-side code that
// works on POSIX descriptors rather than on the device's handles.
#pragma once

#include <unistd.h>

namespace ce {

class HostDescriptor {
public:
    explicit HostDescriptor(int fd) : fd_(fd) {}
    HostDescriptor(const HostDescriptor&) = delete;
    HostDescriptor& operator=(const HostDescriptor&) = delete;
    ~HostDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, so that a failing close can be seen.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

}  // namespace ce
