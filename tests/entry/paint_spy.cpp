/*
 * Records each paint call instead of drawing, in one process-wide list that nothing here clears,
 * so earlier calls stay in it.
 */
#include "paint_spy.h"

#include "display/main_window_paint.h"

namespace odovo {

namespace testing {

std::vector<PaintCall>& paintCalls() {
    static std::vector<PaintCall> calls;
    return calls;
}

}  // namespace testing

void paintMainWindow(const AppState& app, bool invalidateFirst) {
    testing::paintCalls().push_back({invalidateFirst, app.model.book.logbook.selected, std::u16string(app.model.statisticsText.view())});
}

}  // namespace odovo
