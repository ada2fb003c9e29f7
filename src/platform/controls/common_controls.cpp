#include "platform/controls/common_controls.h"

#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/controls/static.h"

namespace ce {

void RegisterStandardControlClasses() {
    registerStaticClass();
    registerButtonClass();
    registerEditClass();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    RegisterStandardControlClasses();
    return TRUE;
}

}  // namespace ce
