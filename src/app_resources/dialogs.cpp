// The dialog templates. Positions and sizes are dialog units of each template's font.
#include "app_resources/dialogs.h"

#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/edit.h"
#include "platform/controls/static.h"
#include "platform/controls/track_bar.h"
#include "platform/dialogs/dialog.h"
#include "platform/resources/resources.h"

namespace odovo {
namespace {

using namespace ce;

// Shared by the controls below; without WS_VISIBLE a control would be created hidden.
constexpr DWORD kControl = WS_CHILD | WS_VISIBLE;
// DS_SETFONT makes the template's point size and face count, and with them the size of its dialog
// units.
constexpr DWORD kModalPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// No ES_NUMBER here, as units are words; ES_AUTOHSCROLL lets a text grow beyond the visible width.
constexpr DWORD kSetupEdit = kControl | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// ---- About (100) --------------------------------------------------------------------------

constexpr DialogItemTemplate kAboutItems[] = {
    {WC_STATICW, u"#128", IDC_STATIC, kControl | SS_ICON, 0, 10, 9, 21, 20},
    {WC_STATICW, u"Odovo 1.7", IDC_STATIC, kControl | SS_LEFT | SS_NOPREFIX, 0, 39, 7, 80, 8},
    {WC_STATICW, u"\u00A9 The Odovo authors", IDC_STATIC, kControl | SS_LEFT | SS_NOPREFIX, 0, 40, 17, 86, 8},
    {WC_STATICW, u"Thanks to all testers", IDC_STATIC, kControl | SS_LEFT | SS_NOPREFIX, 0, 38, 30, 88, 8},
    // Quit comes first: as the first tab stop it has the focus, so Action presses it.
    {WC_BUTTONW, u"Quit", IDC_ABOUT_QUIT, kControl | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 89, 55, 33, 17},
    {WC_BUTTONW, u"Info", IDC_ABOUT_INFO, kControl | WS_TABSTOP | BS_PUSHBUTTON, 0, 7, 55, 33, 17},
};

// Both buttons keep a margin of 7 units: Quit ends at 89 + 33 = 122 of 129 across and at 55 + 17 =
// 72 of 79 down.
constexpr DialogTemplate kAbout{
    .style = kModalPopup,
    .cx = 129,
    .cy = 79,
    .caption = u"",
    .pointSize = 8,
    .faceName = u"Tahoma",
    .items = kAboutItems,
};

// ---- Entry bar (128) ----------------------------------------------------------------------

constexpr DialogItemTemplate kEntryBarItems[] = {
    {WC_COMBOBOXW, u"", IDC_CATEGORY,
     kControl | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DISABLENOSCROLL, 0,
     76, 13, 31, 90},
    {WC_EDITW, u"", IDC_ODOMETER, kControl | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_RIGHT, 0, 60, 0, 34, 12},
    {WC_EDITW, u"", IDC_VOLUME, kControl | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 40, 13, 28, 12},
    {DATETIMEPICK_CLASSW, u"", IDC_DATE, kControl | WS_TABSTOP, 0, 22, 0, 39, 12},
    {WC_STATICW, u"l", IDC_VOLUME_LABEL, kControl | SS_LEFT | SS_NOPREFIX, 0, 69, 15, 8, 8},
    {WC_STATICW, u"km", IDC_DISTANCE_LABEL, kControl | SS_LEFT, 0, 95, 1, 11, 10},
    {WC_EDITW, u"", IDC_PRICE, kControl | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 13, 29, 12},
    {WC_STATICW, u"DM", IDC_CURRENCY_LABEL, kControl | SS_LEFT, 0, 29, 14, 11, 8},
    {TRACKBAR_CLASSW, u"", IDC_SLIDER, kControl | WS_TABSTOP, 0, 1, 0, 21, 12},
};

// A child window without caption, holding two rows of controls at about y 0 and y 13. The tab
// order follows the item array, not the positions: category, odometer, volume, date, price,
// slider. The category's height of 90 goes past the bar's 26 because a drop-down combo box counts
// its opened list in it. The label width generator reads this font and these items, so a change
// here changes its output.
constexpr DialogTemplate kEntryBar{
    .style = WS_CHILD | DS_SETFONT,
    .cx = 108,
    .cy = 26,
    .caption = u"",
    .pointSize = 12,
    .faceName = u"Tahoma",
    .items = kEntryBarItems,
};

// ---- Setup (144) --------------------------------------------------------------------------

constexpr DialogItemTemplate kSetupItems[] = {
    {WC_STATICW, u"Currency", IDC_STATIC, kControl | SS_LEFT, 0, 22, 13, 28, 9},
    {WC_EDITW, u"", IDC_SETUP_CURRENCY, kSetupEdit, 0, 54, 10, 32, 12},
    {WC_STATICW, u"Distance", IDC_STATIC, kControl | SS_LEFT, 0, 22, 26, 28, 9},
    {WC_EDITW, u"", IDC_SETUP_DISTANCE, kSetupEdit, 0, 54, 24, 32, 12},
    {WC_EDITW, u"", IDC_SETUP_CATEGORY, kSetupEdit, 0, 19, 38, 33, 12},
    {WC_EDITW, u"", IDC_SETUP_VOLUME, kSetupEdit, 0, 54, 38, 32, 12},
    {WC_BUTTONW, u"OK", static_cast<WORD>(IDOK), kControl | WS_TABSTOP | BS_PUSHBUTTON, 0, 67, 59, 22, 14},
    {WC_BUTTONW, u"Units", IDC_STATIC, kControl | BS_GROUPBOX, 0, 7, 3, 82, 49},
};

// The group box spans 7 to 89 across and 3 to 52 down, enclosing the edits, the lowest of which
// end at 38 + 12 = 50. It has no tab stop, so the focus passes over it.
constexpr DialogTemplate kSetup{
    .style = kModalPopup,
    .cx = 96,
    .cy = 78,
    .caption = u"Setup",
    .pointSize = 12,
    .faceName = u"Tahoma",
    .items = kSetupItems,
};

// The one list behind both registration and programDialogs(): a template left out here is neither
// registered nor seen by callers that walk the list.
constexpr NumberedDialog kDialogs[] = {
    {IDD_ABOUT, &kAbout},
    {IDD_ENTRY_BAR, &kEntryBar},
    {IDD_SETUP, &kSetup},
};

}  // namespace

// The accessors return the constants themselves, so the references stay valid for the whole
// program.
const DialogTemplate& aboutDialog() { return kAbout; }
const DialogTemplate& entryBarDialog() { return kEntryBar; }
const DialogTemplate& setupDialog() { return kSetup; }

// A view of the static table, with nothing copied.
std::span<const NumberedDialog> programDialogs() { return kDialogs; }

void registerDialogTemplates() {
    // Must run before a dialog is looked up by its number.
    for (const NumberedDialog& d : kDialogs) RegisterDialogResource(d.id, d.dialog);
}

}  // namespace odovo
