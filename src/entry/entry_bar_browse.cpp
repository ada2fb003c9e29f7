// Browsing the logbook with the entry bar's slider, and the Delete button's state that
// follows it.
#include "app_state/toolbar_buttons.h"
#include "display/main_window_paint.h"
#include "entry/command_message.h"
#include "entry/entry_bar.h"
#include "entry/field_reading.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/track_bar.h"
#include "platform/text/format.h"
#include "platform/text/string_table.h"
#include "app_resources/commands.h"
#include "app_resources/dialogs.h"
#include "app_resources/message_texts.h"

namespace odovo {

using namespace ce;

void setDeleteEnabled(const AppHandles& handles, bool enabled) {
    setButtonState(handles.toolbar, CMD_DELETE, TBSTATE_ENABLED, enabled);
}

// Six digits is a minimum width: 4512 appears as "004512", while 1234567 keeps all seven. The
// two-decimal price and volume come back through readDecimalNumber's short path if they are stored
// again.
void showEntry(const AppHandles& handles, const LogEntryData& entry) {
    FixedText<40> text;
    swprintf(text, u"%06d", entry.odometer);
    SetDlgItemTextW(handles.entryBar, IDC_ODOMETER, text.c_str());
    swprintf(text, u"%.2f", entry.price);
    SetDlgItemTextW(handles.entryBar, IDC_PRICE, text.c_str());
    swprintf(text, u"%.2f", entry.volume);
    SetDlgItemTextW(handles.entryBar, IDC_VOLUME, text.c_str());
    SendDlgItemMessageW(handles.entryBar, IDC_DATE, DTM_SETSYSTEMTIME, GDT_VALID,
                        reinterpret_cast<LPARAM>(&entry.date));
    SetDlgItemTextW(handles.entryBar, IDC_CATEGORY, entry.category.c_str());
}

void browseToSlider(AppState& app, HWND slider) {
    // A load under way (its Database Error box lets the main window work) is still building
    // the list: nothing may be selected in it yet.
    if (app.model.book.loadInProgress) return;
    Logbook& logbook = app.model.book.logbook;
    // The selection falls back to the head first, so an empty logbook leaves it null rather than
    // on an old entry.
    logbook.selected = logbook.head;
    if (!logbook.head) return;
    const auto steps = static_cast<std::int32_t>(SendMessageW(slider, TBM_GETPOS, 0, 0));
    LogEntry* entry = logbook.head;
    // Position 0 is the head, and position 3 follows three links. A position past the end stops at
    // the last entry, so entry is never null here.
    for (std::int32_t i = 0; i < steps && entry->next; ++i) entry = entry->next;
    logbook.selected = entry;

    showEntry(app.handles, *entry);
    setDeleteEnabled(app.handles, true);  // after the texts, whose EN_CHANGE disabled it
    // The rebuild count goes with the pointer because a rebuilt list may place a different entry
    // at the same address.
    const AppHandles::BrowsedEntry browsed{entry, logbook.rebuilds};
    if (browsed != app.handles.lastBrowsed) {
        paintMainWindow(app, true);
        app.handles.lastBrowsed = browsed;
    }
}

namespace {

// Counts decimal digits without the sign: 0 gives 1, 1234567 gives 7 and 12345678 gives 8. The
// widening to 64 bits comes before the negation because the smallest 32-bit value has no positive
// counterpart in 32 bits.
std::size_t digitsOf(std::int32_t reading) {
    std::size_t digits = 1;
    for (std::int64_t rest = reading < 0 ? -std::int64_t{reading} : reading; rest >= 10; rest /= 10) ++digits;
    return digits;
}

}  // namespace

void tellReadingBeyondField(const AppModel& model, AppHandles& handles) {
    const LogEntry* const entry = model.book.logbook.selected;
    if (!entry || digitsOf(entry->odometer) <= kOdometerDigits) return;
    const AppHandles::BrowsedEntry told{entry, model.book.logbook.rebuilds};
    if (told == handles.longReadingTold) return;
    // Noted before the message is shown, so a second call for the same entry returns above even if
    // it comes while the message is still up.
    handles.longReadingTold = told;
    FixedText<100> format;
    LoadStringW(handles.instance, IDS_READING_BEYOND_FIELD_FORMAT, format.data(), static_cast<int>(format.capacity));
    FixedText<100> text;
    swprintf(text, format.view(), entry->odometer);
    showCommandMessage(model, handles, text.c_str());
}

}  // namespace odovo
