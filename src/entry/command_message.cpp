#include "entry/command_message.h"

#include "display/main_window_paint.h"
#include "platform/dialogs/message_box.h"
#include "platform/text/string_table.h"

namespace odovo {

void showCommandMessage(const AppState& app, const char16_t* text) {
    ce::MessageBoxW(app.handles.mainWindow, text, app.model.book.caption.c_str(), ce::MB_OK | ce::MB_ICONINFORMATION);
}

void showCommandString(const AppState& app, ce::UINT id) {
    char16_t text[100] = {};
    ce::LoadStringW(app.handles.instance, id, text, static_cast<int>(std::size(text)));
    showCommandMessage(app, text);
}

void showCommandDone(AppState& app, ce::UINT id) {
    paintMainWindow(app, true);
    showCommandString(app, id);
}

}  // namespace odovo
