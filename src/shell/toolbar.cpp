/*
 * Builds the toolbar and keeps its look in step with the view settings. The button list is put
 * together once from the graph table and the fixed buttons. createToolbar hands it to the control
 * and stores the handle that the other functions send their messages to, so it has to run first.
 * Buttons are addressed by command number, not by position.
 */
#include "shell/toolbar.h"

#include <iterator>
#include <vector>

#include "app_state/toolbar_buttons.h"
#include "display/graph_kinds.h"
#include "platform/controls/toolbar.h"
#include "app_resources/commands.h"
#include "app_resources/toolbar_bitmap.h"
#include "shell/view_settings.h"

namespace odovo {

namespace {

constexpr int kToolbarWidth = 240;
constexpr int kToolbarHeight = 34;
constexpr int kViewImageBase = 2;  // one image per view from here, in the views' order
// With three views, images 2 to 4 belong to the views, and insert, delete and about follow as 5, 6
// and 7.
constexpr int kInsertImage = kViewImageBase + kGraphViewCount;

constexpr ce::TBBUTTON button(int image, int command) {
    return ce::TBBUTTON{image, command, ce::TBSTATE_ENABLED, ce::TBSTYLE_BUTTON, 0, 0};
}
constexpr ce::TBBUTTON separator() { return ce::TBBUTTON{0, 0, ce::TBSTATE_ENABLED, ce::TBSTYLE_SEP, 0, 0}; }

// After the graph buttons, one for each graph kind.
constexpr ce::TBBUTTON kOtherButtons[] = {
    button(kViewImageBase, CMD_VIEW),
    separator(),
    button(kInsertImage, CMD_INSERT),
    button(kInsertImage + 1, CMD_DELETE),
    button(kInsertImage + 2, CMD_ABOUT),
    separator(),
};

// In button order, separators skipped.
constexpr const char16_t* kOtherTooltips[] = {u"View (3 types)", u"Insert this entry", u"Delete this entry",
                                              u"About - Exit"};

// The lists do not run in parallel: separators have a button entry but no tooltip, so an index
// into one does not fit the other.
struct Buttons {
    std::vector<ce::TBBUTTON> buttons;
    std::vector<const char16_t*> tooltips;
};

// Made once: a button for each graph kind, then the rest.
const Buttons& toolbarButtons() {
    // Static, so the tooltip pointers that createToolbar gives to the control stay valid after the
    // call.
    static const Buttons all = [] {
        Buttons made;
        for (const GraphKindRow& graph : graphKinds()) {
            made.buttons.push_back(button(graph.image, graph.command));
            made.tooltips.push_back(graph.tooltip);
        }
        made.buttons.insert(made.buttons.end(), std::begin(kOtherButtons), std::end(kOtherButtons));
        made.tooltips.insert(made.tooltips.end(), std::begin(kOtherTooltips), std::end(kOtherTooltips));
        return made;
    }();
    return all;
}

}  // namespace

bool createToolbar(AppHandles& handles, AppView& view) {
    const Buttons& all = toolbarButtons();
    handles.toolbar = ce::CreateToolbarEx(handles.mainWindow, ce::WS_CHILD | ce::WS_VISIBLE, IDC_TOOLBAR,
                                          kToolbarImages, handles.instance, IDB_TOOLBAR, all.buttons.data(),
                                          static_cast<int>(all.buttons.size()), kToolbarImageSize, kToolbarImageSize,
                                          kToolbarImageSize, kToolbarImageSize, sizeof(ce::TBBUTTON));
    if (!handles.toolbar) return false;
    // Sets place and size; the second call shows the toolbar and leaves the size alone.
    ce::SetWindowPos(handles.toolbar, nullptr, 0, view.layout.layoutCursor, kToolbarWidth, kToolbarHeight, 0);
    ce::SetWindowPos(handles.toolbar, nullptr, 0, view.layout.layoutCursor, 0, 0, ce::SWP_SHOWWINDOW | ce::SWP_NOSIZE);
    // Whatever is laid out next starts below the toolbar: a cursor at 30 moves to 64.
    view.layout.layoutCursor += kToolbarHeight;
    ce::SendMessageW(handles.toolbar, ce::TB_SETTOOLTIPS, all.tooltips.size(),
                     reinterpret_cast<ce::LPARAM>(all.tooltips.data()));
    return true;
}

void setInitialToolbarStates(const AppHandles& handles, AppView& view) {
    setButtonState(handles.toolbar, CMD_DELETE, ce::TBSTATE_ENABLED, false);
    // Comes before both uses below, since viewMode turns into an image number and graphKind picks
    // the button to press.
    validateViewSettings(view.settings);
    showViewMode(handles, view);
    // With no graph chosen there is no row, and every graph button stays as it was created,
    // unpressed.
    if (const GraphKindRow* graph = graphKindRow(view.settings.graphKind))
        setButtonChecked(handles, graph->command, true);
}

void setButtonChecked(const AppHandles& handles, int command, bool checked) {
    setButtonState(handles.toolbar, command, ce::TBSTATE_CHECKED, checked);
}

bool isButtonChecked(const AppHandles& handles, int command) {
    return hasButtonState(handles.toolbar, command, ce::TBSTATE_CHECKED);
}

void showViewMode(const AppHandles& handles, const AppView& view) {
    // Mode 0 shows image 2 and mode 2 shows image 4. A mode outside the views would show an image
    // meant for another button.
    ce::SendMessageW(handles.toolbar, ce::TB_CHANGEBITMAP, CMD_VIEW, view.settings.viewMode + kViewImageBase);
}

}  // namespace odovo
