// A whole program on the headless device, run through the device host exactly as a program's
// main() would run it: options, object store, backend, device, the program's own message
// loop, a script of taps, keys and text, and screenshots compared with references.
//
// The program, "Sketch", is small on purpose: it marks taps, clears on a double tap, shows
// typed text, fits itself to the input panel and quits with exit code 7 when it is closed.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/headless/png.h"
#include "platform/device/sip.h"
#include "platform/host/host.h"
#include "platform/window/window.h"
#include "support/reference_image.h"

namespace ce {
namespace {

// Runs a small window program through host::RunHost inside the test's own process, so the globals
// marks and typed can still be checked after the run. SketchMain registers the window and pumps
// messages; sketchProc changes the two globals and invalidates, and the WM_PAINT that follows lets
// paint draw them. The globals outlive a run, so the test that counts them clears both first. The
// script file has to be written before the run, which is given only its name.
std::vector<POINT> marks;
std::u16string typed;

void fitToPanel(HWND hwnd) {
    SIPINFO info;
    // SipGetInfo learns from cbSize which structure it has been given, so it is set before the
    // call.
    info.cbSize = sizeof info;
    if (!SipGetInfo(&info)) return;
    const RECT& d = info.rcVisibleDesktop;
    // Only the size follows the visible desktop: SWP_NOMOVE makes the two zeros of the position
    // count for nothing.
    SetWindowPos(hwnd, nullptr, 0, 0, d.right - d.left, d.bottom - d.top, SWP_NOZORDER | SWP_NOMOVE);
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming back.
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    RECT line{4, 4, client.right - 4, 24};
    DrawTextW(dc, typed.c_str(), -1, &line, DT_LEFT | DT_SINGLELINE);
    for (const POINT& p : marks) {
        // FillRect leaves out the right and bottom edges: a mark at (200, 200) covers 196 to 203
        // both ways.
        RECT r{p.x - 4, p.y - 4, p.x + 4, p.y + 4};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    // A frame along the client area's edge shows the window's size.
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EndPaint(hwnd, &ps);
}

LRESULT sketchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN: {
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            marks.push_back(p);
            // The same square that paint fills for this mark; a smaller one would clip the new
            // mark.
            const RECT r{p.x - 4, p.y - 4, p.x + 4, p.y + 4};
            InvalidateRect(hwnd, &r, TRUE);
            return 0;
        }
        // With CS_DBLCLKS the second press of a double tap arrives as this message instead of
        // WM_LBUTTONDOWN, so it adds no mark and removes the one the first press made.
        case WM_LBUTTONDBLCLK:
            marks.clear();
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_CHAR:
            typed.push_back(static_cast<char16_t>(wParam));
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_WININICHANGE:
            if (wParam == SPI_SETSIPINFO) fitToPanel(hwnd);
            return 0;
        case WM_PAINT: paint(hwnd); return 0;
        case WM_DESTROY: PostQuitMessage(7); return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

int SketchMain(HINSTANCE instance, int show) {
    WNDCLASSW wc;
    // The two redraw styles repaint the whole client area when its size changes; otherwise the old
    // edge frame would stay behind after fitToPanel.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &sketchProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = u"Sketch";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, u"Sketch", u"Sketch", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!w) return 0;
    ShowWindow(w, show);
    UpdateWindow(w);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // WM_QUIT ended the loop, and its wParam is the 7 given to PostQuitMessage. The early return
    // of 0 above stays distinct from it.
    return static_cast<int>(msg.wParam);
}

// The argument strings are taken by value, so the writable pointers in argv stay valid for the
// whole call.
int runHost(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return host::RunHost(static_cast<int>(argv.size()), argv.data(), &SketchMain);
}

TEST(HeadlessRun, ScriptDrivesTheProgramAndScreenshotsShowEachStage) {
    const std::filesystem::path root = std::filesystem::current_path() / "sketch_store";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // A picture left by an earlier run could otherwise pass for one that this run failed to write.
    std::filesystem::remove("sketch_panel.png");
    std::filesystem::remove("sketch_final.png");
    {
        std::ofstream script("sketch.script");
        script << "# two marks, a double tap that clears, two more marks\n"
                  "tap 40 100\n"
                  "wait 100\n"
                  "tap 41 101\n"
                  "wait 600\n"
                  "tap 60 120\n"
                  "wait 600\n"
                  "tap 200 200\n"
                  "type Hi\n"
                  "key sip\n"
                  "tap 4 245\n"
                  "screenshot sketch_panel.png\n"
                  "key sip\n"
                  "wait 1000\n";
    }
    marks.clear();
    typed.clear();
    const int code = runHost({"sketch", "--headless", "--root", root.string(), "--script", "sketch.script",
                              "--screenshot", "sketch_final.png"});
    EXPECT_EQ(code, 7) << "the program ended by its own WM_DESTROY";
    // Hi comes from the type line, and the 1 from the tap at (4, 245) while the input panel is
    // open.
    EXPECT_EQ(typed, u"Hi1");
    // Left are (60, 120) and (200, 200): the double tap cleared (40, 100), and the tap on the
    // panel made no mark.
    ASSERT_EQ(marks.size(), 2u);

    const auto panel = backend::ReadPng("sketch_panel.png");
    const auto final = backend::ReadPng("sketch_final.png");
    // Both reads are asserted because the comparisons below dereference them.
    ASSERT_TRUE(panel);
    ASSERT_TRUE(final);
    EXPECT_TRUE(testing::MatchesReference(panel->view(), "e2e_sketch_panel"));
    EXPECT_TRUE(testing::MatchesReference(final->view(), "e2e_sketch_final"));
}

TEST(HeadlessRun, BadScriptIsACommandLineError) {
    {
        std::ofstream script("bad.script");
        // A word stands where tap needs its coordinates. The expected 2 differs from both codes
        // SketchMain can return here, 0 and 7.
        script << "tap here\n";
    }
    const std::filesystem::path root = std::filesystem::current_path() / "bad_script_store";
    std::filesystem::create_directories(root);
    EXPECT_EQ(runHost({"sketch", "--headless", "--root", root.string(), "--script", "bad.script"}), 2);
}

}  // namespace
}  // namespace ce
