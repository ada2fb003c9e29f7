// Letter case folded for comparing names and list items as the device does, blind to case:
// the Latin letters of Latin-1 and Latin Extended-A, Greek and Cyrillic fold to their small
// letters. Other characters (digits, signs, letters of other scripts) compare as they are.
#pragma once

#include <string_view>

namespace ce::text {

char16_t foldCase(char16_t c);

// Equal when folded.
bool equalFolded(std::u16string_view a, std::u16string_view b);
// Before b in the order of the folded units.
bool lessFolded(std::u16string_view a, std::u16string_view b);

}  // namespace ce::text
