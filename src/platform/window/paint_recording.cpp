// Paint recording: the drawing contexts that BeginPaint and GetDC hand out record their
// operations into a block of their own, which goes to the sink when the context is released.
// A block per context keeps a nested paint (one that updates another window on the way) from
// interleaving its lines with the outer paint's.
#include <algorithm>
#include <map>
#include <utility>

#include "platform/gdi/recording.h"
#include "platform/window/state.h"

namespace ce {
namespace wm {

namespace {

struct Block {
    std::uint64_t serial = 0;  // hand-out order, for the blocks still open when recording stops
    std::vector<std::string> lines;
};

struct Recording {
    bool on = false;
    HWND window = nullptr;  // null: every window and the screen
    PaintSink sink;         // empty: collect into lines
    std::vector<std::string> lines;
    std::map<HDC, Block> open;  // std::map: a block stays put while its context writes to it
    std::uint64_t serial = 0;
};

Recording& recording() {
    static Recording r;
    return r;
}

bool recorded(const Window* w) {
    const Recording& r = recording();
    if (!r.on) return false;
    if (!r.window) return true;
    const Window* root = find(r.window);
    return root && w && isAncestorOrSelf(root, w);
}

void deliver(std::vector<std::string>& block) {
    Recording& r = recording();
    for (std::string& line : block) {
        if (r.sink) {
            r.sink(line);
        } else {
            r.lines.push_back(std::move(line));
        }
    }
}

// Hands on every open block, oldest first, and detaches its context.
void closeAll() {
    Recording& r = recording();
    std::vector<std::pair<HDC, Block>> blocks(std::make_move_iterator(r.open.begin()),
                                              std::make_move_iterator(r.open.end()));
    r.open.clear();
    std::sort(blocks.begin(), blocks.end(),
              [](const auto& a, const auto& b) { return a.second.serial < b.second.serial; });
    for (auto& [dc, block] : blocks) {
        StopRecording(dc);
        deliver(block.lines);
    }
}

}  // namespace

void recordHandOut(HDC dc, const Window* w, const char* kind, const RECT* update) {
    if (!dc || !recorded(w)) return;
    Recording& r = recording();
    std::string header = kind;
    header += w ? " " + recording::quote(w->cls->name) : std::string(" screen");
    if (update) header += " rect=" + recording::rect(*update);
    Block& block = r.open[dc];
    block.serial = ++r.serial;
    block.lines.push_back(std::move(header));
    StartRecording(dc, &block.lines);
}

void recordRelease(HDC dc) {
    Recording& r = recording();
    const auto it = r.open.find(dc);
    if (it == r.open.end()) return;
    StopRecording(dc);
    Block block = std::move(it->second);
    r.open.erase(it);
    deliver(block.lines);
}

}  // namespace wm

BOOL StartPaintRecording(HWND window, PaintSink sink) {
    if (window && !wm::find(window)) return FALSE;
    StopPaintRecording();
    wm::Recording& r = wm::recording();
    r.on = true;
    r.window = window;
    r.sink = std::move(sink);
    return TRUE;
}

BOOL StartPaintRecording(HWND window) { return StartPaintRecording(window, PaintSink{}); }

std::vector<std::string> StopPaintRecording() {
    wm::Recording& r = wm::recording();
    if (!r.on) return {};
    wm::closeAll();
    std::vector<std::string> lines = std::move(r.lines);
    r = wm::Recording{};
    return lines;
}

}  // namespace ce
