// SaveDC and RestoreDC: what a saved state brings back, the levels, and the objects it holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/recording.h"
#include "platform/gdi/tahoma.h"
#include "support/canvas.h"

namespace ce {
namespace {

RECT clipBox(HDC dc) {
    RECT r{};
    GetClipBox(dc, &r);
    return r;
}

// One part of a context's state: how to read it as text, and how a painter changes it.
struct StatePart {
    // Streamed into the assertion messages, since one loop runs through all the parts.
    const char* name;
    std::function<std::string(HDC)> read;
    std::function<void(HDC)> change;
};

// Turns a handle into text so that objects, colours and clip boxes can all be compared as strings.
std::string handle(HGDIOBJ object) { return std::to_string(reinterpret_cast<std::uintptr_t>(object)); }

// Objects the changes select; they live for the whole program.
HPEN thickPen() {
    // Created on the first call and reused afterwards, so the object outlives any canvas that
    // still has it selected or saved.
    static HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
    return pen;
}
HBRUSH greenBrush() {
    static HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    return brush;
}
HFONT boldFont() {
    static HFONT font = tahomaFont(-20, FW_BOLD);
    return font;
}
HBITMAP wideBitmap() {
    // The 9 x 2 size differs from the 6 x 4 canvas, so selecting this bitmap changes the clip box
    // as well as the handle.
    static HBITMAP bitmap = CreateBitmap(9, 2, 1, 24, nullptr);
    return bitmap;
}

// A change must differ from a fresh canvas's state in a way its reader can see. The last entry
// therefore cuts away the full width of the top two rows, which shrinks the clip box to 0,2,6,4; a
// hole in the middle would leave the box as it was.
const StatePart kParts[] = {
    {"pen", [](HDC dc) { return handle(GetCurrentObject(dc, GdiKind::Pen)); },
     [](HDC dc) { SelectObject(dc, thickPen()); }},
    {"brush", [](HDC dc) { return handle(GetCurrentObject(dc, GdiKind::Brush)); },
     [](HDC dc) { SelectObject(dc, greenBrush()); }},
    {"font", [](HDC dc) { return handle(GetCurrentObject(dc, GdiKind::Font)); },
     [](HDC dc) { SelectObject(dc, boldFont()); }},
    {"bitmap, and the clipping that comes with it",
     [](HDC dc) { return handle(GetCurrentObject(dc, GdiKind::Bitmap)) + " " + recording::rect(clipBox(dc)); },
     [](HDC dc) { SelectObject(dc, wideBitmap()); }},
    {"text colour", [](HDC dc) { return recording::color(GetTextColor(dc)); },
     [](HDC dc) { SetTextColor(dc, RGB(255, 0, 0)); }},
    {"background colour", [](HDC dc) { return recording::color(GetBkColor(dc)); },
     [](HDC dc) { SetBkColor(dc, RGB(0, 0, 255)); }},
    {"background mode", [](HDC dc) { return std::to_string(GetBkMode(dc)); },
     [](HDC dc) { SetBkMode(dc, TRANSPARENT); }},
    {"clipping narrowed", [](HDC dc) { return recording::rect(clipBox(dc)); },
     [](HDC dc) { IntersectClipRect(dc, 1, 1, 3, 3); }},
    {"clipping cut", [](HDC dc) { return recording::rect(clipBox(dc)); },
     [](HDC dc) { ExcludeClipRect(dc, 0, 0, 6, 2); }},
};

TEST(SaveDC, RestoreDCBringsBackEachPartOfTheState) {
    for (const StatePart& part : kParts) {
        // A fresh canvas for each part keeps changes from leaking into the next one and makes the
        // first SaveDC return 1.
        test::Canvas canvas(6, 4);
        HDC dc = canvas.dc();
        const std::string before = part.read(dc);
        ASSERT_EQ(SaveDC(dc), 1) << part.name;
        part.change(dc);
        // Without this check, a change that did nothing would let the comparison after RestoreDC
        // pass without proving anything.
        ASSERT_NE(part.read(dc), before) << part.name << ": the change shows";
        EXPECT_TRUE(RestoreDC(dc, -1)) << part.name;
        EXPECT_EQ(part.read(dc), before) << part.name;
        EXPECT_FALSE(RestoreDC(dc, -1)) << part.name << ": the stack is empty again";
    }
}

TEST(SaveDC, ALevelPicksTheStateAndDropsTheLaterOnes) {
    struct Case {
        const char* what;
        // A positive level counts from the first save, a negative one back from the latest. At
        // depth 3, -1 means level 3 and -3 means level 1. Restoring level n also drops that state,
        // leaving depth n - 1; 0, 4 and -4 name no state and change nothing.
        int level;
        bool restored;
        COLORREF colour;  // the text colour afterwards
        int depth;        // the depth afterwards
    };
    // Depth 3: the text colour was 1 at the first save, 2 at the second, 3 at the third, and is 4.
    const Case cases[] = {
        {"the last, relative", -1, true, 3, 2}, {"the first, relative", -3, true, 1, 0},
        {"the first", 1, true, 1, 0},          {"the second", 2, true, 2, 1},
        {"the third", 3, true, 3, 2},          {"zero", 0, false, 4, 3},
        {"above the stack", 4, false, 4, 3},   {"below the stack", -4, false, 4, 3},
    };
    for (const Case& c : cases) {
        test::Canvas canvas(1, 1);
        HDC dc = canvas.dc();
        // The loop value serves both as a recognisable text colour and as the depth SaveDC should
        // return.
        for (COLORREF colour = 1; colour <= 3; ++colour) {
            SetTextColor(dc, colour);
            ASSERT_EQ(SaveDC(dc), static_cast<int>(colour));
        }
        SetTextColor(dc, 4);
        EXPECT_EQ(RestoreDC(dc, c.level) != FALSE, c.restored) << c.what;
        EXPECT_EQ(GetTextColor(dc), c.colour) << c.what;
        // The depth is found by saving once more: after restoring level 2, one state is left, so
        // this save returns 2. It also guarantees that level 1 exists for the cleanup below.
        EXPECT_EQ(SaveDC(dc), c.depth + 1) << c.what << ": SaveDC returns the new depth";
        RestoreDC(dc, 1);  // lets go of the canvas's bitmap, for the canvas to free it
    }
    EXPECT_EQ(SaveDC(nullptr), 0);
    EXPECT_FALSE(RestoreDC(nullptr, -1));
}

TEST(SaveDC, ASavedObjectIsHeldUntilItsStateIsGone) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HPEN oldPen = SelectObject(dc, pen);
    HBITMAP oldBitmap = SelectObject(dc, bitmap);
    SaveDC(dc);
    // From here on only the saved state holds the pen and the bitmap, so the refusals that follow
    // can come from nothing else.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBitmap);
    EXPECT_FALSE(DeleteObject(pen)) << "the saved state still names it";
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, bitmap), nullptr) << "a bitmap is drawn through one context";
    EXPECT_EQ(SelectObject(dc, bitmap), oldBitmap) << "but this context may select it again";
    SelectObject(dc, oldBitmap);
    // Restoring makes the saved pen and bitmap current again, so they have to be selected out once
    // more before the pen can be deleted.
    ASSERT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetCurrentObject(dc, GdiKind::Pen), pen);
    EXPECT_EQ(GetCurrentObject(dc, GdiKind::Bitmap), bitmap);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBitmap);
    EXPECT_TRUE(DeleteObject(pen));
    // A context deleted with states still saved lets go of their objects.
    SelectObject(dc, bitmap);
    SaveDC(dc);
    // Leaves the bitmap held by the saved state alone. Its deletion after DeleteDC then proves
    // that saved states are released too, not just the current selection.
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(other);
}

TEST(SaveDC, SavesAndRestoresAreRecorded) {
    test::Canvas canvas(2, 2);
    std::vector<std::string> lines;
    StartRecording(canvas.dc(), &lines);
    SaveDC(canvas.dc());
    SaveDC(canvas.dc());
    // Only two states are saved, so level 5 does not exist.
    RestoreDC(canvas.dc(), 5);  // fails: not recorded
    // The relative level is logged in absolute form: -2 at depth 2 is the first state, hence
    // "restoredc 1".
    RestoreDC(canvas.dc(), -2);
    StopRecording(canvas.dc());
    EXPECT_EQ(lines, (std::vector<std::string>{"savedc 1", "savedc 2", "restoredc 1"}));
}

}  // namespace
}  // namespace ce
