// Browsing with the entry bar's slider, the Delete button's state that follows it, the edits
// that disable it again, and the odometer field's colours.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "entry/entry_bar.h"
#include "logbook/logbook_reader.h"
#include "entry_bar_fixture.h"
#include "logbook_test_support.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/track_bar.h"
#include "app_resources/dialogs.h"

namespace odovo::testing {
namespace {

using namespace ce;

// Gives the tests a three-entry logbook whose positions 0, 1 and 2 are also the slider's
// positions. The helpers are public because the lambdas in the case tables below call them from
// outside the class, through a reference to the running test.
class EntryBarBrowseTest : public EntryBarFixture {
public:
    EntryBarBrowseTest() {
        setUnits(u"km", u"\u20AC", u"liter", u"gas");
        // The odometers are chosen for their width: 1234 has to be padded to six digits, while the
        // two that follow have seven and must be shown whole.
        addEntry(1234, 12.5f, 30.0f, u"gas", 3);
        addEntry(1234567, 45.67f, 38.5f, u"oil", 17);
        addEntry(1240000, 0.0f, 0.0f, u"wash", 20);
        // Comes after the entries, because the slider's range and the category box are built from
        // the list as it stands now: three entries give a range of 0 to 2 with the thumb at 2.
        fillEntryBar(app.model, app.handles);
    }

    // The typed text names no window of its own, so the focus has to be on the field first.
    void typeInto(int id, const std::u16string& typed) {
        SetFocus(control(id));
        session.type(typed);
    }
    void keyIn(int id, const std::string& key) {
        SetFocus(control(id));
        session.key(key);
    }

    // Returns the list's own entry, not a copy, so tests can compare it by address with the
    // selection and with what was painted.
    LogEntry* at(int position) const { return app.model.book.logbook.entryAt(position); }

    // The pointers are those recorded when each draw was asked for. Compare them only as
    // addresses: after a rebuild of the list an older one may point to a freed entry.
    std::vector<const LogEntry*> paintedEntries() const {
        std::vector<const LogEntry*> entries;
        for (const PaintCall& call : paintCalls()) entries.push_back(call.selected);
        return entries;
    }

    SYSTEMTIME shownDate() const {
        SYSTEMTIME date;
        // The picker writes the date through the pointer in the last argument before the call
        // returns, so a local variable is enough.
        SendMessageW(control(IDC_DATE), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
        return date;
    }
};

// The texts are what the fields must show after formatting. Only the day varies between the
// entries; the test itself holds year and month fixed at 2003 and 4.
struct BrowseCase {
    const char* name;
    int position;
    std::u16string_view odometer, price, volume, category;
    WORD day;
};
// GoogleTest finds this by the argument's namespace, so it must stay beside the type; without it a
// failing case would be printed as raw bytes.
void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.name; }

// The fixture already brings GoogleTest's Test base, so only the parameter interface is added;
// TestWithParam would bring that base a second time. The leading :: is needed because this code is
// itself inside a namespace called testing.
class EntryBarBrowsePositionTest : public EntryBarBrowseTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(EntryBarBrowsePositionTest, TheEntryAtTheSliderIsSelectedShownAndDrawn) {
    const BrowseCase& c = GetParam();
    browseTo(c.position);
    const LogEntry* entry = at(c.position);
    EXPECT_EQ(app.model.book.logbook.selected, entry);
    EXPECT_EQ(text(IDC_ODOMETER), c.odometer);
    EXPECT_EQ(text(IDC_PRICE), c.price);
    EXPECT_EQ(text(IDC_VOLUME), c.volume);
    EXPECT_EQ(text(IDC_CATEGORY), c.category);
    const SYSTEMTIME date = shownDate();
    EXPECT_EQ(date.wYear, 2003);
    EXPECT_EQ(date.wMonth, 4);
    EXPECT_EQ(date.wDay, c.day);
    // Enabled after the texts were set, whose changes disable it; the checked bit is kept.
    EXPECT_EQ(deleteState(), TBSTATE_CHECKED | TBSTATE_ENABLED);
    // Stops the test here on a wrong count, since the next lines index the first call. Exactly one
    // also shows that setting the fields' texts asks for no further draw.
    ASSERT_EQ(paintCalls().size(), 1u);
    EXPECT_TRUE(paintCalls()[0].invalidateFirst);
    EXPECT_EQ(paintCalls()[0].selected, entry);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, EntryBarBrowsePositionTest,
    ::testing::Values(BrowseCase{"head_padded_to_six_digits", 0, u"001234", u"12.50", u"30.00", u"gas", 3},
                      BrowseCase{"middle_wider_than_six_digits", 1, u"1234567", u"45.67", u"38.50", u"oil", 17},
                      BrowseCase{"tail_at_the_maximum", 2, u"1240000", u"0.00", u"0.00", u"wash", 20}),
    [](const auto& info) { return std::string(info.param.name); });

// Five slider messages lead to two draws: the first at 1 and the first at 2. The repeats and the
// closing TB_ENDTRACK find their entry already shown.
TEST_F(EntryBarBrowseTest, ADragFollowsEveryStepButRedrawsOnlyForAnotherEntry) {
    browseTo(1, TB_THUMBTRACK);
    browseTo(1, TB_THUMBTRACK);
    browseTo(2, TB_THUMBTRACK);
    browseTo(2, TB_THUMBTRACK);
    browseTo(2, TB_ENDTRACK);
    EXPECT_EQ(paintedEntries(), (std::vector<const LogEntry*>{at(1), at(2)}));
    EXPECT_EQ(text(IDC_ODOMETER), u"1240000");
    // Back to an entry shown before, but not the last one: drawn again.
    browseTo(1);
    EXPECT_EQ(paintedEntries(), (std::vector<const LogEntry*>{at(1), at(2), at(1)}));
}

TEST_F(EntryBarBrowseTest, ASliderRangeLongerThanTheListStopsAtTheTail) {
    // FALSE leaves the slider undrawn. Position 7 is now valid for the slider, though the list
    // ends at position 2, so the walk along the list has to stop at its last entry.
    SendMessageW(control(IDC_SLIDER), TBM_SETRANGEMAX, FALSE, 10);
    browseTo(7);
    EXPECT_EQ(app.model.book.logbook.selected, app.model.book.logbook.tail);
    EXPECT_EQ(text(IDC_CATEGORY), u"wash");
}

TEST_F(EntryBarBrowseTest, TheRockerOnTheSliderBrowses) {
    SetFocus(control(IDC_SLIDER));
    // Filling the bar left the thumb at 2, so one step to the left lands on 1.
    session.key("left");
    EXPECT_EQ(app.model.book.logbook.selected, at(1));
    EXPECT_EQ(text(IDC_CATEGORY), u"oil");
    EXPECT_TRUE(deleteEnabled());
}

// The edit takes the test as an argument because the table is built before any test object exists.
struct EditCase {
    const char* name;
    std::function<void(EntryBarBrowseTest&)> edit;
    bool disablesDelete;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EntryBarEditTest : public EntryBarBrowseTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EntryBarEditTest, AnEditDisablesDeleteAndKeepsTheSelection) {
    browseTo(1);
    // Delete must be enabled before the edit; otherwise the cases that expect it disabled would
    // pass without the edit doing anything.
    ASSERT_TRUE(deleteEnabled());
    GetParam().edit(*this);
    EXPECT_EQ(deleteEnabled(), !GetParam().disablesDelete);
    EXPECT_EQ(deleteState() & TBSTATE_CHECKED, TBSTATE_CHECKED);
    EXPECT_EQ(app.model.book.logbook.selected, at(1));
    // The one draw is that of browseTo above; the edit adds none.
    EXPECT_EQ(paintCalls().size(), 1u);
}

// The last two cases are the counterpart: moving the focus or opening the list changes no value,
// so Delete must stay enabled.
INSTANTIATE_TEST_SUITE_P(
    Edits, EntryBarEditTest,
    ::testing::Values(
        EditCase{"odometer_typed", [](EntryBarBrowseTest& t) { t.typeInto(IDC_ODOMETER, u"5"); }, true},
        EditCase{"price_typed", [](EntryBarBrowseTest& t) { t.typeInto(IDC_PRICE, u"1"); }, true},
        EditCase{"volume_typed", [](EntryBarBrowseTest& t) { t.typeInto(IDC_VOLUME, u"2"); }, true},
        EditCase{"category_typed", [](EntryBarBrowseTest& t) { t.typeInto(IDC_CATEGORY, u"x"); }, true},
        EditCase{"category_chosen", [](EntryBarBrowseTest& t) { t.keyIn(IDC_CATEGORY, "down"); }, true},
        EditCase{"date_picked", [](EntryBarBrowseTest& t) { t.keyIn(IDC_DATE, "up"); }, true},
        EditCase{"focus_moved", [](EntryBarBrowseTest& t) { SetFocus(t.control(IDC_PRICE)); }, false},
        EditCase{"category_list_opened",
                 [](EntryBarBrowseTest& t) { SendMessageW(t.control(IDC_CATEGORY), CB_SHOWDROPDOWN, TRUE, 0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryBarBrowseTest, BrowsingAgainAfterAnEditEnablesDeleteWithoutARedraw) {
    browseTo(1);
    // Text set by the program counts as an edit just like typed text, which is why browsing has to
    // enable Delete after it has filled the fields.
    SetDlgItemTextW(app.handles.entryBar, IDC_PRICE, u"9.99");
    ASSERT_FALSE(deleteEnabled());
    browseTo(1);
    EXPECT_TRUE(deleteEnabled());
    // The fields are written again even though the entry is the one shown last; only the redraw is
    // skipped.
    EXPECT_EQ(text(IDC_PRICE), u"45.67");
    EXPECT_EQ(paintCalls().size(), 1u);
}

struct NothingCase {
    const char* name;
    std::function<void(EntryBarBrowseTest&)> prepare;
};
void PrintTo(const NothingCase& c, std::ostream* os) { *os << c.name; }

class EntryBarNoBrowseTest : public EntryBarBrowseTest, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(EntryBarNoBrowseTest, BrowsingChangesNothing) {
    GetParam().prepare(*this);
    // 777 matches no entry, so a browse that wrote the field would show. Delete is disabled after
    // this text is set, so that a browse enabling it would show too.
    SetDlgItemTextW(app.handles.entryBar, IDC_ODOMETER, u"777");
    setDeleteEnabled(app.handles, false);
    browseTo(1);
    EXPECT_EQ(app.model.book.logbook.selected, nullptr);
    EXPECT_EQ(text(IDC_ODOMETER), u"777");
    EXPECT_FALSE(deleteEnabled());
    EXPECT_TRUE(paintCalls().empty());
}

// Clearing the list leaves the slider's range at 0 to 2, so position 1 can still be reached with
// nothing behind it. In the second case the three entries are all there and only the flag holds
// browsing back.
INSTANTIATE_TEST_SUITE_P(
    Lists, EntryBarNoBrowseTest,
    ::testing::Values(NothingCase{"empty_logbook", [](EntryBarBrowseTest& t) { t.app.model.book.logbook.clear(); }},
                      NothingCase{"while_a_load_builds_the_list", [](EntryBarBrowseTest& t) { t.app.model.book.loadInProgress = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The list is rebuilt, and the heap hands the freed second entry's storage to the new
// second entry. Browsing there must draw the new list, not take it for the entry shown last.
TEST_F(EntryBarBrowseTest, AfterARebuildAnEntryAtAFreedEntrysAddressIsDrawn) {
    // Makes the old second entry the one shown last, the state that a comparison by address alone
    // would later mistake for the new entry.
    browseTo(1);
    Logbook& logbook = app.model.book.logbook;
    std::vector<std::unique_ptr<LogEntry>> old;
    // The vector takes ownership of each node but keeps it alive, so reading e->next afterwards is
    // valid.
    for (LogEntry* e = logbook.head; e; e = e->next) old.emplace_back(e);
    // The list must let go of the nodes before clear() runs, because the vector now owns them and
    // they would otherwise have two owners.
    logbook.head = logbook.tail = logbook.selected = nullptr;
    logbook.count = 0;
    logbook.clear();  // the rebuild starts from the emptied list
    // Holding on to this one node fixes the address the new entry gets, instead of hoping that the
    // heap hands it out again.
    std::unique_ptr<LogEntry> reused = std::move(old[1]);
    old.clear();
    *reused = LogEntry{};
    reused->odometer = 4321;
    reused->category.assign(u"gas");
    const LogEntry* address = reused.get();
    // Fills position 0, so that the reused node, appended next, becomes position 1 as before.
    addEntry(1000, 1.0f, 1.0f, u"gas");
    logbook.append(std::move(reused));

    browseTo(1);
    ASSERT_EQ(at(1), address);
    // The same address twice is the point: two draws for two different entries that no pointer can
    // tell apart.
    EXPECT_EQ(paintedEntries(), (std::vector<const LogEntry*>{address, address}));
    EXPECT_EQ(text(IDC_ODOMETER), u"004321");
}

TEST_F(EntryBarBrowseTest, AReloadForgetsTheEntryBrowsedLast) {
    TemporaryStore store;
    registerStrings();
    prepareState(app.model.book);
    // The zero-dated first line carries the units and the tracked category; only the second line
    // becomes an entry, hence the count of 1 below.
    store.writeFile("Odovo.txt", "0000/00/00,km,EUR,liter,gas\r\n2003/04/03,001000,10.00,20.00,gas\r\n");
    browseTo(1);
    RecordingPrompts prompts;
    LoadLogbook(app.model.book, prompts);
    EXPECT_EQ(app.model.book.logbook.count, 1);
    // The loaded list has one entry, at position 0. The two draws are the one before the load and
    // this one.
    browseTo(0);
    EXPECT_EQ(paintCalls().size(), 2u);
}

struct ColourCase {
    const char* name;
    int field;
    bool whiteOnBlack;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class EntryBarColourTest : public EntryBarFixture, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(EntryBarColourTest, OnlyTheOdometerIsWhiteOnBlack) {
    const ColourCase& c = GetParam();
    const HDC hdc = CreateCompatibleDC(nullptr);
    // Unusual colours and a transparent mode go in first, so that both a change and the lack of
    // one can be seen afterwards.
    SetBkColor(hdc, RGB(1, 2, 3));
    SetTextColor(hdc, RGB(4, 5, 6));
    SetBkMode(hdc, TRANSPARENT);
    // Sends the bar the message an edit control sends its parent before painting, so the answer
    // can be checked without any painting.
    const LRESULT answer = SendMessageW(app.handles.entryBar, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc),
                                        reinterpret_cast<LPARAM>(control(c.field)));
    if (c.whiteOnBlack) {
        EXPECT_EQ(answer, reinterpret_cast<LRESULT>(app.handles.blackBrush.get()));
        EXPECT_EQ(GetBkColor(hdc), RGB(0, 0, 0));
        EXPECT_EQ(GetTextColor(hdc), RGB(255, 255, 255));
        EXPECT_EQ(GetBkMode(hdc), OPAQUE);
    } else {
        // Zero means the bar supplies no brush, and the device context must come back just as it
        // was set up.
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(GetBkColor(hdc), RGB(1, 2, 3));
        EXPECT_EQ(GetTextColor(hdc), RGB(4, 5, 6));
        EXPECT_EQ(GetBkMode(hdc), TRANSPARENT);
    }
    DeleteDC(hdc);
}

INSTANTIATE_TEST_SUITE_P(Fields, EntryBarColourTest,
                         ::testing::Values(ColourCase{"odometer", IDC_ODOMETER, true},
                                           ColourCase{"price", IDC_PRICE, false},
                                           ColourCase{"volume", IDC_VOLUME, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo::testing
