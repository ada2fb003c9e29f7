/*
 * Reads one host file into a string and words the outcome for a person. The checks look at the
 * opened descriptor rather than at the path, so the file that is judged is the file that is read.
 * Its size is tested twice, once from fstat before reading and again against the running total.
 */
#include "platform/files/host_read.h"

#include "platform/files/host_descriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ce {

namespace {

// Rounds up to whole units of 1 << 20 bytes: 1048576 bytes give "1 MB" and 1048577 give "2 MB".
std::string megabytes(std::uint64_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

}  // namespace

HostRead ReadHostFile(const std::filesystem::path& path, std::string& text, std::uint64_t limit) {
    text.clear();
    const HostDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return {HostReadResult::Missing};
        return {HostReadResult::Failed, errno};
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return {HostReadResult::Failed, errno};
    if (S_ISDIR(status.st_mode)) return {HostReadResult::Folder};
    if (!S_ISREG(status.st_mode)) return {HostReadResult::NotRegular};
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size > limit) return {HostReadResult::TooLarge, 0, size};
    // The size only reserves memory; the loop reads to the end of the file, whatever fstat
    // reported.
    text.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // text keeps the bytes read so far, so it is whole only when the result is Read.
        if (n < 0) return {HostReadResult::Failed, errno};
        if (n == 0) return {HostReadResult::Read};
        // A file that grows while it is read is bounded all the same.
        if (text.size() + static_cast<std::size_t>(n) > limit) {
            text.clear();
            // limit + 1 stands for "over the limit, full size unknown"; DescribeHostRead gives a
            // size in brackets only above that value.
            return {HostReadResult::TooLarge, 0, limit + 1};
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string DescribeHostRead(const HostRead& read, const std::string& named, std::uint64_t limit) {
    switch (read.result) {
    case HostReadResult::Read: return named + " is read";
    case HostReadResult::Missing: return named + " does not exist";
    case HostReadResult::Folder: return named + " is a folder";
    case HostReadResult::NotRegular: return named + " is no regular file (a FIFO, socket or device)";
    case HostReadResult::TooLarge:
        return named + " is larger than the " + megabytes(limit) + " that may be read" +
               (read.size > limit + 1 ? " (" + megabytes(read.size) + ")" : "");
    case HostReadResult::Failed:
        if (read.error == ELOOP) return "symbolic link loop: " + named;
        return named + " cannot be read: " + std::strerror(read.error);
    }
    return named + " cannot be read";
}

}  // namespace ce
