// The registry file on the host: read whole, written atomically.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ce::registry {

enum class ReadResult { Read, Missing, Failed };

// Reads the whole file into text. Missing: there is no such file (text is emptied).
ReadResult readWholeFile(const std::filesystem::path& path, std::string& text);

// Replaces path with text in one step: the text goes to a temporary file beside it, is
// flushed to storage, and is then renamed over path; the folder is flushed as well. When
// any step fails the temporary file is removed and path keeps its old contents.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace ce::registry
