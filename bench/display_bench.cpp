// A full repaint of the program's main window, in each of its seven pictures, with a
// logbook of 40 entries: the erase of the whole 240 x 294 client area, then the graph area
// and the keypad, on the headless device.
#include <benchmark/benchmark.h>

#include <memory>

#include "app_state/app_state.h"
#include "display/main_window_paint.h"
#include "platform/backend/headless/headless.h"
#include "platform/device/device.h"
#include "platform/window/window.h"
#include "app_resources/message_texts.h"
#include "app_resources/tile_bitmap.h"
#include "statistics/statistics.h"

namespace {

using namespace ce;
using odovo::AppState;

// The window procedure is handed no pointer to the state, so it finds it here. Program sets this
// before it creates the window and clears it after the window is destroyed, so two Programs must
// not live at the same time.
AppState* gApp = nullptr;

LRESULT mainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        odovo::paintMainWindow(*gApp, false);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// 34 fill-ups about 450 km and ten days apart, with a wash after every sixth.
void fillLogbook(AppState& app) {
    odovo::LogbookHeader& header = app.model.book.header;
    header.distanceUnit.assign(u"km");
    header.currency.assign(u"\u20AC");
    header.volumeUnit.assign(u"liter");
    header.trackedCategory.assign(u"gas");
    app.model.book.caption.assign(u"Odovo");
    std::int32_t odometer = 10000;
    for (int i = 0; i < 40; ++i) {
        auto entry = std::make_unique<odovo::LogEntry>();
        // i = 6, 13, 20, 27 and 34 are washes, which leaves 35 fill-ups.
        const bool wash = i % 7 == 6;
        // Three entries a month, on days 1, 10 and 19, keep the dates rising: i = 35 gives
        // 2003/12/19 and i = 36 gives 2004/1/1.
        entry->date.wYear = static_cast<WORD>(2003 + i / 36);
        entry->date.wMonth = static_cast<WORD>(1 + (i / 3) % 12);
        entry->date.wDay = static_cast<WORD>(1 + 9 * (i % 3));
        odometer += wash ? 20 : 430 + 7 * (i % 5);
        entry->odometer = odometer;
        entry->price = wash ? 9.5f : 38.0f + static_cast<float>(i % 6);
        entry->volume = wash ? 0.0f : 31.0f + static_cast<float>(i % 4);
        entry->daysSincePrevious = wash ? 0 : 9 + i % 3;
        entry->category.assign(wash ? u"wash" : u"gas");
        app.model.book.logbook.append(std::move(entry));
    }
    // No file is loaded here, so the peak that a load would leave is set by hand, ahead of the
    // statistics pass. The fill-ups come to between about 6.6 and 7.9 liter per 100 km, just under
    // it.
    app.model.book.loadPeakConsumption = 8.0f;
    odovo::computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
}

// The device, the main window with both bars' room above the graph area, and the tile.
class Program {
public:
    Program() {
        backend_.setCloseWhenDone(false);
        device::Start(backend_);
        odovo::registerStringTable();
        gApp = &app;
        WNDCLASSW windowClass;
        windowClass.lpfnWndProc = mainProc;
        // The default handling of the erase message fills the client area with this brush.
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = u"OdovoBench";
        RegisterClassW(&windowClass);
        app.handles.mainWindow = CreateWindowExW(0, u"OdovoBench", u"Odovo", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        app.view.layout = odovo::ScreenLayout{96, 97, 196, 0, 239, 204};
        app.handles.tileDC = CreateCompatibleDC(nullptr);
        app.handles.tileBitmap.reset(CreateBitmapFromXpm(odovo::kTileXpm));
        // The bitmap selected before is kept so that the destructor can put it back: a bitmap must
        // not be deleted while a DC holds it.
        app.handles.tilePreviousBitmap = SelectObject(app.handles.tileDC, app.handles.tileBitmap.get());
        fillLogbook(app);
        // Messages left over from the window's creation are handled here, before anything is
        // timed. The logbook is filled by then, so a paint among them has entries to show.
        device::RunUntilIdle();
    }
    ~Program() {
        // The order matters: the tile leaves its DC before it is deleted, the class goes after its
        // window, and the device stops last because the calls above need it.
        SelectObject(app.handles.tileDC, app.handles.tilePreviousBitmap);
        app.handles.tileBitmap.reset();
        DeleteDC(app.handles.tileDC);
        DestroyWindow(app.handles.mainWindow);
        UnregisterClassW(u"OdovoBench", nullptr);
        gApp = nullptr;
        device::Stop();
    }
    AppState app;

private:
    backend::HeadlessBackend backend_;
};

// The library may call this several times with rising iteration counts; each call builds its own
// Program, outside the timed loop.
void BM_FullRepaint(benchmark::State& state, std::int32_t viewMode, odovo::GraphKind graphKind) {
    Program program;
    program.app.view.settings = odovo::ViewSettings{viewMode, graphKind};
    const auto repaint = [&] {
        // A window's painting is confined to its invalid region, so each iteration marks the whole
        // client area again and asks for the erase with TRUE.
        InvalidateRect(program.app.handles.mainWindow, nullptr, TRUE);
        odovo::paintMainWindow(program.app, false);
    };
    repaint();  // the fonts' first rasterisation belongs to start-up, not to a repaint
    // The keypad's green on the screen shows that the paint reached it.
    if (device::Screen().pixel(4, 26 + 208) != RGB(0x80, 0xFF, 0x80)) {
        // A paint that draws nothing would be quick and pass for a good figure, so the run is
        // marked as failed before the timed loop starts.
        state.SkipWithError("the repaint drew nothing on the screen");
        return;
    }
    for (auto _ : state) {
        repaint();
        benchmark::ClobberMemory();
    }
}

using odovo::VIEW_BY_DISTANCE;
using odovo::VIEW_BY_TIME;
using odovo::VIEW_TABLE;
using odovo::GraphKind;

// Two graph kinds in three views and the text picture make the seven. The second argument becomes
// part of the printed name, as in BM_FullRepaint/costs_table, which a filter can select.
BENCHMARK_CAPTURE(BM_FullRepaint, text, VIEW_BY_DISTANCE, GraphKind::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullRepaint, economy_by_distance, VIEW_BY_DISTANCE, GraphKind::Economy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullRepaint, economy_by_time, VIEW_BY_TIME, GraphKind::Economy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullRepaint, economy_table, VIEW_TABLE, GraphKind::Economy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullRepaint, costs_by_distance, VIEW_BY_DISTANCE, GraphKind::Costs)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullRepaint, costs_by_time, VIEW_BY_TIME, GraphKind::Costs)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FullRepaint, costs_table, VIEW_TABLE, GraphKind::Costs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
