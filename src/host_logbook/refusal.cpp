/*
 * Turns a tool's outcome into its printed line and its exit status.
 */
#include "host_logbook/refusal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace odovo::host_logbook {

int printRefusal(const char* tool, const Refusal& refusal) {
    std::fprintf(stderr, "%s: %s\n", tool, refusal.what());
    return kRefusedStatus;
}

int printSummary(const char* tool, const std::string& written, const std::string& summary) {
    // Cleared so that the message below cannot blame an error left by an earlier call.
    errno = 0;
    const bool put = std::fputs(summary.c_str(), stdout) >= 0;
    // Buffered text may fail only when flushed, so a successful fputs alone proves nothing.
    if (std::fflush(stdout) == 0 && put && !std::ferror(stdout)) return 0;
    const int error = errno;
    std::fprintf(stderr, "%s: %s is written, but the summary could not be printed%s%s\n", tool, written.c_str(),
                 error != 0 ? ": " : "", error != 0 ? std::strerror(error) : "");
    return kSummaryLostStatus;
}

}  // namespace odovo::host_logbook
