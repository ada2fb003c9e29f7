#include "platform/demo/demo_pages.h"

#include "platform/controls/static.h"
#include "platform/demo/controls_gallery.h"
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

// Under the toolbar, what the page's controls do with the stylus, for someone trying it in
// a window.
void addControlsHint(HWND frame) {
    CreateWindowExW(0, WC_STATICW,
                    u"Drag the slider. Tap an arrow to drop the calendar or the list. Hold a toolbar button "
                    u"to see its tip.",
                    WS_CHILD | WS_VISIBLE | SS_LEFT, 8, 128, 224, 60, frame, nullptr, nullptr, nullptr);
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
