// Filling the entry bar at start-up: the unit labels, the slider, the category box and the
// prediction of the next fill-up.
#include <string_view>

#include "entry/distinct_categories.h"
#include "entry/entry_bar.h"
#include "entry/field_reading.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/track_bar.h"
#include "app_resources/dialogs.h"
#include "logbook/unit_labels.h"
#include "statistics/prediction.h"

namespace odovo {
namespace {

using namespace ce;

// Each category is added once, from one pass over the entries: asking the box for every
// entry would cost entries times categories.
void fillCategories(HWND box, const LogbookState& book) {
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    SendMessageW(box, CB_SETITEMHEIGHT, 0, 22);
    for (const char16_t* category : distinctCategories(book))
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(category));
    SendMessageW(box, CB_SETCURSEL, 0, 0);
}

}  // namespace

void fillEntryBar(const AppModel& model, const AppHandles& handles) {
    const LogbookHeader& header = model.book.header;
    SetDlgItemTextW(handles.entryBar, IDC_DISTANCE_LABEL, distanceLabel(header.distanceUnit).c_str());
    SetDlgItemTextW(handles.entryBar, IDC_CURRENCY_LABEL, header.currency.c_str());
    SetDlgItemTextW(handles.entryBar, IDC_VOLUME_LABEL, volumeLabel(header.volumeUnit).c_str());
    if (GetDlgItem(handles.entryBar, IDC_SLIDER)) {
        const std::int32_t count = model.book.logbook.count;
        setSlider(handles, count, count - 1);
    }
    if (const HWND box = GetDlgItem(handles.entryBar, IDC_CATEGORY)) fillCategories(box, model.book);
}

void writePrediction(const AppModel& model, const AppHandles& handles) {
    const auto prediction = predictNextFill(model.book.logbook, model.statistics);
    if (!prediction) {
        for (const int id : {IDC_ODOMETER, IDC_PRICE, IDC_VOLUME}) SetDlgItemTextW(handles.entryBar, id, u"");
        return;
    }
    // A field gets only a text that the store would take from it: a reading beyond the
    // field's seven digits, or an amount beyond what the field reads, is left empty for the
    // user to type, never offered and then refused.
    const auto offer = [&](int id, const char16_t* text, bool taken) {
        SetDlgItemTextW(handles.entryBar, id, taken ? text : u"");
    };
    offer(IDC_ODOMETER, prediction->odometer.c_str(), readOdometer(prediction->odometer.view()).has_value());
    offer(IDC_PRICE, prediction->price.c_str(), readDecimalNumber(prediction->price.view()).has_value());
    offer(IDC_VOLUME, prediction->volume.c_str(), readDecimalNumber(prediction->volume.view()).has_value());
}

void showNextFillUp(const AppModel& model, const AppHandles& handles) {
    // The date too: a kept date of an older entry would go in with the predicted reading.
    SYSTEMTIME today;
    GetLocalTime(&today);
    SendDlgItemMessageW(handles.entryBar, IDC_DATE, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&today));
    SendDlgItemMessageW(handles.entryBar, IDC_CATEGORY, CB_SETCURSEL, 0, 0);
    writePrediction(model, handles);
}

void setSlider(const AppHandles& handles, std::int32_t count, std::int32_t position) {
    const HWND slider = GetDlgItem(handles.entryBar, IDC_SLIDER);
    // The maximum is taken as a 16-bit word. An empty logbook gets the range 0 to 0 rather
    // than the 65535 of that word, so its thumb stands still at the start.
    const auto maximum = static_cast<WORD>(count > 0 ? count - 1 : 0);
    SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, maximum));
    SendMessageW(slider, TBM_SETPOS, TRUE, position);
}

}  // namespace odovo
