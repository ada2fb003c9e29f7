/*
 * Builds the windows the entry bar tests run against: an owner window, a toolbar, and the bar that
 * createEntryBar makes from the same AppState. The constructor creates them in that order, lets
 * pending messages run out and empties the paint record, so a test starts from an idle bar. The
 * helpers then either write the model directly or talk to the controls by window message. The
 * destructor takes the windows down before the bitmap and the resources.
 */
#include "entry_bar_fixture.h"

#include <memory>

#include "entry/entry_bar.h"
#include "support/owner_window.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/track_bar.h"
#include "platform/resources/resources.h"
#include "app_resources/commands.h"
#include "app_resources/dialogs.h"
#include "app_resources/resources.h"

namespace odovo::testing {

using namespace ce;

namespace {

// Economy and Delete. Delete starts disabled and checked: the checked bit must survive
// every change of the enabled one.
HWND makeToolbar(HWND parent, HBITMAP strip) {
    // The first number is the button's image in the strip. The null instance below makes the
    // toolbar take strip as a bitmap handle, not a resource id.
    const TBBUTTON buttons[] = {
        {0, CMD_ECONOMY, TBSTATE_ENABLED, TBSTYLE_CHECK, 0, 0},
        {1, CMD_DELETE, TBSTATE_CHECKED, TBSTYLE_BUTTON, 0, 0},
    };
    // Under the bar, where the program puts it.
    return CreateToolbarEx(parent, WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE, IDC_TOOLBAR, 2, nullptr,
                           reinterpret_cast<std::uintptr_t>(strip), buttons, 2, 0, 0, 26, 26, sizeof(TBBUTTON));
}

}  // namespace

EntryBarFixture::EntryBarFixture() {
    registerResources();
    INITCOMMONCONTROLSEX init;
    init.dwICC = ICC_DATE_CLASSES | ICC_BAR_CLASSES;
    InitCommonControlsEx(&init);
    app.handles.mainWindow = ce::testing::createOwnerWindow(u"Odovo");
    // Two images of 26 pixels side by side, 2 * 26 = 52, for the indexes 0 and 1.
    toolbarStrip = CreateBitmap(52, 26, 1, 24, nullptr);
    app.handles.toolbar = makeToolbar(app.handles.mainWindow, toolbarStrip);
    EXPECT_NE(app.handles.toolbar, nullptr);
    MoveWindow(app.handles.toolbar, 0, 62, 240, 32, TRUE);
    EXPECT_TRUE(createEntryBar(app));
    // Drained before the clear: paints still pending from creation would otherwise land in the
    // test's own record.
    session.runUntilIdle();
    paintCalls().clear();
}

EntryBarFixture::~EntryBarFixture() {
    // The toolbar is a child and goes with its parent, so the strip is out of use when it is
    // deleted.
    DestroyWindow(app.handles.mainWindow);
    DeleteObject(toolbarStrip);  // the toolbar drew from it and never owned it
    session.runUntilIdle();
    ClearResources();
}

LogEntry& EntryBarFixture::addEntry(std::int32_t odometer, float price, float volume, std::u16string_view category,
                                    WORD day) {
    auto entry = std::make_unique<LogEntry>();
    entry->odometer = odometer;
    entry->price = price;
    entry->volume = volume;
    entry->category.assign(category);
    entry->date.wYear = 2003;
    entry->date.wMonth = 4;
    entry->date.wDay = day;
    // Taken before the move, which empties entry but leaves the object where it is.
    LogEntry& added = *entry;
    app.model.book.logbook.append(std::move(entry));
    return added;
}

void EntryBarFixture::setUnits(std::u16string_view distance, std::u16string_view currency,
                               std::u16string_view volume, std::u16string_view tracked) {
    app.model.book.header.distanceUnit.assign(distance);
    app.model.book.header.currency.assign(currency);
    app.model.book.header.volumeUnit.assign(volume);
    app.model.book.header.trackedCategory.assign(tracked);
}

HWND EntryBarFixture::control(int id) const { return GetDlgItem(app.handles.entryBar, id); }

std::u16string EntryBarFixture::text(int id) const {
    // Longer texts are cut to 63 characters and the terminator.
    WCHAR buffer[64] = {};
    GetDlgItemTextW(app.handles.entryBar, id, buffer, 64);
    return buffer;
}

LRESULT EntryBarFixture::deleteState() const { return SendMessageW(app.handles.toolbar, TB_GETSTATE, CMD_DELETE, 0); }

bool EntryBarFixture::deleteEnabled() const { return (deleteState() & TBSTATE_ENABLED) != 0; }

void EntryBarFixture::browseTo(int position, WORD code) {
    const HWND slider = control(IDC_SLIDER);
    // TBM_SETPOS does not notify the parent, hence the WM_HSCROLL sent by hand.
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
    SendMessageW(app.handles.entryBar, WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
                 reinterpret_cast<LPARAM>(slider));
}

}  // namespace odovo::testing
