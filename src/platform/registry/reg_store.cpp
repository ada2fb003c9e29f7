#include "platform/registry/reg_store.h"

#include "platform/files/host_descriptor.h"
#include "platform/files/host_read.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ce::registry {

namespace {

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) {
    // Best effort: the rename has happened; a folder that cannot be flushed still holds it.
    HostDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

ReadResult readWholeFile(const std::filesystem::path& path, std::string& text) {
    // A FIFO or a device put there is never waited on nor read without end; it counts as
    // a file that cannot be read, which is then never overwritten either.
    switch (ce::ReadHostFile(path, text).result) {
    case ce::HostReadResult::Read: return ReadResult::Read;
    case ce::HostReadResult::Missing: return ReadResult::Missing;
    default: return ReadResult::Failed;
    }
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // Its owner's alone (mode 0600). A leftover from an interrupted write is removed and the file made anew, never opened
    // as it is: were it a symbolic link, writing through it would change what it points at.
    ::unlink(temporary.c_str());
    HostDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0) return false;
    const bool written = writeAll(file.get(), text) && ::fsync(file.get()) == 0 && file.close();
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(path.parent_path());
    return true;
}

}  // namespace ce::registry
