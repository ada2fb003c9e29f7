// Inserting and deleting through the entry bar's controls: the saved file byte for byte,
// the list, the slider, the Delete button, the boxes shown and the focus; the texts that
// are refused; saves that fail; and commands that come while a load runs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "entry/entry_bar.h"
#include "entry/field_reading.h"
#include "entry/logbook_commands.h"
#include "logbook_commands_fixture.h"
#include "support/modal_driver.h"
#include "paint_spy.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/edit.h"
#include "platform/controls/toolbar.h"
#include "platform/files/fault_injection.h"
#include "logbook/logbook_reader.h"
#include "app_resources/dialogs.h"
#include "statistics/statistics.h"

namespace odovo::testing {
namespace {

using namespace ce;

const std::u16string kStored = u"Stored!";
const std::u16string kDeleted = u"Deleted!";
const std::u16string kDateBeforeNewest =
    u"the reading is the newest, but the date is older than the last fill-up's: store it?";
const std::u16string kAccessError = u"Error with database access!";

std::string withLine(const std::string& file, std::size_t after, const std::string& line) {
    std::size_t at = 0;
    for (std::size_t i = 0; i <= after; ++i) at = file.find('\n', at) + 1;
    return file.substr(0, at) + line + file.substr(at);
}

// position is the entry's place in the list counted from 0, which is also the slider's position.
// expectedFile is the whole file, header included.
struct InsertCase {
    const char* name;
    std::string file;
    std::u16string odometer, price, volume, category;
    std::string expectedFile;
    int position;
    int doubts = 0;  // boxes answered Yes before the entry is stored
};
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class InsertTest : public LogbookCommandsFixture, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertTest, StoresTheEntryAtItsPlace) {
    const InsertCase& c = GetParam();
    open(c.file);
    fill(c.odometer, c.price, c.volume, c.category);
    // Each doubt needs its own Yes, and the last answer closes "Stored!". With doubts = 2 the
    // answers are Yes, Yes, OK, and three boxes must have been shown.
    std::vector<int> answers(static_cast<std::size_t>(c.doubts), IDYES);
    answers.push_back(IDOK);
    insertAnswering(answers);

    EXPECT_EQ(savedFile(), c.expectedFile);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.doubts + 1));
    EXPECT_EQ(shown.back(), programBox(kStored));
    EXPECT_TRUE(prompts.accessErrors.empty());
    const Logbook& logbook = app.model.book.logbook;
    ASSERT_NE(logbook.selected, nullptr);
    EXPECT_EQ(logbook.selected, logbook.entryAt(c.position));
    EXPECT_EQ(logbook.selected->date.wHour, 0);  // as the file holds it
    EXPECT_EQ(sliderPosition(), c.position);
    EXPECT_EQ(sliderMaximum(), logbook.count - 1);
    EXPECT_TRUE(deleteEnabled());
    // The statistics take the new entry; the fields keep the typed texts, and the next
    // fill-up starts at the reading, whose text a digit replaces.
    float prices = 0.0f;
    // Summed in float and in list order, because the comparison below is exact and float sums can
    // round differently in another order.
    for (const LogEntry* e = logbook.head; e; e = e->next) prices += e->price;
    EXPECT_EQ(app.model.statistics.priceSumAll, prices);
    EXPECT_EQ(text(IDC_ODOMETER), c.odometer);
    EXPECT_EQ(text(IDC_PRICE), c.price);
    EXPECT_EQ(text(IDC_VOLUME), c.volume);
    EXPECT_EQ(text(IDC_CATEGORY), c.category);
    EXPECT_EQ(GetFocus(), control(IDC_ODOMETER));
    // Both start from values the checks below reject, so a message that filled in nothing would
    // fail the test.
    DWORD start = 1, end = 0;
    SendMessageW(control(IDC_ODOMETER), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(c.odometer.size()));
}

// The list is ordered by reading, and an equal reading goes behind those already there. All
// entries are dated 2003/05/06, later than the newest fill-up in kThree, so the readings 500 and
// 1500 raise one doubt each. 7000 lies 5000 beyond 2000, exactly ten times the usual 500, and
// passes without a question; 1234567 with zero amounts is asked about twice, once for the distance
// and once for the amounts. Amounts may use a point or a comma and are saved with two decimals:
// 0,5 becomes 0.50 and 12.424 becomes 12.42.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertTest,
    ::testing::Values(
        InsertCase{"into_an_empty_logbook", kHeader, u"1000", u"40", u"38", u"gas",
                   kHeader + "2003/05/06,001000,40.00,38.00,gas\r\n", 0},
        InsertCase{"after_the_tail", kThree, u"2500", u"43", u"41", u"gas",
                   kThree + "2003/05/06,002500,43.00,41.00,gas\r\n", 3},
        InsertCase{"equal_to_the_tail_goes_after_it", kThree, u"2000", u"5", u"1", u"oil",
                   kThree + "2003/05/06,002000,5.00,1.00,oil\r\n", 3},
        InsertCase{"before_the_head", kThree, u"500", u"1", u"2", u"gas",
                   withLine(kThree, 0, "2003/05/06,000500,1.00,2.00,gas\r\n"), 0, 1},
        InsertCase{"equal_in_the_middle_follows_it", kThree, u"1500", u"9.5", u"0,5", u"oil",
                   withLine(kThree, 2, "2003/05/06,001500,9.50,0.50,oil\r\n"), 2, 1},
        InsertCase{"comma_price_and_whole_volume", kThree, u"2100", u"45,3", u"40", u"gas",
                   kThree + "2003/05/06,002100,45.30,40.00,gas\r\n", 3},
        InsertCase{"car_wash_without_volume", kThree, u"2200", u"8.5", u"", u"wash",
                   kThree + "2003/05/06,002200,8.50,0.00,wash\r\n", 3},
        InsertCase{"pump_readings_of_three_decimals", kThree, u"2300", u"15.290", u"12.424", u"gas",
                   kThree + "2003/05/06,002300,15.29,12.42,gas\r\n", 3},
        InsertCase{"ten_intervals_beyond_the_newest", kThree, u"7000", u"43", u"41", u"gas",
                   kThree + "2003/05/06,007000,43.00,41.00,gas\r\n", 3},
        InsertCase{"seven_digits_far_and_empty", kThree, u"1234567", u"0", u"0", u"gas",
                   kThree + "2003/05/06,1234567,0.00,0.00,gas\r\n", 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The fields keep their texts after the first insert, so the second needs no typing. By then 2500
// is the newest reading and has the same date, which makes the repeat doubtful. Answering Yes puts
// it behind its twin, at the tail.
TEST_F(LogbookCommandsFixture, TwoInsertsOfTheSameValuesStoreTwoEntries) {
    open(kThree);
    fill(u"2500", u"43", u"41", u"gas");
    insert();
    insertAnswering({IDYES, IDOK});  // the same reading again is asked about
    const std::string line = "2003/05/06,002500,43.00,41.00,gas\r\n";
    EXPECT_EQ(savedFile(), kThree + line + line);
    EXPECT_EQ(app.model.book.logbook.selected, app.model.book.logbook.tail);
}

// Typing stops at seven digits. RefusalTest gets eight into the field by setting the text, and
// there the command itself refuses them.
TEST_F(LogbookCommandsFixture, TheOdometerFieldTakesNoEighthDigit) {
    open(kThree);
    typeInto(IDC_ODOMETER, u"12345678");
    EXPECT_EQ(text(IDC_ODOMETER), u"1234567");
}

// Copies the value's memory as it is, so T must be trivially copyable, and padding bytes would
// count as well. Each byte gives two digits, high half first: the float 41.0, stored low byte
// first, reads 00002442. Comparing bits also tells apart values that == would treat as equal, such
// as 0.0 and -0.0.
template <typename T>
std::string bitsOf(const T& value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    std::string hex;
    for (const unsigned char b : bytes) hex += {"0123456789abcdef"[b >> 4], "0123456789abcdef"[b & 15]};
    return hex + " ";
}

// Everything of the list and the statistics that a load or an insert decides, to the bit.
std::vector<std::string> figuresOf(const LogbookState& book, const LogStatistics& statistics,
                                   const StatisticsText& text) {
    // One row for each entry, so that a failed comparison shows which entry differs. The selection
    // is not part of the rows; the test checks it by itself.
    std::vector<std::string> rows{"peak " + bitsOf(book.loadPeakConsumption), "statistics " + bitsOf(statistics),
                                  "text " + std::string(text.view().begin(), text.view().end())};
    for (const LogEntry* e = book.logbook.head; e; e = e->next) {
        rows.push_back("entry " + bitsOf(e->date) + bitsOf(e->odometer) + bitsOf(e->price) + bitsOf(e->volume) +
                       bitsOf(e->daysSincePrevious) + bitsOf(e->sequence) + bitsOf(e->counted));
    }
    return rows;
}

// Call it after fill(), which sets the picker to 6 May and would overwrite this date.
void setDate(HWND picker, WORD month, WORD day) {
    SYSTEMTIME date{};
    date.wYear = 2003;
    date.wMonth = month;
    date.wDay = day;
    date.wHour = 17;
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
}

SYSTEMTIME pickerDate(HWND picker) {
    SYSTEMTIME date{};
    SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
    return date;
}

// Leaves out the time of day and the weekday, so that a date from the picker can be compared with
// one from the clock.
std::tuple<WORD, WORD, WORD> dayOf(const SYSTEMTIME& date) { return {date.wYear, date.wMonth, date.wDay}; }

struct Typed {
    WORD month, day;
    std::u16string odometer, price, volume, category;
};

// From an empty logbook, each insert leaves what the next start would load from the file:
// the days up to a new fill-up and after one put in the middle, amounts as written to the
// hundredth, and the peak that decides which intervals count.
// A reading longer than the field shows is cut there; where a browse ends on it, the whole
// reading is said, once for each entry, and never while the thumb is being dragged.
TEST_F(LogbookCommandsFixture, AReadingLongerThanTheFieldIsSaidInFullWhereABrowseEnds) {
    // The second reading has nine digits, two more than the odometer field takes; the first fits.
    open(kHeader + "2003/04/03,001000,40.00,38.00,gas\r\n2003/04/13,450078161,41.00,39.00,gas\r\n");
    const ShownBox told = programBox(u"This entry's reading is\r\n450078161: longer than the\r\nfield shows.");
    // Dragging onto entry 1 shows nothing, and letting go there shows the one box. Ending on the
    // same entry again is silent, and so is ending on entry 0, whose reading fits. shown collects
    // over all four steps, so it must hold that single box at the end.
    answering(0, [this] { browseTo(1, 5 /* TB_THUMBTRACK */); });
    answering(1, [this] { browseTo(1, 8 /* TB_ENDTRACK */); });
    answering(0, [this] { browseTo(1, 8); });
    answering(0, [this] { browseTo(0, 8); });
    EXPECT_EQ(shown, std::vector<ShownBox>{told});
}

TEST_F(LogbookCommandsFixture, AfterEachInsertTheFiguresAreThoseOfAFreshLoad) {
    open(kHeader);
    // The fifth entry, 1250 on 8 May, belongs between 1000 and 1500 and so changes the days of the
    // fill-up that follows it. 30.124 has more decimals than the file keeps: if the list in memory
    // held on to them, its bits would differ from those of the 30.12 read back. No step may raise
    // a doubt, because insert() answers one box only, and that has to be "Stored!".
    const std::vector<Typed> sequence{
        {5, 1, u"1000", u"40", u"38.5", u"gas"},     {5, 11, u"1500", u"41", u"30.124", u"gas"},
        {5, 15, u"1520", u"8.5", u"", u"wash"},       {5, 21, u"2000", u"42.5", u"35", u"gas"},
        {5, 8, u"1250", u"20", u"15", u"gas"},       {5, 31, u"2600", u"45,3", u"40.009", u"gas"}};
    for (const Typed& t : sequence) {
        SCOPED_TRACE(std::string(t.odometer.begin(), t.odometer.end()));
        fill(t.odometer, t.price, t.volume, t.category);
        // fill() has just put the picker on 6 May, so the entry's own date has to follow it.
        setDate(control(IDC_DATE), t.month, t.day);
        insert();

        // A second, separate state loads the file that the insert has just saved, as the next
        // start would. Whatever the command updated in memory differently from what the file
        // yields shows up in the comparison, and it does so at the insert that caused it.
        LogbookState fresh;
        prepareState(fresh);
        RecordingPrompts freshPrompts;
        LoadLogbook(fresh, freshPrompts);
        LogStatistics statistics;
        StatisticsText text;
        computeStatistics(fresh, statistics, text);
        EXPECT_EQ(figuresOf(app.model.book, app.model.statistics, app.model.statisticsText), figuresOf(fresh, statistics, text));
        ASSERT_NE(app.model.book.logbook.selected, nullptr);
        EXPECT_EQ(app.model.book.logbook.selected->odometer, *readOdometer(t.odometer));
        EXPECT_TRUE(deleteEnabled());
    }
    // The fill-ups lie on 1, 8, 11, 21 and 31 May, so the days between them are 7 + 3 + 10 + 10 =
    // 30. The wash on 15 May adds none.
    EXPECT_EQ(app.model.statistics.daysSum, 30);
}

// field is the control whose text is replaced in an otherwise valid entry, so the message can only
// be about that field.
struct RefusalCase {
    const char* name;
    int field;
    std::u16string text;
    std::u16string message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalTest : public LogbookCommandsFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, NothingChangesAndTheBoxNamesTheField) {
    const RefusalCase& c = GetParam();
    open(kThree);
    // Gives the command a selection that it must leave alone. The fill() that follows edits the
    // fields, which is why Delete is expected to be disabled further down although entry 1 is
    // still selected.
    browseTo(1);
    fill(u"2500", u"43", u"41", u"gas");
    // Set, not typed: the fields refuse some of these texts while they are typed.
    SetDlgItemTextW(app.handles.entryBar, c.field, c.text.c_str());
    // The focus starts in the volume field, so for the other fields the check at the end shows
    // that the command moved it to the one it refused.
    SetFocus(control(IDC_VOLUME));
    insert();

    EXPECT_EQ(shown, std::vector<ShownBox>{programBox(c.message)});
    EXPECT_EQ(savedFile(), kThree);
    EXPECT_EQ(odometers(), (std::vector<std::int32_t>{1000, 1500, 2000}));
    EXPECT_EQ(app.model.book.logbook.selected, app.model.book.logbook.entryAt(1));
    EXPECT_EQ(sliderPosition(), 1);
    EXPECT_FALSE(deleteEnabled());
    EXPECT_EQ(text(c.field), c.text);
    // The focus may sit in a child window of the control instead of the control itself, so either
    // counts.
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == control(c.field) || IsChild(control(c.field), focus));
}

const std::u16string kPriceMessage = u"Please enter the amount paid as a number, such as 45.30 or 45,3.";
const std::u16string kVolumeMessage = u"Please enter the volume as a number, such as 38.5 or 38,50.";
const std::u16string kOdometerMessage = u"The odometer reading takes digits only, seven at most.";

// A well-formed negative number gets a message of its own, while text that is no plain number gets
// the general one. That covers 1e3, which many number parsers accept, and 1.234,5, since only one
// separator is allowed. The category of 40 characters is one above the limit of 39.
INSTANTIATE_TEST_SUITE_P(
    Fields, RefusalTest,
    ::testing::Values(
        RefusalCase{"odometer_empty", IDC_ODOMETER, u"", u"Please enter the odometer reading."},
        RefusalCase{"odometer_eight_digits", IDC_ODOMETER, u"12345678", kOdometerMessage},
        RefusalCase{"odometer_letters", IDC_ODOMETER, u"12a", kOdometerMessage},
        RefusalCase{"price_letters", IDC_PRICE, u"4x.5", kPriceMessage},
        RefusalCase{"price_exponent", IDC_PRICE, u"1e3", kPriceMessage},
        RefusalCase{"price_negative", IDC_PRICE, u"-5", u"The amount paid cannot be negative."},
        RefusalCase{"volume_negative", IDC_VOLUME, u"-1,5", u"The volume cannot be negative."},
        RefusalCase{"category_empty", IDC_CATEGORY, u"",
                    u"Please enter a category: the fuel for a fill-up, or a word such as wash."},
        RefusalCase{"volume_two_separators", IDC_VOLUME, u"1.234,5", kVolumeMessage},
        RefusalCase{"volume_beyond_32_bits", IDC_VOLUME, u"99999999999", kVolumeMessage},
        RefusalCase{"category_with_a_space", IDC_CATEGORY, u"super plus",
                    u"The category may not contain spaces, commas, semicolons or tabs."},
        RefusalCase{"category_with_a_semicolon", IDC_CATEGORY, u"gas;oil",
                    u"The category may not contain spaces, commas, semicolons or tabs."},
        RefusalCase{"category_outside_the_code_page", IDC_CATEGORY, u"\u03A9mega",
                    u"The category contains a character that the logbook cannot store."},
        RefusalCase{"category_too_long", IDC_CATEGORY, std::u16string(40, u'c'),
                    u"The category takes at most 39 characters."}),
    [](const auto& info) { return std::string(info.param.name); });

// month and day belong to 2003. Where doubt is empty, field keeps its 0 and is not looked at.
struct DoubtCase {
    const char* name;
    WORD month, day;
    std::u16string odometer, price, volume, category;
    std::u16string doubt;  // empty: stored without a question
    WORD field = 0;        // where a No leaves the focus: the field the doubt is about
};
void PrintTo(const DoubtCase& c, std::ostream* os) { *os << c.name; }

class DoubtTest : public LogbookCommandsFixture, public ::testing::WithParamInterface<DoubtCase> {};

// No, the default that Action presses, stores nothing and leaves the fields for a correction,
// the focus in the field the doubt is about; Yes stores.
TEST_P(DoubtTest, AsksBeforeItStores) {
    const DoubtCase& c = GetParam();
    open(kThree);
    fill(c.odometer, c.price, c.volume, c.category);
    // Has to come after fill(), whose own date of 6 May would hide the doubts that depend on an
    // earlier day.
    setDate(control(IDC_DATE), c.month, c.day);
    if (!c.doubt.empty()) {
        // IDOK makes the driver press Action instead of tapping a named button, so this also shows
        // that No is the default: a default of Yes would go on to store the entry and raise a
        // second box.
        insertAnswering({IDOK});
        EXPECT_EQ(shown, std::vector<ShownBox>{programBox(c.doubt)});
        EXPECT_EQ(savedFile(), kThree);
        EXPECT_EQ(app.model.book.logbook.count, 3);
        EXPECT_EQ(text(IDC_ODOMETER), c.odometer);
        EXPECT_EQ(text(IDC_VOLUME), c.volume);
        EXPECT_EQ(GetFocus(), control(c.field));
        shown.clear();
        // Nothing is typed in between. The refused attempt left the fields as they were, so the
        // same entry raises the same doubt again, and this time Yes stores it.
        insertAnswering({IDYES, IDOK});
        EXPECT_EQ(shown, (std::vector<ShownBox>{programBox(c.doubt), programBox(kStored)}));
    } else {
        insert();
        EXPECT_EQ(shown, std::vector<ShownBox>{programBox(kStored)});
    }
    EXPECT_EQ(app.model.book.logbook.count, 4);
    EXPECT_EQ(*readOdometer(c.odometer), app.model.book.logbook.selected->odometer);
}

// kThree ends with 2000 on 2003/04/23, and its intervals are 500 each. 7001 lies 5001 beyond, just
// over 10 x 500, and is asked about. 2500 is doubtful on 22 April but not on 23 April, since only
// an earlier date counts. 1200 on 10 April is below the newest reading and also earlier, so it
// fits without a question. Gas at 2000 again is doubtful while a wash there is not, and a wash may
// lack a volume where gas may not. For a missing amount or volume, No puts the focus in the field
// that is zero.
INSTANTIATE_TEST_SUITE_P(
    Doubts, DoubtTest,
    ::testing::Values(
        DoubtCase{"reading_below_the_newest_on_a_later_day", 5, 6, u"1900", u"43", u"41", u"gas",
                  u"The reading 001900 is not above\r\n002000, that of the fill-up on\r\n2003/04/23, though its date\r\n"
                  u"is not earlier.\r\nStore it all the same?",
                  IDC_ODOMETER},
        DoubtCase{"fill_up_typed_twice", 4, 23, u"2000", u"42", u"40", u"gas",
                  u"The reading 002000 is not above\r\n002000, that of the fill-up on\r\n2003/04/23, though its date\r\n"
                  u"is not earlier.\r\nStore it all the same?",
                  IDC_ODOMETER},
        DoubtCase{"reading_below_on_an_earlier_day", 4, 10, u"1200", u"20", u"15", u"gas", u""},
        DoubtCase{"reading_above_on_an_earlier_day", 4, 22, u"2500", u"43", u"41", u"gas", kDateBeforeNewest, IDC_DATE},
        DoubtCase{"wash_above_on_an_earlier_day", 4, 10, u"2100", u"8", u"", u"wash", kDateBeforeNewest, IDC_DATE},
        DoubtCase{"reading_above_on_the_same_day", 4, 23, u"2500", u"43", u"41", u"gas", u""},
        DoubtCase{"wash_at_the_newest_reading", 4, 23, u"2000", u"8", u"", u"wash", u""},
        DoubtCase{"reading_far_beyond", 5, 6, u"7001", u"43", u"41", u"gas",
                  u"The reading 007001 lies 5001 km\r\nbeyond the last fill-up: more\r\n"
                  u"than ten times the usual 500 km.\r\nStore it all the same?", IDC_ODOMETER},
        DoubtCase{"fill_up_without_volume", 5, 6, u"2500", u"43", u"", u"gas",
                  u"This fill-up of gas has an\r\namount of 43.00 and a\r\nvolume of 0.00.\r\nStore it all the same?",
                  IDC_VOLUME},
        DoubtCase{"fill_up_without_amount", 5, 6, u"2500", u"0", u"41", u"gas",
                  u"This fill-up of gas has an\r\namount of 0.00 and a\r\nvolume of 41.00.\r\nStore it all the same?",
                  IDC_PRICE}),
    [](const auto& info) { return std::string(info.param.name); });

// browsed is a list position counted from 0. Where deleted is false, expectedFile repeats file,
// and the last three texts are what the fields went on showing.
struct DeleteCase {
    const char* name;
    std::string file;
    int browsed;  // -1: nothing selected
    bool edited;  // a field changed after browsing, which disables Delete
    std::string expectedFile;
    bool deleted;
    std::u16string odometer, price, volume;  // the fields afterwards
};
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteTest : public LogbookCommandsFixture, public ::testing::WithParamInterface<DeleteCase> {};

// The command, from the button or a long Escape, deletes only while the button is enabled;
// after a delete the fields show the next fill-up, never the deleted entry.
TEST_P(DeleteTest, RemovesTheEntryTheFieldsShow) {
    const DeleteCase& c = GetParam();
    open(c.file);
    if (c.browsed >= 0) browseTo(c.browsed);
    if (c.edited) SetDlgItemTextW(app.handles.entryBar, IDC_PRICE, u"1.23");
    // Taken before the command runs, because a delete that does nothing must leave this same entry
    // selected. After a real delete the pointer is not used again.
    LogEntry* const selected = app.model.book.logbook.selected;
    // Expecting no box is a check in itself: any box the command showed would fail the test.
    remove(c.deleted ? 1 : 0);

    EXPECT_EQ(savedFile(), c.expectedFile);
    EXPECT_EQ(shown, c.deleted ? std::vector<ShownBox>{programBox(kDeleted)} : std::vector<ShownBox>{});
    EXPECT_EQ(app.model.book.logbook.selected, c.deleted ? nullptr : selected);
    EXPECT_FALSE(deleteEnabled());
    EXPECT_EQ(deleteState() & TBSTATE_CHECKED, TBSTATE_CHECKED);
    const std::int32_t count = app.model.book.logbook.count;
    // An empty logbook gives a maximum of 0, not -1. After a delete the slider stands at the last
    // remaining entry although nothing is selected; without one it stays where it was, so its
    // position is checked only for deletes.
    EXPECT_EQ(sliderMaximum(), count > 0 ? count - 1 : 0);
    if (c.deleted) {
        EXPECT_EQ(sliderPosition(), count > 0 ? count - 1 : 0);
    }
    EXPECT_EQ(text(IDC_ODOMETER), c.odometer);
    EXPECT_EQ(text(IDC_PRICE), c.price);
    EXPECT_EQ(text(IDC_VOLUME), c.volume);
    if (c.deleted) {
        // The date and the category of the next fill-up too, as at the start.
        SYSTEMTIME today;
        GetLocalTime(&today);
        EXPECT_EQ(dayOf(pickerDate(control(IDC_DATE))), dayOf(today));
        EXPECT_EQ(text(IDC_CATEGORY), u"gas");
    }
    float prices = 0.0f;
    for (const LogEntry* e = app.model.book.logbook.head; e; e = e->next) prices += e->price;
    EXPECT_EQ(app.model.statistics.priceSumAll, prices);
}

// After a delete the expected reading is the last one plus the mean interval, and the amounts are
// the means without the first entry's. With the wash gone that is 2000 + 500, (41 + 42) / 2 =
// 41.50 and (39 + 40) / 2 = 39.50. With the middle entry gone one interval of 1000 is left, which
// gives 3000, 42.00 and 40.00. Deleting the only entry leaves nothing to predict from, so the
// fields are empty. In the last case they still show entry 1, with the edited price.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteTest,
    ::testing::Values(
        DeleteCase{"the_middle", kThree, 1, false,
                   kHeader + "2003/04/03,001000,40.00,38.00,gas\r\n2003/04/23,002000,42.00,40.00,gas\r\n", true,
                   u"003000", u"42.00", u"40.00"},
        DeleteCase{"the_only_entry", kHeader + "2003/04/03,001000,40.00,38.00,gas\r\n", 0, false, kHeader, true,
                   u"", u"", u""},
        DeleteCase{"a_wash", kThree + "2003/04/24,002000,8.00,0.00,wash\r\n", 3, false, kThree, true, u"002500",
                   u"41.50", u"39.50"},
        DeleteCase{"nothing_selected", kThree, -1, false, kThree, false, u"", u"", u""},
        DeleteCase{"edited_after_browsing", kThree, 1, true, kThree, false, u"001500", u"1.23", u"39.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// Right after an insert Delete would remove the new entry; once a field is edited the fields
// no longer show it, and neither the button nor a long Escape removes it.
TEST_F(LogbookCommandsFixture, AfterAnInsertAndAnEditNothingIsDeleted) {
    open(kThree);
    fill(u"2500", u"43", u"41", u"gas");
    insert();
    const std::string stored = savedFile();
    // The price is retyped while the new entry is still selected, so the edit alone has to be what
    // disables Delete.
    typeInto(IDC_PRICE, u"44");
    EXPECT_FALSE(deleteEnabled());
    remove(0);
    EXPECT_EQ(savedFile(), stored);
    EXPECT_EQ(odometers(), (std::vector<std::int32_t>{1000, 1500, 2000, 2500}));
    EXPECT_EQ(text(IDC_PRICE), u"44");
}

// An insert selects the entry it stored and enables Delete, so no browsing is needed before
// remove().
TEST_F(LogbookCommandsFixture, ADeleteRightAfterAnInsertRemovesTheNewEntry) {
    open(kThree);
    fill(u"2500", u"43", u"41", u"gas");
    insert();
    ASSERT_TRUE(deleteEnabled());
    remove();
    EXPECT_EQ(savedFile(), kThree);
    EXPECT_EQ(shown, (std::vector<ShownBox>{programBox(kStored), programBox(kDeleted)}));
    // Nothing is selected any more: a second delete removes nothing.
    remove(0);
    EXPECT_EQ(savedFile(), kThree);
}

// A delete leaves today's date with the predicted reading: where the logbook's newest fill-up
// is dated later than today, storing that is asked about, and No stores nothing.
TEST_F(LogbookCommandsFixture, AStoreAfterADeleteTakesTodaysDate) {
    open(kThree);
    browseTo(1);
    remove();
    shown.clear();
    const std::string afterDelete = savedFile();
    // Nothing is typed here: the delete left 3000, 42.00 and 40.00 in the fields and the device's
    // date, 2003/02/01, in the picker. 3000 is above the newest reading of 2000, but the date is
    // before 2003/04/23, hence the question about the date.
    insertAnswering({IDNO});
    EXPECT_EQ(shown, std::vector<ShownBox>{programBox(kDateBeforeNewest)});
    EXPECT_EQ(savedFile(), afterDelete);
    shown.clear();
    insertAnswering({IDYES, IDOK});
    EXPECT_EQ(shown, (std::vector<ShownBox>{programBox(kDateBeforeNewest), programBox(kStored)}));
    // The new line goes last although its date is the earliest, because the reading decides the
    // order.
    EXPECT_EQ(savedFile(), afterDelete + "2003/02/01,003000,42.00,40.00,gas\r\n");
}

// "Stored!" and "Deleted!" stand over the graph area painted anew from the list as it now
// is, with its statistics: the window's own repaint comes only after the box.
TEST_F(LogbookCommandsFixture, TheBoxOfADoneChangeStandsOverTheFiguresOfTheNewList) {
    open(kThree);
    std::vector<PaintCall> underTheBox;
    // Uses a driver of its own instead of answering(), because the last paint call has to be read
    // while the box is still open. Without any paint call a blank one is recorded, so the checks
    // below fail instead of back() being called on an empty list.
    const auto command = [&](const std::function<void()>& run) {
        ce::testing::ModalDriver driver;
        driver.then([&] {
            underTheBox.push_back(paintCalls().empty() ? PaintCall{} : paintCalls().back());
            ce::testing::ModalDriver::key("action");
        });
        driver.start();
        run();
        EXPECT_TRUE(driver.done());
    };
    fill(u"2500", u"43", u"41", u"gas");
    command([this] { insertEntry(app, prompts); });
    // A copy, because the next command writes new statistics into the model that the view looks
    // at.
    const std::u16string afterInsert(app.model.statisticsText.view());
    command([this] { deleteSelectedEntry(app, prompts); });
    const std::u16string afterDelete(app.model.statisticsText.view());
    ASSERT_EQ(underTheBox.size(), 2u);
    // If both texts were the same, figures left over from before the delete would pass the checks
    // below.
    ASSERT_NE(afterInsert, afterDelete);
    EXPECT_TRUE(underTheBox[0].invalidateFirst);
    EXPECT_EQ(underTheBox[0].statistics, afterInsert);
    EXPECT_TRUE(underTheBox[1].invalidateFirst);
    EXPECT_EQ(underTheBox[1].statistics, afterDelete);
}

// nth tells which call of that kind fails. With 2 the first one succeeds, so the fault strikes
// when the save is already under way.
struct SaveFault {
    const char* name;
    FileFault kind;
    int nth;
};
void PrintTo(const SaveFault& c, std::ostream* os) { *os << c.name; }

class SaveFaultTest : public LogbookCommandsFixture, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaultTest, AnInsertThatIsNotSavedIsTakenOutAgain) {
    open(kThree);
    fill(u"2500", u"43", u"41", u"gas");
    // Armed after open() and fill(), so that the command's save meets the fault and not the load.
    InjectFileFault(GetParam().kind, GetParam().nth);
    // No box is expected, neither a doubt nor "Stored!". The error goes to prompts, which records
    // it without showing a window.
    insert(0);

    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{kAccessError});
    EXPECT_EQ(savedFile(), kThree);
    EXPECT_EQ(odometers(), (std::vector<std::int32_t>{1000, 1500, 2000}));
    EXPECT_EQ(app.model.book.logbook.selected, nullptr);
    EXPECT_FALSE(deleteEnabled());
    // The slider is at 2, the last of the three entries. The focus stays in the volume field, the
    // last one fill() typed into, whereas a stored entry would have moved it to the odometer.
    EXPECT_EQ(sliderPosition(), 2);
    EXPECT_EQ(text(IDC_ODOMETER), u"2500");
    EXPECT_EQ(text(IDC_VOLUME), u"41");
    EXPECT_EQ(GetFocus(), control(IDC_VOLUME));
    // Another try, once the store works again, stores it.
    ResetFileFaults();
    // A single box also shows that the failed entry is really gone from the list: had 2500 stayed
    // there, the same reading on the same day would raise a doubt before "Stored!".
    insert();
    EXPECT_EQ(savedFile(), kThree + "2003/05/06,002500,43.00,41.00,gas\r\n");
}

// The entry returns to its old place, but the selection does not: nothing is selected, Delete is
// disabled, and the slider goes to the last position, 2, instead of back to 1 where the browse had
// left it.
TEST_P(SaveFaultTest, ADeleteThatIsNotSavedBringsTheEntryBack) {
    open(kThree);
    browseTo(1);
    InjectFileFault(GetParam().kind, GetParam().nth);
    remove(0);

    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{kAccessError});
    EXPECT_EQ(savedFile(), kThree);
    EXPECT_EQ(odometers(), (std::vector<std::int32_t>{1000, 1500, 2000}));
    EXPECT_EQ(app.model.book.logbook.selected, nullptr);
    EXPECT_FALSE(deleteEnabled());
    EXPECT_EQ(sliderPosition(), 2);
}

// The faults strike at different steps of a save, from creating a file to the rename. Whichever
// step fails, the logbook must still read as it did before the command.
INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest,
                         ::testing::Values(SaveFault{"create", FileFault::Create, 1},
                                           SaveFault{"second_write", FileFault::Write, 2},
                                           SaveFault{"flush", FileFault::Flush, 2},  // the first: the lock's
                                           SaveFault{"rename", FileFault::Rename, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// run takes the fixture as an argument because the parameters are built before any fixture exists.
struct CommandCase {
    const char* name;
    std::function<void(LogbookCommandsFixture&)> run;
};
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class WhileLoadingTest : public LogbookCommandsFixture, public ::testing::WithParamInterface<CommandCase> {};

// The Database Error box of a load has no owner: the toolbar still sends commands.
TEST_P(WhileLoadingTest, TheCommandDoesNothing) {
    open(kThree);
    browseTo(1);
    fill(u"2500", u"43", u"41", u"gas");
    // Set by hand in place of a running load, after the browse and the typing, so that only the
    // command itself meets it. It is cleared before the checks.
    app.model.book.loadInProgress = true;
    answering(0, [this] { GetParam().run(*this); });
    app.model.book.loadInProgress = false;
    EXPECT_EQ(savedFile(), kThree);
    EXPECT_EQ(odometers(), (std::vector<std::int32_t>{1000, 1500, 2000}));
    EXPECT_EQ(app.model.book.logbook.selected, app.model.book.logbook.entryAt(1));
    EXPECT_TRUE(prompts.accessErrors.empty());
}

// These call the commands directly, not through insert() or remove(), because the test already
// runs them inside answering(), and those helpers would start a second driver within the first.
INSTANTIATE_TEST_SUITE_P(
    Commands, WhileLoadingTest,
    ::testing::Values(CommandCase{"insert", [](LogbookCommandsFixture& t) { insertEntry(t.app, t.prompts); }},
                      CommandCase{"delete", [](LogbookCommandsFixture& t) { deleteSelectedEntry(t.app, t.prompts); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo::testing
