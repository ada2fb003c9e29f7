// Saves a logbook again and again, each time with its extra entry added or taken away,
// until it is killed. With --once it saves once and ends: 0 when the save stored the
// change. Arguments: the object store's host folder and the logbook's device path.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "platform/files/files.h"
#include "platform/text/utf8.h"
#include "app_resources/message_texts.h"

namespace {

using namespace odovo;

class SilentPrompts : public LogbookPrompts {
public:
    void showDatabaseError(std::u16string_view) override {}
    bool runSetupDialog(LogbookHeader&) override { return false; }
    void showAccessError(std::u16string_view) override { failed = true; }
    bool failed = false;
};

// Alternates between the logbook as made and the logbook with one extra entry at its end,
// whichever it holds now: "2010/01/01,999999,1.00,1.00,extra".
void change(Logbook& logbook) {
    if (logbook.tail && logbook.tail->category.view() == u"extra") {
        logbook.unlink(logbook.tail);
        return;
    }
    auto extra = std::make_unique<LogEntry>();
    extra->date.wYear = 2010;
    extra->date.wMonth = 1;
    extra->date.wDay = 1;
    extra->odometer = 999999;
    extra->price = 1.0f;
    extra->volume = 1.0f;
    extra->category.assign(u"extra");
    logbook.append(std::move(extra));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: save_loop FOLDER DEVICE-PATH [--once]\n");
        return 2;
    }
    ce::SetObjectStoreRoot(argv[1]);
    registerStringTable();
    LogbookState state;
    state.logbookPath.assign(ce::fromUtf8(argv[2]));
    SilentPrompts prompts;
    LoadLogbook(state, prompts);
    if (prompts.failed || state.logbook.count == 0) {
        std::fprintf(stderr, "save_loop: cannot load the logbook\n");
        return 2;
    }
    const bool once = argc > 3 && std::strcmp(argv[3], "--once") == 0;
    // The driver starts its clock when this line arrives.
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        change(state.logbook);
        if (!SaveLogbook(state, prompts) || prompts.failed) return 1;
        if (once) return 0;
    }
}
