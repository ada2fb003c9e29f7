/*
 * Writes to a stdio stream and latches the first failure, so callers need to check only finish().
 */
#include "report/output.h"

#include <cerrno>

namespace odovo::report {

void FileOutput::write(std::string_view text) {
    if (failed_ || text.empty()) return;
    // Without this, a failure that sets no errno would report a stale one.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        failed_ = true;
        error_ = errno;
    }
}

bool FileOutput::finish() {
    if (!failed_) {
        errno = 0;
        if (std::fflush(file_) != 0 || std::ferror(file_)) {
            failed_ = true;
            error_ = errno;
        }
    }
    return !failed_;
}

}  // namespace odovo::report
