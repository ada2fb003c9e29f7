#include "logbook/writer_lock.h"

#include <string>
#include <thread>

#include "logbook/leftover_temporaries.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"

namespace odovo {

namespace {

// The holder's line, padded to a fixed size, so that a shorter one overwrites a longer one
// without truncating the file.
constexpr std::size_t kRecordBytes = 80;
constexpr auto kPollInterval = std::chrono::milliseconds(20);

bool tryLock(ce::HANDLE file) {
    ce::OVERLAPPED whole;
    return ce::LockFileEx(file, ce::LOCKFILE_EXCLUSIVE_LOCK | ce::LOCKFILE_FAIL_IMMEDIATELY, 0, 0xFFFFFFFFu,
                          0xFFFFFFFFu, &whole);
}

std::string recordOf(ce::HANDLE file) {
    char record[kRecordBytes] = {};
    ce::DWORD got = 0;
    return ce::ReadFile(file, record, sizeof record, &got, nullptr) ? std::string(record, got) : std::string();
}

// The lock file's record as it stands, through a handle of its own.
std::string recordAt(std::u16string_view devicePath) {
    const ce::HANDLE file = ce::OpenLockFileOf(devicePath);
    if (file == ce::INVALID_HANDLE_VALUE) return {};
    std::string record = recordOf(file);
    ce::CloseHandle(file);
    return record;
}

// Whether text is a record as writeHolder writes it, or the empty file it starts from.
bool isHolderRecord(const std::string& text) {
    if (text.empty()) return true;
    return text.size() == kRecordBytes && text.back() == '\n' && text.find(", process ") != std::string::npos;
}

// Older versions kept the lock in a file beside the logbook and left it there. It holds
// nothing but a record, so it goes once no writer of such a version holds it; one that
// holds no record of ours, or is held, stays.
void removeLockBeside(std::u16string_view devicePath) {
    const std::u16string old = ce::PathBeside(devicePath, u".lock");
    if (old.empty() || ce::GetFileAttributesW(old.c_str()) != ce::FILE_ATTRIBUTE_NORMAL) return;
    const ce::HANDLE file = ce::CreateFileW(old.c_str(), ce::GENERIC_READ | ce::GENERIC_WRITE, 0, nullptr,
                                            ce::OPEN_EXISTING, ce::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == ce::INVALID_HANDLE_VALUE) return;
    // Removed while its lock is held, so that no writer of an older version is inside
    // its save meanwhile.
    if (tryLock(file) && isHolderRecord(recordOf(file))) ce::DeleteFileW(old.c_str());
    ce::CloseHandle(file);
}

void writeHolder(ce::HANDLE file, std::u16string_view devicePath, std::u16string_view writerName) {
    std::string record = ce::toUtf8(writerName) + ", process " + std::to_string(ce::GetCurrentProcessId());
    record.resize(kRecordBytes - 1, ' ');
    record += '\n';
    // A writer that saves again finds its own record there: it is not written and synced
    // once more for every save.
    if (recordAt(devicePath) == record) return;
    ce::DWORD written = 0;
    // Only a message depends on it: a failure leaves the lock as sound as before.
    ce::WriteFile(file, record.data(), static_cast<ce::DWORD>(record.size()), &written, nullptr);
    ce::FlushFileBuffers(file);
}

std::u16string readHolder(std::u16string_view devicePath) {
    std::string text = recordAt(devicePath);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\0')) text.pop_back();
    return ce::fromUtf8(text);
}

}  // namespace

WriterLock::Outcome WriterLock::acquire(std::u16string_view devicePath, std::u16string_view writerName,
                                        std::chrono::milliseconds wait) {
    if (held()) return Outcome::Held;
    holder_.clear();
    // Kept apart from the logbook, so that no writer leaves a file beside it.
    const ce::HANDLE file = ce::OpenLockFileOf(devicePath);
    if (file == ce::INVALID_HANDLE_VALUE) return Outcome::Failed;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (tryLock(file)) {
            file_ = file;
            writeHolder(file, devicePath, writerName);
            removeLockBeside(devicePath);
            leftoversRemoved_ = RemoveLeftoverTemporaries(devicePath);
            return Outcome::Held;
        }
        if (ce::GetLastError() != ce::ERROR_LOCK_VIOLATION) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            holder_ = readHolder(devicePath);
            ce::CloseHandle(file);
            return Outcome::Busy;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    ce::CloseHandle(file);
    return Outcome::Failed;
}

void WriterLock::release() {
    if (!held()) return;
    // Closing the handle releases its lock.
    ce::CloseHandle(file_);
    file_ = nullptr;
}

}  // namespace odovo
