/*
 * Registers the window classes of the platform's controls in two steps: a basic set of four that
 * can be asked for alone, and the full set, which registers that one first and adds three more.
 */
#include "platform/controls/common_controls.h"

#include "platform/controls/button.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/date_picker.h"
#include "platform/controls/edit.h"
#include "platform/controls/static.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/track_bar.h"

namespace ce {

void RegisterStandardControlClasses() {
    registerStaticClass();
    registerButtonClass();
    registerEditClass();
    registerComboBoxClass();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    // A refused record leaves nothing registered.
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    RegisterStandardControlClasses();
    registerTrackBarClass();
    registerDatePickerClass();
    registerToolbarClass();
    return TRUE;
}

}  // namespace ce
