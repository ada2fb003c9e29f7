// Acting as the user of a modal dialog. A modal dialog runs its own message loop, so a test
// cannot tap between two calls; instead it lists steps that run inside whatever loop is
// running, one per tick of a thread timer. Steps only queue input (the running loop takes
// it), look at windows, and check what they see.
//
// Should a test's steps run out while a modal loop still runs, the driver posts WM_QUIT a
// few ticks later, so that a broken dialog fails its test instead of hanging it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/headless_session.h"
#include "platform/window/window.h"

namespace ce::testing {

class ModalDriver {
public:
    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Appends a step; steps run in order, one per tick.
    ModalDriver& then(std::function<void()> step);
    // Starts ticking; call it right before the call that runs the modal loop.
    void start();
    bool done() const { return next_ >= steps_.size(); }
    bool gaveUp() const { return gaveUp_; }

    // Input, queued for the running loop. Points are on the screen.
    static void tapScreen(int x, int y);
    static void tap(HWND window);  // the middle of its window rectangle
    static void tapCloseBox(HWND window);
    static void key(const std::string& name);  // as HeadlessSession::key
    static void type(const std::u16string& text);

private:
    static void tick(HWND, UINT, UINT_PTR, DWORD);
    void runNext();

    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    int idleTicks_ = 0;
    bool gaveUp_ = false;
    UINT_PTR timer_ = 0;
};

}  // namespace ce::testing
