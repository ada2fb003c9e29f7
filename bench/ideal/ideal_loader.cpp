#include "ideal_loader.h"

#include <charconv>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "logbook/log_entry.h"

namespace odovo::bench {

namespace {

bool readWhole(const std::string& path, std::vector<char>& buffer, std::size_t& size) {
    const int file = ::open(path.c_str(), O_RDONLY);
    if (file < 0) return false;
    struct stat status {};
    bool read = ::fstat(file, &status) == 0;
    if (read) {
        size = static_cast<std::size_t>(status.st_size);
        buffer.resize(size);
        read = ::read(file, buffer.data(), size) == static_cast<ssize_t>(size);
    }
    ::close(file);
    return read;
}

// Days since 1 January 1601 of a valid Gregorian date (the proleptic count).
std::uint32_t dayOf(int year, unsigned month, unsigned day) {
    year -= month <= 2;
    const int era = year / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    constexpr std::int64_t kDaysTo1601 = 584694;  // 1 March 0000 to 1 January 1601
    return static_cast<std::uint32_t>(std::int64_t{era} * 146097 + dayOfEra - kDaysTo1601);
}

// A whole number up to the byte `end`; null when the field is not one.
const char* whole(const char* at, const char* last, char end, std::uint32_t& value) {
    const auto [next, error] = std::from_chars(at, last, value);
    return error == std::errc{} && next != last && *next == end ? next + 1 : nullptr;
}

// "123.45," as hundredths.
const char* amount(const char* at, const char* last, std::uint32_t& hundredths) {
    std::uint32_t units = 0;
    std::uint32_t fraction = 0;
    if ((at = whole(at, last, '.', units)) == nullptr || last - at < 3) return nullptr;
    const char* next = whole(at, last, ',', fraction);
    if (next != at + 3) return nullptr;
    hundredths = units * 100 + fraction;
    return next;
}

// The statistics pass, as computeStatistics makes it.
LogStatistics statisticsOf(const std::vector<IdealEntry>& entries, float peak) {
    const float threshold = peak * 0.5f;
    LogStatistics s;
    std::uint32_t previousOdometer = 0;
    std::int32_t counted = 0;
    const auto add = [](std::int32_t a, std::uint32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + b);
    };
    for (const IdealEntry& e : entries) {
        if (e.tracked) {
            s.trackedCount += 1;
            s.daysSum = add(s.daysSum, static_cast<std::uint32_t>(e.daysSincePrevious));
            const std::uint32_t distance = static_cast<std::uint32_t>(e.odometer) - previousOdometer;
            const float consumption = intervalConsumption(e.volume, distance);
            if (s.trackedCount > 1 && consumption > threshold) {
                counted += 1;
                s.volumeSum += e.volume;
                s.priceSumCounted += e.price;
                s.distanceSum = add(s.distanceSum, distance);
                if (s.minConsumption == 0 || s.minConsumption > consumption) s.minConsumption = consumption;
                if (s.maxConsumption < consumption) s.maxConsumption = consumption;
                const float cost = e.price / static_cast<float>(distance);
                if (s.minCostPerDistance == 0 || s.minCostPerDistance > cost) s.minCostPerDistance = cost;
                if (s.maxCostPerDistance < cost) s.maxCostPerDistance = cost;
            }
            previousOdometer = static_cast<std::uint32_t>(e.odometer);
        }
        s.priceSumAll += e.price;
    }
    if (counted > 0) {
        s.averageInterval = s.distanceSum / counted;
        const float distance = static_cast<float>(s.distanceSum);
        s.averageCostPerDistance = s.priceSumCounted / distance;
        s.averageConsumption = (s.volumeSum * 100) / distance;
    }
    return s;
}

}  // namespace

std::optional<IdealResult> idealLoad(const std::string& path, std::vector<char>& buffer,
                                     std::vector<IdealEntry>& entries) {
    std::size_t size = 0;
    if (!readWhole(path, buffer, size)) return std::nullopt;
    const char* at = buffer.data();
    const char* const end = at + size;
    // The header: the tracked category is its fifth field.
    const char* lineEnd = std::char_traits<char>::find(at, size, '\n');
    if (lineEnd == nullptr || lineEnd == at || lineEnd[-1] != '\r') return std::nullopt;
    const std::string_view header(at, static_cast<std::size_t>(lineEnd - 1 - at));
    const std::size_t lastComma = header.rfind(',');
    if (lastComma == std::string_view::npos) return std::nullopt;
    const std::string_view tracked = header.substr(lastComma + 1);
    at = lineEnd + 1;

    entries.clear();
    IdealResult result;
    bool hasPrevious = false;
    std::uint32_t previousDay = 0;
    std::uint32_t previousOdometer = 0;
    while (at != end) {
        lineEnd = std::char_traits<char>::find(at, static_cast<std::size_t>(end - at), '\n');
        if (lineEnd == nullptr || lineEnd - at < 12 || lineEnd[-1] != '\r') return std::nullopt;
        const char* const last = lineEnd - 1;
        std::uint32_t year = 0, month = 0, day = 0, odometer = 0, price = 0, volume = 0;
        const char* field = at;
        if ((field = whole(field, last, '/', year)) == nullptr || (field = whole(field, last, '/', month)) == nullptr ||
            (field = whole(field, last, ',', day)) == nullptr || (field = whole(field, last, ',', odometer)) == nullptr ||
            (field = amount(field, last, price)) == nullptr || (field = amount(field, last, volume)) == nullptr)
            return std::nullopt;
        if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
        IdealEntry entry{static_cast<std::int32_t>(odometer), static_cast<float>(static_cast<double>(price) / 100.0),
                         static_cast<float>(static_cast<double>(volume) / 100.0), 0,
                         std::string_view(field, static_cast<std::size_t>(last - field)) == tracked};
        if (entry.tracked) {
            const std::uint32_t dayNumber = dayOf(static_cast<int>(year), month, day);
            if (hasPrevious) {
                entry.daysSincePrevious = static_cast<std::int32_t>(dayNumber - previousDay);
                const float consumption = intervalConsumption(entry.volume, odometer - previousOdometer);
                if (result.peakConsumption < consumption) result.peakConsumption = consumption;
            }
            hasPrevious = true;
            previousDay = dayNumber;
            previousOdometer = odometer;
        }
        entries.push_back(entry);
        at = lineEnd + 1;
    }
    result.count = static_cast<std::int32_t>(entries.size());
    result.statistics = statisticsOf(entries, result.peakConsumption);
    return result;
}

}  // namespace odovo::bench
