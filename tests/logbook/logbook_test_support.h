// Shared by the logbook, statistics and report tests: prompts that record what the user
// would see, and a fresh object store per test.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "logbook/logbook_prompts.h"
#include "logbook/logbook_state.h"

namespace odovo::testing {

class RecordingPrompts : public LogbookPrompts {
public:
    void showDatabaseError(std::u16string_view text) override;
    bool runSetupDialog(LogbookHeader& header) override;
    void showAccessError(std::u16string_view text) override;

    std::vector<std::u16string> databaseErrors;
    std::vector<std::u16string> accessErrors;
    int setupRuns = 0;
    // What the user leaves in the four boxes; the dialog's defaults unless changed.
    std::u16string setupCurrency = u"\u20AC", setupDistance = u"km", setupVolume = u"liter",
                   setupCategory = u"gas";
    bool allowSetup = true;
    // Runs inside the Database Error box, as a command from its message loop would.
    std::function<void()> whileDatabaseErrorShown;
};

// A temporary host folder made the object store's root for the life of the object.
class TemporaryStore {
public:
    TemporaryStore();
    ~TemporaryStore();
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path hostPath(const std::string& name) const { return folder_ / name; }
    void writeFile(const std::string& name, const std::string& bytes) const;
    std::string readFile(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The names of every file in the folder, sorted.
    std::vector<std::string> fileNames() const;

private:
    std::filesystem::path folder_;
};

// The name of this program's temporary file beside a file of that name.
std::string temporaryNameOf(const std::string& name);

// A state whose logbook is "\Odovo.txt" with the caption "Odovo".
void prepareState(LogbookState& state, std::u16string_view devicePath = u"\\Odovo.txt");

// Registers the program's string table (once).
void registerStrings();

// Reads a file of tests/data.
std::string readTestData(const std::string& name);

}  // namespace odovo::testing
