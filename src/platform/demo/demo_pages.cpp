#include "platform/demo/demo_pages.h"

#include "platform/controls/static.h"
#include "platform/demo/controls_gallery.h"
#include "platform/demo/demo_picture.h"
#include "platform/demo/dialogs_gallery.h"
#include "platform/demo/drawing_page.h"
#include "platform/demo/page_frame.h"

namespace ce::demo {

namespace {

PageWindows drawingPage(HWND parent) { return {CreateDrawingPage(parent), nullptr}; }

PageWindows dialogsPage(HWND parent) {
    const HWND frame = CreatePageFrame(parent);
    if (!frame) return {};
    return {frame, CreateDialogsGallery(frame)};
}

HICON fuelPumpIcon() {
    // Made once and kept for the life of the program, as a resource would be.
    static const HICON icon = CreateIconFromXpm(kFuelPumpXpm);
    return icon;
}

// Under the toolbar, an icon label and what the page's controls do with the stylus, for
// someone trying it in a window.
void addControlsHint(HWND frame) {
    const HWND icon = CreateWindowExW(0, WC_STATICW, u"", WS_CHILD | WS_VISIBLE | SS_ICON, 8, 129, 16, 16, frame,
                                      nullptr, nullptr, nullptr);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(fuelPumpIcon()), 0);
    CreateWindowExW(0, WC_STATICW,
                    u"Drag the slider. Tap an arrow to drop the calendar or the list. Hold a toolbar button "
                    u"to see its tip.",
                    WS_CHILD | WS_VISIBLE | SS_LEFT, 30, 128, 202, 60, frame, nullptr, nullptr, nullptr);
}

PageWindows controlsPage(HWND parent) {
    const HWND frame = CreatePageFrame(parent);
    if (!frame) return {};
    const ControlsGallery gallery = CreateControlsGallery(frame);
    addControlsHint(frame);
    return {frame, gallery.bar};
}

const DemoPage kPages[] = {
    {u"Drawing", drawingPage},
    {u"Dialogs", dialogsPage},
    {u"Common controls", controlsPage},
};

}  // namespace

std::span<const DemoPage> DemoPages() { return kPages; }

}  // namespace ce::demo
