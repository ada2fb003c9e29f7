// Everything that loading and saving read and write, held in one place and passed by
// reference, so that the program, the report tool and the tests each own their own.
#pragma once

#include "logbook/file_identity.h"
#include "logbook/logbook.h"
#include "logbook/logbook_header.h"
#include "logbook/writer_lock.h"
#include "platform/text/fixed_text.h"

namespace odovo {

using LogbookPath = ce::FixedText<262>;      // 261 characters and the terminator
using MessageBoxCaption = ce::FixedText<100>;

struct LogbookState {
    Logbook logbook;
    LogbookHeader header;
    // The largest interval consumption met by the last load; half of it is the
    // threshold below which an interval does not enter the averages.
    float loadPeakConsumption = 0.0f;
    LogbookPath logbookPath;        // a device path
    MessageBoxCaption caption;      // the program file's base name
    // Who writes, as the writers' lock names the holder to another writer that waits.
    ce::FixedText<40> writerName{u"Odovo"};

    // The writers' lock, held for a save, or for a tool's whole load, change and save.
    WriterLock writerLock;
    // The file as the last load read it or the last save wrote it.
    LogbookFileIdentity fileSeen;
    // The last load read UTF-16 text: before the first save replaces it with the code
    // page's text, the original is kept beside it.
    bool keepOriginalBeforeSave = false;

    // Set when the logbook exists but could not be opened, or appeared only after the
    // first run found none: this run must never replace that file, so every save refuses.
    bool logbookLocked = false;
    // Set while a load rebuilds the list. The Database Error box has no owner window,
    // so commands can arrive from its message loop; they must not act on a half-built list.
    bool loadInProgress = false;
};

}  // namespace odovo
