#include "shell/command_dispatch.h"

#include "entry/logbook_commands.h"
#include "app_resources/commands.h"
#include "shell/about_dialog.h"
#include "shell/program_prompts.h"
#include "shell/toolbar.h"
#include "shell/view_settings.h"

namespace odovo {

namespace {

// Economy and Costs toggle their own graph; at most one of the two looks pressed.
void toggleGraph(AppState& app, int graph, int other) {
    if (isButtonChecked(app, graph)) {
        app.settings.graphKind = 0;
        setButtonChecked(app, graph, false);
        return;
    }
    app.settings.graphKind = graph;
    setButtonChecked(app, graph, true);
    setButtonChecked(app, other, false);
}

void nextView(AppState& app) {
    app.settings.viewMode = nextGraphView(app.settings.viewMode);
    showViewMode(app);
}

void quit(AppState& app) {
    writeViewSettings(app.settings);
    ce::DestroyWindow(app.mainWindow);
}

}  // namespace

void runCommand(AppState& app, int command) {
    switch (command) {
        case CMD_ECONOMY: toggleGraph(app, CMD_ECONOMY, CMD_COSTS); break;
        case CMD_COSTS: toggleGraph(app, CMD_COSTS, CMD_ECONOMY); break;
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
