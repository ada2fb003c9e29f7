#include <gtest/gtest.h>

#include <string>

#include "logbook/logbook_reader.h"
#include "logbook/logbook_writer.h"
#include "logbook_fixture.h"

namespace odovo {
namespace {

class LogbookWriter : public testing::LogbookFixture {
protected:
    LogEntry& add(int year, int month, int day, std::int32_t odometer, float price, float volume,
                  std::u16string_view category) {
        auto entry = std::make_unique<LogEntry>();
        entry->date.wYear = static_cast<ce::WORD>(year);
        entry->date.wMonth = static_cast<ce::WORD>(month);
        entry->date.wDay = static_cast<ce::WORD>(day);
        entry->odometer = odometer;
        entry->price = price;
        entry->volume = volume;
        entry->category.assign(category);
        LogEntry& ref = *entry;
        state.logbook.append(std::move(entry));
        return ref;
    }
};

const std::string kHeader = "0000/00/00,km,\x80,liter,gas\r\n";

TEST_F(LogbookWriter, EmptyListWritesTheHeaderAlone) {
    load(kHeader);
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("Odovo.txt"), kHeader);
    EXPECT_TRUE(prompts.accessErrors.empty());
}

TEST_F(LogbookWriter, WritesOneExactLinePerEntry) {
    load(kHeader);
    add(2003, 4, 3, 12345, 45.67f, 38.456f, u"gas");
    add(2003, 12, 31, 1234567, 12.5f, 0.0f, u"super plus");
    add(987, 1, 2, -5, -1.005f, 1e6f, u"\u20AC\u00FC");
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("Odovo.txt"), kHeader +
                                               "2003/04/03,012345,45.67,38.46,gas\r\n"
                                               "2003/12/31,1234567,12.50,0.00,super plus\r\n"
                                               "0987/01/02,-00005,-1.00,1000000.00,\x80\xFC\r\n");
}

TEST_F(LogbookWriter, EmptyHeaderLineStartsWithFirstEntry) {
    add(2003, 4, 3, 12345, 45.67f, 38.5f, u"gas");
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("Odovo.txt"), "2003/04/03,012345,45.67,38.50,gas\r\n");
}

TEST_F(LogbookWriter, HeaderLineSurvivesByteForByte) {
    const std::string header = "0000/00/00,  km;;\x80\tliter,gas,extra tokens\r\n";
    load(header + "2003/04/03,012345,45.67,38.50,gas\r\n");
    EXPECT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("Odovo.txt"), header + "2003/04/03,012345,45.67,38.50,gas\r\n");
}

TEST_F(LogbookWriter, SavedLogbookLoadsBackTheSameEntries) {
    load(kHeader);
    add(2003, 4, 3, 1000, 40.0f, 38.456f, u"gas");
    add(2003, 4, 10, 1100, 9.99f, 0.0f, u"wash");
    add(2003, 4, 20, 1500, 42.42f, 33.33f, u"gas");
    add(2004, 2, 29, 2100, 0.0f, 41.0f, std::u16string(39, u'k'));
    ASSERT_TRUE(SaveLogbook(state, prompts));
    const std::string first = store.readFile("Odovo.txt");

    LoadLogbook(state, prompts);
    ASSERT_EQ(state.logbook.count, 4);
    EXPECT_EQ(state.logbook.head->volume, 38.46f);  // two decimals, rounded
    EXPECT_EQ(state.logbook.entryAt(1)->category.view(), u"wash");
    EXPECT_EQ(state.logbook.entryAt(2)->daysSincePrevious, 17);
    EXPECT_EQ(state.logbook.tail->category.view(), std::u16string(39, u'k'));
    ASSERT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("Odovo.txt"), first);
}

TEST_F(LogbookWriter, LeavesNoOtherFileBehind) {
    load(kHeader);
    add(2003, 4, 3, 1000, 40.0f, 38.0f, u"gas");
    ASSERT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"Odovo.txt"});
}

TEST_F(LogbookWriter, LogbookInASubfolderIsReplacedThere) {
    std::filesystem::create_directory(store.hostPath("My Documents"));
    testing::prepareState(state, u"\\My Documents\\Odovo.txt");
    store.writeFile("My Documents/Odovo.txt", kHeader);
    LoadLogbook(state, prompts);
    add(2003, 4, 3, 1000, 40.0f, 38.0f, u"gas");
    ASSERT_TRUE(SaveLogbook(state, prompts));
    EXPECT_EQ(store.readFile("My Documents/Odovo.txt"), kHeader + "2003/04/03,001000,40.00,38.00,gas\r\n");
    EXPECT_EQ(store.fileNames(), std::vector<std::string>{"My Documents"});
}

TEST_F(LogbookWriter, UnwritableFolderLeavesLogbookAndReports) {
    testing::prepareState(state, u"\\Missing\\Odovo.txt");
    add(2003, 4, 3, 1000, 40.0f, 38.0f, u"gas");
    EXPECT_FALSE(SaveLogbook(state, prompts));
    EXPECT_EQ(prompts.accessErrors, std::vector<std::u16string>{u"Error with database access!"});
    EXPECT_TRUE(store.fileNames().empty());
}

}  // namespace
}  // namespace odovo
