/*
 * Keeps a copy of a file under the first free ".before-merge" name and returns that name. The
 * bytes go to a temporary file in the same folder, are flushed, and only then get their final name
 * through a hard link. Any failure up to that link throws a Refusal, and the temporary name is
 * removed on success and failure alike.
 */
#include "merge/before_merge_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "host_logbook/shown_text.h"
#include "merge/merge_inputs.h"
#include "platform/files/host_descriptor.h"

namespace odovo::merge {

namespace {

// The message takes its reason from errno, so this has to be called directly after the call that
// failed.
[[noreturn]] void refuse(const std::string& what, const std::filesystem::path& file) {
    throw host_logbook::Refusal("cannot keep a copy of " + host_logbook::shownName(file) + ": " + what + ": " + std::strerror(errno));
}

void copyBytes(int from, int to, const std::filesystem::path& file) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) refuse("read", file);
        if (got == 0) return;
        // One write may take fewer bytes than asked, so the rest is offered again until the chunk
        // is out.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) refuse("write", file);
            done += put;
        }
    }
}

}  // namespace

std::filesystem::path keepBeforeMergeCopy(const std::filesystem::path& file) {
    const ce::HostDescriptor source(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0) refuse("open", file);
    // Written whole under a name of its own, then linked to its final name: a kill leaves
    // at most the temporary behind, and link never replaces an existing file.
    std::string pattern = (file.parent_path() / ("." + file.filename().string() + ".copy-XXXXXX")).string();
    // mkostemp puts the real name into pattern, which is therefore read only afterwards. It
    // creates the file for its owner alone, and the linked copy keeps that mode.
    const ce::HostDescriptor temporary(::mkostemp(pattern.data(), O_CLOEXEC));
    if (temporary.get() < 0) refuse("create", file);
    const std::filesystem::path temporaryPath = pattern;
    // Runs on each way out, exceptions included. After a successful link only the extra name goes;
    // the data stays under the target name.
    struct Removal {
        const std::filesystem::path& path;
        ~Removal() { ::unlink(path.c_str()); }
    } removal{temporaryPath};
    copyBytes(source.get(), temporary.get(), file);
    // Flushed before the link, so that the final name does not appear ahead of its content.
    if (::fsync(temporary.get()) != 0) refuse("flush", file);
    for (int n = 1;; ++n) {
        // For a file "a.txt" the names tried are "a.txt.before-merge", "a.txt.before-merge.2",
        // "a.txt.before-merge.3" and so on.
        const std::filesystem::path target = file.string() + ".before-merge" + (n == 1 ? "" : "." + std::to_string(n));
        if (::link(temporaryPath.c_str(), target.c_str()) == 0) {
            // Syncing the folder makes the new name durable. A failure here is ignored, as the
            // copy already exists. A bare file name has no parent path, hence ".".
            const ce::HostDescriptor folder(::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                                           O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (folder.get() >= 0) ::fsync(folder.get());
            return target;
        }
        // Only a name already taken leads to the next number; another error would recur for each
        // name and keep the loop running.
        if (errno != EEXIST) refuse("link", file);
    }
}

}  // namespace odovo::merge
