// The time from start to the first presented frame on the headless backend: start the
// device, register a class, create and show a window, and run until the device presents.
// Measured once cold (the first start of the process, which loads the fonts) and then warm.
#include "startup_bench.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/backend/headless/headless.h"
#include "platform/device/device.h"
#include "platform/window/window.h"

namespace {

using namespace ce;

HINSTANCE const kInstance = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x10000});

LRESULT paintWhite(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        FillRect(hdc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// One start: returns whether a frame was presented. The device is left running.
bool startToFirstFrame(backend::HeadlessBackend& backend) {
    device::Start(backend);
    WNDCLASSW windowClass;
    windowClass.lpfnWndProc = paintWhite;
    windowClass.hInstance = kInstance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = u"BenchWindow";
    RegisterClassW(&windowClass);
    HWND hwnd = CreateWindowExW(0, u"BenchWindow", u"Bench", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, kInstance, nullptr);
    device::RunUntilIdle();
    return hwnd != nullptr && backend.presentCount() >= 1;
}

void stop() {
    device::Stop();
    UnregisterClassW(u"BenchWindow", kInstance);
}

// Later starts in the same process: the fonts are loaded and rasterised glyphs are cached.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        backend::HeadlessBackend backend;
        backend.setCloseWhenDone(false);
        if (!startToFirstFrame(backend)) state.SkipWithError("no frame was presented");
        state.PauseTiming();
        stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

double ColdStartToFirstFrameMicroseconds() {
    backend::HeadlessBackend backend;
    backend.setCloseWhenDone(false);
    const auto start = std::chrono::steady_clock::now();
    const bool presented = startToFirstFrame(backend);
    const auto end = std::chrono::steady_clock::now();
    stop();
    return presented ? std::chrono::duration<double, std::micro>(end - start).count() : -1.0;
}
