/*
 * Creates the toolbar window and sets its button states and images from the view settings.
 * createToolbar must run first, since it stores the handle in app.toolbar that the other functions
 * send their messages to. The checked and enabled bits live in the control and not in AppState: a
 * change reads the current bits, alters one and writes the whole set back. Buttons are addressed
 * by command id, so the ids in kButtons are also the keys for the state and image messages.
 */
#include "shell/toolbar.h"

#include <iterator>

#include "platform/controls/toolbar.h"
#include "resources/commands.h"
#include "resources/toolbar_bitmap.h"
#include "shell/view_settings.h"

namespace odovo {

namespace {

constexpr int kToolbarWidth = 240;
constexpr int kToolbarHeight = 34;
constexpr int kViewImageBase = 2;  // images 2, 3 and 4 show the view modes in order

constexpr ce::TBBUTTON button(int image, int command) {
    return ce::TBBUTTON{image, command, ce::TBSTATE_ENABLED, ce::TBSTYLE_BUTTON, 0, 0};
}
constexpr ce::TBBUTTON separator() { return ce::TBBUTTON{0, 0, ce::TBSTATE_ENABLED, ce::TBSTYLE_SEP, 0, 0}; }

constexpr ce::TBBUTTON kButtons[] = {
    button(0, CMD_ECONOMY), button(1, CMD_COSTS), button(kViewImageBase, CMD_VIEW), separator(),
    button(5, CMD_INSERT),  button(6, CMD_DELETE), button(7, CMD_ABOUT),           separator(),
};

// In button order, separators skipped.
constexpr const char16_t* kTooltips[] = {u"Economy",           u"Costs",
                                         u"View (3 types)",    u"Insert this entry",
                                         u"Delete this entry", u"About - Exit"};

// Returns -1 when the toolbar has no button with this command, so callers test for that before
// they touch the bits.
ce::LRESULT buttonState(const AppState& app, int command) {
    return ce::SendMessageW(app.toolbar, ce::TB_GETSTATE, static_cast<ce::WPARAM>(command), 0);
}

// Replaces the button's whole state, so the caller passes the bits to keep along with the changed
// one.
void setButtonState(AppState& app, int command, ce::LRESULT state) {
    ce::SendMessageW(app.toolbar, ce::TB_SETSTATE, static_cast<ce::WPARAM>(command), ce::MAKELONG(static_cast<ce::WORD>(state), 0));
}

}  // namespace

bool createToolbar(AppState& app) {
    app.toolbar = ce::CreateToolbarEx(app.mainWindow, ce::WS_CHILD | ce::WS_VISIBLE, IDC_TOOLBAR, kToolbarImages,
                                      app.instance, IDB_TOOLBAR, kButtons, static_cast<int>(std::size(kButtons)),
                                      kToolbarImageSize, kToolbarImageSize, kToolbarImageSize, kToolbarImageSize,
                                      sizeof(ce::TBBUTTON));
    if (!app.toolbar) return false;
    ce::SetWindowPos(app.toolbar, nullptr, 0, app.layout.layoutCursor, kToolbarWidth, kToolbarHeight, 0);
    // SWP_NOSIZE makes the call ignore the two zeros, so the size set just above stays.
    ce::SetWindowPos(app.toolbar, nullptr, 0, app.layout.layoutCursor, 0, 0, ce::SWP_SHOWWINDOW | ce::SWP_NOSIZE);
    app.layout.layoutCursor += kToolbarHeight;
    ce::SendMessageW(app.toolbar, ce::TB_SETTOOLTIPS, std::size(kTooltips), reinterpret_cast<ce::LPARAM>(kTooltips));
    return true;
}

void setInitialToolbarStates(AppState& app) {
    const ce::LRESULT deleteState = buttonState(app, CMD_DELETE);
    if (deleteState != -1) setButtonState(app, CMD_DELETE, deleteState & ~ce::LRESULT{ce::TBSTATE_ENABLED});
    // Validation comes first because viewMode picks an image and graphKind is used as a command id
    // below.
    validateViewSettings(app.settings);
    showViewMode(app);
    if (app.settings.graphKind != 0) setButtonChecked(app, app.settings.graphKind, true);
}

void setButtonChecked(AppState& app, int command, bool checked) {
    const ce::LRESULT state = buttonState(app, command);
    if (state == -1) return;
    setButtonState(app, command, checked ? (state | ce::TBSTATE_CHECKED) : (state & ~ce::LRESULT{ce::TBSTATE_CHECKED}));
}

// The test against -1 matters: -1 has every bit set and would otherwise read as checked.
bool isButtonChecked(const AppState& app, int command) {
    const ce::LRESULT state = buttonState(app, command);
    return state != -1 && (state & ce::TBSTATE_CHECKED) != 0;
}

// A viewMode of 1, for example, gives image 3.
void showViewMode(AppState& app) {
    ce::SendMessageW(app.toolbar, ce::TB_CHANGEBITMAP, CMD_VIEW, app.settings.viewMode + kViewImageBase);
}

}  // namespace odovo
