// The CSV rows against the wide formatter: every amount as printf's %.2f prints the float,
// every interval figure the shortest text that reads back as the same float, whatever the
// float's bits, and many rows past the size at which the buffer goes out.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/utf8.h"
#include "report/csv_report.h"

namespace odovo::report {
namespace {

std::string wideTwoDecimals(float value) {
    char text[128];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string wideShortest(float value) {
    if (!std::isfinite(value)) return "";
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(CsvReport, RowsAreTheWideFormattersTextBitForBit) {
    Report report;
    report.state.header.trackedCategory.assign(u"gas");
    std::mt19937 random(21);
    std::vector<const LogEntry*> entries;
    for (int i = 0; i < 20000; ++i) {
        auto entry = std::make_unique<LogEntry>();
        entry->date.wYear = static_cast<ce::WORD>(i % 3 == 0 ? 987 : 2000 + i % 30);
        entry->date.wMonth = static_cast<ce::WORD>(1 + i % 12);
        entry->date.wDay = static_cast<ce::WORD>(1 + i % 28);
        entry->odometer = i * 37 - 5;
        // Any finite bits, halfway cases of the second decimal, and large amounts.
        const std::uint32_t bits = random();
        float price = 0;
        std::memcpy(&price, &bits, sizeof price);
        if (!std::isfinite(price) || i % 4 == 1) price = static_cast<float>(i % 1000) / 8.0f;
        if (i % 4 == 2) price = static_cast<float>(random() % 100000000) / 100.0f;
        entry->price = price;
        entry->volume = static_cast<float>(random() % 10000) * 0.005f;
        entry->category.assign(i % 5 == 0 ? u"oil, \"synthetic\"" : u"gas");
        entry->daysSincePrevious = i % 9;
        entry->counted = static_cast<std::int16_t>(i % 2);
        entries.push_back(entry.get());
        report.state.logbook.append(std::move(entry));
    }
    StringOutput out;
    writeCsvReport(report, out);
    std::stringstream rows(out.text());
    std::string row;
    std::getline(rows, row);  // the header
    const LogEntry* previousFill = nullptr;
    for (const LogEntry* e : entries) {
        ASSERT_TRUE(std::getline(rows, row));
        ASSERT_TRUE(!row.empty() && row.back() == '\r');
        row.pop_back();
        char date[32];
        std::snprintf(date, sizeof date, "%04u-%02u-%02u", e->date.wYear, e->date.wMonth, e->date.wDay);
        const bool fill = e->category.view() == u"gas";
        std::string expected = std::string(date) + "," + std::to_string(e->odometer) + "," +
                               wideTwoDecimals(e->price) + "," + wideTwoDecimals(e->volume) + "," +
                               (fill ? "gas,1" : "\"oil, \"\"synthetic\"\"\",0");
        if (fill && previousFill != nullptr) {
            const std::uint32_t distance = unsignedOdometer(*e) - unsignedOdometer(*previousFill);
            expected += "," + std::to_string(e->daysSincePrevious) + "," + std::to_string(distance) + "," +
                        wideShortest(intervalConsumption(e->volume, distance)) + "," +
                        wideShortest(e->price / static_cast<float>(distance)) + "," + std::to_string(e->counted);
        } else {
            expected += ",,,,,";
        }
        expected += ",,,,,";  // no reminders in this logbook
        expected += fill ? ",1," : ",0,";  // the tracked fuel in the header's unit, which is empty
        ASSERT_EQ(row, expected);
        if (fill) previousFill = e;
    }
    EXPECT_FALSE(std::getline(rows, row));
}

// The energy cells of a row: whether its category is an energy, and in which unit; then,
// as the logbook names energies besides the tracked one, the split's distance and cost on
// each energy's newest entry (here each energy's only one, and too few intervals to tell).
TEST(CsvReport, EndsEachRowWithWhetherItsCategoryIsAnEnergyAndItsUnit) {
    const std::string cannotTell = ",cannot tell,cannot tell";
    const struct {
        std::u16string category;
        std::string cells;
    } cases[] = {
        {u"cng", ",1,kg" + cannotTell},          {u"petrol(l)", ",1,l" + cannotTell},
        {u"home(kWh)", ",1,kWh" + cannotTell},   {u"lpg(liter)", ",1,liter" + cannotTell},
        {u"oil(5W30)", ",0,,,"},                 {u"AdBlue", ",0,,,"},
        {u"(kg)", ",0,,,"},                      {u"cng(kg)", ",1,kg" + cannotTell},
    };
    Report report;
    report.state.header.trackedCategory.assign(u"cng");
    report.state.header.volumeUnit.assign(u"kg");
    report.state.header.distanceUnit.assign(u"km");
    report.state.header.currency.assign(u"EUR");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto entry = std::make_unique<LogEntry>();
        entry->date.wYear = 2024;
        entry->date.wMonth = 1;
        entry->date.wDay = 1;
        entry->odometer = static_cast<std::int32_t>(1000 + i * 100);
        entry->category.assign(cases[i].category);
        report.state.logbook.append(std::move(entry));
    }
    StringOutput out;
    writeCsvReport(report, out);
    std::stringstream rows(out.text());
    std::string row;
    std::getline(rows, row);
    EXPECT_TRUE(row.ends_with(",energy,energy unit,distance driven on the energy (km),"
                              "cost per 100km driven on the energy (EUR)\r"))
        << row;
    for (const auto& c : cases) {
        ASSERT_TRUE(std::getline(rows, row));
        row.pop_back();
        // After the five reminder cells, empty here.
        EXPECT_TRUE(row.ends_with(",,,,," + c.cells)) << row << " for " << ce::toUtf8(c.category);
    }
}

}  // namespace
}  // namespace odovo::report
