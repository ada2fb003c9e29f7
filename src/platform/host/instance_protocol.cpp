/*
 * Writes and reads the text messages by which one instance asks another for its windows or hands
 * it a window handle to forward. Messages are lines; a window is one line of handle, class name
 * and title with tabs between them. Names are escaped so that they can hold neither separator,
 * which lets the decoder split first and unescape afterwards. Each decoder accepts just the exact
 * form its encoder writes, apart from lower-case hex digits and leading zeros, and otherwise
 * returns nothing or false.
 */
#include "platform/host/instance_protocol.h"

#include <charconv>

#include "platform/text/utf8.h"

namespace ce::host {

namespace {

constexpr std::string_view kWindows = "windows";
constexpr std::string_view kForward = "forward ";
// Holds its line break because it is compared with a whole reply. The words for windows and end
// have none, as they are compared with lines already cut.
constexpr std::string_view kStarting = "starting\n";
constexpr std::string_view kEnd = "end";

// Covers tab and line break, the separators, and the percent sign, which would otherwise read as
// the start of an escape. Bytes from 0x80 up, the parts of longer UTF-8 characters, pass
// unchanged.
bool needsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '%'; }

std::string escape(const std::u16string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : toUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (!needsEscape(byte)) {
            out.push_back(c);
            continue;
        }
        // The high half of the byte comes first: a percent sign, 0x25, is written as %25 and a tab
        // as %09.
        out.push_back('%');
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0xF]);
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::u16string> unescape(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes.push_back(text[i]);
            continue;
        }
        // Both digits must be there: "%4" has size 2 and fails at i = 0, while "%41" has size 3
        // and passes.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    // Decoded once all bytes are collected, because one character can be made of several of them.
    return fromUtf8(bytes);
}

// The number must fill the text. A sign, a blank, trailing characters or a value beyond 64 bits
// gives nothing.
std::optional<std::uint64_t> number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<wm::PeerWindow> windowLine(std::string_view line) {
    const std::size_t first = line.find('\t');
    // A missing first tab is passed on as it is. Searching from npos + 1 would wrap round to 0 and
    // start again at the beginning of the line.
    const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
    // Exactly two tabs are allowed, since a tab inside a name arrives as %09.
    if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos) return std::nullopt;
    const auto handle = number(line.substr(0, first));
    auto className = unescape(line.substr(first + 1, second - first - 1));
    auto title = unescape(line.substr(second + 1));
    if (!handle || !className || !title) return std::nullopt;
    return wm::PeerWindow{*handle, std::move(*className), std::move(*title)};
}

}  // namespace

std::string EncodeWindowsRequest() { return std::string(kWindows) + "\n"; }

std::string EncodeForwardRequest(std::uint64_t handle) {
    return std::string(kForward) + std::to_string(handle) + "\n";
}

// Expects the line without its line break, although the encoders add one; with it, neither form
// would match.
std::optional<InstanceRequest> DecodeRequest(std::string_view line) {
    if (line == kWindows) return InstanceRequest{InstanceRequest::Kind::Windows, 0};
    // substr shortens itself on a line shorter than the prefix, so such a line simply compares
    // unequal.
    if (line.substr(0, kForward.size()) != kForward) return std::nullopt;
    const auto handle = number(line.substr(kForward.size()));
    if (!handle) return std::nullopt;
    return InstanceRequest{InstanceRequest::Kind::Forward, *handle};
}

// An empty optional says the instance is still starting, which differs from having no windows: an
// empty list is sent as the first line followed directly by the end line.
std::string EncodeWindowsReply(const std::optional<std::vector<wm::PeerWindow>>& windows) {
    if (!windows) return std::string(kStarting);
    std::string out = std::string(kWindows) + "\n";
    for (const wm::PeerWindow& w : *windows)
        out += std::to_string(w.handle) + "\t" + escape(w.className) + "\t" + escape(w.title) + "\n";
    return out + std::string(kEnd) + "\n";
}

std::optional<WindowsReply> DecodeWindowsReply(std::string_view reply) {
    if (reply == kStarting) return WindowsReply{true, {}};
    std::vector<std::string_view> lines;
    while (!reply.empty()) {
        const std::size_t end = reply.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        lines.push_back(reply.substr(0, end));
        reply.remove_prefix(end + 1);
    }
    // Two lines are the least a full reply has. The end line proves that nothing is missing when a
    // reply was cut exactly at a line break, and no window line can pass for it, because those
    // contain tabs.
    if (lines.size() < 2 || lines.front() != kWindows || lines.back() != kEnd) return std::nullopt;
    WindowsReply decoded;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        auto window = windowLine(lines[i]);
        // One bad line rejects the whole reply, so the caller never works with part of the list.
        if (!window) return std::nullopt;
        decoded.windows.push_back(std::move(*window));
    }
    return decoded;
}

std::string EncodeForwardReply(bool taken) { return taken ? "ok\n" : "unknown\n"; }

// Anything but the full reply, such as an empty or shortened one, counts as not taken.
bool DecodeForwardReply(std::string_view reply) { return reply == "ok\n"; }

}  // namespace ce::host
