// The headless backend: a framebuffer with no window, a virtual clock and scripted input,
// for CI and for tests. Waiting never blocks: it moves the virtual clock straight to the next
// scripted event or to the end of the wait.
//
// Script lines (one command each; '#' starts a comment; coordinates are frame pixels):
//   tap X Y       down and up        down X Y | move X Y | up X Y
//   key NAME      press and release  keydown NAME | keyup NAME
//                 NAME: action (or return) escape left right up down back tab sip, or a
//                 letter or digit (which also types its character, as a host keyboard does)
//   type TEXT     the rest of the line as typed text (UTF-8)
//   wait N        N milliseconds pass before the next command (also at the end of a script);
//                 N is at most 86400000, one day
//   screenshot FILE   the frame as last presented, written as PNG
// Each command happens when the program next waits with nothing to do, so a screenshot shows
// the result of everything before it. A screenshot that falls due while the program sleeps
// (Sleep presents first) is taken during the sleep: "down X Y", "wait 50", "screenshot F"
// pictures what a tap shows for a moment, such as a flash. When the script is done the
// backend writes the final screenshot (if it was given a path) and reports Close from then on.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/result.h"

namespace ce::backend {

struct ScriptStep {
    std::uint64_t atMs = 0;  // virtual time, from the start of the run
    std::optional<Event> event;
    std::string screenshot;  // set for a screenshot step; a step with neither only marks time
};

// A key of the script: its virtual key, and the character a host keyboard types with it.
struct KeyName {
    UINT virtualKey = 0;
    char16_t character = 0;
};
std::optional<KeyName> KeyByName(const std::string& name);
// The events of pressing (down) and/or releasing (up) the key, as a host keyboard gives them.
std::vector<Event> KeyEvents(const KeyName& key, bool down, bool up);

// Parses a script; a bad line fails with "line N: ...".
Result<std::vector<ScriptStep>> ParseScript(const std::string& text);

class HeadlessBackend final : public Backend {
public:
    // startMs is the virtual clock's first reading.
    explicit HeadlessBackend(std::vector<ScriptStep> script = {}, std::string finalScreenshot = {},
                             std::uint64_t startMs = 0);
    // Writes the final screenshot if the end of the script has not already (the program
    // may end by itself before its script does). Failures land in errors().
    ~HeadlessBackend() override;
    void finish();

    void present(const FrameView& frame) override;
    std::optional<Event> waitEvent(std::uint64_t timeoutMs) override;
    std::uint64_t nowMs() override { return now_; }
    // Screenshots (and marks of time) that fall due while the program sleeps are taken on
    // the way, from the frame it presented before sleeping; input waits for the program.
    void sleep(std::uint64_t ms) override;
    bool clockIsVirtual() const override { return true; }

    // Appends an event at the current end of the script (after any waits already queued).
    void queue(const Event& event);
    void queueWait(std::uint64_t ms);
    void queueScreenshot(const std::string& path);
    // Whether the backend reports Close when its script is done (the default). Tests that
    // pump the device themselves turn it off, so that waiting past the script is only time.
    void setCloseWhenDone(bool close) { closeWhenDone_ = close; }

    // The last presented frame (empty before the first present).
    FrameView lastFrame() const;
    int presentCount() const { return presents_; }
    // How often the program has waited for input (each call of waitEvent).
    int waitCount() const { return waits_; }
    // Screenshot failures, as "path: reason" lines.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    void writeShot(const std::string& path);

    std::deque<ScriptStep> steps_;
    std::uint64_t scriptEnd_;  // time at which a queued step would happen
    std::string finalScreenshot_;
    bool finalWritten_ = false;
    bool closeWhenDone_ = true;
    std::uint64_t now_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> frame_;
    int presents_ = 0;
    int waits_ = 0;
    std::vector<std::string> errors_;
};

}  // namespace ce::backend
