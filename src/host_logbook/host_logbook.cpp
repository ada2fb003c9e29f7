#include "host_logbook/host_logbook.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "host_logbook/regular_file.h"
#include "host_logbook/shown_text.h"
#include "logbook/entry_line.h"
#include "logbook/logbook_prompts.h"
#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"

namespace odovo::host_logbook {

namespace {

// One line on standard error for each temporary file of a killed writer that was removed.
void sayLeftoversRemoved(const std::string& prefix, const std::filesystem::path& file,
                         const std::vector<std::u16string>& names) {
    for (const std::u16string& name : names) {
        std::fprintf(stderr, "%sremoved %s beside %s: the temporary file of a writer that no longer runs\n",
                     prefix.c_str(), ce::toUtf8(name).c_str(), file.string().c_str());
    }
}

class CollectingPrompts : public LogbookPrompts {
public:
    explicit CollectingPrompts(DatabaseErrors databaseErrors = {}) : databaseErrors_(std::move(databaseErrors)) {}

    void showDatabaseError(std::u16string_view text) override {
        if (databaseErrors_) databaseErrors_(text);
    }
    bool runSetupDialog(LogbookHeader&) override {
        setupRequested = true;
        return false;  // these tools never create a logbook by the first-run path
    }
    void showAccessError(std::u16string_view text) override { accessErrors.emplace_back(text); }
    void noteLeftoversRemoved(const std::vector<std::u16string>& names) override {
        if (file != nullptr) sayLeftoversRemoved("", *file, names);
    }

    std::vector<std::u16string> accessErrors;
    const std::filesystem::path* file = nullptr;  // the logbook a save writes
    bool setupRequested = false;

private:
    DatabaseErrors databaseErrors_;
};

// Only a name that leads nowhere is missing; a loop, a closed folder or a FIFO is said as
// such, and nothing is opened that could block.
void refuseUnreadable(const std::filesystem::path& file) {
    const std::string shown = shownName(file);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error == std::errc::too_many_symbolic_link_levels) throw Refusal("symbolic link loop: " + shown);
    if (error == std::errc::permission_denied) {
        throw Refusal("a folder on the way to the logbook may not be searched: " + shown);
    }
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory) {
        throw Refusal("cannot reach the logbook: " + shown + ": " + error.message());
    }
    if (!std::filesystem::exists(status)) throw Refusal("no such logbook: " + shown);
    if (!std::filesystem::is_regular_file(status)) throw Refusal("not a logbook file: " + shown);
    if (const RegularFile opened(file); !opened.ok()) {
        throw Refusal(opened.error() == 0 ? "not a logbook file: " + shown : "cannot read the logbook: " + shown);
    }
}

// The object store's root at the file's folder, the state's path at its name.
void bind(const std::filesystem::path& file, LogbookState& state) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    const std::string hostName = absolute.filename().string();
    const std::u16string name = ce::fromUtf8(hostName);
    // A name that is no UTF-8 would come back as another file, which the load would then
    // call missing.
    if (error || hostName.empty() || name.find(u'\\') != std::u16string::npos || ce::toUtf8(name) != hostName) {
        throw Refusal("cannot name the logbook on the device: " + shownName(file));
    }
    if (!state.logbookPath.assign(u"\\" + name)) throw Refusal("logbook file name too long: " + shownName(file));
    state.caption.assign(ce::fromUtf8(absolute.stem().string()));
    ce::SetObjectStoreRoot(absolute.parent_path());
}

// The device's message names no cause; a person needs to know which to mend. The folder
// and the disk are looked at after the failure.
std::string saveFailureCause(const std::filesystem::path& file, ce::DWORD lastError) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(file, error).parent_path();
    if (!std::filesystem::is_directory(folder, error)) return " (the folder " + shownName(folder) + " does not exist)";
    if (::access(folder.c_str(), W_OK) != 0) return " (the folder " + shownName(folder) + " may not be written)";
    const std::filesystem::space_info space = std::filesystem::space(folder, error);
    if (lastError == ce::ERROR_DISK_FULL || (!error && space.available == 0)) return " (the disk is full)";
    return "";
}

// Which lock could not be taken, and why: the device's error names neither.
std::string lockFailureCause(const std::filesystem::path& file, std::u16string_view devicePath, ce::DWORD lastError) {
    const std::optional<std::filesystem::path> lock = ce::LockFilePathOf(devicePath);
    if (!lock) return saveFailureCause(file, lastError);
    const std::filesystem::path folder = lock->parent_path();
    struct stat info {};
    if (::lstat(folder.c_str(), &info) == 0 && (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())) {
        return ": the folder for locks " + shownName(folder) + " is not a folder of this user's own";
    }
    std::error_code error;
    if (std::filesystem::is_directory(*lock, error)) return ": the lock " + shownName(*lock) + " is a directory";
    if (::lstat(lock->c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid())) {
        return ": the lock " + shownName(*lock) + " is not a file of this user's own";
    }
    const int descriptor = ::open(lock->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
        ::close(descriptor);
        return saveFailureCause(file, lastError);
    }
    if (errno == EROFS) return ": the lock " + shownName(*lock) + " cannot be made: read-only file system";
    const std::string reason = std::strerror(errno);
    // A missing or closed folder is the cause to mend.
    const std::string folderCause = saveFailureCause(file, lastError);
    return folderCause.empty() ? ": the lock " + shownName(*lock) + " cannot be opened: " + reason : folderCause;
}

}  // namespace

bool somethingAt(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found &&
           !error;
}

void loadHostLogbook(const std::filesystem::path& file, LogbookState& state, const DatabaseErrors& databaseErrors,
                     LogbookLineObserver* lines) {
    refuseUnreadable(file);
    bind(file, state);
    CollectingPrompts prompts(databaseErrors);
    LoadLogbook(state, prompts, lines);
    // The file exists, so a load that asks for Setup found no header line: the state says so
    // (a report shows it), and a tool that writes refuses it with requireHeaderLine.
    if (!prompts.accessErrors.empty()) {
        throw Refusal("cannot read the logbook: " + shownName(file) + ": " + ce::toUtf8(prompts.accessErrors.front()));
    }
}

WriterLock lockHostLogbook(const std::filesystem::path& file, std::u16string_view writer) {
    LogbookState named;
    bind(file, named);
    WriterLock lock;
    switch (lock.acquire(named.logbookPath.view(), writer)) {
        case WriterLock::Outcome::Held:
            sayLeftoversRemoved(ce::toUtf8(writer) + ": ", file, lock.takeLeftoversRemoved());
            return lock;
        case WriterLock::Outcome::Busy: {
            const std::u16string& holder = lock.holder();
            throw Refusal(shownName(file) + " is in use by " + (holder.empty() ? "another program" : shownText(ce::toUtf8(holder))) +
                          "; nothing written");
        }
        case WriterLock::Outcome::Failed: break;
    }
    const ce::DWORD lastError = ce::GetLastError();
    throw Refusal("cannot lock " + shownName(file) + " against other writers" +
                  lockFailureCause(file, named.logbookPath.view(), lastError) + "; nothing written");
}

void requireHeaderLine(const std::filesystem::path& file, const LogbookState& state) {
    if (state.header.headerLine.empty()) throw Refusal(shownName(file) + " holds no logbook: it has no header line");
}

void saveHostLogbook(const std::filesystem::path& file, LogbookState& state) {
    bind(file, state);
    CollectingPrompts prompts;
    prompts.file = &file;
    if (!SaveLogbook(state, prompts)) {
        const ce::DWORD lastError = ce::GetLastError();
        std::string reason = prompts.accessErrors.empty() ? "" : ": " + ce::toUtf8(prompts.accessErrors.front());
        throw Refusal("cannot save " + shownName(file) + reason + saveFailureCause(file, lastError));
    }
}

std::string entryLineOf(const LogEntry& entry) {
    static const EntryLineFormat format = loadEntryLineFormat();
    char bytes[kEntryLineCapacity];
    // A kept line is what the file holds and what a save writes again, not its reading.
    std::string line = entry.keptLine ? *entry.keptLine : std::string(bytes, formatEntryLine(format, entry, bytes));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace odovo::host_logbook
