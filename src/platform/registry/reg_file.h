// The registry file's text: the .reg export syntax, read leniently and written plainly.
//
//   REGEDIT4
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Quillmar\Odovo]
//   "GLOBAL"=hex:02,00,00,00,03,80,00,00
//   "FileSyncPath"="\\My Documents"
//   "Count"=dword:0000002a
//   @="the key's default value"
//
// Texts are UTF-8 in the file (also under the REGEDIT4 header, whose files are 8-bit on
// the desktop); within quotes only \\ and \" are escapes. REG_BINARY is hex:, REG_DWORD
// dword:, any other type, and a REG_SZ that holds control characters, hex(N): with the
// value's raw bytes (UTF-16 for texts). A hex line may continue on the next lines after a
// trailing "\", as the desktop's editor wraps them.
//
// Reading never trusts a line: a line that does not parse is skipped and reported, values
// after a key line that did not parse are skipped with it, and the rest is still read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/reg_tree.h"

namespace ce::registry {

struct ParsedRegFile {
    RegTree tree;
    std::vector<int> skippedLines;  // 1-based numbers of the lines that were not used
};

ParsedRegFile parseRegFile(std::string_view text);

// A registry file's bytes as the UTF-8 text parseRegFile reads: UTF-16 with a byte-order
// mark (as the desktop's editor exports, either byte order) is converted, and a UTF-8 mark
// dropped. Nothing when the bytes are no text of either form (an odd UTF-16 length).
std::optional<std::string> regFileText(std::string_view bytes);
std::string formatRegFile(const RegTree& tree);

// Whether a key name (one path component) or a value name can be stored and read back:
// within the length limits, no control characters, no "\" in a key name, well-formed UTF-16.
bool isStorableKeyName(std::u16string_view name);
bool isStorableValueName(std::u16string_view name);

}  // namespace ce::registry
