// The Unix-domain socket in the object store's root through which its owning process is
// reached (see single_instance.h): naming it, listening on it, and one request and its
// answer as a client.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace ce::host {

// The socket's host path. A path too long for a socket address is reached through the
// root folder's descriptor instead (/proc/self/fd/N/NAME), which this object keeps open.
class SocketPath {
public:
    SocketPath(const std::filesystem::path& root, const std::string& name);
    ~SocketPath();
    SocketPath(const SocketPath&) = delete;
    SocketPath& operator=(const SocketPath&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // What bind and connect are given; empty when the path cannot be named at all.
    const std::string& address() const { return address_; }

private:
    std::filesystem::path file_;
    std::string address_;
    int rootFd_ = -1;
};

// Whether the program at the other end of a connected socket runs as this user.
bool PeerIsThisUser(int connection);

// Replaces whatever lies at the path (a socket left by a process that died) with a new
// listening socket, which only its owner may connect to (mode 0600). The descriptor, or -1.
int ListenAt(const SocketPath& path);

// Connects, sends request and reads the answer to its end (the owner closes after
// answering). Nothing when nobody listens, the listener runs as another user, or the exchange fails or exceeds the timeout.
std::optional<std::string> Exchange(const SocketPath& path, const std::string& request,
                                    std::chrono::milliseconds timeout);

// Serving one connection on the owner's side: the request line (without "\n"), read with a
// timeout so that a silent client cannot hold the owner; nothing when none came.
std::optional<std::string> ReadRequestLine(int connection, std::size_t maxLength, std::chrono::milliseconds timeout);
// Writes all of text, ignoring a client that went away.
void WriteAll(int connection, const std::string& text);

}  // namespace ce::host
