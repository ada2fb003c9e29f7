/*
 * Checks the reading and writing of registry files as text: parseRegFile() turns text into a
 * RegTree plus the numbers of the lines it skipped, and formatRegFile() turns a tree back into
 * text. Most tests parse a short literal, compare the skipped line numbers, counted from 1, and
 * then look keys up through findPath() and findValue(). The pointers these return lead into the
 * parsed tree, so the ParsedRegFile has to stay alive while they are used. The later tests start
 * from a tree built by hand and check the exact text, or that a second pass changes nothing.
 */
#include "platform/registry/reg_file.h"

#include <gtest/gtest.h>

#include "platform/registry/registry.h"

namespace ce::registry {
namespace {

// Gives the bytes of a registry string: UTF-16 with the low byte first, then a two-byte
// terminator. "A" becomes 41 00 00 00, and the euro sign, U+20AC, becomes AC 20 before its
// terminator.
std::vector<BYTE> textBytes(std::u16string_view text) {
    std::vector<BYTE> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<BYTE>(c & 0xFF));
        bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

// Walks down one name at a time and gives null at the first name that is missing. Names are
// matched by findChild(), so the case of the letters in the path does not matter.
const RegKey* findPath(const RegTree& tree, Root root, std::u16string_view path) {
    const RegKey* key = &tree.root(root);
    for (auto name : splitKeyPath(path)) {
        key = key->findChild(name);
        if (key == nullptr) return nullptr;
    }
    return key;
}

// Searches below HKEY_LOCAL_MACHINE only. A null result can mean a missing key as well as a
// missing value.
const RegValue* findValue(const RegTree& tree, std::u16string_view path, std::u16string_view name) {
    const RegKey* key = findPath(tree, Root::LocalMachine, path);
    return key == nullptr ? nullptr : key->findValue(name);
}

TEST(RegFile, ReadsEveryValueForm) {
    const std::string text =
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
        "\r\n"
        "; a comment\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmar\\Odovo]\r\n"
        "\"GLOBAL\"=hex:02,00,00,00,03,80,00,00\r\n"
        "\"Count\" = dword:0000002A\r\n"
        "@=\"default\"\r\n"
        "\"Wrapped\"=hex(7):41,00,\\\r\n"
        "  00,00,\\\r\n"
        "  00,00\r\n"
        "\"Empty\"=hex:\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows CE Services]\r\n"
        "\"FileSyncPath\"=\"\\\\My Documents \\\"quoted\\\"\"\r\n";
    const ParsedRegFile parsed = parseRegFile(text);
    // Blank lines, comments, the byte order mark and the spaces around an equals sign are all
    // legal, so none of these lines may be reported.
    EXPECT_TRUE(parsed.skippedLines.empty());

    const RegValue* global = findValue(parsed.tree, u"SOFTWARE\\Quillmar\\Odovo", u"global");
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->type, REG_BINARY);
    EXPECT_EQ(global->data, (std::vector<BYTE>{2, 0, 0, 0, 3, 0x80, 0, 0}));

    const RegValue* count = findValue(parsed.tree, u"software\\QUILLMAR\\odovo", u"Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->type, REG_DWORD);
    // The number is stored with its low byte first, so 0000002A becomes 2A 00 00 00.
    EXPECT_EQ(count->data, (std::vector<BYTE>{0x2A, 0, 0, 0}));

    // A value written as @ has the empty name; it is the key's default value.
    const RegValue* fallback = findValue(parsed.tree, u"SOFTWARE\\Quillmar\\Odovo", u"");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->data, textBytes(u"default"));

    const RegValue* wrapped = findValue(parsed.tree, u"SOFTWARE\\Quillmar\\Odovo", u"Wrapped");
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->type, REG_MULTI_SZ);
    // The number in hex(7) is the value's type, REG_MULTI_SZ. Two lines end in a backslash, so
    // three lines together give the six bytes.
    EXPECT_EQ(wrapped->data, (std::vector<BYTE>{0x41, 0, 0, 0, 0, 0}));

    const RegValue* empty = findValue(parsed.tree, u"SOFTWARE\\Quillmar\\Odovo", u"Empty");
    ASSERT_NE(empty, nullptr);
    // No bytes at all is valid data, while a comma with no byte after it is an error, as the
    // TrailingComma case below shows.
    EXPECT_TRUE(empty->data.empty());

    const RegValue* sync = findValue(parsed.tree, u"SOFTWARE\\Microsoft\\Windows CE Services", u"FileSyncPath");
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->type, REG_SZ);
    EXPECT_EQ(sync->data, textBytes(u"\\My Documents \"quoted\""));
}

TEST(RegFile, KeysAndValuesDifferingOnlyInCaseAreOne) {
    const ParsedRegFile parsed = parseRegFile(
        "REGEDIT4\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Straße\\ÄB]\n"
        "\"Name\"=dword:1\n"
        "[hkey_local_machine\\SOFTWARE\\STRASSE]\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Straße\\äb]\n"
        "\"NAME\"=dword:2\n");
    // The dwords here have a single digit, so fewer than eight are accepted.
    EXPECT_TRUE(parsed.skippedLines.empty());
    const RegKey& machine = parsed.tree.root(Root::LocalMachine);
    ASSERT_EQ(machine.children().size(), 1u);
    const RegKey* software = machine.children()[0].get();
    EXPECT_EQ(software->name(), u"Software");  // first spelling kept
    // ß does not fold to SS: the device compares letter by letter.
    EXPECT_EQ(software->children().size(), 2u);
    // The path differs from both spellings in the file and still matches, so letters outside ASCII
    // are folded too: ä finds Ä.
    const RegKey* ab = findPath(parsed.tree, Root::LocalMachine, u"SOFTWARE\\STRAßE\\äB");
    ASSERT_NE(ab, nullptr);
    ASSERT_EQ(ab->values().size(), 1u);
    // When a value is set twice, the name keeps its first spelling and the data comes from the
    // last line: Name stays, 1 becomes 2.
    EXPECT_EQ(ab->values()[0].name, u"Name");
    EXPECT_EQ(ab->values()[0].data, (std::vector<BYTE>{2, 0, 0, 0}));
}

// Each broken line sits between two good ones; it is skipped and reported, and the lines
// around it are still read.
struct BrokenLine {
    const char* name;
    std::string line;
};

class RegFileBrokenLine : public testing::TestWithParam<BrokenLine> {};

TEST_P(RegFileBrokenLine, IsSkippedAndTheRestIsRead) {
    // The broken line is always the fourth, after the header, the key and "Before". The key is
    // named again after it, so "After" has a key to go to even when the broken line has upset the
    // current one.
    const std::string text = "REGEDIT4\n"
                             "[HKEY_CURRENT_USER\\Test]\n"
                             "\"Before\"=dword:00000001\n" +
                             GetParam().line +
                             "\n"
                             "[HKEY_CURRENT_USER\\Test]\n"
                             "\"After\"=dword:00000002\n";
    const ParsedRegFile parsed = parseRegFile(text);
    EXPECT_EQ(parsed.skippedLines, std::vector<int>{4}) << GetParam().name;
    const RegKey* key = findPath(parsed.tree, Root::CurrentUser, u"Test");
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values().size(), 2u) << GetParam().name;
    EXPECT_EQ(key->values()[0].name, u"Before");
    EXPECT_EQ(key->values()[1].name, u"After");
    // Nothing of the broken line reached any other root either.
    EXPECT_TRUE(parsed.tree.root(Root::LocalMachine).children().empty());
    EXPECT_TRUE(parsed.tree.root(Root::ClassesRoot).children().empty());
}

// Some rows look almost right. DwordOfNineDigits has the value 1, but the digits are counted, not
// the size of the number. In InvalidUTF8 the byte C3 needs a continuation byte and 28 is none; ED
// A0 80 would decode to the surrogate D800. ValueDeletion is the form that removes a value, which
// is not supported, and LateHeader is a proper header in the wrong place.
INSTANTIATE_TEST_SUITE_P(
    Table, RegFileBrokenLine,
    testing::Values(BrokenLine{"BadHexDigit", "\"Bad\"=hex:02,zz,00"},
                    BrokenLine{"ThreeDigitByte", "\"Bad\"=hex:020,00"},
                    BrokenLine{"DoubledComma", "\"Bad\"=hex:02,,00"},
                    BrokenLine{"TrailingComma", "\"Bad\"=hex:02,"},
                    BrokenLine{"NameWithoutClosingQuote", "\"Bad=hex:00"},
                    BrokenLine{"TextWithoutClosingQuote", "\"Bad\"=\"abc"},
                    BrokenLine{"TextFollowedByMore", "\"Bad\"=\"abc\" x"},
                    BrokenLine{"UnknownEscape", "\"Bad\"=\"a\\qb\""},
                    BrokenLine{"MissingEqualsSign", "\"Bad\" dword:1"},
                    BrokenLine{"DwordOfNineDigits", "\"Bad\"=dword:000000001"},
                    BrokenLine{"DwordWithoutDigits", "\"Bad\"=dword:"},
                    BrokenLine{"UnknownDataForm", "\"Bad\"=word:1"},
                    BrokenLine{"UnclosedHexType", "\"Bad\"=hex(7:00"},
                    BrokenLine{"OverlongData", "\"Bad\"=hex:" + [] {
                                   // One byte to begin with and kMaxRegValueBytes more from the
                                   // loop make the list exactly one byte too long.
                                   std::string list = "00";
                                   for (std::size_t i = 1; i <= kMaxRegValueBytes; ++i) list += ",00";
                                   return list;
                               }()},
                    BrokenLine{"OverlongValueName", "\"" + std::string(kMaxRegValueNameLength + 1, 'n') + "\"=dword:1"},
                    BrokenLine{"InvalidUTF8", "\"Bad\"=\"\xC3\x28\""},
                    BrokenLine{"EncodedSurrogate", "\"Bad\"=\"\xED\xA0\x80\""},
                    BrokenLine{"ValueDeletion", "\"Bad\"=-"},
                    BrokenLine{"Garbage", "this is not a registry line"},
                    BrokenLine{"LateHeader", "REGEDIT4"}),
    [](const testing::TestParamInfo<BrokenLine>& info) { return std::string(info.param.name); });

// The lines joined by one line end, or by CR LF, LF and CR in turn: a file saved on an
// old Mac, or edited in pieces, has the same lines.
struct LineEnds {
    const char* name;
    // Used in turn, one for each line, and must not be empty because joined() divides by its size.
    std::vector<std::string> ends;
};

std::string joined(const std::vector<std::string>& lines, const std::vector<std::string>& ends) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + ends[i % ends.size()];
    return text;
}

class RegFileLineEnds : public testing::TestWithParam<LineEnds> {};

TEST_P(RegFileLineEnds, ReadTheSameLines) {
    const ParsedRegFile parsed = parseRegFile(joined({"REGEDIT4", "[HKEY_CURRENT_USER\\Test]", "\"Wrapped\"=hex:01,\\",
                                                      "  02", "garbage", "", "\"After\"=dword:00000002"},
                                                     GetParam().ends));
    // "garbage" is the fifth line whichever ends are used. Counting CR LF as two ends would move
    // it further down. In Mixed the empty line after it puts LF directly before CR, and those two
    // must count as separate ends.
    EXPECT_EQ(parsed.skippedLines, std::vector<int>{5});
    const RegKey* key = findPath(parsed.tree, Root::CurrentUser, u"Test");
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values().size(), 2u);
    EXPECT_EQ(key->values()[0].data, (std::vector<BYTE>{1, 2}));
    EXPECT_EQ(key->values()[1].data, (std::vector<BYTE>{2, 0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Table, RegFileLineEnds,
                         testing::Values(LineEnds{"LF", {"\n"}}, LineEnds{"CRLF", {"\r\n"}}, LineEnds{"CR", {"\r"}},
                                         LineEnds{"Mixed", {"\r\n", "\n", "\r"}}),
                         [](const testing::TestParamInfo<LineEnds>& info) { return std::string(info.param.name); });

TEST(RegFile, ValuesAfterABrokenKeyLineAreSkippedWithIt) {
    const std::string text = "REGEDIT4\n"
                             "[HKEY_CURRENT_USER\\Good]\n"
                             "\"A\"=dword:1\n"
                             "[HKEY_NOWHERE\\Bad]\n"           // 4
                             "\"B\"=dword:2\n"                 // 5
                             "[HKEY_CURRENT_USER\\Bad\\\\Twice]\n"  // 6: empty name
                             "\"C\"=dword:3\n"                 // 7
                             "[HKEY_CURRENT_USER\\Unclosed\n"  // 8
                             "\"D\"=dword:4\n"                 // 9
                             "[-HKEY_CURRENT_USER\\Good]\n"    // 10: deletion is not supported
                             "\"E\"=dword:5\n"                 // 11
                             "[HKEY_CURRENT_USER\\Good]\n"
                             "\"F\"=dword:6\n";
    const ParsedRegFile parsed = parseRegFile(text);
    // A key line that cannot be read leaves no current key, so the values after it are skipped up
    // to the next good key line. Otherwise "B" would land in the key Good, which was open before.
    EXPECT_EQ(parsed.skippedLines, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    const RegKey& user = parsed.tree.root(Root::CurrentUser);
    ASSERT_EQ(user.children().size(), 1u);
    const RegKey& good = *user.children()[0];
    ASSERT_EQ(good.values().size(), 2u);
    EXPECT_EQ(good.values()[0].name, u"A");
    EXPECT_EQ(good.values()[1].name, u"F");
}

TEST(RegFile, ValueBeforeAnyKeyAndAMissingHeaderAreSkipped) {
    const ParsedRegFile parsed = parseRegFile("\"Early\"=dword:1\n[HKEY_CLASSES_ROOT\\K]\n\"Late\"=dword:2\n");
    // Only the value without a key is reported. The missing header adds no entry of its own, and
    // reading goes on without it.
    EXPECT_EQ(parsed.skippedLines, std::vector<int>{1});
    const RegKey* key = findPath(parsed.tree, Root::ClassesRoot, u"K");
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values().size(), 1u);
    EXPECT_EQ(key->values()[0].name, u"Late");
}

TEST(RegFile, ABrokenContinuationLeavesTheNextLinesToBeRead) {
    const ParsedRegFile parsed = parseRegFile(
        "REGEDIT4\n"
        "[HKEY_CURRENT_USER\\K]\n"
        "\"Cut\"=hex:01,02,\\\n"  // 3: its continuation is a key line
        "[HKEY_CURRENT_USER\\K]\n"
        "\"Next\"=hex:03,\\\n"
        "  04\n"
        "\"End\"=hex:05,\\\n");  // 7: the file ends
    // The number reported is that of the line where the value starts. The key line after "Cut" is
    // not used up as a continuation: it is read again as a key, and so "Next" finds its place.
    EXPECT_EQ(parsed.skippedLines, (std::vector<int>{3, 7}));
    const RegKey* key = findPath(parsed.tree, Root::CurrentUser, u"K");
    ASSERT_NE(key, nullptr);
    // A value cut short is dropped whole; the bytes 01 and 02 read before the break are not kept.
    ASSERT_EQ(key->values().size(), 1u);
    EXPECT_EQ(key->values()[0].data, (std::vector<BYTE>{3, 4}));
}

TEST(RegFile, WritesThePlainExportForm) {
    RegTree tree;
    RegKey& odovo = tree.root(Root::LocalMachine).addChild(u"SOFTWARE").addChild(u"Quillmar").addChild(u"Odovo");
    odovo.setValue({u"GLOBAL", REG_BINARY, {2, 0, 0, 0, 3, 0x80, 0, 0}});
    odovo.setValue({u"Say \"hi\"", REG_SZ, textBytes(u"\\My Documents")});
    odovo.setValue({u"", REG_DWORD, {0x2A, 0, 0, 0}});
    odovo.setValue({u"Money", REG_SZ, textBytes(u"€ü")});
    tree.root(Root::CurrentUser).addChild(u"Empty");
    // SOFTWARE and Quillmar hold no values and are implied by the longer path, so they get no
    // section. The key Empty has neither values nor subkeys and gets one, as it would otherwise be
    // lost.
    EXPECT_EQ(formatRegFile(tree),
              "REGEDIT4\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmar\\Odovo]\n"
              "\"GLOBAL\"=hex:02,00,00,00,03,80,00,00\n"
              "\"Say \\\"hi\\\"\"=\"\\\\My Documents\"\n"
              "@=dword:0000002a\n"
              "\"Money\"=\"\xE2\x82\xAC\xC3\xBC\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\Empty]\n");
}

TEST(RegFile, WhatIsWrittenReadsBackTheSame) {
    RegTree tree;
    RegKey& key = tree.root(Root::ClassesRoot).addChild(u"Ключ €");
    key.setValue({u"lines", REG_SZ, textBytes(u"one\r\ntwo")});        // control characters: raw bytes
    key.setValue({u"unterminated", REG_SZ, {0x41, 0x00}});              // no terminator: raw bytes
    key.setValue({u"lone surrogate", REG_SZ, textBytes(u"\xD800x")});   // not UTF-8 encodable: raw bytes
    // Two bytes do not make a dword, so the plain dword form would change the data; the type and
    // the odd length both have to survive.
    key.setValue({u"odd dword", REG_DWORD, {1, 2}});
    key.setValue({u"none", REG_NONE, {}});
    // This letter takes two surrogates in UTF-16. As a proper pair they can be written as UTF-8,
    // unlike the lone one above.
    key.setValue({u"emoji", REG_SZ, textBytes(u"\U0001F697")});
    key.setValue({u"expand", REG_EXPAND_SZ, textBytes(u"%x%")});
    tree.root(Root::LocalMachine).setValue({u"at the root", REG_DWORD, {1, 0, 0, 0}});

    const std::string text = formatRegFile(tree);
    const ParsedRegFile parsed = parseRegFile(text);
    EXPECT_TRUE(parsed.skippedLines.empty()) << text;
    // Equal texts only show that writing is stable: something lost in the first writing would be
    // missing from both. The values are therefore compared with the original tree as well.
    EXPECT_EQ(formatRegFile(parsed.tree), text);
    const RegKey* back = findPath(parsed.tree, Root::ClassesRoot, u"ключ €");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->values(), key.values());
    EXPECT_EQ(parsed.tree.root(Root::LocalMachine).values(), tree.root(Root::LocalMachine).values());
}

TEST(RegFile, StorableNames) {
    EXPECT_TRUE(isStorableKeyName(u"Windows CE Services"));
    EXPECT_FALSE(isStorableKeyName(u""));
    // A backslash separates the names in a key path, so no key name may contain one. A value name
    // stands alone in quotes, where it can be escaped, and is allowed to.
    EXPECT_FALSE(isStorableKeyName(u"a\\b"));
    EXPECT_FALSE(isStorableKeyName(u"line\nbreak"));
    EXPECT_FALSE(isStorableKeyName(std::u16string(kMaxRegKeyNameLength + 1, u'k')));
    // The limit itself is still allowed; one character more is refused.
    EXPECT_TRUE(isStorableKeyName(std::u16string(kMaxRegKeyNameLength, u'k')));
    EXPECT_TRUE(isStorableValueName(u""));
    EXPECT_TRUE(isStorableValueName(u"a\\b"));
    // A lone surrogate has no UTF-8 form, so a file could not hold the name. Data with the same
    // trouble can fall back to raw bytes, but a name cannot.
    EXPECT_FALSE(isStorableValueName(u"\xDC00"));
    EXPECT_FALSE(isStorableValueName(std::u16string(kMaxRegValueNameLength + 1, u'v')));
}

}  // namespace
}  // namespace ce::registry
