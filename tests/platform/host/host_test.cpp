// The host run in-process with small program entries in place of a real program.
#include "platform/host/host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/backend/headless/png.h"
#include "platform/device/device.h"
#include "platform/files/files.h"
#include "platform/registry/registry.h"
#include "platform/window/window.h"

namespace ce::host {
namespace {

namespace fs = std::filesystem;

// What the last program entry saw.
struct Seen {
    bool called = false;
    HINSTANCE instance = nullptr;
    // Starts at a value other than SW_SHOW, so the check in the tests proves that the host passed
    // it.
    int showCommand = -1;
    fs::path root;
    // Has to be noted while the program runs, since the host stops the device before it returns.
    bool deviceRunning = false;
    std::string syncPath;
};
// A program entry receives only the instance and the show command, so it hands its findings to the
// test through this global. SetUp resets it for each test, but not between several runs within one
// test.
Seen seen;

// Notes the surroundings the host has set up and returns at once without opening a window. The 7
// differs from the host's own codes 1 and 2 and from what windowMain returns, so a test can tell
// that the code came from here.
int recordingMain(HINSTANCE instance, int showCommand) {
    seen.called = true;
    seen.instance = instance;
    seen.showCommand = showCommand;
    seen.root = ObjectStoreRoot();
    seen.deviceRunning = device::IsRunning();
    HKEY key = nullptr;
    // Without the key or the value, syncPath just stays empty; most runs here have no registry
    // file.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows CE Services", 0, 0, &key) == ERROR_SUCCESS) {
        char16_t text[64] = {};
        // The size is counted in bytes, not characters: 64 UTF-16 units make 128 bytes.
        DWORD size = sizeof text;
        if (RegQueryValueExW(key, u"FileSyncPath", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) ==
            ERROR_SUCCESS) {
            // Keeps the low byte of each unit, which is enough for the ASCII path the test stores.
            for (const char16_t* c = text; *c != 0; ++c) seen.syncPath.push_back(static_cast<char>(*c));
        }
        RegCloseKey(key);
    }
    return 7;
}

// A program with one window painted black, running its loop until the host closes it.
LRESULT blackWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            // BeginPaint marks the window's area as painted. Without it, WM_PAINT would keep
            // coming back and the loop would not come to rest.
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            FillRect(hdc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN: PostQuitMessage(3); return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// Registers the class, shows one window and pumps messages until WM_QUIT, whose wParam is the code
// given to PostQuitMessage and becomes the program's result.
int windowMain(HINSTANCE instance, int showCommand) {
    WNDCLASSW windowClass;
    windowClass.lpfnWndProc = blackWindow;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = u"HostTestWindow";
    RegisterClassW(&windowClass);
    HWND hwnd = CreateWindowExW(0, u"HostTestWindow", u"Host test", 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    ShowWindow(hwnd, showCommand);
    MSG msg;
    // Comparing with > 0 ends the loop on WM_QUIT, which gives 0, and also on an error, which
    // gives -1.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Several runs of this entry can share one test process, and registering a class name that is
    // still taken fails.
    UnregisterClassW(u"HostTestWindow", instance);
    return static_cast<int>(msg.wParam);
}

class HostTest : public testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name together keep tests apart, also when they run in
        // parallel processes.
        base_ = fs::temp_directory_path() /
                ("odovo-host-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that was cut short may have left under the same name.
        fs::remove_all(base_);
        fs::create_directories(base_);
        seen = Seen{};
    }
    void TearDown() override { fs::remove_all(base_); }

    // Runs the host with the arguments; stderr is kept in errors_.
    int run(std::vector<std::string> args, ProgramMain programMain, std::string_view version = {}) {
        // The program name goes in before any pointer is taken, because inserting moves the
        // strings. Messages show only its last part, odovo-test.
        args.insert(args.begin(), "/usr/bin/odovo-test");
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        // The closing null matches what main receives. It is not counted, since argc comes from
        // args.
        argv.push_back(nullptr);
        // Captured only around the host call, so each run replaces the errors_ of the run before.
        testing::internal::CaptureStderr();
        const int code = RunHost(static_cast<int>(args.size()), argv.data(), programMain, version);
        errors_ = testing::internal::GetCapturedStderr();
        return code;
    }

    fs::path base_;
    std::string errors_;
};

TEST_F(HostTest, RunsTheProgramOnTheStartedDeviceWithStoreAndRegistry) {
    const fs::path root = base_ / "store" / "deep";
    fs::create_directories(root);
    // The backslashes are escaped twice. The four in this literal are two in the file, and the
    // registry format reads those two as one, which gives \My Documents. The stream is closed at
    // the end of the statement, before the host reads the file.
    std::ofstream(root / "registry.reg") << "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows CE Services]\n"
                                            "\"FileSyncPath\"=\"\\\\My Documents\"\n";
    EXPECT_EQ(run({"--headless", "--root", root.string()}, recordingMain), 7);
    EXPECT_TRUE(seen.called);
    EXPECT_NE(seen.instance, nullptr);
    EXPECT_EQ(seen.showCommand, SW_SHOW);
    EXPECT_EQ(seen.root, root);
    EXPECT_TRUE(seen.deviceRunning);
    EXPECT_EQ(seen.syncPath, "\\My Documents");
    EXPECT_FALSE(device::IsRunning());  // stopped on exit
    EXPECT_EQ(errors_, "");
}

TEST_F(HostTest, TheStoreFolderComesFromTheEnvironmentAndIsCreated) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid after setenv.
    const std::string keep = oldXdg != nullptr ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", (base_ / "xdg").c_str(), 1);
    EXPECT_EQ(run({"--headless"}, recordingMain), 7);
    // A variable that was unset is removed again. Setting it to an empty string would leave the
    // environment changed for later tests.
    if (oldXdg != nullptr) {
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    // The xdg folder did not exist either, so the host has created both levels.
    EXPECT_EQ(seen.root, base_ / "xdg" / "odovo");
    EXPECT_TRUE(fs::is_directory(base_ / "xdg" / "odovo"));
}

TEST_F(HostTest, BadCommandLinesEndWithCode2AndOneLineBeforeTheProgramRuns) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } table[] = {
        {{"--frobnicate"}, "odovo-test: unknown option --frobnicate (see --help)\n"},
        {{"--scale", "0"}, "odovo-test: --scale takes a whole number from 1 to 16, not 0 (see --help)\n"},
        {{"--root"}, "odovo-test: option --root needs a value (see --help)\n"},
    };
    for (const auto& row : table) {
        // Code 2 marks a bad command line. It cannot come from recordingMain, which returns 7.
        EXPECT_EQ(run(row.args, recordingMain), 2);
        EXPECT_EQ(errors_, row.error);
        EXPECT_FALSE(seen.called);
    }

    const fs::path script = base_ / "bad.txt";
    std::ofstream(script) << "tap 1 2\nfly away\n";
    EXPECT_EQ(run({"--root", (base_ / "new").string(), "--script", script.string()}, recordingMain), 2);
    EXPECT_FALSE(seen.called);
    EXPECT_FALSE(fs::exists(base_ / "new"));  // found before anything was created
    EXPECT_TRUE(errors_.starts_with("odovo-test: " + script.string() + ": line 2")) << errors_;
    // The only line end is the last character, so the message is exactly one line.
    EXPECT_EQ(errors_.find('\n'), errors_.size() - 1);

    // A script that is no file to read whole is refused at once, and never waited on.
    fs::create_directory(base_ / "folder");
    // Each of these fails in a different way. /dev/zero delivers bytes without end, so reading it
    // as a whole would never finish.
    const struct {
        std::string script;
        std::string said;
    } unreadable[] = {
        {(base_ / "missing.txt").string(), " does not exist"},
        {(base_ / "folder").string(), " is a folder"},
        {"/dev/zero", " is no regular file (a FIFO, socket or device)"},
    };
    for (const auto& row : unreadable) {
        EXPECT_EQ(run({"--root", base_.string(), "--script", row.script}, recordingMain), 2);
        EXPECT_EQ(errors_, "odovo-test: the script " + row.script + row.said + "\n");
        EXPECT_FALSE(seen.called);
    }
}

TEST_F(HostTest, HelpPrintsTheUsageAndRunsNothing) {
    // Help was asked for, so it goes to standard output and ends with 0, unlike the errors above.
    testing::internal::CaptureStdout();
    const int code = run({"--help"}, recordingMain);
    const std::string usage = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(usage.starts_with("Usage: odovo-test [host options]")) << usage;
    EXPECT_FALSE(seen.called);
}

TEST_F(HostTest, VersionPrintsOneLineAndRunsNothing) {
    // The version is passed in by the caller of RunHost. When it is empty, the space after the
    // name is left out as well.
    const struct {
        std::string_view version;
        std::string line;
    } table[] = {
        {"3.1.4", "odovo-test 3.1.4\n"},
        {"", "odovo-test\n"},  // the stand-in has no version of its own to make up
    };
    for (const auto& row : table) {
        testing::internal::CaptureStdout();
        const int code = run({"--version"}, recordingMain, row.version);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), row.line);
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(seen.called);
        EXPECT_EQ(errors_, "");
    }
}

TEST_F(HostTest, WithoutADisplayTheWindowedHostSaysSoInOneLine) {
    // Removing DISPLAY and forcing SDL's x11 driver makes opening a window fail even on a machine
    // with a desktop. Both variables are dealt with before the checks, so a failed check does not
    // leave them changed.
    const char* oldDisplay = std::getenv("DISPLAY");
    const std::string keep = oldDisplay != nullptr ? oldDisplay : "";
    ::unsetenv("DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    const int code = run({"--root", base_.string()}, recordingMain);
    ::unsetenv("SDL_VIDEODRIVER");
    if (oldDisplay != nullptr) ::setenv("DISPLAY", keep.c_str(), 1);
    // Code 1 stands for a host that could not do its work, as opposed to 2 for a bad command line.
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(seen.called);
    EXPECT_TRUE(errors_.starts_with("odovo-test: cannot open a display")) << errors_;
    EXPECT_NE(errors_.find("--headless"), std::string::npos);
    EXPECT_EQ(errors_.find('\n'), errors_.size() - 1);
}

TEST_F(HostTest, TheFinalScreenshotShowsTheLastFrameHoweverTheRunEnds) {
    // The script runs out: the device closes the window, and the program ends with 0.
    const fs::path shot = base_ / "final.png";
    // No --headless is needed, as --screenshot implies it. There is no script either, so the run
    // is over as soon as the window has been shown and painted.
    EXPECT_EQ(run({"--root", base_.string(), "--screenshot", shot.string()}, windowMain), 0);
    EXPECT_EQ(errors_, "");
    auto image = backend::ReadPng(shot.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, device::kScreenWidth);
    EXPECT_EQ(image->height, device::kFrameHeight);
    // The image holds three bytes per pixel, row after row. With a width of 240, pixel (120, 150)
    // starts at (150 * 240 + 120) * 3 = 108360. Widening y first keeps the product from being
    // computed in int.
    const auto pixel = [&](int x, int y) { return &image->rgb[(static_cast<std::size_t>(y) * image->width + x) * 3]; };
    EXPECT_EQ(pixel(120, 150)[0], 0);  // the program's black client area
    EXPECT_EQ(pixel(120, 150)[1], 0);

    // The program quits on a tap before the script is over: the screenshot is written all the same.
    const fs::path script = base_ / "tap.txt";
    // The tap makes the window quit with 3, so the wait and the key press are still to come when
    // the program ends. The 3 also proves that the tap reached the window.
    std::ofstream(script) << "tap 120 150\nwait 1000\nkey action\n";
    const fs::path early = base_ / "early.png";
    EXPECT_EQ(run({"--root", base_.string(), "--script", script.string(), "--screenshot", early.string()}, windowMain), 3);
    EXPECT_TRUE(fs::exists(early));

    // A screenshot that cannot be written makes the run fail.
    EXPECT_EQ(run({"--root", base_.string(), "--screenshot", (base_ / "no" / "such" / "x.png").string()}, windowMain), 1);
    // The program itself ended with 0 here, so the code 1 comes from the host, and its message
    // names the file.
    EXPECT_NE(errors_.find("x.png"), std::string::npos);
}

TEST_F(HostTest, RecordWritesEveryPaintOfTheRun) {
    const fs::path record = base_ / "paints.txt";
    EXPECT_EQ(run({"--root", base_.string(), "--headless", "--record", record.string()}, windowMain), 0);
    EXPECT_EQ(errors_, "");
    std::ifstream in(record);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The program's window, shown once and painted black.
    const std::vector<std::string> expected = {R"(paint "HostTestWindow" rect=0,0,240,294)",
                                               "fillrect 0,0,240,294 color=000000"};
    // Comparing the whole list also catches a second paint of the same window. The rectangle's
    // right and bottom are exclusive, so it is 240 pixels wide and 294 high.
    EXPECT_EQ(lines, expected);

    // A recording that cannot be written stops the run before the program starts.
    const fs::path nowhere = base_ / "no" / "such" / "paints.txt";
    // The screenshot is written after the program has ended, but the recording's file is needed
    // from the first paint on. The failure therefore comes early, with code 1 and not the 7 of
    // recordingMain.
    EXPECT_EQ(run({"--root", base_.string(), "--headless", "--record", nowhere.string()}, recordingMain), 1);
    EXPECT_FALSE(seen.called);
    EXPECT_NE(errors_.find(nowhere.string()), std::string::npos) << errors_;
    EXPECT_EQ(errors_.find('\n'), errors_.size() - 1) << "one line";
}

}  // namespace
}  // namespace ce::host
