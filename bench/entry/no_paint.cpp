// Stands in for the display library's paint until it exists: browsing calls it.
#include "display/main_window_paint.h"

namespace odovo {

void paintMainWindow(AppState&, bool) {}

}  // namespace odovo
