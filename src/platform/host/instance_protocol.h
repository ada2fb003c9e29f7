// What processes on one object store say to each other over the owner's socket (see
// single_instance.h): one request line per connection, and the owner's answer.
//
//   "windows\n"          -> "starting\n" while the owner has not yet been idle once, else
//                           "windows\n", one "HANDLE\tCLASS\tTITLE\n" a window (topmost
//                           first), then "end\n"
//   "forward HANDLE\n"   -> "ok\n" when HANDLE is one of the published windows, else "unknown\n"
//
// HANDLE is decimal. CLASS and TITLE are UTF-8 in which '%', tab, CR, LF and the other
// control bytes are written %XX, so that no text can break a line or a field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/peers.h"

namespace ce::host {

struct InstanceRequest {
    enum class Kind { Windows, Forward };
    Kind kind = Kind::Windows;
    std::uint64_t handle = 0;  // Forward only
};

std::string EncodeWindowsRequest();
std::string EncodeForwardRequest(std::uint64_t handle);
// One request line, without its "\n". Nothing for anything else.
std::optional<InstanceRequest> DecodeRequest(std::string_view line);

// Nothing stands for "starting".
std::string EncodeWindowsReply(const std::optional<std::vector<wm::PeerWindow>>& windows);
struct WindowsReply {
    bool starting = false;
    std::vector<wm::PeerWindow> windows;
};
// The whole reply; nothing when it is malformed or cut short (the owner went away).
std::optional<WindowsReply> DecodeWindowsReply(std::string_view reply);

std::string EncodeForwardReply(bool taken);
// True only for a complete "ok".
bool DecodeForwardReply(std::string_view reply);

// The longest request line read; a longer one is refused.
inline constexpr std::size_t kMaxRequestLine = 64;

}  // namespace ce::host
