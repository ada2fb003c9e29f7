// The time from start to the first presented frame on the headless backend: start the
// device, register a class, create and show a window, and run until the device presents.
#include <benchmark/benchmark.h>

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

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        backend::HeadlessBackend backend;
        backend.setCloseWhenDone(false);
        device::Start(backend);
        WNDCLASSW windowClass;
        windowClass.lpfnWndProc = paintWhite;
        windowClass.hInstance = kInstance;
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = u"BenchWindow";
        RegisterClassW(&windowClass);
        HWND hwnd = CreateWindowExW(0, u"BenchWindow", u"Bench", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, kInstance, nullptr);
        device::RunUntilIdle();
        if (hwnd == nullptr || backend.presentCount() < 1) state.SkipWithError("no frame was presented");
        state.PauseTiming();
        device::Stop();
        UnregisterClassW(u"BenchWindow", kInstance);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
