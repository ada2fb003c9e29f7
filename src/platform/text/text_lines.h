// The lines of a text, whatever ends them: CR LF, LF alone or CR alone, mixed as a file
// that passed through several editors has them.
#pragma once

#include <string_view>
#include <vector>

namespace ce {

// The lines without their line ends, in order; a last line without its end is a line,
// an end at the very end of the text starts none.
std::vector<std::string_view> splitTextLines(std::string_view text);

}  // namespace ce
