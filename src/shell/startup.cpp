/*
 * Brings the program up, runs its message loop and supplies the exit code. OdovoMain registers the
 * resources, owns the AppState and gives it to startProgram, whose steps build on one another: the
 * window comes before its bars, the logbook's path before the load, and the load before the
 * statistics and the entry bar. Only a start that reaches Running enters the loop; the other
 * results return at once.
 */
#include "shell/startup.h"

#include "entry/entry_bar.h"
#include "entry/key_hook.h"
#include "logbook/logbook_reader.h"
#include "platform/controls/common_controls.h"
#include "platform/dialogs/message_box.h"
#include "platform/resources/resources.h"
#include "platform/text/string_table.h"
#include "app_resources/dialogs.h"
#include "app_resources/resources.h"
#include "app_resources/message_texts.h"
#include "shell/logbook_location.h"
#include "shell/main_window.h"
#include "shell/program_prompts.h"
#include "shell/toolbar.h"
#include "shell/view_settings.h"
#include "statistics/statistics.h"

namespace odovo {

namespace {

constexpr int kClassNameCapacity = 100;

struct ProgramName {
    char16_t className[kClassNameCapacity] = {};
    char16_t caption[kClassNameCapacity] = {};
};

// The class name alone identifies the other instance. This must run before createMainWindow, or
// the search would find this program's own window.
bool bringOtherInstanceForward(const char16_t* className) {
    const ce::HWND other = ce::FindWindowW(className, nullptr);
    if (!other) return false;
    ce::SetForegroundWindow(reinterpret_cast<ce::HWND>(reinterpret_cast<std::uintptr_t>(other) | 1));
    return true;
}

void initCommonControls() {
    ce::INITCOMMONCONTROLSEX init;
    init.dwICC = ce::ICC_COOL_CLASSES | ce::ICC_DATE_CLASSES | ce::ICC_BAR_CLASSES | ce::ICC_TREEVIEW_CLASSES |
                 ce::ICC_LISTVIEW_CLASSES;
    ce::InitCommonControlsEx(&init);
}

// A path that does not fit is never cut: it would name another logbook.
bool locate(AppState& app) {
    const LogbookLocation location = locateLogbookOnDevice(app.handles.instance);
    if (location.fault != LocationFault::None) {
        // The caption is still the name loaded from the resources, since location.caption may be
        // the very part that does not fit.
        ce::MessageBoxW(app.handles.mainWindow, locationFaultText(location.fault).data(),
                        app.model.book.caption.c_str(), ce::MB_OK | ce::MB_ICONEXCLAMATION);
        return false;
    }
    app.model.book.logbookPath = location.path;
    app.model.book.caption = location.caption;
    return true;
}

void createTileContext(AppState& app) {
    // The window's DC serves only as the model for the memory DC and is released below, while the
    // memory DC stays until deleteTile.
    const ce::HDC windowDC = ce::GetDC(app.handles.mainWindow);
    app.handles.tileDC = ce::CreateCompatibleDC(windowDC);
    app.handles.tileBitmap.reset(ce::LoadBitmapW(app.handles.instance, ce::MAKEINTRESOURCEW(IDB_TILE)));
    // The bitmap that was selected before is kept because deleteTile has to put it back.
    if (app.handles.tileDC && app.handles.tileBitmap)
        app.handles.tilePreviousBitmap = ce::SelectObject(app.handles.tileDC, app.handles.tileBitmap.get());
    ce::ReleaseDC(app.handles.mainWindow, windowDC);
}

}  // namespace

StartResult startProgram(AppState& app, LogbookPrompts& prompts, ce::HINSTANCE instance, int showCommand) {
    app.handles.instance = instance;
    ProgramName name;
    ce::LoadStringW(instance, IDS_APP_NAME, name.className, kClassNameCapacity);
    ce::LoadStringW(instance, IDS_APP_NAME, name.caption, kClassNameCapacity);
    app.model.book.caption.assign(name.caption);
    if (bringOtherInstanceForward(name.className)) return StartResult::OtherInstance;
    initCommonControls();
    registerMainWindowClass(app.handles, name.className);
    if (!createMainWindow(app, name.className, name.caption)) return StartResult::NoWindow;
    // Makes the window procedure call fitToInputPanel now, before the bars are created.
    ce::SendMessageW(app.handles.mainWindow, ce::WM_WININICHANGE, ce::SPI_SETSIPINFO, 0);
    createEntryBar(app);
    createToolbar(app.handles, app.view);
    // The values are still unchecked here; setInitialToolbarStates validates them after the load.
    readViewSettings(app.view.settings);
    if (!locate(app)) {
        // shutDown runs inside this call and writes the settings. Had they not been read above,
        // the start values would replace the stored ones.
        ce::DestroyWindow(app.handles.mainWindow);
        return StartResult::Unnamed;
    }
    createTileContext(app);
    setGraphArea(app.view.layout);
    LoadLogbook(app.model.book, prompts);
    // Works on the entries just loaded, so it has to follow LoadLogbook.
    computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
    fillEntryBar(app.model, app.handles);
    writePrediction(app.model, app.handles);
    setInitialToolbarStates(app.handles, app.view);
    ce::ShowWindow(app.handles.mainWindow, showCommand);
    // The window is visible from its creation on, so a Setup dialog or a load message painted
    // parts of it before the logbook was read; a whole new paint shows the loaded state
    // everywhere, not only where a dialog lay.
    ce::InvalidateRect(app.handles.mainWindow, nullptr, ce::TRUE);
    // Sends the WM_PAINT at once instead of leaving it to the message loop.
    ce::UpdateWindow(app.handles.mainWindow);
    return StartResult::Running;
}

int runMessageLoop(AppHandles& handles) {
    ce::MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on failure; both end the loop.
    while (ce::GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A message that the key hook claims is neither translated nor dispatched, so no control
        // sees it.
        if (keyHook(handles, message)) continue;
        ce::TranslateMessage(&message);
        ce::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

int OdovoMain(ce::HINSTANCE instance, int showCommand) {
    registerResources();
    AppState app;
    // Holds references into app, so it is declared after it and destroyed before it.
    ProgramPrompts prompts(app.model, app.handles);
    switch (startProgram(app, prompts, instance, showCommand)) {
        case StartResult::OtherInstance:
        // Finding another instance or getting no window ends with code 0; only the path fault,
        // already reported to the user, gives 1.
        case StartResult::NoWindow: return 0;
        case StartResult::Unnamed: return 1;
        case StartResult::Running: break;
    }
    return runMessageLoop(app.handles);
}

}  // namespace odovo
