/*
 * Folds one UTF-16 unit at a time by range tests, and both comparisons fold each pair of units as
 * they go, so no folded copy is built.
 */
#include "platform/text/case_fold.h"

#include <algorithm>

namespace ce::text {

char16_t foldCase(char16_t c) {
    const auto plus = [c](int d) { return static_cast<char16_t>(c + d); };
    if (c >= u'A' && c <= u'Z') return plus(0x20);
    if (c < 0xC0) return c;
    // 0xD7 is the multiplication sign amid the capitals, so it stays.
    if (c <= 0xDE) return c == 0xD7 ? c : plus(0x20);
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        // Pairs of capital and small letter: capital on the even unit, or on the odd one.
        const bool evenCapitals = c <= 0x137 || (c >= 0x14A && c <= 0x177);
        // Here the capital is odd: 0x139 folds to 0x13A, while 0x13A is returned unchanged.
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if ((evenCapitals && c % 2 == 0) || (oddCapitals && c % 2 == 1)) return plus(1);
        return c;
    }
    if (c == 0x3C2) return 0x3C3;  // the final sigma is a sigma
    if (c >= 0x391 && c <= 0x3AB) return c == 0x3A2 ? c : plus(0x20);
    if (c >= 0x410 && c <= 0x42F) return plus(0x20);
    if (c >= 0x400 && c <= 0x40F) return plus(0x50);
    return c;
}

bool equalFolded(std::u16string_view a, std::u16string_view b) {
    // Equal sizes must be established first, since std::equal gets no end for b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return foldCase(x) == foldCase(y); });
}

bool lessFolded(std::u16string_view a, std::u16string_view b) {
    // A text that is a folded prefix of the other sorts first.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return foldCase(x) < foldCase(y); });
}

}  // namespace ce::text
