/*
 * Draws the window's contents on a context the caller supplies. Both entry points go through
 * paintGraph, which creates the font and pen, saves the context and lets drawGraphArea pick text,
 * table or bar graph; they differ only in whether the keypad follows. Which view appears is
 * decided afresh from the logbook and settings on each call.
 */
#include "display/window_contents.h"

#include <algorithm>
#include <string_view>

#include "display/bar_graph.h"
#include "display/graph_texts.h"
#include "display/graph_window.h"
#include "display/keypad.h"
#include "display/saved_context.h"
#include "display/text_view.h"

namespace odovo {

namespace {

constexpr ce::COLORREF kAverageGreen = ce::RGB(0x80, 0xFF, 0x80);

ce::HFONT createGraphFont() {
    ce::LOGFONTW description;
    description.lfHeight = -12;  // negative: the character height
    description.lfWeight = ce::FW_NORMAL;
    description.lfPitchAndFamily = ce::FF_SWISS;
    const std::u16string_view face = u"Tahoma";
    std::copy(face.begin(), face.end(), description.lfFaceName);
    return ce::CreateFontIndirectW(&description);
}

// Holds references, so it must not outlive the model and view; the entry points build it for a
// single call.
struct AreaParts {
    const AppModel& model;
    const AppView& view;
    ce::HDC tileDC;
};

void drawGraphArea(ce::HDC hdc, const AreaParts& parts, ce::HPEN averagePen, const CurrencyAbbreviation& abbreviation) {
    const AppModel& model = parts.model;
    const AppView& view = parts.view;
    const Logbook& logbook = model.book.logbook;
    switch (chooseView(logbook, view.settings)) {
        case AreaView::Text:
            drawTextView(hdc, view.layout, parts.tileDC, model.statisticsText.c_str());
            return;
        case AreaView::Table:
            drawTableView(hdc, model, view, parts.tileDC);
            return;
        case AreaView::Graph: {
            const BarGraphKind kind{view.settings.viewMode == VIEW_BY_TIME, *graphKindRow(view.settings.graphKind)};
            // chooseView returns Graph only with a tracked interval and a kind other than None,
            // which the window's end entry and the dereferenced kind row rely on.
            const BarGraph graph = layOutBarGraph(model, view.layout, graphWindow(logbook), kind, abbreviation);
            drawBarGraph(hdc, graph, averagePen);
            return;
        }
    }
}

// The graph area in its view, with its font, background mode and average pen; then the
// keypad when one is asked for, with the graph's font still selected, as it always was.
void paintGraph(const AreaParts& parts, ce::HDC hdc, bool withKeypad) {
    const ce::OwnedObject graphFont(createGraphFont());
    // Declared outside the inner block, as the font is, so both outlive the saved state. The pen
    // is only handed on here, not selected.
    const ce::OwnedObject averagePen(ce::CreatePen(ce::PS_SOLID, 2, kAverageGreen));
    {
        SavedContext saved(hdc);  // deselects the paint's objects before they are deleted
        saved.select(graphFont);
        ce::SetBkMode(hdc, ce::TRANSPARENT);
        const CurrencyAbbreviation abbreviation = currencyAbbreviation(parts.model.book.header.currency);
        drawGraphArea(hdc, parts, averagePen.get(), abbreviation);
        // The text views leave the background mode opaque; drawKeypad sets its own, and the end of
        // this block restores the caller's.
        if (withKeypad) drawKeypad(parts.view.layout, hdc);
    }
}

}  // namespace

void paintGraphArea(const AppModel& model, const AppView& view, ce::HDC tileDC, ce::HDC hdc) {
    paintGraph({model, view, tileDC}, hdc, false);
}

void paintWindowContents(const AppModel& model, const AppView& view, ce::HDC tileDC, ce::HDC hdc) {
    paintGraph({model, view, tileDC}, hdc, true);
}

}  // namespace odovo
