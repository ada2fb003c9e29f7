/*
 * Turns a command number into an action on the application state. A number is looked up in the
 * graph table first, and only one that belongs to no graph button reaches the switch. Graph and
 * view commands change view.settings together with the toolbar's look, and the repaint is left to
 * the caller. Insert and delete each get a ProgramPrompts that lives for that one call.
 */
#include "shell/command_dispatch.h"

#include "display/graph_kinds.h"
#include "entry/logbook_commands.h"
#include "app_resources/commands.h"
#include "shell/about_dialog.h"
#include "shell/program_prompts.h"
#include "shell/toolbar.h"
#include "shell/view_settings.h"

namespace odovo {

namespace {

// Each graph button toggles its own graph; at most one of them looks pressed.
void toggleGraph(AppView& view, const AppHandles& handles, const GraphKindRow& graph) {
    // The button's checked bit, not graphKind, decides between on and off, so the two have to
    // agree; setInitialToolbarStates brings them into line at the start.
    if (isButtonChecked(handles, graph.command)) {
        view.settings.graphKind = GraphKind::None;
        setButtonChecked(handles, graph.command, false);
        return;
    }
    view.settings.graphKind = graph.kind;
    setButtonChecked(handles, graph.command, true);
    for (const GraphKindRow& other : graphKinds()) {
        if (other.kind != graph.kind) setButtonChecked(handles, other.command, false);
    }
}

void nextView(AppView& view, const AppHandles& handles) {
    view.settings.viewMode = nextGraphView(view.settings.viewMode);
    showViewMode(handles, view);
}

void quit(const AppView& view, const AppHandles& handles) {
    writeViewSettings(view.settings);
    // DestroyWindow sends WM_DESTROY before it returns, so shutDown has already run when the
    // caller goes on.
    ce::DestroyWindow(handles.mainWindow);
}

}  // namespace

void runCommand(AppState& app, int command) {
    if (const GraphKindRow* graph = graphKindOfCommand(command)) {
        toggleGraph(app.view, app.handles, *graph);
        return;
    }
    switch (command) {
        case CMD_VIEW: nextView(app.view, app.handles); break;
        case CMD_ABOUT: runAboutDialog(app.handles); break;
        case CMD_QUIT: quit(app.view, app.handles); break;
        case CMD_INSERT: {
            ProgramPrompts prompts(app.model, app.handles);
            insertEntry(app, prompts);
            break;
        }
        case CMD_DELETE: {
            ProgramPrompts prompts(app.model, app.handles);
            deleteSelectedEntry(app, prompts);
            break;
        }
        default: break;
    }
}

}  // namespace odovo
