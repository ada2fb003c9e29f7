#include "platform/dialogs/modal_notice.h"

namespace ce {

namespace {
ModalLoopNotice registeredNotice = nullptr;
void* registeredContext = nullptr;
}  // namespace

void SetModalLoopNotice(ModalLoopNotice notice, void* context) {
    registeredNotice = notice;
    registeredContext = notice ? context : nullptr;
}

namespace dialogs {

void noticeModalLoop() {
    // Taken out first: the notice may register itself again, or another one.
    const ModalLoopNotice notice = registeredNotice;
    void* const context = registeredContext;
    if (notice) notice(context);
}

}  // namespace dialogs
}  // namespace ce
