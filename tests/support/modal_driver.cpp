/*
 * Runs a test's listed steps from a thread timer, whose messages are dispatched by whatever loop
 * is running, a modal one included. The timer procedure finds its driver through one shared
 * pointer, so the driver constructed last gets the ticks. The input helpers only feed events and
 * return, leaving the loop to handle them.
 */
#include "support/modal_driver.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend/headless/headless.h"
#include "platform/device/device.h"

namespace ce::testing {
namespace {

constexpr UINT kTickMs = 20;
// Counted in ticks: 25 of 20 ms make about half a second.
constexpr int kPatienceTicks = 25;
ModalDriver* current = nullptr;

void feedStylus(backend::EventKind kind, int x, int y) {
    backend::Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    device::Feed(e);
}

}  // namespace

ModalDriver::ModalDriver() { current = this; }

ModalDriver::~ModalDriver() {
    if (timer_) KillTimer(nullptr, timer_);
    // A driver made later may have taken the pointer over, and must keep it.
    if (current == this) current = nullptr;
}

ModalDriver& ModalDriver::then(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
}

void ModalDriver::start() { timer_ = SetTimer(nullptr, 0, kTickMs, &ModalDriver::tick); }

void ModalDriver::tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current) current->runNext();
}

void ModalDriver::runNext() {
    if (next_ < steps_.size()) {
        // Copied out: a step may open a nested loop, in which later ticks run the next steps.
        const std::function<void()> step = steps_[next_++];
        // The index has already moved on, so a tick arriving inside this call runs the following
        // step, not this one again. For the same reason done() is true while the last step is
        // still running.
        step();
        return;
    }
    // Counts only ticks that find no step left; testing for equality posts the quit once, although
    // the timer goes on.
    if (++idleTicks_ == kPatienceTicks) {
        gaveUp_ = true;
        PostQuitMessage(99);
    }
}

void ModalDriver::tapScreen(int x, int y) {
    feedStylus(backend::EventKind::StylusDown, x, y);
    feedStylus(backend::EventKind::StylusUp, x, y);
}

void ModalDriver::tap(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    tapScreen((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void ModalDriver::tapCloseBox(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    // Aims half a caption height in from the top right corner: with a caption of 24, right 240 and
    // top 26, the tap lands at (227, 39).
    tapScreen(r.right - 1 - caption / 2, r.top + 1 + caption / 2);
}

void ModalDriver::key(const std::string& name) {
    const auto found = backend::KeyByName(name);
    if (!found) {
        std::fprintf(stderr, "%s:%d: unknown key name '%s'\n", __FILE__, __LINE__, name.c_str());
        std::abort();
    }
    for (const backend::Event& e : backend::KeyEvents(*found, true, true)) device::Feed(e);
}

void ModalDriver::type(const std::u16string& text) {
    backend::Event e;
    e.kind = backend::EventKind::Text;
    e.text = text;
    device::Feed(e);
}

}  // namespace ce::testing
