// Saves a drawing context's state for one scope: whatever a paint selects or sets in it is
// undone when the scope ends, so that its pens, fonts and brushes may then be deleted.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/owned_object.h"

namespace odovo {

class SavedContext {
public:
    explicit SavedContext(ce::HDC hdc) : hdc_(hdc), level_(ce::SaveDC(hdc)) {}
    ~SavedContext() {
        if (level_ != 0) ce::RestoreDC(hdc_, level_);
    }
    SavedContext(const SavedContext&) = delete;
    SavedContext& operator=(const SavedContext&) = delete;

    // Selects an owned object until the scope ends. Its owner must be declared before this
    // saved state, so that the object is deselected by the time the owner deletes it.
    template <typename Handle>
    void select(const ce::OwnedObject<Handle>& object) {
        ce::SelectObject(hdc_, object.get());
    }
    // A temporary owner would delete the object while it is still selected.
    template <typename Handle>
    void select(const ce::OwnedObject<Handle>&&) = delete;

private:
    ce::HDC hdc_;
    int level_;  // 0 when nothing was saved
};

}  // namespace odovo
