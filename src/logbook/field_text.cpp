#include "logbook/field_text.h"

#include "platform/text/codepage.h"

namespace odovo {

std::optional<FieldTextFault> fieldTextFault(std::u16string_view text) {
    for (const char16_t c : text) {
        // Control characters include the tab, and CR and LF, which would end the line.
        if (c < u' ' || isFieldDelimiter(c)) return FieldTextFault::Delimiter;
    }
    // A character without a byte of its own comes back as "?".
    if (ce::fromCodePage(ce::toCodePage(text)) != text) return FieldTextFault::NotInCodePage;
    return std::nullopt;
}

}  // namespace odovo
