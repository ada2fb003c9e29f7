// The headless backend: the virtual clock, the script queue and the screenshots.
#include "platform/backend/headless/headless.h"

#include <algorithm>

#include "platform/backend/headless/png.h"

namespace ce::backend {

namespace {

constexpr std::uint64_t kForever = ~std::uint64_t{0};

// Compared by subtraction because a + b could wrap round to a small time: kForever - 5 plus 10
// gives kForever, not 4.
std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) { return b > kForever - a ? kForever : a + b; }

}  // namespace

// Script times count from the start of the run, so each is shifted onto the clock: with startMs
// 1000, a step at 50 falls due at 1050.
HeadlessBackend::HeadlessBackend(std::vector<ScriptStep> script, std::string finalScreenshot, std::uint64_t startMs)
    : scriptEnd_(startMs), finalScreenshot_(std::move(finalScreenshot)), now_(startMs) {
    for (ScriptStep& step : script) {
        step.atMs = saturatingAdd(step.atMs, startMs);
        scriptEnd_ = std::max(scriptEnd_, step.atMs);
        steps_.push_back(std::move(step));
    }
}

HeadlessBackend::~HeadlessBackend() { finish(); }

void HeadlessBackend::finish() {
    if (finalWritten_ || finalScreenshot_.empty()) return;
    // Set before the write, so the destructor does not try again after waitEvent has ended the
    // run, even if that write failed.
    finalWritten_ = true;
    writeShot(finalScreenshot_);
}

void HeadlessBackend::present(const FrameView& frame) {
    if (!frame.rgb || frame.width <= 0 || frame.height <= 0) return;
    width_ = frame.width;
    height_ = frame.height;
    frame_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    // Copied row by row because the source rows lie stride bytes apart, while frame_ is packed.
    for (int y = 0; y < height_; ++y)
        std::copy_n(frame.rgb + static_cast<std::ptrdiff_t>(y) * frame.stride, width_ * 3,
                    frame_.begin() + static_cast<std::ptrdiff_t>(y) * width_ * 3);
    ++presents_;
}

std::optional<Event> HeadlessBackend::waitEvent(std::uint64_t timeoutMs) {
    ++waits_;
    for (;;) {
        if (steps_.empty()) {
            // Nothing can ever come: the run is over (a test may only let time pass).
            if (closeWhenDone_ || timeoutMs == kForever) {
                finish();
                Event close;
                close.kind = EventKind::Close;
                return close;
            }
            now_ = saturatingAdd(now_, timeoutMs);
            return std::nullopt;
        }
        // A step due just at the end of the wait still counts: at 100 with a timeout of 50, one at
        // 150 is taken, while one at 151 stays queued and the clock stops at 150.
        if (steps_.front().atMs > saturatingAdd(now_, timeoutMs)) {
            now_ = saturatingAdd(now_, timeoutMs);
            return std::nullopt;
        }
        ScriptStep step = std::move(steps_.front());
        steps_.pop_front();
        // sleep() can carry the clock past waiting input, and an overdue step must not turn it
        // back.
        now_ = std::max(now_, step.atMs);
        if (step.event) return step.event;
        if (!step.screenshot.empty()) writeShot(step.screenshot);
    }
}

// Stops at the first step that holds input, which keeps the script's order. From 100, sleep(50)
// takes a shot due at 120, but with input at 130 a shot at 140 is left for waitEvent.
void HeadlessBackend::sleep(std::uint64_t ms) {
    const std::uint64_t end = saturatingAdd(now_, ms);
    while (!steps_.empty() && !steps_.front().event && steps_.front().atMs <= end) {
        now_ = std::max(now_, steps_.front().atMs);
        if (!steps_.front().screenshot.empty()) writeShot(steps_.front().screenshot);
        steps_.pop_front();
    }
    now_ = end;
}

void HeadlessBackend::queue(const Event& event) {
    scriptEnd_ = std::max(scriptEnd_, now_);
    ScriptStep step;
    step.atMs = scriptEnd_;
    step.event = event;
    steps_.push_back(std::move(step));
}

void HeadlessBackend::queueWait(std::uint64_t ms) {
    // Waits add up: at 100 with nothing queued later, two calls with 20 leave marks at 120 and
    // 140.
    scriptEnd_ = saturatingAdd(std::max(scriptEnd_, now_), ms);
    ScriptStep step;
    step.atMs = scriptEnd_;
    steps_.push_back(std::move(step));
}

void HeadlessBackend::queueScreenshot(const std::string& path) {
    scriptEnd_ = std::max(scriptEnd_, now_);
    ScriptStep step;
    step.atMs = scriptEnd_;
    step.screenshot = path;
    steps_.push_back(std::move(step));
}

// The view points into frame_, so it must not be kept across the next present or beyond the
// backend's life.
FrameView HeadlessBackend::lastFrame() const {
    if (frame_.empty()) return FrameView{};
    return FrameView{width_, height_, width_ * 3, frame_.data()};
}

void HeadlessBackend::writeShot(const std::string& path) {
    if (frame_.empty()) {
        errors_.push_back(path + ": nothing was presented yet");
        return;
    }
    if (const Status written = WritePng(path, lastFrame()); !written) errors_.push_back(path + ": " + written.error());
}

}  // namespace ce::backend
