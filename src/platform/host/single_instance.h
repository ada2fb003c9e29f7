// One program at a time on an object store, across processes.
//
// Why: two programs on one store would each load the same logbook and each save its own
// list over the other's, losing entries. So the store belongs to one process, its owner, and
// every other process started on it only talks to the owner.
//
// How:
// - The owner holds flock(LOCK_EX) on "instance.lock" in the root for as long as it runs.
//   The kernel releases it when the process ends in whatever way, so a crash leaves nothing
//   that holds a later start back. The lock file itself stays; it carries no data.
// - The owner listens on the Unix-domain socket "instance.sock" beside it (protocol in
//   instance_protocol.h), answered by a thread of its own, so that requests are served while
//   the device's thread is busy or waiting in its backend. Only the lock's holder creates
//   the socket, replacing any file a dead owner left there; it removes it on an orderly end.
// - The device's thread publishes its top-level windows each time it goes idle. Until the
//   first time, the owner answers "starting": its program may be about to create the window
//   that a second start looks for. A request to bring a window forward is queued for the
//   device's thread, and the backend's wait is interrupted so that the thread sees it now.
// - Any other process is not the owner. It may not create top-level windows, so its program
//   can show nothing and can never reach the logbook: the program ends (its start-up ends
//   when its main window cannot be created). Its FindWindowW asks the owner for its windows,
//   waiting up to publishWait while the owner answers "starting" or is not listening yet.
// - A process that is not the owner takes the lock when it becomes free (the owner ended):
//   at its next attempt to create a top-level window, or while it waits for an answer. It
//   is then the owner, and its program starts as the only one.
// - When the lock file cannot be opened at all (a read-only store without one), the process
//   runs alone and unguarded, and says so: nothing can be saved there anyway.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/instance_socket.h"
#include "platform/window/peers.h"

namespace ce::host {

struct InstanceTiming {
    // How long a second start waits for the owner's windows.
    std::chrono::milliseconds publishWait{5000};
    // The pause between two attempts while waiting.
    std::chrono::milliseconds retry{20};
    // How long one exchange with the owner may take.
    std::chrono::milliseconds exchange{1000};
};

// The warning of a store whose lock file could neither be created (createError) nor opened
// (openError): a read-only folder is said as such.
std::string InstanceLockWarning(const std::filesystem::path& lock, int createError, int openError);

class SingleInstance final : public wm::Peers {
public:
    // Takes the store when it is free.
    explicit SingleInstance(const std::filesystem::path& root, InstanceTiming timing = {});
    // Stops serving, removes the socket and gives up the store.
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool owner() const { return owner_; }
    // A one-line warning when the store could not be guarded; empty otherwise.
    const std::string& warning() const { return warning_; }
    // Called on the serving thread when a request waits for the device's thread; cleared
    // with nullptr, after which it is never called again.
    void setWake(std::function<void()> wake);

    bool mayCreateTopLevel() override;
    std::vector<wm::PeerWindow> otherWindows() override;
    bool bringForward(std::uint64_t handle) override;
    void publish(const std::vector<wm::PeerWindow>& windows) override;
    std::vector<std::uint64_t> takeRequests() override;

private:
    bool tryToOwn();
    void serve();
    void answer(int connection);

    InstanceTiming timing_;
    SocketPath socket_;
    int lockFd_ = -1;
    bool owner_ = false;
    std::string warning_;

    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::thread server_;

    std::mutex mutex_;  // guards what follows, shared with the serving thread
    std::optional<std::vector<wm::PeerWindow>> published_;
    std::vector<std::uint64_t> requests_;
    std::function<void()> wake_;
};

}  // namespace ce::host
