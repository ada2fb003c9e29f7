// The XPM parser: any strings, whatever they claim, give a picture or nothing, and never
// a read past the strings given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One string per line; each is its own allocation, so that a read past one is caught.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += static_cast<char>(data[i]);
        }
    }
    std::vector<const char*> strings;
    for (const std::string& line : lines) strings.push_back(line.c_str());
    if (ce::HBITMAP bitmap = ce::CreateBitmapFromXpm(strings.data(), strings.size())) {
        ce::SIZE extent{};
        ce::GetBitmapSize(bitmap, &extent);
        ce::DeleteObject(bitmap);
    }
    if (ce::HICON icon = ce::CreateIconFromXpm(strings.data(), strings.size())) {
        ce::DestroyIcon(icon);
    }
    return 0;
}
