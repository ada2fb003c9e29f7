/*
 * Builds a logbook's text by plain arithmetic on the entry index, so equal counts give equal
 * bytes.
 */
#include "bench/support/bench_logbook.h"

#include <cstdint>
#include <cstdio>

namespace odovo::bench {

std::string consistentLogbook(int entries) {
    std::string text = "0000/00/00,km,\x80,liter,gas\r\n";
    int year = 1990, month = 1, day = 1;
    std::int32_t odometer = 10000;
    char line[128];
    for (int i = 0; i < entries; ++i) {
        odometer += 400 + (i * 37) % 300;
        // Index 3 is odd and gives oil, index 10 is even and gives wash.
        const bool fill = i % 7 != 3;
        const int volume = 3500 + (i * 53) % 1500;
        std::snprintf(line, sizeof line, "%04d/%02d/%02d,%06d,%d.%02d,%d.%02d,%s\r\n", year, month, day, odometer,
                      fill ? volume * 17 / 1000 : 15, i % 100, fill ? volume / 100 : 0, fill ? volume % 100 : 0,
                      fill ? "gas" : (i % 2 ? "oil" : "wash"));
        text += line;
        // Days stay within 1 to 28, valid in February too: 28 + 3 becomes day 3 of the next month.
        if ((day += 3) > 28) {
            day -= 28;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    return text;
}

}  // namespace odovo::bench
