#include "logbook/first_run.h"

#include "logbook/file_identity.h"
#include "logbook/logbook_messages.h"
#include "logbook/logbook_writer.h"
#include "logbook/setup_texts.h"
#include "platform/files/files.h"
#include "app_resources/message_texts.h"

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
    // The first save then knows the file as the one this run made.
    LogbookFileIdentity made;
    if (stored && describeOpenFile(file, made)) {
        ContentHash hash;
        hash.add(state.header.headerLine.c_str(), size);
        made.hash = hash.value();
        made.known = true;
        state.fileSeen = made;
    }
    stored = ce::CloseHandle(file) && stored;
    if (!stored) {
        state.fileSeen = {};
        ce::DeleteFileW(path);
        showAccessMessage(prompts, IDS_DATABASE_WRITE_ERROR);
    }
}

void replaceHeaderlessLogbook(LogbookState& state, LogbookPrompts& prompts) {
    LogbookHeader header;
    if (!prompts.runSetupDialog(header)) return;
    buildHeaderLine(header);
    state.header = header;
    state.logbook.clear();
    if (!SaveLogbook(state, prompts)) state.header = LogbookHeader{};
}

}  // namespace odovo
