// Which file a logbook path named when this program last read or wrote it, and what the
// file held then: before each save the program asks whether it is still that file, so that
// a change made meanwhile by another writer is never overwritten unseen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace odovo {

struct LogbookFileIdentity {
    bool known = false;  // false: nothing was read or written yet, or what was is unsure
    ce::DWORD volume = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;  // 100-nanosecond units
    std::uint64_t hash = 0;       // of every byte, see ContentHash
    friend bool operator==(const LogbookFileIdentity&, const LogbookFileIdentity&) = default;
};

// A 64-bit hash of a stream of bytes, the same however the stream is cut into parts. It
// tells a file rewritten in place, at the same size and time, from the one read; it is no
// defence against someone who wants a collision.
class ContentHash {
public:
    void add(const void* bytes, std::size_t size);
    std::uint64_t value() const;

private:
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kBlock = kLanes * 8;
    // Four words at a time, one to a lane, so that the multiplications do not wait on each
    // other: a load or a save hashes every byte of the logbook.
    void mixBlock(const unsigned char* block);

    std::uint64_t lanes_[kLanes] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                    0x27D4EB2F165667C5ull};
    unsigned char pending_[kBlock] = {};  // the bytes of an unfinished block
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;
};

// The volume, index, size and write time of an open file; false when they cannot be had.
bool describeOpenFile(ce::HANDLE file, LogbookFileIdentity& identity);

enum class FileLook { Found, Missing, Unreadable };

struct FileReading {
    FileLook look = FileLook::Unreadable;
    LogbookFileIdentity identity;  // known when found
};

// Reads the file at a device path whole, for its identity and the hash of its bytes.
FileReading identifyFile(const char16_t* path);
// The identity of the file at a device path without reading it: its hash stays 0.
FileReading describeFile(const char16_t* path);

}  // namespace odovo
