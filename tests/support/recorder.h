// A test window class whose procedure writes each message of interest to a log, as
// "name:MESSAGE" or "name:MESSAGE wParam", and otherwise behaves as DefWindowProc does.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/headless_session.h"
#include "platform/window/window.h"

namespace ce::testing {

// The visible desktop below the navigation bar: where a top-level window starts.
inline constexpr RECT kMain{0, 26, 240, 320};

// The entries of a log that contain needle, in order.
std::vector<std::string> only(const std::vector<std::string>& log, const std::string& needle);

class Recorder {
public:
    Recorder();
    ~Recorder();

    // A window of the recording class ("Rec", or "RecDbl" with CS_DBLCLKS), named in the log.
    HWND create(const std::string& name, DWORD style, RECT rect, HWND parent = nullptr, int id = 0,
                bool doubleClicks = false, DWORD exStyle = 0);
    std::vector<std::string>& log() { return log_; }
    // The log since the last call, emptied.
    std::vector<std::string> take();
    // A handler that runs instead of recording for this window and message; return its result.
    void on(HWND hwnd, UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);
    std::string nameOf(HWND hwnd) const;

    device::HeadlessSession session;

private:
    static LRESULT proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static Recorder* current;

    std::map<HWND, std::string> names_;
    std::map<std::pair<HWND, UINT>, std::function<LRESULT(WPARAM, LPARAM)>> handlers_;
    std::vector<std::string> log_;
};

}  // namespace ce::testing
