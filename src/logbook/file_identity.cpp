/*
 * Gathers what the file system reports about a file and, where asked, a hash of its bytes. Both
 * path functions open the file through one helper, query that same handle and close it before
 * judging the result. A reading starts as Unreadable and becomes Found and known only after its
 * last step succeeded, so a partly filled identity is never marked known. The hash runs in four
 * lanes, folded together only when its value is asked for.
 */
#include "logbook/file_identity.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/files/files.h"

namespace odovo {

namespace {

constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;

// The first byte becomes the lowest whatever the machine's byte order: 01 02 and six zeros give
// 0x0201.
std::uint64_t loadWord(const unsigned char* bytes) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = (word << 8) | bytes[i];
    return word;
}

// The multiplier is odd, so from one state two different words never give the same result.
std::uint64_t mixed(std::uint64_t state, std::uint64_t word) {
    state = (state ^ word) * kMultiplier;
    return state ^ (state >> 29);
}

}  // namespace

void ContentHash::mixBlock(const unsigned char* block) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) lanes_[lane] = mixed(lanes_[lane], loadWord(block + 8 * lane));
}

void ContentHash::add(const void* bytes, std::size_t size) {
    const auto* next = static_cast<const unsigned char*>(bytes);
    length_ += size;
    // The block begun by the last part is finished first, so that cuts do not matter.
    if (pendingSize_ != 0) {
        const std::size_t taken = std::min(size, kBlock - pendingSize_);
        std::memcpy(pending_ + pendingSize_, next, taken);
        pendingSize_ += taken;
        next += taken;
        size -= taken;
        // Still unfinished: going on would set pendingSize_ to 0 and lose these bytes.
        if (pendingSize_ < kBlock) return;
        mixBlock(pending_);
        pendingSize_ = 0;
    }
    // With 20 bytes pending, a part of 50 gives 12 to that block and 32 to a whole one here, and
    // leaves 6 pending.
    for (; size >= kBlock; size -= kBlock, next += kBlock) mixBlock(next);
    std::memcpy(pending_, next, size);
    pendingSize_ = size;
}

// Works on a zero-padded copy, so more bytes may be added afterwards. The length tells apart
// contents that pad alike, such as one zero byte and two.
std::uint64_t ContentHash::value() const {
    unsigned char last[kBlock] = {};
    std::memcpy(last, pending_, pendingSize_);
    std::uint64_t state = length_;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        state = mixed(state, mixed(lanes_[lane], loadWord(last + 8 * lane)));
    }
    return mixed(state, pendingSize_);
}

// Leaves hash and known to the caller, which sets known last.
bool describeOpenFile(ce::HANDLE file, LogbookFileIdentity& identity) {
    ce::BY_HANDLE_FILE_INFORMATION information;
    if (!ce::GetFileInformationByHandle(file, &information)) return false;
    identity.volume = information.dwVolumeSerialNumber;
    identity.index = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
    identity.size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    identity.writeTime = (std::uint64_t{information.ftLastWriteTime.dwHighDateTime} << 32) |
                         information.ftLastWriteTime.dwLowDateTime;
    return true;
}

namespace {

// The file at path opened for reading, or how it looks when it cannot be.
ce::HANDLE openToIdentify(const char16_t* path, FileReading& reading) {
    const ce::HANDLE file =
        ce::CreateFileW(path, ce::GENERIC_READ, 0, nullptr, ce::OPEN_EXISTING, ce::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == ce::INVALID_HANDLE_VALUE) {
        const ce::DWORD error = ce::GetLastError();
        const bool missing = error == ce::ERROR_FILE_NOT_FOUND || error == ce::ERROR_PATH_NOT_FOUND;
        reading.look = missing ? FileLook::Missing : FileLook::Unreadable;
    }
    return file;
}

}  // namespace

FileReading describeFile(const char16_t* path) {
    FileReading reading;
    const ce::HANDLE file = openToIdentify(path, reading);
    if (file == ce::INVALID_HANDLE_VALUE) return reading;
    const bool described = describeOpenFile(file, reading.identity);
    ce::CloseHandle(file);
    if (!described) return reading;
    reading.identity.known = true;
    reading.look = FileLook::Found;
    return reading;
}

FileReading identifyFile(const char16_t* path) {
    FileReading reading;
    const ce::HANDLE file = openToIdentify(path, reading);
    if (file == ce::INVALID_HANDLE_VALUE) return reading;
    constexpr std::size_t kChunk = 64 * 1024;
    const auto chunk = std::make_unique_for_overwrite<unsigned char[]>(kChunk);
    ContentHash hash;
    bool sound = describeOpenFile(file, reading.identity);
    for (ce::DWORD got = 0; sound;) {
        sound = ce::ReadFile(file, chunk.get(), kChunk, &got, nullptr);
        // A successful read of 0 bytes is the end of the file, so an empty file gets the hash of
        // no bytes.
        if (!sound || got == 0) break;
        hash.add(chunk.get(), got);
    }
    ce::CloseHandle(file);
    if (!sound) return reading;
    reading.identity.hash = hash.value();
    reading.identity.known = true;
    reading.look = FileLook::Found;
    return reading;
}

}  // namespace odovo
