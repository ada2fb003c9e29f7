/*
 * Computes a logbook's statistics in one walk over its bytes, without building a list of entries.
 * The header line gives the tracked category; each later line is then checked and parsed in place,
 * its price is summed, and a tracked one is paired with the tracked one before it to form an
 * interval. Which intervals count depends on half the peak consumption, known only after the last
 * line, so they are collected first and summed in a second pass. The parsers rely on the file
 * ending in an LF, which is checked before they run. A refusal at any point gives up the whole
 * load, not just the line.
 */
#include "ideal_loader.h"

#include <array>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "logbook/log_entry.h"

namespace odovo::bench {

namespace {

// The file's bytes in memory for as long as this lives: mapped, or read into the buffer.
class FileBytes {
public:
    // A failure at any step leaves data_ null, which is what the caller tests. An empty file ends
    // the same way, since a mapping of length zero is not allowed.
    FileBytes(const std::string& path, IdealSource source, std::vector<char>& buffer) {
        const int file = ::open(path.c_str(), O_RDONLY);
        if (file < 0) return;
        struct stat status {};
        if (::fstat(file, &status) == 0 && status.st_size > 0) {
            const auto size = static_cast<std::size_t>(status.st_size);
            if (source == IdealSource::Mapped) {
                // MAP_POPULATE brings the pages in during this call, not by a fault at the first
                // touch of each. The mapping outlives the descriptor, which is closed below.
                void* const at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file, 0);
                if (at != MAP_FAILED) {
                    mapped_ = true;
                    data_ = static_cast<const char*>(at);
                    size_ = size;
                }
            } else {
                buffer.resize(size);
                // One read must deliver everything; a short one counts as a failure and is not
                // continued.
                if (::read(file, buffer.data(), size) == static_cast<ssize_t>(size)) {
                    data_ = buffer.data();
                    size_ = size;
                }
            }
        }
        ::close(file);
    }
    ~FileBytes() {
        // Bytes that were read belong to the caller's buffer, so only a mapping is released here.
        if (mapped_) ::munmap(const_cast<char*>(data_), size_);
    }
    // A copy would unmap the same pages a second time.
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};

// One comparison covers both sides: '/' lies just below '0' and wraps to 255, while ':' gives 10.
bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
std::uint32_t digitOf(char c) { return static_cast<std::uint32_t>(c - '0'); }

// Days since 1 January 1601 of a valid Gregorian date (the proleptic count).
std::uint32_t dayOf(int year, unsigned month, unsigned day) {
    // The year is taken to begin in March, so that a leap day falls at its end; January and
    // February belong to the year before.
    year -= month <= 2;
    const int era = year / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    // Counts months from March as 0 and gives the days before each: April is (153 + 2) / 5 = 31,
    // May (306 + 2) / 5 = 61.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr std::int64_t kDaysTo1601 = 584694;  // 1 March 0000 to 1 January 1601
    // 1 January 1601 becomes year 1600, era 4, day 306 of its year: 4 * 146097 + 306 - 584694 = 0.
    return static_cast<std::uint32_t>(std::int64_t{era} * 146097 + dayOfEra - kDaysTo1601);
}

unsigned daysInMonth(unsigned year, unsigned month) {
    static constexpr unsigned char kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be 1 to 12, which Days checks before it calls. 1900 has 28 days in February,
    // 2000 has 29.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The day numbers of one month after another, the calendar asked once a month.
class Days {
public:
    // False for a date the program gives no day number.
    bool dayOf(unsigned year, unsigned month, unsigned day, std::uint32_t& number) {
        // Entries of the same month skip the calendar. A first date with year 0 and month 0
        // matches the initial values and skips it too, but days_ is still 0, so the day check
        // refuses it.
        if (year != year_ || month != month_) {
            if (year < 1601 || month < 1 || month > 12) return false;
            year_ = year;
            month_ = month;
            // The qualifier is needed because the member of the same name hides the free function.
            first_ = bench::dayOf(static_cast<int>(year), month, 1);
            days_ = daysInMonth(year, month);
        }
        if (day < 1 || day > days_) return false;
        number = first_ + day - 1;
        return true;
    }

private:
    unsigned year_ = 0;
    unsigned month_ = 0;
    std::uint32_t first_ = 0;
    unsigned days_ = 0;
};

// Digits up to the byte `end`, at most `most` of them; null when the field is not that.
// The file ends in an LF, which is neither a digit nor an `end`, so no read passes it.
const char* whole(const char* at, char end, int most, std::uint32_t& value) {
    const char* const start = at;
    std::uint32_t v = 0;
    // A long run of digits may wrap v, but the length check below then refuses it. The callers
    // allow at most 9 digits, and 999999999 fits in 32 bits. Leading zeros count towards the
    // length: "010420" is six digits and gives 10420.
    for (; isDigit(*at); ++at) v = v * 10 + digitOf(*at);
    if (at == start || at - start > most || *at != end) return nullptr;
    value = v;
    return at + 1;
}

// "123.45," as hundredths, as the writer makes it.
const char* amount(const char* at, std::uint32_t& hundredths) {
    std::uint32_t units = 0;
    if ((at = whole(at, '.', 5, units)) == nullptr) return nullptr;
    // The tests stop at the first byte that does not fit, so they do not read past the final LF.
    // For "61.07," units is 61 and the result 6107.
    if (!isDigit(at[0]) || !isDigit(at[1]) || at[2] != ',') return nullptr;
    hundredths = units * 100 + digitOf(at[0]) * 10 + digitOf(at[1]);
    return at + 3;
}

// The bytes that end a category in the writer's form (or make a line of another form).
constexpr std::array<bool, 256> kCategoryStops = [] {
    std::array<bool, 256> stops{};
    // LF is among the stops, so the search for a category's end halts at the file's last byte at
    // the latest.
    for (unsigned char c : {'\r', '\n', ';', ',', '\t', ' ', '\0'}) stops[c] = true;
    return stops;
}();

float fromHundredths(std::uint32_t hundredths) {
    // The division that the program's reading makes, so that the float is the same.
    return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

std::int32_t wrappingAdd(std::int32_t a, std::uint32_t b) {
    // Adding as unsigned makes an overflow wrap, where a signed addition would be undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + b);
}

// The pass of the statistics that needs the peak: the counted intervals' sums, in order.
void countIntervals(const std::vector<IdealInterval>& intervals, float peak, LogStatistics& s) {
    const float threshold = peak * 0.5f;
    std::int32_t counted = 0;
    for (const IdealInterval& e : intervals) {
        // Exactly half the peak is left out. With a peak of 0, an interval of 0 is left out as
        // well, so nothing is counted.
        if (!(e.consumption > threshold)) continue;
        counted += 1;
        s.volumeSum += e.volume;
        s.priceSumCounted += e.price;
        s.distanceSum = wrappingAdd(s.distanceSum, e.distance);
        // Zero stands for no minimum yet. A counted consumption is above a threshold of at least
        // 0, so it cannot be taken for that.
        if (s.minConsumption == 0 || s.minConsumption > e.consumption) s.minConsumption = e.consumption;
        if (s.maxConsumption < e.consumption) s.maxConsumption = e.consumption;
        // The distance is at least 1, because idealLoad refuses a reading that does not rise.
        const float cost = e.price / static_cast<float>(e.distance);
        if (s.minCostPerDistance == 0 || s.minCostPerDistance > cost) s.minCostPerDistance = cost;
        if (s.maxCostPerDistance < cost) s.maxCostPerDistance = cost;
    }
    // Without a counted interval the averages keep their initial values and nothing is divided by
    // zero.
    if (counted > 0) {
        s.averageInterval = s.distanceSum / counted;
        const float distance = static_cast<float>(s.distanceSum);
        s.averageCostPerDistance = s.priceSumCounted / distance;
        s.averageConsumption = (s.volumeSum * 100) / distance;
    }
}

}  // namespace

std::optional<IdealResult> idealLoad(const std::string& path, std::vector<char>& buffer,
                                     std::vector<IdealInterval>& intervals, IdealSource source) {
    const FileBytes file(path, source, buffer);
    // The final LF is what stops the digit and category loops, so a file without it is refused
    // before any parsing.
    if (file.data() == nullptr || file.data()[file.size() - 1] != '\n') return std::nullopt;
    const char* at = file.data();
    const char* const end = at + file.size();
    // The header: the tracked category is its fifth field.
    const auto* lineEnd = static_cast<const char*>(std::memchr(at, '\n', file.size()));
    if (lineEnd == at || lineEnd[-1] != '\r') return std::nullopt;
    const std::string_view header(at, static_cast<std::size_t>(lineEnd - 1 - at));
    const std::size_t lastComma = header.rfind(',');
    if (lastComma == std::string_view::npos) return std::nullopt;
    // A view into the file's bytes, valid as long as `file` lives, which is to the end of this
    // function.
    const std::string_view tracked = header.substr(lastComma + 1);
    at = lineEnd + 1;

    intervals.clear();
    // The shortest line accepted takes 26 bytes (11 for the date, 2, 5 and 5 for the numbers, 1
    // for the category, CR LF), so one slot per 16 bytes is enough and the array does not grow
    // during the walk.
    intervals.reserve(static_cast<std::size_t>(end - at) / 16);
    IdealResult result;
    LogStatistics& s = result.statistics;
    Days days;
    std::uint32_t previousDay = 0;
    std::uint32_t previousOdometer = 0;
    while (at != end) {
        // The length test comes first because the date is read at fixed offsets; the later fields
        // rely on the final LF instead.
        if (end - at < 12 || !isDigit(at[0]) || !isDigit(at[1]) || !isDigit(at[2]) || !isDigit(at[3]) ||
            at[4] != '/' || !isDigit(at[5]) || !isDigit(at[6]) || at[7] != '/' || !isDigit(at[8]) ||
            !isDigit(at[9]) || at[10] != ',')
            return std::nullopt;
        std::uint32_t odometer = 0, price = 0, volume = 0;
        const char* field = at + 11;
        if ((field = whole(field, ',', 9, odometer)) == nullptr || (field = amount(field, price)) == nullptr ||
            (field = amount(field, volume)) == nullptr)
            return std::nullopt;
        const char* stop = field;
        while (!kCategoryStops[static_cast<unsigned char>(*stop)]) ++stop;
        const auto categoryBytes = static_cast<std::size_t>(stop - field);
        // stop[1] is read only after a CR, which cannot be the last byte. A space, comma or
        // semicolon inside the category refuses the file.
        if (categoryBytes == 0 || categoryBytes >= CategoryText::capacity || stop[0] != '\r' || stop[1] != '\n')
            return std::nullopt;

        const float entryPrice = fromHundredths(price);
        result.count += 1;
        // Added before the category is looked at, so untracked entries count here too.
        s.priceSumAll += entryPrice;
        if (categoryBytes == tracked.size() && std::memcmp(field, tracked.data(), categoryBytes) == 0) {
            std::uint32_t day = 0;
            if (!days.dayOf(digitOf(at[0]) * 1000 + digitOf(at[1]) * 100 + digitOf(at[2]) * 10 + digitOf(at[3]),
                            digitOf(at[5]) * 10 + digitOf(at[6]), digitOf(at[8]) * 10 + digitOf(at[9]), day))
                return std::nullopt;
            // The first tracked entry has no interval; it only sets the day and reading that the
            // next one is measured from.
            if (s.trackedCount++ > 0) {
                // Where the program would warn, its figures are not a floor's.
                if (odometer <= previousOdometer || day < previousDay) return std::nullopt;
                s.daysSum = wrappingAdd(s.daysSum, day - previousDay);
                const float entryVolume = fromHundredths(volume);
                // Cannot wrap or be zero after the check above. It runs from the last tracked
                // entry, so other entries between do not split it.
                const std::uint32_t distance = odometer - previousOdometer;
                const float consumption = intervalConsumption(entryVolume, distance);
                if (result.peakConsumption < consumption) result.peakConsumption = consumption;
                intervals.push_back({consumption, entryVolume, entryPrice, distance});
            }
            previousDay = day;
            previousOdometer = odometer;
        }
        at = stop + 2;
    }
    countIntervals(intervals, result.peakConsumption, s);
    return result;
}

}  // namespace odovo::bench
