/*
 * Drives a device on the headless backend for tests, one step at a time. The constructor starts
 * the device and lets it come to rest. The input methods build backend events and pass them to
 * send(), which feeds one event and runs until idle, so its effects are there before the next. A
 * quit seen by a run is kept in quit_, and the destructor stops the device.
 */
#include "support/headless_session.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend/headless/png.h"

namespace ce::device {

namespace {

backend::KeyName keyNamed(const std::string& name) {
    const auto key = backend::KeyByName(name);
    if (!key) {
        std::fprintf(stderr, "%s:%d: unknown key name '%s'\n", __FILE__, __LINE__, name.c_str());
        std::abort();
    }
    return *key;
}

backend::Event stylus(backend::EventKind kind, int x, int y) {
    backend::Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

}  // namespace

HeadlessSession::HeadlessSession() {
    backend_.setCloseWhenDone(false);
    Start(backend_);
    runUntilIdle();
}

HeadlessSession::~HeadlessSession() { Stop(); }

void HeadlessSession::send(const backend::Event& event) {
    Feed(event);
    runUntilIdle();
}

void HeadlessSession::tap(int x, int y) {
    down(x, y);
    up(x, y);
}
void HeadlessSession::down(int x, int y) { send(stylus(backend::EventKind::StylusDown, x, y)); }
void HeadlessSession::move(int x, int y) { send(stylus(backend::EventKind::StylusMove, x, y)); }
void HeadlessSession::up(int x, int y) { send(stylus(backend::EventKind::StylusUp, x, y)); }

// The two flags ask for the press and the release. Each event gets its own run, so the press is
// handled before the release arrives.
void HeadlessSession::key(const std::string& name) {
    for (const auto& e : backend::KeyEvents(keyNamed(name), true, true)) send(e);
}
void HeadlessSession::keyDown(const std::string& name) {
    for (const auto& e : backend::KeyEvents(keyNamed(name), true, false)) send(e);
}
void HeadlessSession::keyUp(const std::string& name) {
    for (const auto& e : backend::KeyEvents(keyNamed(name), false, true)) send(e);
}

void HeadlessSession::type(const std::u16string& text) {
    backend::Event e;
    e.kind = backend::EventKind::Text;
    e.text = text;
    send(e);
}

void HeadlessSession::wait(std::uint64_t ms) {
    if (RunFor(ms)) quit_ = true;
}

bool HeadlessSession::runUntilIdle() {
    // Only ever set, so a later run that returns false does not hide an earlier quit.
    if (RunUntilIdle()) quit_ = true;
    return quit_;
}

backend::FrameView HeadlessSession::frame() { return ComposeFrame(); }

bool HeadlessSession::screenshot(const std::string& path) { return backend::WritePng(path, frame()).ok(); }

}  // namespace ce::device
