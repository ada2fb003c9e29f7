// One recorded drawing operation read back from its text line (the forms of gdi.h): its
// name, the plain words after it in order, and the words of the form key=value.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace odovo::plot {

struct RecordedOperation {
    std::string name;
    std::vector<std::string> words;          // points, rectangles, sizes, unquoted
    std::optional<std::string> text;         // the first quoted word, unescaped (UTF-8)
    std::map<std::string, std::string> values;  // key=value, a quoted value unescaped

    // "X,Y" or "L,T,R,B" from a word; nothing when it is no such list.
    std::optional<std::vector<int>> numbers(const std::string& word) const;
    std::optional<ce::COLORREF> color(const std::string& key) const;  // RRGGBB
    std::optional<int> number(const std::string& key) const;
};

// Nothing for a line that does not read: an unclosed quote, an unknown escape.
std::optional<RecordedOperation> readOperation(const std::string& line);

}  // namespace odovo::plot
