/*
 * Gives the page an output that takes the place of the target at the very end. The constructor
 * settles the target, refuses unsuitable ones and opens a temporary file; write passes text on to
 * it; commit flushes, syncs, closes and renames, in that order. The committed_ flag tells the
 * destructor whether the temporary still has to go.
 */
#include "report/statement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <system_error>

#include "host_logbook/refusal.h"
#include "host_logbook/shown_text.h"

namespace odovo::report {

namespace {

// A link names the file it leads to: that file is replaced and the link kept.
std::filesystem::path finalTarget(const std::filesystem::path& file) {
    std::error_code error;
    // symlink_status looks at the link itself, where status would follow it. If the link cannot be
    // resolved, the path stays as given.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) {
        const auto resolved = std::filesystem::weakly_canonical(file, error);
        if (!error) return resolved;
    }
    return file;
}

std::string causeOf(int error) {
    if (error == 0) return "write failed";
    std::string cause = std::generic_category().message(error);
    // The message follows a colon, so "No space left on device" becomes "no space left on device".
    if (!cause.empty()) cause[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(cause[0])));
    return cause;
}

}  // namespace

PageFile::PageFile(const std::filesystem::path& file, const std::filesystem::path& logbook)
    : target_(finalTarget(file)) {
    std::error_code error;
    const auto status = std::filesystem::status(target_, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw host_logbook::Refusal("cannot write " + host_logbook::shownName(file) + ": not a regular file");
    }
    // equivalent compares the files and not their names, so another path or a hard link to the
    // logbook is refused too.
    if (std::filesystem::exists(status) && std::filesystem::equivalent(target_, logbook, error)) {
        throw host_logbook::Refusal("--output names the logbook itself: " + host_logbook::shownName(file));
    }
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    // In the target's own folder, since rename cannot cross file systems.
    std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
    errno = 0;
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) refuse(errno);
    temporary_ = pattern;
    // The page is for anyone to read, as a file the person made: the mode the umask gives.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    file_ = ::fdopen(descriptor, "wb");
    if (file_ == nullptr) {
        // Kept before close, which may change errno.
        const int cause = errno;
        ::close(descriptor);
        refuse(cause);
    }
    out_ = FileOutput(file_);
}

PageFile::~PageFile() {
    if (file_ != nullptr) std::fclose(file_);
    if (!committed_ && !temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void PageFile::write(std::string_view text) { out_.write(text); }

void PageFile::commit() {
    if (!out_.finish()) refuse(out_.error());
    // Cleared so that a call failing without setting errno is reported as "write failed" and not
    // with an older cause.
    errno = 0;
    // Before the rename, so that the target's name does not come to stand for data not yet stored.
    if (::fsync(::fileno(file_)) != 0) refuse(errno);
    std::FILE* file = file_;
    // Cleared before fclose, so that the destructor does not close the stream a second time, even
    // when fclose fails.
    file_ = nullptr;
    errno = 0;
    if (std::fclose(file) != 0) refuse(errno);
    errno = 0;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) refuse(errno);
    committed_ = true;
}

void PageFile::refuse(int error) const {
    throw host_logbook::Refusal("cannot write " + host_logbook::shownName(target_) + ": " + causeOf(error));
}

}  // namespace odovo::report
