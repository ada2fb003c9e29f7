// UTF-8, the host's text: file names, typed text, the registry file, recordings and reports.
// One decoder with two ways of meeting malformed input:
// - fromUtf8 replaces each malformed sequence with U+FFFD, consuming only its longest valid
//   beginning (at least one byte), as Unicode advises. For text the user must still see.
// - fromUtf8Strict refuses the whole text. For text that is stored or obeyed, where a
//   guess would silently change what was meant.
// Malformed means: a byte that cannot start or continue a sequence, an overlong form, an
// encoded surrogate, a value beyond U+10FFFF, or a sequence cut off at the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ce {

std::u16string fromUtf8(std::string_view text);
std::optional<std::u16string> fromUtf8Strict(std::string_view text);

// A lone surrogate has no UTF-8 form and encodes as U+FFFD.
std::string toUtf8(std::u16string_view text);

// One code point (at most U+10FFFF, no surrogate) added to UTF-8 text.
void appendUtf8(std::string& out, char32_t c);

// No lone surrogate: the text survives toUtf8 and back unchanged.
bool isWellFormedUtf16(std::u16string_view text);

}  // namespace ce
