#include "logbook/first_run.h"

#include "logbook/logbook_messages.h"
#include "logbook/setup_texts.h"
#include "platform/files/files.h"
#include "resources/string_table.h"

namespace odovo {

void createFirstLogbook(LogbookState& state, LogbookPrompts& prompts) {
    if (!prompts.runSetupDialog(state.header)) {
        return;
    }
    buildHeaderLine(state.header);

    const char16_t* path = state.logbookPath.c_str();
    ce::HANDLE file = ce::CreateFileW(path, ce::GENERIC_WRITE, 0, nullptr, ce::CREATE_NEW,
                                      ce::FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == ce::INVALID_HANDLE_VALUE) {
        // A logbook arrived while the dialog was open (the sync service copies it in).
        // This run never read it, so no save of this run may replace it.
        if (ce::GetLastError() == ce::ERROR_FILE_EXISTS) {
            state.logbookLocked = true;
        }
        showAccessMessage(prompts, IDS_DATABASE_ACCESS_ERROR);
        return;
    }
    const auto size = static_cast<ce::DWORD>(state.header.headerLine.size());
    ce::DWORD written = 0;
    bool stored = ce::WriteFile(file, state.header.headerLine.c_str(), size, &written, nullptr) &&
                  written == size;
    stored = stored && ce::FlushFileBuffers(file);
    stored = ce::CloseHandle(file) && stored;
    if (!stored) {
        ce::DeleteFileW(path);
        showAccessMessage(prompts, IDS_DATABASE_WRITE_ERROR);
    }
}

}  // namespace odovo
