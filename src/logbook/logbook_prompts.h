// The few moments at which loading and saving meet the user. The program answers them with
// message boxes and the Setup dialog; the report tool and the tests with their own answers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logbook/logbook_header.h"

namespace odovo {

class LogbookPrompts {
public:
    virtual ~LogbookPrompts() = default;

    // The consistency message of a load: no owner window, caption "Database Error", OK.
    virtual void showDatabaseError(std::u16string_view text) = 0;
    // The first-run Setup dialog, which fills the four header texts. Returns false when
    // no logbook may be created (the report tool reads only).
    virtual bool runSetupDialog(LogbookHeader& header) = 0;
    // A failed access to the logbook file: owned by the main window, the message-box
    // caption, the information icon.
    virtual void showAccessError(std::u16string_view text) = 0;
    // Entry lines of the file that the writer cannot reproduce, which saves keep as they
    // were read. Shown as the consistency message unless answered otherwise.
    virtual void showKeptLines(std::u16string_view text) { showDatabaseError(text); }
    // A save whose new content is in the file, but whose folder could not be synced: the
    // change may not survive a power cut. Shown as an access error unless answered otherwise.
    virtual void showSaveNotSynced(std::u16string_view text) { showAccessError(text); }
    // A save found the file changed by another writer since this program read it, and made
    // its change to the file as it is now. Shown as an access error unless answered otherwise.
    virtual void showChangedOutside(std::u16string_view text) { showAccessError(text); }
    // A save kept the original of a logbook in another text form beside it before
    // replacing it. Shown as an access error unless answered otherwise.
    virtual void showOriginalKept(std::u16string_view text) { showAccessError(text); }
    // A save removed the temporary files that killed writers had left beside the logbook.
    // Nothing to answer: a person can do nothing about them, so nothing is shown unless
    // answered otherwise.
    virtual void noteLeftoversRemoved(const std::vector<std::u16string>& /*names*/) {}
};

}  // namespace odovo
