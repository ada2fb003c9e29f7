/*
 * Drives the insert and delete commands through the entry bar's controls and the message boxes
 * they raise. open() puts a logbook into the store and brings model and bar up from it, fill()
 * types an entry, and insert() and remove() run a command through answering(), which queues one
 * scripted step for each expected box. Those steps append what each box displayed to shown, which
 * keeps growing over a test, so a test that looks at one command's boxes clears it first.
 */
#include "logbook_commands_fixture.h"

#include <ostream>

#include "entry/entry_bar.h"
#include "entry/logbook_commands.h"
#include "logbook/logbook_reader.h"
#include "support/message_box_reading.h"
#include "support/modal_driver.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/track_bar.h"
#include "platform/dialogs/message_box.h"
#include "platform/files/fault_injection.h"
#include "app_resources/dialogs.h"
#include "statistics/statistics.h"

namespace odovo::testing {

using namespace ce;
using ce::testing::ModalDriver;

void PrintTo(const ShownBox& box, std::ostream* os) {
    *os << (box.ownedByTheMainWindow ? "owned " : "unowned ") << std::string(box.text.begin(), box.text.end())
        << (box.icon ? " with icon" : "");
}

ShownBox programBox(std::u16string text) { return ShownBox{true, u"Odovo", std::move(text), true}; }

LogbookCommandsFixture::LogbookCommandsFixture() { prepareState(app.model.book); }

// Faults are set through free functions and do not belong to the fixture, so one still armed here
// could reach the next test.
LogbookCommandsFixture::~LogbookCommandsFixture() { ResetFileFaults(); }

// The order follows the data: the load reads the file just written, the statistics read the loaded
// list, and the bar is filled from the model that holds both.
void LogbookCommandsFixture::open(const std::string& file) {
    store.writeFile("Odovo.txt", file);
    LoadLogbook(app.model.book, prompts);
    computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
    fillEntryBar(app.model, app.handles);
    session.runUntilIdle();
}

// The old text is removed directly, but the new one arrives as keystrokes, so the field's own
// limits apply to it.
void LogbookCommandsFixture::typeInto(int id, const std::u16string& text) {
    SetDlgItemTextW(app.handles.entryBar, id, u"");
    SetFocus(control(id));
    session.type(text);
}

void LogbookCommandsFixture::fill(const std::u16string& odometer, const std::u16string& price,
                                  const std::u16string& volume, const std::u16string& category) {
    SYSTEMTIME date{};
    date.wYear = 2003;
    date.wMonth = 5;
    date.wDay = 6;
    date.wHour = 17;  // the picker's time of day goes into the entry, not the file
    SendMessageW(control(IDC_DATE), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
    typeInto(IDC_CATEGORY, category);
    typeInto(IDC_ODOMETER, odometer);
    typeInto(IDC_PRICE, price);
    typeInto(IDC_VOLUME, volume);
}

void LogbookCommandsFixture::answering(int boxes, const std::function<void()>& command) {
    answering(std::vector<int>(static_cast<std::size_t>(boxes), IDOK), command);
}

// The steps run later, while command() sits in a box's modal loop, so each holds its own copy of
// answer. A box is recorded before it is answered, since the answer closes it.
void LogbookCommandsFixture::answering(const std::vector<int>& answers, const std::function<void()>& command) {
    ModalDriver driver;
    for (const int answer : answers) {
        driver.then([this, answer] {
            const HWND box = GetActiveWindow();
            shown.push_back(ShownBox{GetParent(box) == app.handles.mainWindow, captionOf(box), messageOf(box), hasIcon(box)});
            if (answer == IDNO || answer == IDYES) {
                ModalDriver::tap(GetDlgItem(box, answer));
            } else {
                ModalDriver::key("action");
            }
        });
    }
    driver.start();
    command();
    EXPECT_TRUE(driver.done()) << "fewer message boxes than expected";
    EXPECT_FALSE(driver.gaveUp()) << "more message boxes than expected";
}

void LogbookCommandsFixture::insert(int boxes) {
    answering(boxes, [this] { insertEntry(app, prompts); });
}

void LogbookCommandsFixture::insertAnswering(const std::vector<int>& answers) {
    answering(answers, [this] { insertEntry(app, prompts); });
}

void LogbookCommandsFixture::remove(int boxes) {
    answering(boxes, [this] { deleteSelectedEntry(app, prompts); });
}

std::vector<std::int32_t> LogbookCommandsFixture::odometers() const {
    std::vector<std::int32_t> readings;
    for (const LogEntry* e = app.model.book.logbook.head; e; e = e->next) readings.push_back(e->odometer);
    return readings;
}

int LogbookCommandsFixture::sliderPosition() const {
    return static_cast<int>(SendMessageW(control(IDC_SLIDER), TBM_GETPOS, 0, 0));
}

int LogbookCommandsFixture::sliderMaximum() const {
    return static_cast<int>(SendMessageW(control(IDC_SLIDER), TBM_GETRANGEMAX, 0, 0));
}

}  // namespace odovo::testing
