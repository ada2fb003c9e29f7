#include "display/main_window_paint.h"

#include "display/window_contents.h"

namespace odovo {

void paintMainWindow(const AppState& app, bool invalidateFirst) {
    if (invalidateFirst) {
        // Ten pixels beyond the area: the axis label reaches below graphBottom.
        const ce::RECT area{app.layout.graphLeft, app.layout.graphTop, app.layout.graphRight + 10,
                            app.layout.graphBottom + 10};
        ce::InvalidateRect(app.mainWindow, &area, ce::TRUE);
    }
    ce::PAINTSTRUCT paint;
    const ce::HDC hdc = ce::BeginPaint(app.mainWindow, &paint);
    paintWindowContents(app, hdc);
    ce::EndPaint(app.mainWindow, &paint);
}

}  // namespace odovo
