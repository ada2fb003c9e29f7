#include "logbook/leftover_temporaries.h"

#include "platform/files/files.h"

namespace odovo {

namespace {

bool writerGone(const ce::OtherTemporary& file) {
    const ce::ProcessStart process = ce::ProcessStartOf(file.processId);
    switch (process.state) {
        case ce::ProcessStart::State::NotRunning: return true;
        // A process that started after the file was last written cannot have written it.
        case ce::ProcessStart::State::Started: return process.at > file.written;
        case ce::ProcessStart::State::Unknown: return false;
    }
    return false;
}

std::u16string nameOf(const std::u16string& path) {
    const std::size_t slash = path.find_last_of(u'\\');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<std::u16string> RemoveLeftoverTemporaries(std::u16string_view devicePath) {
    std::vector<std::u16string> removed;
    for (const ce::OtherTemporary& file : ce::OtherTemporariesBeside(devicePath)) {
        // Deleting a name never follows a link that took the file's place meanwhile.
        if (writerGone(file) && ce::DeleteFileW(file.path.c_str())) removed.push_back(nameOf(file.path));
    }
    return removed;
}

}  // namespace odovo
