/*
 * Command line arguments are parsed into host options or into a one-line error, and the store
 * folder is chosen and created. Results are tested as true or false first; on failure error()
 * holds the text that the tests compare. The parsing and choosing tests work on plain values and
 * touch no file or environment variable. Only the last test writes to disk, in a folder of its own
 * below the temporary directory.
 */
#include "platform/host/host_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "platform/host/store_root.h"

namespace ce::host {
namespace {

// Taking a vector lets the tests write the arguments as a braced list. The program's own name is
// not among them: the first entry is already an option.
Result<HostOptions> parse(std::vector<std::string_view> args) { return ParseHostOptions(args); }

TEST(HostOptions, NoOptionsMeansAWindowAtTheFittingScale) {
    const Result<HostOptions> parsed = parse({});
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed->root);
    // 0 means that no scale was asked for. It cannot be confused with a typed value, as --scale
    // accepts only 1 to 16.
    EXPECT_EQ(parsed->scale, 0);
    EXPECT_FALSE(parsed->headless);
    EXPECT_FALSE(parsed->help);
}

TEST(HostOptions, EveryOptionInBothForms) {
    // A value may be the next argument or follow an equals sign, and both forms can be mixed on
    // one command line.
    Result<HostOptions> parsed = parse({"--root", "/tmp/store", "--scale", "3", "--script=run.txt", "--screenshot", "out.png",
                                  "--record", "paints.txt"});
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->record, "paints.txt");
    EXPECT_EQ(parsed->root, "/tmp/store");
    EXPECT_EQ(parsed->scale, 3);
    EXPECT_EQ(parsed->script, "run.txt");
    EXPECT_EQ(parsed->screenshot, "out.png");
    EXPECT_TRUE(parsed->headless);  // a script or a screenshot implies it

    // The spaces are part of a single argument, so the value is kept whole. 16 is the largest
    // scale accepted.
    parsed = parse({"--root=dir with spaces", "--headless", "--scale=16", "--record=all.txt"});
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->record, "all.txt");
    EXPECT_EQ(parsed->root, "dir with spaces");
    EXPECT_TRUE(parsed->headless);
    EXPECT_EQ(parsed->scale, 16);
    EXPECT_TRUE(parse({"--help"})->help);
    EXPECT_TRUE(parse({"--version"})->version);
    EXPECT_FALSE(parse({"--help"})->version);
    EXPECT_FALSE(parse({"--record", "x.txt"})->headless) << "a window's run is recorded too";
}

TEST(HostOptions, BadCommandLinesGiveOneLineErrors) {
    // An empty value after the equals sign counts as missing. The argument after --scale is taken
    // as its value even when it starts with a dash, so -1 is reported as a bad number and not as
    // an unknown option. The number must fill the whole text, which rules out 2x.
    const struct {
        std::vector<std::string_view> args;
        std::string_view error;
    } table[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"extra"}, "unexpected argument extra (the program takes none)"},
        {{"--root"}, "option --root needs a value"},
        {{"--root="}, "option --root needs a value"},
        {{"--screenshot"}, "option --screenshot needs a value"},
        {{"--record="}, "option --record needs a value"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--scale", "0"}, "--scale takes a whole number from 1 to 16, not 0"},
        {{"--scale", "17"}, "--scale takes a whole number from 1 to 16, not 17"},
        {{"--scale", "2x"}, "--scale takes a whole number from 1 to 16, not 2x"},
        {{"--scale", "-1"}, "--scale takes a whole number from 1 to 16, not -1"},
    };
    for (const auto& row : table) {
        const Result<HostOptions> parsed = parse(row.args);
        EXPECT_FALSE(parsed) << row.error;
        EXPECT_EQ(parsed.error(), row.error);
        // The error carries no line end of its own, because the host puts its name before it and
        // ends the line.
        EXPECT_EQ(parsed.error().find('\n'), std::string::npos);
    }
}

TEST(HostOptions, UsageNamesEveryOption) {
    const std::string usage = HostUsage("odovo");
    EXPECT_TRUE(usage.starts_with("Usage: odovo [host options]\n"));
    // Options with a value are looked up together with their placeholder.
    for (const char* option :
         {"--root DIR", "--scale N", "--headless", "--script FILE", "--screenshot FILE", "--record FILE", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(StoreRoot, RootOptionThenXdgDataHomeThenHome) {
    // The arguments are the --root value, XDG_DATA_HOME and HOME, in falling priority. A given
    // root is used as it stands, even when relative, while the other two get folders added: odovo
    // below the first, .local/share/odovo below the second.
    EXPECT_EQ(ChooseStoreRoot(std::string("mine"), "/xdg", "/home/u"), std::filesystem::path("mine"));
    EXPECT_EQ(ChooseStoreRoot(std::nullopt, "/xdg", "/home/u"), std::filesystem::path("/xdg/odovo"));
    // An empty variable counts as unset, just like a null pointer.
    EXPECT_EQ(ChooseStoreRoot(std::nullopt, "", "/home/u"), std::filesystem::path("/home/u/.local/share/odovo"));
    EXPECT_EQ(ChooseStoreRoot(std::nullopt, nullptr, "/home/u"), std::filesystem::path("/home/u/.local/share/odovo"));
    // A relative XDG_DATA_HOME is invalid and ignored.
    EXPECT_EQ(ChooseStoreRoot(std::nullopt, "relative", "/home/u"), std::filesystem::path("/home/u/.local/share/odovo"));
    // With nothing to go by there is no result, rather than a folder in the working directory.
    EXPECT_FALSE(ChooseStoreRoot(std::nullopt, nullptr, nullptr));
    EXPECT_FALSE(ChooseStoreRoot(std::nullopt, "", ""));
}

TEST(StoreRoot, PreparingCreatesTheFolderOrSaysWhyNot) {
    namespace fs = std::filesystem;
    // The process number keeps test programs running at the same time out of each other's folder.
    const fs::path base = fs::temp_directory_path() / ("odovo-store-root-" + std::to_string(::getpid()));
    fs::remove_all(base);
    // Neither a nor b exists yet, so both levels have to be created.
    const auto made = PrepareStoreRoot(base / "a" / "b");
    ASSERT_TRUE(made) << made.error();
    EXPECT_TRUE(made->is_absolute());
    EXPECT_TRUE(fs::is_directory(base / "a" / "b"));
    const auto again = PrepareStoreRoot(base / "a" / "b");  // an existing folder is fine
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(*again, *made);

    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next call meets it in place of a folder.
    std::ofstream(base / "file") << "x";
    const auto file = PrepareStoreRoot(base / "file");
    EXPECT_FALSE(file);
    EXPECT_NE(file.error().find("cannot use"), std::string::npos);
    EXPECT_EQ(file.error().find('\n'), std::string::npos);
    fs::remove_all(base);
}

}  // namespace
}  // namespace ce::host
