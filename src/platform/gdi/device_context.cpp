/*
 * Keeps a drawing context's selected objects, clip, colours and stack of saved states, and
 * implements the handle calls that read or change them. Each object counts the slots that hold it,
 * current or saved, so every selection, save, restore and destruction must keep those counts
 * balanced. A context made on a surface keeps that target, while a memory context draws on
 * whichever bitmap is selected. Clips pass through setClip, which cuts them to the target, so the
 * target has to be set first.
 */
#include "platform/gdi/device_context.h"

#include "platform/gdi/surface_dc.h"

#include <utility>

namespace ce {

namespace {

// Moves a selection from one object to another, keeping their selection counts.
template <typename H>
H swapSelection(H& slot, H next) {
    // Either side may be null, as when the destructor empties a slot. Selecting the object already
    // held lowers and raises the same count, leaving it unchanged.
    H previous = std::exchange(slot, next);
    if (previous) --previous->selections;
    if (next) ++next->selections;
    return previous;
}

}  // namespace

DeviceContext::DeviceContext(Surface& target, POINT origin, const Region& clip)
    : memory_(false),
      target_(&target),
      origin_(origin),
      pen_(defaultPen()),
      brush_(defaultBrush()),
      font_(defaultFont()) {
    // The initializers filled the slots without counting, so the counts are taken here; bitmap_
    // stays null in a context of this kind.
    holdSelections();
    setClip(clip);
}

DeviceContext::DeviceContext()
    : memory_(true),
      target_(&asBitmap(defaultBitmap()).surface),
      origin_{0, 0},
      pen_(defaultPen()),
      brush_(defaultBrush()),
      font_(defaultFont()),
      bitmap_(defaultBitmap()) {
    holdSelections();
    setClip(Region(RECT{0, 0, target_->width(), target_->height()}));
}

void DeviceContext::holdSelections() {
    ++pen_->selections;
    ++brush_->selections;
    ++font_->selections;
    if (bitmap_) ++bitmap_->selections;
}

// Gives back the counts of the saved states as well as the current ones; otherwise the objects
// would look selected after the context is gone.
DeviceContext::~DeviceContext() {
    for (SavedState& state : saved_) release(state);
    swapSelection(pen_, static_cast<HPEN>(nullptr));
    swapSelection(brush_, static_cast<HBRUSH>(nullptr));
    swapSelection(font_, static_cast<HFONT>(nullptr));
    swapSelection(bitmap_, static_cast<HBITMAP>(nullptr));
}

void DeviceContext::setClip(const Region& clip) {
    clip_ = clip;
    clip_.intersect(RECT{0, 0, target_->width(), target_->height()});
}

HPEN DeviceContext::selectPen(HPEN pen) { return swapSelection(pen_, pen); }
HBRUSH DeviceContext::selectBrush(HBRUSH brush) { return swapSelection(brush_, brush); }
HFONT DeviceContext::selectFont(HFONT font) { return swapSelection(font_, font); }

HBITMAP DeviceContext::selectBitmap(HBITMAP bitmap) {
    // A surface context has no bitmap to exchange, so it returns null and changes nothing.
    if (!memory_) return nullptr;
    HBITMAP previous = swapSelection(bitmap_, bitmap);
    target_ = &asBitmap(bitmap).surface;
    // The old clip was cut to the previous bitmap, so it is replaced by the whole area of the new
    // one.
    setClip(Region(RECT{0, 0, target_->width(), target_->height()}));
    return previous;
}

HGDIOBJ DeviceContext::current(GdiKind kind) const {
    switch (kind) {
        case GdiKind::Pen: return pen_;
        case GdiKind::Brush: return brush_;
        case GdiKind::Font: return font_;
        case GdiKind::Bitmap: return bitmap_;
    }
    return nullptr;
}

bool DeviceContext::holds(HGDIOBJ object) const {
    if (current(object->kind) == object) return true;
    for (const SavedState& s : saved_)
        if (s.pen == object || s.brush == object || s.font == object || s.bitmap == object) return true;
    return false;
}

// The counterpart of the holdSelections call in save: one count off each object the state holds.
void DeviceContext::release(SavedState& state) {
    --state.pen->selections;
    --state.brush->selections;
    --state.font->selections;
    if (state.bitmap) --state.bitmap->selections;
}

int DeviceContext::save() {
    saved_.push_back(SavedState{pen_, brush_, font_, bitmap_, bkMode, bkColor, textColor, clip_});
    holdSelections();  // the saved state holds them too
    return savedDepth();
}

bool DeviceContext::restore(int level) {
    const int depth = savedDepth();
    // With three states saved, level 2 gives index 1, -1 gives index 2 and -3 gives index 0. Level
    // 0 would give index 3, past the end.
    const int index = level > 0 ? level - 1 : depth + level;
    if (level == 0 || index < 0 || index >= depth) return false;
    SavedState& s = saved_[static_cast<std::size_t>(index)];
    // The objects are selected before the saved states are released, so their counts don't fall to
    // zero in between.
    selectPen(s.pen);
    selectBrush(s.brush);
    selectFont(s.font);
    if (memory_ && s.bitmap != bitmap_) selectBitmap(s.bitmap);
    bkMode = s.bkMode;
    bkColor = s.bkColor;
    textColor = s.textColor;
    // Must follow selectBitmap, which resets the clip to the whole bitmap.
    setClip(s.clip);
    // The restored state and all those saved after it leave the stack, so each gives up its counts
    // before the resize.
    for (std::size_t i = static_cast<std::size_t>(index); i < saved_.size(); ++i) release(saved_[i]);
    saved_.resize(static_cast<std::size_t>(index));
    return true;
}

// The context stores only a pointer to the surface, which must outlive it; ReleaseSurfaceDC frees
// the context.
HDC CreateSurfaceDC(Surface& target, POINT origin, const Region& clip) {
    return new DeviceContext(target, origin, clip);
}

void SetSurfaceDCClip(HDC hdc, const Region& clip) {
    if (hdc) hdc->setClip(clip);
}

BOOL ReleaseSurfaceDC(HDC hdc) { return DeleteDC(hdc); }

HDC CreateCompatibleDC(HDC) { return new DeviceContext(); }

BOOL DeleteDC(HDC hdc) {
    if (!hdc) return FALSE;
    delete hdc;
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    if (!hdc) return 0;
    switch (index) {
        case HORZRES: return hdc->target().width();
        case VERTRES: return hdc->target().height();
        case BITSPIXEL: return 24;
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        default: return 0;
    }
}

int SetBkMode(HDC hdc, int mode) {
    if (!hdc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(hdc->bkMode, mode);
}
int GetBkMode(HDC hdc) { return hdc ? hdc->bkMode : 0; }
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    // Keeps the low 24 bits, so a colour stored here can't be mistaken for CLR_INVALID when it is
    // returned later.
    return hdc ? std::exchange(hdc->bkColor, color & 0xFFFFFF) : CLR_INVALID;
}
COLORREF GetBkColor(HDC hdc) { return hdc ? hdc->bkColor : CLR_INVALID; }
COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return hdc ? std::exchange(hdc->textColor, color & 0xFFFFFF) : CLR_INVALID;
}
COLORREF GetTextColor(HDC hdc) { return hdc ? hdc->textColor : CLR_INVALID; }

namespace {

int regionKind(const Region& r) {
    if (r.empty()) return NULLREGION;
    return r.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    if (!hdc) return 0;
    // Works on a copy because clip() is read-only; setClip then stores the result, which can only
    // be smaller than before.
    Region clip = hdc->clip();
    clip.intersect(hdc->toDevice(RECT{left, top, right, bottom}));
    hdc->setClip(clip);
    return regionKind(hdc->clip());
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    if (!hdc) return 0;
    Region clip = hdc->clip();
    clip.subtract(hdc->toDevice(RECT{left, top, right, bottom}));
    hdc->setClip(clip);
    return regionKind(hdc->clip());
}

int GetClipBox(HDC hdc, RECT* rect) {
    if (!hdc || !rect) return 0;
    *rect = hdc->clip().empty() ? RECT{} : hdc->toLogical(hdc->clip().bounds());
    return regionKind(hdc->clip());
}

int SaveDC(HDC hdc) {
    if (!hdc) return 0;
    const int depth = hdc->save();
    hdc->record("savedc " + std::to_string(depth));
    return depth;
}

BOOL RestoreDC(HDC hdc, int level) {
    if (!hdc) return FALSE;
    // Read before restore shrinks the stack: at depth 3, level -1 is recorded as 3 and level -2 as
    // 2.
    const int depth = hdc->savedDepth();
    if (!hdc->restore(level)) return FALSE;
    // The absolute level, so that a reader can pair it with its savedc line.
    hdc->record("restoredc " + std::to_string(level > 0 ? level : depth + level + 1));
    return TRUE;
}

void StartRecording(HDC hdc, std::vector<std::string>* sink, RecordDetail detail) {
    if (!hdc) return;
    // The sink is borrowed and must stay alive until StopRecording or another sink replaces it.
    hdc->recording = sink;
    hdc->recordTextRuns = detail == RecordDetail::TextRuns;
}

void StopRecording(HDC hdc) {
    if (!hdc) return;
    hdc->recording = nullptr;
    hdc->recordTextRuns = false;
}

}  // namespace ce
