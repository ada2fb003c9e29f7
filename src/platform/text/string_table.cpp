// The module's string table, registered once by the application.
#include "platform/text/string_table.h"

#include <algorithm>

namespace ce {
namespace {

// Keeps a view of the table given to RegisterStringTable, which LoadStringW searches from front to
// back; until then it is empty and lookups return 0.
std::span<const StringResource> gTable;

}  // namespace

void RegisterStringTable(std::span<const StringResource> table) { gTable = table; }

int LoadStringW(HINSTANCE, UINT id, char16_t* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    buffer[0] = u'\0';
    const auto found = std::find_if(gTable.begin(), gTable.end(),
                                    [id](const StringResource& r) { return r.id == id; });
    if (found == gTable.end()) return 0;
    // With capacity 1 only the terminator fits, so a string that exists also returns 0.
    const std::size_t n = std::min(found->text.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(found->text.data(), n, buffer);
    buffer[n] = u'\0';
    return static_cast<int>(n);
}

}  // namespace ce
