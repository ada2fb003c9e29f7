// The insert and delete commands on the headless device: the entry bar over a main window,
// a logbook file in a fresh object store, and the message boxes answered as a user would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "entry_bar_fixture.h"
#include "logbook_test_support.h"

namespace odovo::testing {

inline const std::string kHeader = "0000/00/00,km,\x80,liter,gas\r\n";
inline const std::string kThree = kHeader +
                                  "2003/04/03,001000,40.00,38.00,gas\r\n"
                                  "2003/04/13,001500,41.00,39.00,gas\r\n"
                                  "2003/04/23,002000,42.00,40.00,gas\r\n";

// What a message box showed.
struct ShownBox {
    bool ownedByTheMainWindow;
    std::u16string caption;
    std::u16string text;
    bool icon;
    friend bool operator==(const ShownBox&, const ShownBox&) = default;
};
void PrintTo(const ShownBox& box, std::ostream* os);
// "Stored!" and the like as the commands show them.
ShownBox programBox(std::u16string text);

class LogbookCommandsFixture : public EntryBarFixture {
public:
    LogbookCommandsFixture();
    ~LogbookCommandsFixture() override;

    // The logbook file, loaded and shown in the bar as at start-up.
    void open(const std::string& file);
    std::string savedFile() const { return store.readFile("Odovo.txt"); }
    // Replaces the field's text by typing; the date picker gets 2003/05/06.
    void typeInto(int id, const std::u16string& text);
    void fill(const std::u16string& odometer, const std::u16string& price, const std::u16string& volume,
              const std::u16string& category);
    // Runs a command, answering with OK each of the boxes it is expected to show; a box
    // more or less fails the test.
    void answering(int boxes, const std::function<void()>& command);
    // The same, answering each box in turn: IDYES and IDNO tap that button, anything else
    // (IDOK) presses Action, which presses the box's default button.
    void answering(const std::vector<int>& answers, const std::function<void()>& command);
    void insert(int boxes = 1);
    void insertAnswering(const std::vector<int>& answers);
    void remove(int boxes = 1);
    std::vector<std::int32_t> odometers() const;
    int sliderPosition() const;
    int sliderMaximum() const;

    TemporaryStore store;
    RecordingPrompts prompts;
    std::vector<ShownBox> shown;
};

}  // namespace odovo::testing
