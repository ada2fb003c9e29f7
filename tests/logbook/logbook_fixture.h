// The fixture of the tests that load a logbook file: a fresh object store, a state whose
// logbook is "\Odovo.txt", and prompts that record what the user would see.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "logbook/logbook_reader.h"
#include "logbook/logbook_state.h"
#include "logbook_test_support.h"

namespace odovo::testing {

class LogbookFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerStrings();
        prepareState(state);
    }
    // Writes bytes as the logbook file, then loads it.
    void load(const std::string& bytes) {
        store.writeFile("Odovo.txt", bytes);
        LoadLogbook(state, prompts);
    }

    TemporaryStore store;
    LogbookState state;
    RecordingPrompts prompts;
};

}  // namespace odovo::testing
