// One open file behind a HANDLE: its descriptor and the buffer that makes small reads and
// writes cheap. Private to the file services; the calls of files.h drive it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/types.h"

namespace ce::files {

class OpenFile {
public:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    // hostPath names the file to the seam's observer.
    OpenFile(int descriptor, bool canRead, bool canWrite, std::string hostPath);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    // Serves a one-byte read from the read-ahead alone, when it holds a byte; false, with
    // nothing read, when the general read must serve it. Inline, because a program that
    // reads a file one byte per call makes this call for every byte; longer reads gain
    // little from skipping the general path.
    // The two read-ahead pointers are equal whenever no byte waits, in every mode, so one
    // comparison decides.
    bool readByte(void* target) {
        if (next_ == readEnd_) return false;
        *static_cast<char*>(target) = *next_++;
        return true;
    }

    // Each returns ERROR_SUCCESS or the error the call reports.
    DWORD read(void* target, DWORD toRead, DWORD& done);
    DWORD write(const void* source, DWORD toWrite, DWORD& done);
    DWORD flush();  // the buffer to the file, then the file to storage
    DWORD beginWriteBack(std::uint64_t offset, std::uint64_t length);  // the buffer to the file, then a write-back started
    DWORD close();  // the buffer to the file, then the descriptor; always releases it

    // The buffered writes to the file, so that the host sees them.
    DWORD settle() { return drainWrites(); }

    bool canRead() const { return canRead_; }
    bool canWrite() const { return canWrite_; }
    int descriptor() const { return descriptor_; }
    // Remembers a failure that every later write, flush and close reports.
    void breakWith(DWORD error) { failure_ = error; }

private:
    enum class Mode { Idle, Reading, Writing };

    DWORD drainWrites();
    DWORD dropReadAhead();
    char* buffer();

    int descriptor_;
    bool canRead_;
    bool canWrite_;
    Mode mode_ = Mode::Idle;
    std::unique_ptr<char[]> buffer_;
    const char* next_ = nullptr;     // reading: the next unread byte of the read-ahead
    const char* readEnd_ = nullptr;  // reading: the end of the read-ahead
    std::size_t pending_ = 0;        // writing: the bytes waiting in the buffer
    DWORD failure_ = 0;      // a write that failed; the handle is broken from then on
    std::string hostPath_;
};

// A handle for a host descriptor the file services opened themselves, readable and
// writable as asked; null when every handle is taken (the descriptor is then closed).
HANDLE adoptDescriptor(int descriptor, bool canRead, bool canWrite, std::string hostPath);

}  // namespace ce::files
