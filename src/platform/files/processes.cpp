// Whether a process runs, and since when, from the host's process table.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/files/files.h"

namespace ce {

namespace {

std::string wholeFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The host's boot, in whole seconds: a start computed from it is never later than the true one.
bool bootTime(long long& seconds) {
    std::istringstream stat(wholeFile("/proc/stat"));
    for (std::string key; stat >> key;) {
        if (key == "btime") return static_cast<bool>(stat >> seconds);
    }
    return false;
}

}  // namespace

ProcessStart ProcessStartOf(DWORD processId) {
    using State = ProcessStart::State;
    if (processId == 0 || processId > static_cast<DWORD>(INT_MAX)) return {State::NotRunning, {}};
    const pid_t pid = static_cast<pid_t>(processId);
    if (::kill(pid, 0) != 0 && errno == ESRCH) return {State::NotRunning, {}};
    // The command in parentheses may hold spaces and parentheses: the fields follow the last ")".
    const std::string stat = wholeFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) return {State::Unknown, {}};
    std::istringstream fields(stat.substr(end + 1));
    std::string state;
    fields >> state;
    // A process that has ended but not been waited for runs no more.
    if (state == "Z" || state == "X") return {State::NotRunning, {}};
    std::string field;
    for (int n = 4; n < 22 && fields >> field; ++n) {
    }
    unsigned long long ticks = 0;
    long long boot = 0;
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    if (!(fields >> ticks) || !bootTime(boot) || perSecond <= 0) return {State::Unknown, {}};
    const auto sinceBoot = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(ticks) / static_cast<double>(perSecond)));
    return {State::Started, std::chrono::system_clock::time_point(std::chrono::seconds(boot)) + sinceBoot};
}

}  // namespace ce
