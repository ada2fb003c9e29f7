/*
 * Shows the commands' modal boxes: a string-table id is loaded and passed on as text, and the done
 * message paints the window first.
 */
#include "entry/command_message.h"

#include "display/main_window_paint.h"
#include "platform/dialogs/message_box.h"
#include "platform/text/string_table.h"

namespace odovo {

void showCommandMessage(const AppModel& model, const AppHandles& handles, const char16_t* text) {
    ce::MessageBoxW(handles.mainWindow, text, model.book.caption.c_str(), ce::MB_OK | ce::MB_ICONINFORMATION);
}

void showCommandString(const AppModel& model, const AppHandles& handles, ce::UINT id) {
    // Zeroed, so an id that loads nothing shows an empty box; a text beyond 99 characters is cut.
    char16_t text[100] = {};
    ce::LoadStringW(handles.instance, id, text, static_cast<int>(std::size(text)));
    showCommandMessage(model, handles, text);
}

void showCommandDone(const AppState& app, ce::UINT id) {
    paintMainWindow(app, true);
    showCommandString(app.model, app.handles, id);
}

}  // namespace odovo
