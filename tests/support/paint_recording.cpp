/*
 * Ties starting and stopping a paint recording to an object's life, aborting if it cannot start.
 */
#include "support/paint_recording.h"

#include <cstdio>
#include <cstdlib>

namespace ce::testing {

PaintRecording::PaintRecording(HWND window) : window_(window) {
    if (!StartPaintRecording(window)) {
        std::fprintf(stderr, "%s:%d: no such window to record\n", __FILE__, __LINE__);
        std::abort();
    }
}

PaintRecording::~PaintRecording() { StopPaintRecording(); }

std::vector<std::string> PaintRecording::take() {
    // Only stopping hands the lines over, so the recording is started again for the same window.
    std::vector<std::string> lines = StopPaintRecording();
    StartPaintRecording(window_);
    return lines;
}

}  // namespace ce::testing
