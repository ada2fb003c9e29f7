/*
 * Owns one read-only descriptor from constructor to destructor, kept only for a regular file.
 */
#include "host_logbook/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace odovo::host_logbook {

RegularFile::RegularFile(const std::filesystem::path& file) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error_ = errno;
        return;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
}

RegularFile::~RegularFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

long RegularFile::read(char* buffer, unsigned long size) {
    // A signal before any byte arrives gives EINTR, which is retried; other failures return -1.
    for (;;) {
        const ssize_t got = ::read(descriptor_, buffer, size);
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}

}  // namespace odovo::host_logbook
