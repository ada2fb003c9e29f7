// A host file read whole: whatever stands at the path, the read ends at once, never holds
// more than its bound, and says what it met.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "platform/files/host_read.h"

namespace ce {
namespace {

namespace fs = std::filesystem;

// Sets up one file of five bytes, a folder, a FIFO and two links that point at each other, in a
// folder named after the process so that parallel runs do not meet.
class HostFileRead : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("host_read_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same number may have left, since mkfifo fails on
        // an existing name.
        fs::remove_all(base_);
        fs::create_directories(base_ / "folder");
        std::ofstream(base_ / "five.txt") << "12345";
        ASSERT_EQ(::mkfifo((base_ / "fifo").c_str(), 0600), 0);
        // The first link points at nothing until the second exists; a link may be made without its
        // target.
        fs::create_symlink(base_ / "loop.b", base_ / "loop.a");
        fs::create_symlink(base_ / "loop.a", base_ / "loop.b");
    }
    void TearDown() override { fs::remove_all(base_); }
    fs::path base_;
};

TEST_F(HostFileRead, SaysWhatStandsThereAndReadsOnlyARegularFileWithinItsBound) {
    // The limit is inclusive: five bytes pass with a limit of 5 and fail with 4. The message
    // rounds up to whole megabytes, so a limit of 4 bytes reads as 1 MB.
    const struct {
        std::string path;
        std::uint64_t limit;
        HostReadResult result;
        std::string said;  // after "the file <path>"
        std::string text;
    } table[] = {
        {"five.txt", 5, HostReadResult::Read, " is read", "12345"},
        {"five.txt", 4, HostReadResult::TooLarge, " is larger than the 1 MB that may be read", ""},
        {"missing", 5, HostReadResult::Missing, " does not exist", ""},
        {"folder", 5, HostReadResult::Folder, " is a folder", ""},
        {"fifo", 5, HostReadResult::NotRegular, " is no regular file (a FIFO, socket or device)", ""},
        {"/dev/zero", 5, HostReadResult::NotRegular, " is no regular file (a FIFO, socket or device)", ""},
    };
    for (const auto& row : table) {
        const fs::path path = row.path.starts_with("/") ? fs::path(row.path) : base_ / row.path;
        // Starts with content, so a refused read has to empty it for the comparison with "" to
        // hold.
        std::string text = "left over";
        const HostRead read = ReadHostFile(path, text, row.limit);
        EXPECT_EQ(read.result, row.result) << row.path;
        EXPECT_EQ(DescribeHostRead(read, "the file " + path.string(), row.limit), "the file " + path.string() + row.said);
        EXPECT_EQ(text, row.text) << row.path;
    }
    std::string text;
    // A loop is neither missing nor of a wrong kind, so it is described by its error, with the
    // name after it.
    const HostRead loop = ReadHostFile(base_ / "loop.a", text);
    EXPECT_EQ(DescribeHostRead(loop, "the file x"), "symbolic link loop: the file x");
}

TEST_F(HostFileRead, ALargeFileIsRefusedWithItsSize) {
    // One byte over 300 MB, which the message rounds up to 301. The bound of 256 MB applies
    // because the call gives no limit.
    fs::resize_file(base_ / "five.txt", (300ull << 20) + 1);  // sparse: nothing is written
    std::string text;
    const HostRead read = ReadHostFile(base_ / "five.txt", text);
    EXPECT_EQ(DescribeHostRead(read, "the export e"), "the export e is larger than the 256 MB that may be read (301 MB)");
    EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace ce
