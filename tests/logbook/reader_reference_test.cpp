// The reader against the reference that reads one byte per ReadFile: the same list, header,
// messages, peak and lock, bit for bit, on the test data, the fuzz corpus, generated
// logbooks full of the quirks a hand-edited file has, and reads that fail part way.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "byte_reader.h"
#include "logbook/logbook_reader.h"
#include "logbook_test_support.h"
#include "platform/files/fault_injection.h"

namespace odovo {
namespace {

using testing::RecordingPrompts;

// Spells out the object's bytes in memory order, which is stricter than ==: 0.0 and -0.0 differ,
// and two NaNs with the same bits match. Padding inside T would count too, and T must be trivially
// copyable for memcpy.
template <typename T>
std::string bitsOf(const T& value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    std::string text;
    char hex[3];
    // The bytes have to be unsigned: a negative plain char would be widened to ffffff80 and cut to
    // "ff" by the three-byte buffer.
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        text += hex;
    }
    return text;
}

// Writes the code units as numbers, so "km" gives "107.109." and odd characters stay visible in a
// failure message. The dot keeps 1, 12 apart from 11, 2.
std::string unitsOf(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out += std::to_string(c) + ".";
    return out;
}

// Every result of one load, one row each: the state and what the user was shown.
std::vector<std::string> resultsOf(const LogbookState& state, const RecordingPrompts& prompts) {
    std::vector<std::string> rows;
    const LogbookHeader& h = state.header;
    rows.push_back("header " + std::string(h.headerLine.view()) + "|" + unitsOf(h.distanceUnit.view()) + "|" +
                   unitsOf(h.currency.view()) + "|" + unitsOf(h.volumeUnit.view()) + "|" +
                   unitsOf(h.trackedCategory.view()));
    rows.push_back("peak " + bitsOf(state.loadPeakConsumption) + " locked " + std::to_string(state.logbookLocked) +
                   " count " + std::to_string(state.logbook.count));
    for (const LogEntry* e = state.logbook.head; e; e = e->next) {
        std::string row = "entry " + bitsOf(e->date) + " " + bitsOf(e->price) + " " + bitsOf(e->volume) + " " +
                          std::to_string(e->odometer) + " " + std::to_string(e->daysSincePrevious) + " " +
                          std::to_string(e->sequence) + " " + std::to_string(e->counted) + " " +
                          std::to_string(e->doubtfulInterval) + " " +
                          bitsOf(e->category) + " prev " + std::to_string(e->prev != nullptr);
        if (e->keptLine) row += " kept " + *e->keptLine;
        rows.push_back(row);
    }
    for (const auto& text : prompts.databaseErrors) rows.push_back("database " + unitsOf(text));
    for (const auto& text : prompts.accessErrors) rows.push_back("access " + unitsOf(text));
    rows.push_back("setup " + std::to_string(prompts.setupRuns));
    return rows;
}

// Loads bytes with both readers; before each load, arm() may set up a fault. Returns the
// new reader's results after checking them against the reference's.
std::vector<std::string> compareReaders(const testing::TemporaryStore& store, const std::string& bytes,
                                        const std::string& what, void (*arm)() = nullptr) {
    store.writeFile("Odovo.txt", bytes);
    LogbookState fast;
    LogbookState reference;
    testing::prepareState(fast);
    testing::prepareState(reference);
    RecordingPrompts fastPrompts;
    RecordingPrompts referencePrompts;
    if (arm) arm();
    LoadLogbook(fast, fastPrompts);
    // A file without a header line was replaced by the first load's Setup.
    store.writeFile("Odovo.txt", bytes);
    if (arm) arm();
    testing::LoadLogbookByteByByte(reference, referencePrompts);
    ce::ResetFileFaults();
    const auto got = resultsOf(fast, fastPrompts);
    const auto want = resultsOf(reference, referencePrompts);
    std::size_t row = 0;
    while (row < got.size() && row < want.size() && got[row] == want[row]) ++row;
    EXPECT_TRUE(row == got.size() && row == want.size())
        << what << ": first difference in row " << row << "\n new: " << (row < got.size() ? got[row] : "(none)")
        << "\n ref: " << (row < want.size() ? want[row] : "(none)");
    return got;
}

class ReaderReference : public ::testing::Test {
protected:
    void SetUp() override { testing::registerStrings(); }
    testing::TemporaryStore store;
};

// Binary mode keeps CR LF and other control bytes as they are. A file that cannot be opened reads
// as empty.
std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ReaderReference, TestDataAndFuzzCorpusReadTheSame) {
    namespace fs = std::filesystem;
    std::vector<fs::path> folders = {ODOVO_TEST_DATA_DIR, ODOVO_LOGBOOK_CORPUS_DIR};
    for (const auto& item : fs::directory_iterator(fs::path(ODOVO_TEST_DATA_DIR) / "report")) {
        folders.push_back(item.path());  // each report case: its logbook and its outputs
    }
    int files = 0;
    for (const fs::path& folder : folders) {
        for (const auto& item : fs::directory_iterator(folder)) {
            if (!item.is_regular_file()) continue;
            const std::string name = item.path().lexically_relative(folder.parent_path()).string();
            compareReaders(store, readWhole(item.path()), name);
            ++files;
        }
    }
    EXPECT_GT(files, 10);  // the folders were found
}

// The load takes the file in chunks of 64 KiB: lines that the chunk ends cut anywhere, one
// longer than a whole chunk, a line end's CR as a chunk's last byte (a CR LF's, and a CR
// alone), and a last line without its line end in a chunk of its own read and are counted
// as the byte reader reads and counts them, whatever the line ends.
TEST_F(ReaderReference, LinesAcrossChunkEndsReadTheSame) {
    constexpr std::size_t kChunk = 64 * 1024;
    for (const std::string end : {"\r\n", "\r", "\n"}) {
        const std::string header = "0000/00/00,km,\x80,liter,gas" + end;
        const std::string line = "2003/04/05,012345,45.67,38.50,gas" + end;
        for (std::size_t shift = 0; shift < line.size(); shift += 5) {
            std::string text = header + std::string(shift, 'x') + end;
            while (text.size() < kChunk - 1) text += line;
            text.resize(kChunk - 1);
            // A line the writer would not make, whose number the load reports.
            text += "\r" + end + "2003/04/05,12345,45.67,38.5,gas" + end + "2003/04/06,012346,1.00,0.00,wash " + std::string(kChunk + 100, 'y') + end + line;
            while (text.size() % kChunk != 0) text += 'z';
            text += "2003/04/07,012347,45.67,38.50,gas";
            compareReaders(store, text, "shift " + std::to_string(shift) + ", line end " + std::to_string(end.size()));
        }
    }
}

// Pieces of generated logbooks: what the writer makes, and what a PC editor, a cut-off
// copy or a careless hand leaves.
class LogbookGenerator {
public:
    // Everything is drawn from this one generator, so the seed in a failure message brings the
    // same logbook back in the same build. An added, dropped or moved draw changes what the seeds
    // stand for.
    explicit LogbookGenerator(std::uint32_t seed) : random_(seed) {}

    std::string logbook(int quirkPercent) {
        std::string text;
        if (chance(5)) text += "\xEF\xBB\xBF";
        if (chance(10)) text += line(quirkPercent) + end();  // a line in front of the header
        // Beside two well-formed headers: semicolons with one doubled, a header one field short,
        // one far too short, and one with an overlong unit.
        text += pick({"0000/00/00,km,\x80,liter,gas", "0000/00/00,mi,$,gal,gas", "0000/00/00;km;;EUR;l;diesel",
                      "0000/00/00,km,\x80,liter", "short", "0000/00/00,a-very-long-distance-unit,c,v,gas"});
        text += end();
        // 0 to 59 lines, so a logbook with nothing behind its header comes up too.
        const int lines = static_cast<int>(random_() % 60);
        for (int i = 0; i < lines; ++i) text += line(quirkPercent) + end();
        if (chance(30)) text += line(quirkPercent);  // the last line without its line end
        return text;
    }

private:
    bool chance(int percent) { return static_cast<int>(random_() % 100) < percent; }
    int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    std::string pick(std::initializer_list<const char*> choices) {
        return *(choices.begin() + below(static_cast<int>(choices.size())));
    }
    std::string end() {
        return chance(15) ? "\n" : chance(3) ? "\r\r\n" : chance(5) ? "\r" : chance(2) ? "\n\r" : "\r\n";
    }
    std::string digits(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + below(10));
        return text;
    }
    std::string delimiters() {
        if (!chance(20)) return ",";
        std::string text;
        for (int i = 0, n = 1 + below(3); i < n; ++i) text += ";,\t "[below(4)];
        return text;
    }
    std::string date() {
        if (chance(10)) return pick({"0000/00/00", "2003/02/30", "9999/12/31", "2003-04-03", "+003/-4/ 3", "1601/01/01"});
        char text[40];
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", 1990 + below(30), 1 + below(chance(5) ? 15 : 12),
                      1 + below(chance(5) ? 35 : 28));
        return text;
    }
    std::string reading() {
        if (chance(10)) return pick({"-12345", "+012345", "4294967297", "2147483648", "0000000001", " 12", "12a"});
        return chance(80) ? digits(6) : std::to_string(100000 + below(2000000000));
    }
    std::string amount() {
        if (chance(15)) {
            return pick({"1e3", "1.5E-2", "-4.50", "+4.50", "inf", "nan", ".5", "5.", "045.00", "99999.99", "100000.00",
                         "123456.78", "0.005", "1e400", "1e-400", "4.567", "0x1p3", "--1", "3.4028236e38"});
        }
        return std::to_string(below(chance(10) ? 200000 : 200)) + "." + digits(2);
    }
    std::string category() {
        if (chance(10)) {
            return pick({"", "ga s", "\x80\x81\x9F\xFF", "a-category-of-exactly-thirty-nine-bytes",
                         "a-category-of-exactly-forty-bytes-long!", "gas\r", "gas,extra"});
        }
        return pick({"gas", "gas", "gas", "oil", "wash", "diesel", "Gas"});
    }
    std::string line(int quirkPercent) {
        std::string text = date() + "," + reading() + delimiters() + amount() + delimiters() + amount() +
                           delimiters() + category();
        if (!chance(quirkPercent)) return text;
        switch (below(6)) {
            case 0: return text.substr(0, static_cast<std::size_t>(below(20)));       // short
            case 1: return text + "," + std::string(280 + static_cast<std::size_t>(below(40)), 'x');  // long
            case 2: text.insert(static_cast<std::size_t>(below(static_cast<int>(text.size()))), 1, '\0'); return text;
            case 3: return text.substr(0, 11) + delimiters() + delimiters() + text.substr(11);
            case 4: {
                std::string noise;
                for (int i = 0, n = below(90); i < n; ++i) noise += static_cast<char>(random_() & 0xff);
                return noise;
            }
            default: return std::string(static_cast<std::size_t>(below(30)), ";,\t "[below(4)]) + text;
        }
    }

    std::mt19937 random_;
};

struct GeneratedCase {
    const char* name;
    std::uint32_t firstSeed;
    int logbooks;
    int quirkPercent;  // of the lines that get one of the rarer quirks
};

// Takes WithParamInterface and not TestWithParam, because ReaderReference already derives from
// Test and a second Test base would be ambiguous.
class GeneratedLogbooks : public ReaderReference, public ::testing::WithParamInterface<GeneratedCase> {};

TEST_P(GeneratedLogbooks, ReadTheSame) {
    const GeneratedCase& c = GetParam();
    for (int i = 0; i < c.logbooks; ++i) {
        const std::uint32_t seed = c.firstSeed + static_cast<std::uint32_t>(i);
        compareReaders(store, LogbookGenerator(seed).logbook(c.quirkPercent), "seed " + std::to_string(seed));
        // Stops at the first seed that differs, instead of reporting hundreds with the same cause.
        if (HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Quirks, GeneratedLogbooks,
                         ::testing::Values(GeneratedCase{"MostlyWritten", 1, 1500, 5},
                                           GeneratedCase{"HandEdited", 100000, 1500, 40},
                                           GeneratedCase{"Wreckage", 200000, 500, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

// A logbook of several read-aheads, whose read(2) fails at the start, in the middle or
// at the last refill: both readers keep the lines before the failed refill, report it and
// lock the logbook.
struct FailedReadCase {
    const char* name;
    void (*arm)();
};

// arm is a plain function pointer, so the lambdas below cannot capture anything; compareReaders
// calls it once for each reader.
class FailedReads : public ReaderReference, public ::testing::WithParamInterface<FailedReadCase> {};

TEST_P(FailedReads, StopAtTheSameByteAndLock) {
    std::string text = "0000/00/00,km,\x80,liter,gas\r\n";
    // The 6000 lines have 35 bytes each, about 210000 in all. A much shorter logbook might end
    // before the fourth read, and that fault would never strike.
    for (int i = 0; i < 6000; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "2003/04/%02d,%06d,45.67,38.50,gas\r\n", 1 + i % 28, 10000 + i * 10);
        text += line;
    }
    const auto rows = compareReaders(store, text, GetParam().name, GetParam().arm);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_NE(rows[1].find("locked 1"), std::string::npos) << rows[1];
    EXPECT_EQ(rows[1].find("count 6000"), std::string::npos) << rows[1];
    // rfind with position 0 asks whether the row begins with "access ". Without such a message the
    // row here would be an entry or the peak row.
    EXPECT_EQ(rows[rows.size() - 2].rfind("access ", 0), 0u) << rows[rows.size() - 2];
}

INSTANTIATE_TEST_SUITE_P(
    HostReads, FailedReads,
    ::testing::Values(FailedReadCase{"First", [] { ce::InjectHostError(ce::HostCall::Read, 1, EIO); }},
                      FailedReadCase{"Second", [] { ce::InjectHostError(ce::HostCall::Read, 2, EIO); }},
                      FailedReadCase{"Fourth", [] { ce::InjectHostError(ce::HostCall::Read, 4, EIO); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odovo
