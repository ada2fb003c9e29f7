// A paint recording for the life of an object: the drawing that one window and its
// descendants (or every window) do through BeginPaint and GetDC, as the recorded lines that
// window.h describes. Tests check a control's or a painter's geometry in these lines.
#pragma once

#include <string>
#include <vector>

#include "platform/window/window.h"

namespace ce::testing {

class PaintRecording {
public:
    explicit PaintRecording(HWND window = nullptr);
    ~PaintRecording();
    PaintRecording(const PaintRecording&) = delete;
    PaintRecording& operator=(const PaintRecording&) = delete;

    // The lines since the start or the last take; the recording goes on.
    std::vector<std::string> take();

private:
    HWND window_;
};

}  // namespace ce::testing
