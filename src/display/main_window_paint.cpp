/*
 * Repaints the main window at once: BeginPaint supplies a context clipped to the invalid region,
 * the contents are drawn through it, and EndPaint closes the paint.
 */
#include "display/main_window_paint.h"

#include "display/window_contents.h"

namespace odovo {

void paintMainWindow(const AppState& app, bool invalidateFirst) {
    if (invalidateFirst) {
        // Ten pixels beyond the area: the axis label reaches below graphBottom.
        const ce::RECT area{app.view.layout.graphLeft, app.view.layout.graphTop, app.view.layout.graphRight + 10,
                            app.view.layout.graphBottom + 10};
        // Must precede BeginPaint, which takes the update region as it stands then.
        ce::InvalidateRect(app.handles.mainWindow, &area, ce::TRUE);
    }
    ce::PAINTSTRUCT paint;
    const ce::HDC hdc = ce::BeginPaint(app.handles.mainWindow, &paint);
    paintWindowContents(app.model, app.view, app.handles.tileDC, hdc);
    ce::EndPaint(app.handles.mainWindow, &paint);
}

}  // namespace odovo
