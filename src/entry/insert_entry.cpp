// Inserting the entry bar's values as a new entry.
#include <memory>
#include <optional>
#include <string>

#include "entry/command_message.h"
#include "entry/entry_bar.h"
#include "entry/entry_doubts.h"
#include "entry/field_reading.h"
#include "entry/logbook_commands.h"
#include "logbook/logbook_reader.h"
#include "logbook/store_change.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/edit.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/message_box.h"
#include "app_resources/dialogs.h"
#include "app_resources/message_texts.h"
#include "statistics/statistics.h"

namespace odovo {
namespace {

using namespace ce;

// The field's whole text: a longer text than the entry can hold is refused, never cut.
std::u16string fieldText(HWND bar, int id) {
    const HWND field = GetDlgItem(bar, id);
    const int length = field ? GetWindowTextLengthW(field) : 0;
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const UINT copied = GetDlgItemTextW(bar, id, text.data(), length + 1);
    text.resize(copied);
    return text;
}

struct Refusal {
    int field;
    const char16_t* message;
    UINT messageId = 0;  // a text of the string table, instead of message
};

const char16_t* categoryMessage(CategoryFault fault) {
    switch (fault) {
        case CategoryFault::TooLong: return u"The category takes at most 39 characters.";
        case CategoryFault::Delimiter: return u"The category may not contain spaces, commas, semicolons or tabs.";
        case CategoryFault::NotInCodePage: return u"The category contains a character that the logbook cannot store.";
    }
    return u"";
}

// Fills the entry's data from the fields, in the order the user fills them; the first field
// that cannot be taken as typed is refused.
std::optional<Refusal> readFields(HWND bar, LogEntryData& entry) {
    SendDlgItemMessageW(bar, IDC_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&entry.date));

    const std::u16string odometer = fieldText(bar, IDC_ODOMETER);
    const auto reading = readOdometer(odometer);
    if (!reading) {
        return Refusal{IDC_ODOMETER, odometer.empty() ? u"Please enter the odometer reading."
                                                      : u"The odometer reading takes digits only, seven at most."};
    }
    entry.odometer = *reading;

    // A negative amount or volume would subtract from every sum it enters.
    const auto price = readDecimalNumber(fieldText(bar, IDC_PRICE));
    if (!price) return Refusal{IDC_PRICE, u"Please enter the amount paid as a number, such as 45.30 or 45,3."};
    if (*price < 0.0f) return Refusal{IDC_PRICE, nullptr, IDS_NEGATIVE_PRICE};
    entry.price = *price;

    const auto volume = readDecimalNumber(fieldText(bar, IDC_VOLUME));
    if (!volume) return Refusal{IDC_VOLUME, u"Please enter the volume as a number, such as 38.5 or 38,50."};
    if (*volume < 0.0f) return Refusal{IDC_VOLUME, nullptr, IDS_NEGATIVE_VOLUME};
    entry.volume = *volume;

    // An entry without a category belongs to no costs column and no category of the report.
    const std::u16string category = fieldText(bar, IDC_CATEGORY);
    if (category.empty()) return Refusal{IDC_CATEGORY, nullptr, IDS_EMPTY_CATEGORY};
    if (const auto fault = categoryFault(category)) return Refusal{IDC_CATEGORY, categoryMessage(*fault)};
    entry.category.assign(category);
    return std::nullopt;
}

// The reload after an insert tells nothing the load at the start has not told already (the
// file's doubtful readings, the lines kept as read); a failed read is still said.
class ReloadPrompts : public LogbookPrompts {
public:
    explicit ReloadPrompts(LogbookPrompts& user) : user_(user) {}
    void showDatabaseError(std::u16string_view) override {}
    void showKeptLines(std::u16string_view) override {}
    bool runSetupDialog(LogbookHeader& header) override { return user_.runSetupDialog(header); }
    void showAccessError(std::u16string_view text) override { user_.showAccessError(text); }
    void showSaveNotSynced(std::u16string_view text) override { user_.showSaveNotSynced(text); }

private:
    LogbookPrompts& user_;
};

}  // namespace

namespace {

// The typed entry, or nothing when a field was refused: the user was told, and the focus is
// in that field.
std::unique_ptr<LogEntry> takeTypedEntry(const AppModel& model, const AppHandles& handles) {
    auto entry = std::make_unique<LogEntry>();
    if (const auto refusal = readFields(handles.entryBar, entry->data())) {
        if (refusal->message) {
            showCommandMessage(model, handles, refusal->message);
        } else {
            showCommandString(model, handles, refusal->messageId);
        }
        SetFocus(GetDlgItem(handles.entryBar, refusal->field));  // where the correction is typed
        return nullptr;
    }
    return entry;
}

// Each doubt about the entry, asked in turn; false at the first No. No is the default: the
// Action key that a long press still holds when the box opens must not store the doubtful.
// Asks each doubt in turn; the field of the first one answered No, where the correction is
// typed, or none when every one was answered Yes.
std::optional<WORD> declinedDoubt(const AppModel& model, const AppHandles& handles, const LogEntry& entry) {
    constexpr UINT kQuestion = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    for (const EntryDoubt& doubt : entryDoubts(entry, model.book, model.statistics)) {
        if (MessageBoxW(handles.mainWindow, doubt.text.c_str(), model.book.caption.c_str(), kQuestion) != IDYES) {
            return doubt.field;
        }
    }
    return std::nullopt;
}

bool storeEntry(AppModel& model, const AppHandles& handles, LogbookPrompts& prompts, std::unique_ptr<LogEntry> entry,
                HWND focus) {
    const auto position = storeNewEntry(model.book, prompts, std::move(entry));
    if (!position) {
        // The save told the user; the fields still hold the typed values for another try.
        SetFocus(focus);
        return false;
    }
    // Read back from the file, the list holds what the next start will find: the entry as
    // written (to the hundredth, at midnight), the days up to it and after it, and the peak
    // that decides which intervals count.
    ReloadPrompts reloadPrompts(prompts);
    LoadLogbook(model.book, reloadPrompts);
    Logbook& logbook = model.book.logbook;
    logbook.selected = logbook.entryAt(*position);
    setDeleteEnabled(handles, logbook.selected != nullptr);
    setSlider(handles, logbook.count, *position);
    return true;
}

}  // namespace

bool storeTypedEntry(AppModel& model, const AppHandles& handles, LogbookPrompts& prompts) {
    const HWND focus = GetFocus();
    auto entry = takeTypedEntry(model, handles);
    return entry && storeEntry(model, handles, prompts, std::move(entry), focus);
}

void insertEntry(AppState& app, LogbookPrompts& prompts) {
    // A command from the Database Error box's loop would change a list still being built.
    if (app.model.book.loadInProgress) return;
    const HWND focus = GetFocus();
    auto entry = takeTypedEntry(app.model, app.handles);
    if (!entry) return;
    if (const std::optional<WORD> field = declinedDoubt(app.model, app.handles, *entry)) {
        // The fields keep what was typed; the one the doubt is about takes the correction.
        SetFocus(GetDlgItem(app.handles.entryBar, *field));
        return;
    }
    if (!storeEntry(app.model, app.handles, prompts, std::move(entry), focus)) return;
    computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
    showCommandDone(app, IDS_STORED);
    // The next fill-up starts at its reading: the keypad's digits replace the stored one.
    const HWND odometer = GetDlgItem(app.handles.entryBar, IDC_ODOMETER);
    SetFocus(odometer);
    SendMessageW(odometer, EM_SETSEL, 0, -1);
}

}  // namespace odovo
