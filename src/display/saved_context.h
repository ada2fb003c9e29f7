// Saves a drawing context's state for one scope: whatever a paint selects or sets in it is
// undone when the scope ends, so that its pens, fonts and brushes may then be deleted.
#pragma once

#include "platform/gdi/gdi.h"

namespace odovo {

class SavedContext {
public:
    explicit SavedContext(ce::HDC hdc) : hdc_(hdc), level_(ce::SaveDC(hdc)) {}
    ~SavedContext() {
        if (level_ != 0) ce::RestoreDC(hdc_, level_);
    }
    SavedContext(const SavedContext&) = delete;
    SavedContext& operator=(const SavedContext&) = delete;

private:
    ce::HDC hdc_;
    int level_;  // 0 when nothing was saved
};

}  // namespace odovo
