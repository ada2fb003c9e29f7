// A device running on the headless backend, driven step by step: for tests that tap, press
// keys, type, let time pass and look at the screen. Each step runs the thread's messages
// until it is idle again, so the screen shows the step's result.
#pragma once

#include <string>

#include "platform/backend/headless/headless.h"
#include "platform/device/device.h"

namespace ce::device {

class HeadlessSession {
public:
    HeadlessSession();
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    void tap(int x, int y);
    void down(int x, int y);
    void move(int x, int y);
    void up(int x, int y);
    // Key names as in scripts: action, escape, left, right, up, down, back, tab, sip, a letter
    // or a digit. Unknown names abort: they are a test's mistake.
    void key(const std::string& name);
    void keyDown(const std::string& name);
    void keyUp(const std::string& name);
    void type(const std::u16string& text);
    // Lets ms pass on the virtual clock, running timers as they fall due.
    void wait(std::uint64_t ms);
    bool runUntilIdle();
    // Writes the host frame as PNG; false on failure.
    bool screenshot(const std::string& path);
    backend::FrameView frame();
    backend::HeadlessBackend& backend() { return backend_; }
    std::uint64_t now() { return backend_.nowMs(); }
    // True once WM_QUIT was taken by one of the steps.
    bool quit() const { return quit_; }

private:
    void send(const backend::Event& event);

    backend::HeadlessBackend backend_;
    bool quit_ = false;
};

}  // namespace ce::device
