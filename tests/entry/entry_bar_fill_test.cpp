// The entry bar as start-up leaves it: created over the main window, its unit labels, its
// slider, its category box and the prediction of the next fill-up.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "entry/entry_bar.h"
#include "entry_bar_fixture.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/track_bar.h"
#include "platform/resources/resources.h"
#include "app_resources/dialogs.h"
#include "statistics/statistics.h"

namespace odovo::testing {
namespace {

using namespace ce;

using EntryBarFillTest = EntryBarFixture;

// Where the bar stands in its main window's client area.
POINT barOrigin(const AppState& app) {
    RECT bar;
    GetWindowRect(app.handles.entryBar, &bar);
    POINT topLeft{bar.left, bar.top};
    // GetWindowRect answers in screen coordinates, so the corner is converted before it can be
    // compared with client positions.
    ScreenToClient(app.handles.mainWindow, &topLeft);
    return topLeft;
}

// Gives the position that centring alone would choose, which is negative when the bar is wider
// than the client area: 4 pixels too wide gives -2. The division rounds towards zero, so a bar
// only 1 pixel too wide gives 0.
LONG centredX(const AppState& app) {
    RECT client;
    GetClientRect(app.handles.mainWindow, &client);
    RECT bar;
    GetWindowRect(app.handles.entryBar, &bar);
    return ((client.right - client.left) - (bar.right - bar.left)) / 2;
}

TEST_F(EntryBarFillTest, TheBarStandsCentredAtTheTopOfTheClientAreaAndShows) {
    // The checks that follow all need a window, so a missing bar ends the test here.
    ASSERT_NE(app.handles.entryBar, nullptr);
    EXPECT_EQ(GetParent(app.handles.entryBar), app.handles.mainWindow);
    EXPECT_TRUE(IsWindowVisible(app.handles.entryBar));
    EXPECT_EQ(app.view.layout.layoutCursor, 62);
    // The first tab stop has the focus: the category box, or its edit part.
    const HWND category = control(IDC_CATEGORY);
    EXPECT_TRUE(GetFocus() == category || IsChild(category, GetFocus()));
    // The bar is a little wider than the screen's client area: it starts at 0.
    EXPECT_LT(centredX(app), 0);
    EXPECT_EQ(barOrigin(app).x, 0);
    EXPECT_EQ(barOrigin(app).y, 0);

    LOGBRUSH brush{};
    // GetObjectW returns the number of bytes it stored; the full size shows that the handle is a
    // brush whose colour can be read.
    ASSERT_EQ(GetObjectW(app.handles.blackBrush.get(), sizeof brush, &brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbColor, RGB(0, 0, 0));

    // Over a wider window it is centred.
    AppState wide;
    // A second state borrows the same main window, so another bar can be created and measured
    // without touching the fixture's own.
    wide.handles.mainWindow = app.handles.mainWindow;
    // Must come before createEntryBar, which places the bar by the client area it finds at that
    // moment.
    SetWindowPos(app.handles.mainWindow, nullptr, 0, 0, 320, 200, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(createEntryBar(wide));
    EXPECT_GT(centredX(wide), 0);
    EXPECT_EQ(barOrigin(wide).x, centredX(wide));
    EXPECT_EQ(barOrigin(wide).y, 0);
    DestroyWindow(wide.handles.entryBar);  // before its state goes
}

TEST_F(EntryBarFillTest, WithoutItsTemplateNoBarIsMadeAndTheLayoutStays) {
    // Takes the dialog template away, so that creating the bar fails.
    ClearResources();
    AppState other;
    other.handles.mainWindow = app.handles.mainWindow;
    EXPECT_FALSE(createEntryBar(other));
    EXPECT_EQ(other.handles.entryBar, nullptr);
    // The cursor is still at its starting value of 0, whereas a successful creation moves it to
    // 62, as the test above checks.
    EXPECT_EQ(other.view.layout.layoutCursor, 0);
    // Filling and browsing a missing bar do nothing.
    fillEntryBar(other.model, other.handles);
    // Nothing is compared after these two calls; the test only needs them to return with a null
    // bar handle.
    writePrediction(other.model, other.handles);
}

// The first three texts are the units as the logbook holds them, the last three the labels
// expected for them, in the same order.
struct LabelCase {
    const char* name;
    std::u16string_view distance, currency, volume;
    std::u16string_view distanceLabel, currencyLabel, volumeLabel;
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class EntryBarLabelTest : public EntryBarFixture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(EntryBarLabelTest, UnitsBecomeTheirShortLabels) {
    const LabelCase& c = GetParam();
    // The labels are read from the model when the bar is filled, so the units have to be set
    // first.
    setUnits(c.distance, c.currency, c.volume, u"gas");
    fillEntryBar(app.model, app.handles);
    EXPECT_EQ(text(IDC_DISTANCE_LABEL), c.distanceLabel);
    EXPECT_EQ(text(IDC_CURRENCY_LABEL), c.currencyLabel);
    EXPECT_EQ(text(IDC_VOLUME_LABEL), c.volumeLabel);
}

// Distance and volume are shortened, while the currency is shown as it stands. Only the first
// letter is made small: KM becomes kM, not km. Both mi and miles shrink to m, and Gallon and gal
// to g. An empty unit gives an empty label.
INSTANTIATE_TEST_SUITE_P(
    Units, EntryBarLabelTest,
    ::testing::Values(LabelCase{"km_liter_euro", u"km", u"\u20AC", u"liter", u"km", u"\u20AC", u"l"},
                      LabelCase{"capital_first", u"Km", u"DM", u"Gallon", u"km", u"DM", u"g"},
                      LabelCase{"second_capital_kept", u"KM", u"$", u"L", u"kM", u"$", u"l"},
                      LabelCase{"mi", u"mi", u"US$", u"gal", u"m", u"US$", u"g"},
                      LabelCase{"miles", u"miles", u"\u00A3", u"l", u"m", u"\u00A3", u"l"},
                      LabelCase{"one_letter", u"K", u"CHF", u"Liter", u"k", u"CHF", u"l"},
                      LabelCase{"empty_units_give_empty_labels", u"", u"", u"", u"", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads the list part of a combo box from top to bottom, so a comparison covers the order as well
// as the content.
std::vector<std::u16string> itemsOf(HWND box) {
    std::vector<std::u16string> items;
    const auto count = SendMessageW(box, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // CB_GETLBTEXT is given no buffer size, so an item used in these tests must fit in 63
        // characters and the closing zero.
        WCHAR item[64] = {};
        SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        items.emplace_back(item);
    }
    return items;
}

TEST_F(EntryBarFillTest, CategoriesStandInTheOrderOfTheirFirstEntryAfterTheTrackedOne) {
    setUnits(u"km", u"\u20AC", u"liter", u"gas");
    // The oldest entry is oil, so a list built purely by first appearance would begin with it; the
    // tracked gas must still come first.
    addEntry(1000, 50.0f, 40.0f, u"oil");  // not tracked, yet listed after the tracked one
    // Of these only wash adds an item: the empty category is left out, Gas equals gas when case is
    // ignored, and oil is already listed.
    for (const auto* category : {u"gas", u"", u"gas", u"wash", u"Gas", u"oil"}) addEntry(1100, 1.0f, 1.0f, category);
    const HWND box = control(IDC_CATEGORY);
    // An item from earlier must disappear, which shows that filling empties the box before adding
    // to it.
    SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"left from before"));

    fillEntryBar(app.model, app.handles);
    EXPECT_EQ(itemsOf(box), (std::vector<std::u16string>{u"gas", u"oil", u"wash"}));
    // The tracked category is also the one chosen, at index 0, so its name stands in the edit
    // part.
    EXPECT_EQ(SendMessageW(box, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(text(IDC_CATEGORY), u"gas");
    // Index 0 asks for the height of the list's items; -1 would ask for that of the selection
    // field.
    EXPECT_EQ(SendMessageW(box, CB_GETITEMHEIGHT, 0, 0), 22);
}

// With no entry at all the tracked category can only come from the logbook's header.
TEST_F(EntryBarFillTest, TheTrackedCategoryIsListedEvenWithoutEntries) {
    setUnits(u"km", u"\u20AC", u"liter", u"diesel");
    fillEntryBar(app.model, app.handles);
    EXPECT_EQ(itemsOf(control(IDC_CATEGORY)), (std::vector<std::u16string>{u"diesel"}));
}

// The maximum is the position of the last entry, one less than their number, and never below 0.
struct SliderCase {
    const char* name;
    int entries;
    LRESULT maximum, position;
};
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class EntryBarSliderTest : public EntryBarFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(EntryBarSliderTest, TheSliderSpansTheEntriesAndStandsAtTheLast) {
    const SliderCase& c = GetParam();
    for (int i = 0; i < c.entries; ++i) addEntry(1000 + i, 1.0f, 1.0f, u"gas");
    const HWND slider = control(IDC_SLIDER);
    // Moves the thumb away from the start first, so that a final position of 0 must come from
    // filling the bar and not from its initial state.
    SendMessageW(slider, TBM_SETPOS, TRUE, 50);
    fillEntryBar(app.model, app.handles);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), 0);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), c.maximum);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), c.position);
}

// No entries and one entry give the same slider, 0 to 0. Five entries give a maximum of 4, with
// the thumb on the last.
INSTANTIATE_TEST_SUITE_P(Entries, EntryBarSliderTest,
                         ::testing::Values(SliderCase{"none_keeps_the_thumb_at_the_start", 0, 0, 0},
                                           SliderCase{"one", 1, 0, 0}, SliderCase{"five", 5, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The gas entries stand at 1000, 1500 and 2000, two intervals of 500, so the next one is expected
// at 2000 + 500 = 2500. The oil entry at 1200 must neither split an interval nor pull the averages
// away from 50 and 40.
TEST_F(EntryBarFillTest, ThePredictionFillsTheFieldsAndDeleteStaysDisabled) {
    setUnits(u"km", u"\u20AC", u"liter", u"gas");
    addEntry(1000, 50.0f, 40.0f, u"gas", 1);
    addEntry(1200, 9.0f, 1.0f, u"oil", 5);
    addEntry(1500, 50.0f, 40.0f, u"gas", 10);
    addEntry(2000, 50.0f, 40.0f, u"gas", 20);
    app.model.book.loadPeakConsumption = 8.0f;
    // Runs once all the entries are in and before writePrediction, whose figures rest on these
    // statistics.
    computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);

    fillEntryBar(app.model, app.handles);
    writePrediction(app.model, app.handles);
    // One average interval of 500 on from the last fill-up, with its average cost and volume.
    EXPECT_EQ(text(IDC_ODOMETER), u"002500");
    EXPECT_EQ(text(IDC_PRICE), u"50.00");
    EXPECT_EQ(text(IDC_VOLUME), u"40.00");
    // The prediction belongs to no entry in the list: nothing is selected, so there is nothing to
    // delete.
    EXPECT_FALSE(deleteEnabled());
    EXPECT_EQ(app.model.book.logbook.selected, nullptr);
}

// What the store would refuse from a field is never predicted into it: the other fields
// are still filled.
TEST_F(EntryBarFillTest, ThePredictionLeavesOutWhatItsFieldWouldRefuse) {
    // Each row has two gas entries and so a single interval. The first adds 600 to 9999600 and
    // reaches eight digits; the last adds 900 to 9998900 and gives 9999800, which still fits. In
    // the middle row 1500 + 500 = 2000 is shown although the price is left out.
    const struct {
        std::int32_t first, second;
        float price;
        std::u16string_view odometer, shownPrice;
    } table[] = {
        {9999000, 9999600, 50.0f, u"", u"50.00"},               // 10000200: eight digits
        {1000, 1500, 3.0e38f, u"002000", u""},                  // the average price: 39 digits
        {9998000, 9998900, 50.0f, u"9999800", u"50.00"},        // seven digits still fit
    };
    for (const auto& row : table) {
        // The rows share one bar and one logbook. Entries left from the row before would be
        // tracked as well and would change the averages.
        app.model.book.logbook.clear();
        // What an earlier prediction left there goes too.
        for (const int id : {IDC_ODOMETER, IDC_PRICE, IDC_VOLUME}) SetDlgItemTextW(app.handles.entryBar, id, u"1");
        setUnits(u"km", u"EUR", u"liter", u"gas");
        addEntry(row.first, row.price, 40.0f, u"gas", 1);
        addEntry(row.second, row.price, 40.0f, u"gas", 20);
        app.model.book.loadPeakConsumption = 8.0f;
        computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
        fillEntryBar(app.model, app.handles);
        writePrediction(app.model, app.handles);
        // The second odometer differs in each row, so printing it tells which row failed.
        EXPECT_EQ(text(IDC_ODOMETER), row.odometer) << row.second;
        EXPECT_EQ(text(IDC_PRICE), row.shownPrice) << row.second;
        EXPECT_EQ(text(IDC_VOLUME), u"40.00") << row.second;
    }
}

// The only entry is oil while gas is tracked, so there is no fill-up to predict from. The fields
// must stay empty, not show zeros.
TEST_F(EntryBarFillTest, WithoutATrackedEntryThePredictionWritesNothing) {
    setUnits(u"km", u"\u20AC", u"liter", u"gas");
    addEntry(1000, 9.0f, 1.0f, u"oil");
    computeStatistics(app.model.book, app.model.statistics, app.model.statisticsText);
    fillEntryBar(app.model, app.handles);
    writePrediction(app.model, app.handles);
    for (const int id : {IDC_ODOMETER, IDC_PRICE, IDC_VOLUME}) EXPECT_EQ(text(id), u"") << id;
}

}  // namespace
}  // namespace odovo::testing
