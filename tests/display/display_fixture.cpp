/*
 * Drives the program's own loading, statistics and paint code from a test and turns the drawing
 * into text lines that can be compared. The constructor readies the strings, layout and tile;
 * loading writes a logbook to the store, reads it back through LoadLogbook and recomputes the
 * statistics from it. Settings and a selection then go into the shared app state, which the next
 * paint reads. Select an entry only after loading, since it is looked up in the loaded list.
 */
#include "display_fixture.h"

#include <algorithm>
#include <cstdio>

#include "display/window_contents.h"
#include "logbook/logbook_reader.h"
#include "app_resources/tile_bitmap.h"
#include "statistics/statistics.h"

namespace odovo::testing {

std::string entryLine(int year, int month, int day, int odometer, double price, double volume,
                      const std::string& category) {
    char line[96];
    // Zero padding fixes the widths: 2003, 1, 5, 1100, 10, 0, wash gives
    // 2003/01/05,001100,10.00,0.00,wash.
    std::snprintf(line, sizeof line, "%04d/%02d/%02d,%06d,%.2f,%.2f,%s", year, month, day,
                  odometer, price, volume, category.c_str());
    return line;
}

DisplayFixture::DisplayFixture() {
    registerStrings();
    prepareState(app.model.book);
    app.view.layout.layoutCursor = 96;  // both bars
    // Works from layoutCursor, so the cursor must be set first; 96 puts the keypad's top at 204.
    setGraphArea(app.view.layout);
    app.handles.tileDC = ce::CreateCompatibleDC(nullptr);
    app.handles.tileBitmap.reset(ce::CreateBitmapFromXpm(kTileXpm));
    app.handles.tilePreviousBitmap = ce::SelectObject(app.handles.tileDC, app.handles.tileBitmap.get());
}

DisplayFixture::~DisplayFixture() {
    // A bitmap still selected in a context cannot be deleted, so the first one goes back before
    // the tile is released.
    ce::SelectObject(app.handles.tileDC, app.handles.tilePreviousBitmap);
    app.handles.tileBitmap.reset();
    ce::DeleteDC(app.handles.tileDC);
}

void DisplayFixture::load(const std::vector<std::string>& entries, const std::string& header) {
    std::string file = header + "\r\n";
    for (const std::string& line : entries) file += line + "\r\n";
    store.writeFile("Odovo.txt", file);
    LoadLogbook(app.model.book, prompts);
    computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
}

void DisplayFixture::loadFile(const std::string& testDataName) {
    store.writeFile("Odovo.txt", readTestData(testDataName));
    LoadLogbook(app.model.book, prompts);
    computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
}

void DisplayFixture::view(std::int32_t viewMode, GraphKind graphKind) {
    app.view.settings.viewMode = viewMode;
    app.view.settings.graphKind = graphKind;
}

LogEntry* DisplayFixture::entry(int position) const {
    return app.model.book.logbook.entryAt(position);
}

Lines DisplayFixture::paint() {
    const ce::HDC hdc = ce::CreateCompatibleDC(nullptr);
    const ce::HBITMAP canvas = ce::CreateCompatibleBitmap(hdc, 240, 294);
    const ce::HBITMAP previous = ce::SelectObject(hdc, canvas);
    Lines lines;
    // Recording spans the paint call alone, so selecting and restoring the canvas adds no lines.
    ce::StartRecording(hdc, &lines);
    paintWindowContents(app.model, app.view, app.handles.tileDC, hdc);
    ce::StopRecording(hdc);
    ce::SelectObject(hdc, previous);
    ce::DeleteObject(canvas);
    ce::DeleteDC(hdc);
    return lines;
}

// The paint saves the context first; the keypad's own save starts the keypad.
Lines DisplayFixture::paintGraphArea() {
    Lines lines = paint();
    if (!lines.empty() && lines.front() == "savedc 1") lines.erase(lines.begin());
    // With no such line, find returns end and nothing is cut.
    lines.erase(std::find(lines.begin(), lines.end(), "savedc 2"), lines.end());
    return lines;
}

Lines linesStartingWith(const Lines& lines, const std::string& prefix) {
    Lines result;
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) result.push_back(line);
    }
    return result;
}

}  // namespace odovo::testing
