// String resources. The application registers its string table once at start; LoadStringW
// then answers by number, as the device's resource loader does.
#pragma once

#include <span>
#include <string_view>

#include "platform/types.h"

namespace ce {

struct StringResource {
    UINT id;
    std::u16string_view text;
};

// Makes table the module's string table; the table must outlive every LoadStringW.
void RegisterStringTable(std::span<const StringResource> table);

// Copies string id into buffer, cut to capacity - 1 units and always terminated.
// Returns the number of units copied; 0 when the string does not exist.
int LoadStringW(HINSTANCE instance, UINT id, char16_t* buffer, int capacity);

}  // namespace ce
