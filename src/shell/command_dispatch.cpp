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
void toggleGraph(AppState& app, const GraphKindRow& graph) {
    if (isButtonChecked(app, graph.command)) {
        app.view.settings.graphKind = GraphKind::None;
        setButtonChecked(app, graph.command, false);
        return;
    }
    app.view.settings.graphKind = graph.kind;
    setButtonChecked(app, graph.command, true);
    for (const GraphKindRow& other : graphKinds()) {
        if (other.kind != graph.kind) setButtonChecked(app, other.command, false);
    }
}

void nextView(AppState& app) {
    app.view.settings.viewMode = nextGraphView(app.view.settings.viewMode);
    showViewMode(app);
}

void quit(AppState& app) {
    writeViewSettings(app.view.settings);
    ce::DestroyWindow(app.handles.mainWindow);
}

}  // namespace

void runCommand(AppState& app, int command) {
    if (const GraphKindRow* graph = graphKindOfCommand(command)) {
        toggleGraph(app, *graph);
        return;
    }
    switch (command) {
        case CMD_VIEW: nextView(app); break;
        case CMD_ABOUT: runAboutDialog(app); break;
        case CMD_QUIT: quit(app); break;
        case CMD_INSERT: {
            ProgramPrompts prompts(app);
            insertEntry(app, prompts);
            break;
        }
        case CMD_DELETE: {
            ProgramPrompts prompts(app);
            deleteSelectedEntry(app, prompts);
            break;
        }
        default: break;
    }
}

}  // namespace odovo
