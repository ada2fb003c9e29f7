/*
 * Plays the user's part and the device's storage for tests that run the real load and save code.
 * Prompts append each text to a list and answer Setup from preset strings, while the store object
 * points the object store at a fresh host folder and deletes it when destroyed. A store must exist
 * before any logbook is loaded or saved through it.
 */
#include "logbook_test_support.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include "logbook/setup_texts.h"
#include "platform/files/files.h"
#include "app_resources/message_texts.h"

namespace odovo::testing {

void RecordingPrompts::showDatabaseError(std::u16string_view text) {
    databaseErrors.emplace_back(text);
    // The text is recorded first, so the callback already finds it in the list; an empty
    // std::function would throw if called.
    if (whileDatabaseErrorShown) {
        whileDatabaseErrorShown();
    }
}

bool RecordingPrompts::runSetupDialog(LogbookHeader& header) {
    // Refused runs count too, and they leave the header untouched.
    ++setupRuns;
    if (!allowSetup) {
        return false;
    }
    applySetupTexts(header, SetupTexts{setupCurrency, setupDistance, setupVolume, setupCategory});
    return true;
}

void RecordingPrompts::showAccessError(std::u16string_view text) { accessErrors.emplace_back(text); }

TemporaryStore::TemporaryStore() {
    // Process id plus serial keeps stores apart, both within one process and between test
    // processes running at once.
    static std::atomic<int> serial{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("odovo-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ce::SetObjectStoreRoot(folder_);
}

TemporaryStore::~TemporaryStore() {
    std::error_code ignored;
    // A test may have taken permissions away, and without them the folder could not be emptied.
    // The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
}

void TemporaryStore::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(hostPath(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TemporaryStore::readFile(const std::string& name) const {
    // A file that cannot be opened reads as an empty string, so use exists() to tell the two
    // apart.
    std::ifstream in(hostPath(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TemporaryStore::exists(const std::string& name) const {
    // The link itself is examined, so a dangling symbolic link still counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(hostPath(name)));
}

std::vector<std::string> TemporaryStore::fileNames() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder_)) {
        names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string temporaryNameOf(const std::string& name) {
    return name + "." + std::to_string(::getpid()) + ".tmp";
}

void prepareState(LogbookState& state, std::u16string_view devicePath) {
    state.logbookPath.assign(devicePath);
    state.caption.assign(u"Odovo");
}

void registerStrings() { registerStringTable(); }

std::string readTestData(const std::string& name) {
    std::ifstream in(std::string(ODOVO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    if (!in) {
        throw std::runtime_error("missing test data " + name);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace odovo::testing
