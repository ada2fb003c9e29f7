// A file name or a text of the logbook put into what a tool prints for a person: nothing in
// it may move the cursor, clear the screen, start another line or end a quote. Only for
// printing; what is stored, and the JSON and CSV outputs, keep the exact text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace odovo::host_logbook {

// utf8 as it is when a terminal only shows it. Otherwise in double quotes, with C escapes
// for LF, CR and TAB, \xHH for the other control characters, DEL and bytes that are no
// UTF-8, \uHHHH for the C1 controls, and a backslash before a quote or backslash.
std::string shownText(std::string_view utf8);

// Always in double quotes, escaped as above: for a text that a message quotes anyway.
std::string quotedText(std::string_view utf8);

// A sentence of the tool's own words around texts it already quotes: the control
// characters and bytes escaped as above, the quotes and backslashes left as they are.
std::string escapedControls(std::string_view utf8);

// A host path's bytes, shown as shownText shows a text.
std::string shownName(const std::filesystem::path& file);

}  // namespace odovo::host_logbook
