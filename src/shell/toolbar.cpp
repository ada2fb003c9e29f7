#include "shell/toolbar.h"

#include <iterator>

#include "app_state/toolbar_buttons.h"
#include "platform/controls/toolbar.h"
#include "app_resources/commands.h"
#include "app_resources/toolbar_bitmap.h"
#include "shell/view_settings.h"

namespace odovo {

namespace {

constexpr int kToolbarWidth = 240;
constexpr int kToolbarHeight = 34;
constexpr int kViewImageBase = 2;  // one image per view from here, in the views' order
constexpr int kInsertImage = kViewImageBase + kGraphViewCount;

constexpr ce::TBBUTTON button(int image, int command) {
    return ce::TBBUTTON{image, command, ce::TBSTATE_ENABLED, ce::TBSTYLE_BUTTON, 0, 0};
}
constexpr ce::TBBUTTON separator() { return ce::TBBUTTON{0, 0, ce::TBSTATE_ENABLED, ce::TBSTYLE_SEP, 0, 0}; }

constexpr ce::TBBUTTON kButtons[] = {
    button(0, CMD_ECONOMY),
    button(1, CMD_COSTS),
    button(kViewImageBase, CMD_VIEW),
    separator(),
    button(kInsertImage, CMD_INSERT),
    button(kInsertImage + 1, CMD_DELETE),
    button(kInsertImage + 2, CMD_ABOUT),
    separator(),
};

// In button order, separators skipped.
constexpr const char16_t* kTooltips[] = {u"Economy",           u"Costs",
                                         u"View (3 types)",    u"Insert this entry",
                                         u"Delete this entry", u"About - Exit"};

}  // namespace

bool createToolbar(AppState& app) {
    app.toolbar = ce::CreateToolbarEx(app.mainWindow, ce::WS_CHILD | ce::WS_VISIBLE, IDC_TOOLBAR, kToolbarImages,
                                      app.instance, IDB_TOOLBAR, kButtons, static_cast<int>(std::size(kButtons)),
                                      kToolbarImageSize, kToolbarImageSize, kToolbarImageSize, kToolbarImageSize,
                                      sizeof(ce::TBBUTTON));
    if (!app.toolbar) return false;
    ce::SetWindowPos(app.toolbar, nullptr, 0, app.layout.layoutCursor, kToolbarWidth, kToolbarHeight, 0);
    ce::SetWindowPos(app.toolbar, nullptr, 0, app.layout.layoutCursor, 0, 0, ce::SWP_SHOWWINDOW | ce::SWP_NOSIZE);
    app.layout.layoutCursor += kToolbarHeight;
    ce::SendMessageW(app.toolbar, ce::TB_SETTOOLTIPS, std::size(kTooltips), reinterpret_cast<ce::LPARAM>(kTooltips));
    return true;
}

void setInitialToolbarStates(AppState& app) {
    setButtonState(app.toolbar, CMD_DELETE, ce::TBSTATE_ENABLED, false);
    validateViewSettings(app.settings);
    showViewMode(app);
    if (app.settings.graphKind != 0) setButtonChecked(app, app.settings.graphKind, true);
}

void setButtonChecked(AppState& app, int command, bool checked) {
    setButtonState(app.toolbar, command, ce::TBSTATE_CHECKED, checked);
}

bool isButtonChecked(const AppState& app, int command) {
    return hasButtonState(app.toolbar, command, ce::TBSTATE_CHECKED);
}

void showViewMode(AppState& app) {
    ce::SendMessageW(app.toolbar, ce::TB_CHANGEBITMAP, CMD_VIEW, app.settings.viewMode + kViewImageBase);
}

}  // namespace odovo
