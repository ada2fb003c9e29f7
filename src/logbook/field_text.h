// What splits a logbook line into its fields, and what a field's text may therefore hold.
// The reader, the writer, Setup, Insert, the import and the report's line check all take
// these from here, so that a text one accepts is a text the others read back as one field.
#pragma once

#include <optional>
#include <string_view>

namespace odovo {

// Every byte of these ends a field; a run of them is one split.
inline constexpr char kFieldDelimiters[] = ";,\t ";
inline constexpr char16_t kWideFieldDelimiters[] = u";,\t ";

constexpr bool isFieldDelimiter(char16_t c) { return c == u';' || c == u',' || c == u'\t' || c == u' '; }

enum class FieldTextFault {
    Delimiter,      // a delimiter, or a control character such as CR or LF that ends the line
    NotInCodePage,  // the file's code page has no byte for a character
};

// Nothing when the text reads back from the file as the one field it was written as.
std::optional<FieldTextFault> fieldTextFault(std::u16string_view text);

}  // namespace odovo
