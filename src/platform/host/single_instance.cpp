// Index: taking the store / serving the socket / the window manager's questions.
#include "platform/host/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/host/instance_protocol.h"

namespace ce::host {

namespace {

constexpr const char* kLockName = "instance.lock";
constexpr const char* kSocketName = "instance.sock";
constexpr std::chrono::milliseconds kRequestTimeout{1000};

using Clock = std::chrono::steady_clock;

}  // namespace

std::string InstanceLockWarning(const std::filesystem::path& lock, int createError, int openError) {
    constexpr char kUnguarded[] = ": a second start on this object store would not be noticed";
    // No lock file there, and none could be made: the folder is what to mend, not the file.
    if (openError == ENOENT && (createError == EROFS || createError == EACCES)) {
        const char* why = createError == EROFS ? "on a read-only file system" : "read-only: it may not be written";
        return "the object store " + lock.parent_path().string() + " is " + why + kUnguarded;
    }
    return "cannot open " + lock.string() + " (" + std::strerror(openError) + ")" + kUnguarded;
}

SingleInstance::SingleInstance(const std::filesystem::path& root, InstanceTiming timing)
    : timing_(timing), socket_(root, kSocketName) {
    const std::filesystem::path lock = root / kLockName;
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const int createError = errno;
    // flock needs no write access: a lock file in a store that has become read-only still serves.
    if (lockFd_ < 0) lockFd_ = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0) {
        warning_ = InstanceLockWarning(lock, createError, errno);
        owner_ = true;
        return;
    }
    tryToOwn();
}

SingleInstance::~SingleInstance() {
    // answer calls wake_ under the mutex that setWake takes, so once this returns no call is
    // running and none can follow.
    setWake(nullptr);
    if (server_.joinable()) {
        const char stop = 's';
        // The serving thread polls without a timeout; only this byte gets it out of the wait, and
        // without it the join could hang.
        while (::write(stopPipe_[1], &stop, 1) < 0 && errno == EINTR) {
        }
        server_.join();
    }
    if (listenFd_ >= 0) {
        // Still holding the lock, so the name is ours to remove.
        ::close(listenFd_);
        ::unlink(socket_.address().c_str());
    }
    for (const int fd : stopPipe_)
        if (fd >= 0) ::close(fd);
    // The lock goes last: released earlier, it would let another process create its socket, which
    // the unlink above would then remove.
    if (lockFd_ >= 0) ::close(lockFd_);
}

// LOCK_NB makes this return at once while another process holds the lock, so it can be called
// again and again. The serving thread does not touch owner_, which is why it is used outside the
// mutex.
bool SingleInstance::tryToOwn() {
    if (owner_) return true;
    if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) return false;
    owner_ = true;
    listenFd_ = ListenAt(socket_);
    // Without a socket the store is still ours; a second start then finds no windows and
    // ends without showing anything, which is safe.
    if (listenFd_ < 0 || ::pipe2(stopPipe_, O_CLOEXEC) != 0) return true;
    // Started last, because the thread reads listenFd_ and stopPipe_, which must be in place by
    // then.
    server_ = std::thread([this] { serve(); });
    return true;
}

void SingleInstance::serve() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        if ((fds[0].revents & POLLIN) == 0) continue;
        const int connection = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // Another user learns nothing of this program's windows and moves none of them.
        if (PeerIsThisUser(connection)) answer(connection);
        ::close(connection);
    }
}

void SingleInstance::answer(int connection) {
    const auto line = ReadRequestLine(connection, kMaxRequestLine, kRequestTimeout);
    const auto request = line ? DecodeRequest(*line) : std::nullopt;
    // Closed without an answer, which the client reads as an empty and therefore malformed reply.
    if (!request) return;
    std::string reply;
    {
        // Held only while the reply is made, not during the socket's reads and writes, so a slow
        // client does not hold up publish or takeRequests.
        std::lock_guard<std::mutex> hold(mutex_);
        if (request->kind == InstanceRequest::Kind::Windows) {
            reply = EncodeWindowsReply(published_);
        } else {
            const bool known = published_ && std::any_of(published_->begin(), published_->end(),
                                                         [&](const wm::PeerWindow& w) { return w.handle == request->handle; });
            if (known) {
                requests_.push_back(request->handle);
                // Runs with the mutex held, so wake_ must not call setWake, publish or
                // takeRequests itself: the mutex is not recursive.
                if (wake_) wake_();
            }
            reply = EncodeForwardReply(known);
        }
    }
    WriteAll(connection, reply);
}

void SingleInstance::setWake(std::function<void()> wake) {
    std::lock_guard<std::mutex> hold(mutex_);
    wake_ = std::move(wake);
}

bool SingleInstance::mayCreateTopLevel() { return tryToOwn(); }

std::vector<wm::PeerWindow> SingleInstance::otherWindows() {
    // With the default timing no new round starts once 4980 ms have passed, but the last exchange
    // may take its own 1000 ms, so the call can last about 6000 ms.
    const Clock::time_point deadline = Clock::now() + timing_.publishWait;
    for (;;) {
        // Tried in each round, since the owner may end meanwhile; the store is then ours and there
        // are no other windows.
        if (tryToOwn()) return {};
        const auto text = Exchange(socket_, EncodeWindowsRequest(), timing_.exchange);
        const auto reply = text ? DecodeWindowsReply(*text) : std::nullopt;
        if (reply && !reply->starting) return reply->windows;
        // Starting, not listening yet, or just gone: ask again a little later.
        if (Clock::now() + timing_.retry >= deadline) return {};
        std::this_thread::sleep_for(timing_.retry);
    }
}

bool SingleInstance::bringForward(std::uint64_t handle) {
    if (owner_) return false;
    const auto text = Exchange(socket_, EncodeForwardRequest(handle), timing_.exchange);
    return text && DecodeForwardReply(*text);
}

void SingleInstance::publish(const std::vector<wm::PeerWindow>& windows) {
    if (!owner_) return;
    std::lock_guard<std::mutex> hold(mutex_);
    // An empty list counts as published too and ends the "starting" answers. An unchanged list is
    // not copied again.
    if (!published_ || *published_ != windows) published_ = windows;
}

std::vector<std::uint64_t> SingleInstance::takeRequests() {
    if (!owner_) return {};
    std::lock_guard<std::mutex> hold(mutex_);
    // Empties the queue in the same step, so a request is handed out once.
    return std::exchange(requests_, {});
}

}  // namespace ce::host
