#include "logbook/file_identity.h"

#include <cstring>
#include <memory>

#include "platform/files/files.h"

namespace odovo {

namespace {

constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;

std::uint64_t loadWord(const unsigned char* bytes) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = (word << 8) | bytes[i];
    return word;
}

}  // namespace

void ContentHash::mix(std::uint64_t word) {
    state_ = (state_ ^ word) * kMultiplier;
    state_ ^= state_ >> 29;
}

void ContentHash::add(const void* bytes, std::size_t size) {
    const auto* next = static_cast<const unsigned char*>(bytes);
    length_ += size;
    // The word begun by the last part is finished first, so that cuts do not matter.
    while (carried_ != 0 && size > 0) {
        carry_ |= std::uint64_t{*next++} << (8 * carried_);
        --size;
        if (++carried_ == 8) {
            mix(carry_);
            carry_ = 0;
            carried_ = 0;
        }
    }
    for (; size >= 8; size -= 8, next += 8) mix(loadWord(next));
    for (; size > 0; --size) carry_ |= std::uint64_t{*next++} << (8 * carried_++);
}

std::uint64_t ContentHash::value() const {
    ContentHash end = *this;
    end.mix(end.carry_ ^ (std::uint64_t{end.carried_} << 59));
    end.mix(end.length_);
    return end.state_;
}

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

FileReading identifyFile(const char16_t* path) {
    FileReading reading;
    const ce::HANDLE file =
        ce::CreateFileW(path, ce::GENERIC_READ, 0, nullptr, ce::OPEN_EXISTING, ce::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == ce::INVALID_HANDLE_VALUE) {
        const ce::DWORD error = ce::GetLastError();
        const bool missing = error == ce::ERROR_FILE_NOT_FOUND || error == ce::ERROR_PATH_NOT_FOUND;
        reading.look = missing ? FileLook::Missing : FileLook::Unreadable;
        return reading;
    }
    constexpr std::size_t kChunk = 64 * 1024;
    const auto chunk = std::make_unique_for_overwrite<unsigned char[]>(kChunk);
    ContentHash hash;
    bool sound = describeOpenFile(file, reading.identity);
    for (ce::DWORD got = 0; sound;) {
        sound = ce::ReadFile(file, chunk.get(), kChunk, &got, nullptr);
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
