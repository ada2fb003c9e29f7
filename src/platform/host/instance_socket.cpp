/*
 * Builds, listens on and talks over a Unix-domain stream socket, with every wait on the client
 * side and in the request reader bounded by one deadline. A path object picks an address short
 * enough for the kernel, and both the listener and the client start from that address. A client
 * sends its request, then reads until the other end closes, so the close is what marks an answer
 * as complete. The serving side reads one line ending in a newline and writes its reply. Failures
 * come back as -1, false or an empty optional, except when writing a reply, where they are
 * dropped.
 */
#include "platform/host/instance_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ce::host {

namespace {

using Clock = std::chrono::steady_clock;

// Refuses a path that fills sun_path entirely, so the zeroed buffer leaves a terminating NUL after
// the copied bytes. With the 108 bytes Linux has there, 107 characters fit and 108 do not. An
// empty address is refused too, which is how an unusable SocketPath fails here.
bool fillAddress(const std::string& address, sockaddr_un* out) {
    std::memset(out, 0, sizeof *out);
    out->sun_family = AF_UNIX;
    if (address.empty() || address.size() >= sizeof out->sun_path) return false;
    std::memcpy(out->sun_path, address.data(), address.size());
    return true;
}

// Clamped at 0 because a negative timeout makes poll wait forever. A remainder below one
// millisecond also counts as 0, so poll then only checks and returns.
int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until fd is ready for events; false on timeout or error.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    pollfd p{fd, events, 0};
    for (;;) {
        // The time left is worked out anew on each pass, so signals that interrupt poll cannot
        // stretch the deadline. A hang-up or error also counts as ready; the caller's next send or
        // recv then reports it.
        const int n = ::poll(&p, 1, msLeft(deadline));
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

}  // namespace

bool PeerIsThisUser(int connection) {
    // The kernel fills in these credentials, so the peer cannot state them itself. A failed or
    // short result counts as a different user.
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::getuid();
}

SocketPath::SocketPath(const std::filesystem::path& root, const std::string& name) : file_(root / name) {
    // Only the size of its sun_path is used; it is never filled in.
    sockaddr_un probe;
    if (file_.string().size() < sizeof probe.sun_path) {
        address_ = file_.string();
        return;
    }
    // O_PATH is enough, since the descriptor only serves as a starting point for path lookup. It
    // must stay open as long as the address is in use, because the address contains its number.
    rootFd_ = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (rootFd_ < 0) return;
    const std::string viaFd = "/proc/self/fd/" + std::to_string(rootFd_) + "/" + name;
    if (viaFd.size() < sizeof probe.sun_path) address_ = viaFd;
}

SocketPath::~SocketPath() {
    if (rootFd_ >= 0) ::close(rootFd_);
}

int ListenAt(const SocketPath& path) {
    sockaddr_un address;
    if (!fillAddress(path.address(), &address)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // Only the lock's holder comes here, so nobody else can be listening on this name: what
    // lies there is a dead process's socket, or something that must make room for ours.
    ::unlink(path.address().c_str());
    // The socket is its owner's alone, whatever the umask: listen comes only after the mode
    // is narrowed, so nobody else can connect in between.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.address().c_str(), 0600) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        ::unlink(path.address().c_str());
        return -1;
    }
    // The caller now owns the descriptor and has to close it.
    return fd;
}

std::optional<std::string> Exchange(const SocketPath& path, const std::string& request,
                                    std::chrono::milliseconds timeout) {
    sockaddr_un address;
    if (!fillAddress(path.address(), &address)) return std::nullopt;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return std::nullopt;
    // One deadline covers connecting, sending and receiving together, not each step anew.
    const Clock::time_point deadline = Clock::now() + timeout;
    std::optional<std::string> answer;
    bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (!connected && (errno == EINPROGRESS || errno == EAGAIN) && waitFor(fd, POLLOUT, deadline)) {
        // Becoming writable only means that the attempt has ended; SO_ERROR tells whether it
        // succeeded.
        int error = 0;
        socklen_t size = sizeof error;
        connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    // Only a program of this user is told anything, or asked.
    connected = connected && PeerIsThisUser(fd);
    std::size_t sent = 0;
    while (connected && sent < request.size() && waitFor(fd, POLLOUT, deadline)) {
        // MSG_NOSIGNAL turns a vanished peer into an EPIPE error instead of a SIGPIPE that would
        // end the process. A short send advances sent, and the loop goes on from there.
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno != EINTR && errno != EAGAIN) connected = false;
        if (n > 0) sent += static_cast<std::size_t>(n);
    }
    if (connected && sent == request.size()) {
        std::string text;
        char buffer[4096];
        while (waitFor(fd, POLLIN, deadline)) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n == 0) {
                // Set only at the end of the stream, so an answer cut off by the deadline or an
                // error is dropped whole. A peer that closes without a word yields an empty
                // string, not an empty optional.
                answer = std::move(text);
                break;
            }
            if (n < 0 && errno != EINTR && errno != EAGAIN) break;
            if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return answer;
}

std::optional<std::string> ReadRequestLine(int connection, std::size_t maxLength, std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    std::string line;
    // A line of exactly maxLength bytes still gets one more pass to find its newline; one byte
    // more ends the loop and the line is refused.
    while (line.size() <= maxLength && waitFor(connection, POLLIN, deadline)) {
        // Reading byte by byte takes nothing beyond the newline from the socket.
        char c = 0;
        const ssize_t n = ::recv(connection, &c, 1, 0);
        if (n == 0) return std::nullopt;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return std::nullopt;
        }
        if (c == '\n') return line;
        line.push_back(c);
    }
    return std::nullopt;
}

void WriteAll(int connection, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // Gives up quietly; the caller does not learn how much was sent.
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace ce::host
