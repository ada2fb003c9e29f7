// A program with the start-up of a single-instance program, on the device host, for tests
// that start it twice on one object store:
//   1. A "Probe" window titled "Probe one" already there: SetForegroundWindow on it (handle
//      marked with its lowest bit) and end with 0, or 3 when that failed.
//   2. Otherwise create "Probe one", then "Probe two" in front of it; when creation fails,
//      end with 10 (a real program would end with 0, but a test wants to tell it apart).
//   3. Write "\probe-ready" in the object store, then run the messages, pausing in real time
//      between them, until "Probe one" is activated: write "\probe-raised" and end with 0.
//      After 60 s of waiting end with 4; when "Probe one" is closed first, with 5.
// PROBE_START_DELAY_MS makes step 2 wait first, as a slow start-up would.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/files/files.h"
#include "platform/gdi/gdi.h"
#include "platform/host/host.h"
#include "platform/window/window.h"

namespace {

using namespace ce;

constexpr const char* kIconXpm[] = {"2 2 2 1", ". c None", "r c #FF0000", "r.", ".r"};

HWND gOne = nullptr;
bool gReady = false;

void touch(const char16_t* path) {
    const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

LRESULT probeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && hwnd == gOne && gReady) {
        touch(u"\\probe-raised");
        PostQuitMessage(0);
        return 0;
    }
    if (message == WM_DESTROY && hwnd == gOne) PostQuitMessage(5);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND create(const char16_t* caption, HINSTANCE instance) {
    return CreateWindowExW(0, u"Probe", caption, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
}

int probeMain(HINSTANCE instance, int) {
    if (const HWND running = FindWindowW(u"Probe", u"Probe one")) {
        const HWND marked = reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(running) | 1);
        return SetForegroundWindow(marked) ? 0 : 3;
    }
    if (const char* delay = std::getenv("PROBE_START_DELAY_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay)));
    WNDCLASSW wc;
    wc.lpfnWndProc = probeProc;
    wc.hInstance = instance;
    wc.hIcon = CreateIconFromXpm(kIconXpm);
    wc.lpszClassName = u"Probe";
    RegisterClassW(&wc);
    gOne = create(u"Probe one", instance);
    if (!gOne || !create(u"Probe two", instance)) return 10;
    touch(u"\\probe-ready");
    gReady = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The pause passes on the device's clock too, so that a script runs on.
            Sleep(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 4;
}

}  // namespace

int main(int argc, char** argv) { return ce::host::RunHost(argc, argv, probeMain); }
