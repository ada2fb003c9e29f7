// What the host window shows of the device beyond its frame: the foreground window's caption
// as its title and the foreground window's class icon as its icon, as a desktop shows a
// program's window. Whatever icon that class was registered with is shown; none keeps the
// one shown before.
#pragma once

#include <optional>
#include <string>

#include "platform/backend/backend.h"
#include "platform/gdi/gdi.h"

namespace ce::device {

class HostWindowLook {
public:
    void reset();
    // Hands the backend the title and the icon when they changed since the last call.
    void update(backend::Backend& backend);

private:
    std::optional<std::u16string> title_;
    HICON icon_ = nullptr;
};

// The icon's pixels, transparent ones with alpha 0; empty for nullptr.
backend::IconPixels IconPixelsOf(HICON icon);

}  // namespace ce::device
